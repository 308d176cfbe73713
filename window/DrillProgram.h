#pragma once

#include "DrillVariant.h"

// What every drill process sets up once, after its application object exists and before its
// first window: the substitutes for the form's fonts and the accessibility interfaces. The
// programs do it in RunDrillProgram; tests and benchmarks that build windows call it themselves.
void SetUpDrillApplication();

// The whole life of one drill program: the application object, the window Form1 for `variant`,
// and the event loop until the window closes. Returns the exit status, always 0.
int RunDrillProgram(int argc, char** argv, const engine::TDrillVariant& variant);
