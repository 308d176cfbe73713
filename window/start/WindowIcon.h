#pragma once

#include <QIcon>

// The owl of the programs' desktop icon, in the sizes window frames, taskbars and window
// switchers ask for.
QIcon OwlIcon();
