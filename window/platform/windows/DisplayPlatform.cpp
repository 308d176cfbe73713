#include "start/DisplayPlatform.h"

// Windows always has its one display, reached through Qt's windows platform plugin; Wine sets
// DISPLAY for its own X connection, which is no business of a Windows program.
std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv) {
    return std::make_unique<QApplication>(argc, argv);
}
