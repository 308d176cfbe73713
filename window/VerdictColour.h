#pragma once

#include <QColor>

#include "Drill.h"

// The answer box's background for a verdict: white, light green or light red.
QColor VerdictColour(engine::TVerdict verdict);
