#pragma once

#include "DrillVariant.h"

// The whole life of one drill program: the application object, the window Form1 for `variant`,
// and the event loop until the window closes. Returns the exit status, always 0.
int RunDrillProgram(int argc, char** argv, const engine::TDrillVariant& variant);
