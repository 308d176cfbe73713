#include "DrillProgram.h"

#include <QApplication>

#include "DisplayPlatform.h"
#include "OutsideDestroy.h"
#include "QtArguments.h"
#include "Unit1.h"
#include "WindowIcon.h"

int RunDrillProgram(int argc, char** argv, const engine::TDrillVariant& variant) {
    QtArguments arguments(argc, argv);
    const auto application = StartOnDisplay(arguments.Count(), arguments.Values());
    QApplication::setWindowIcon(OwlIcon());
    TForm1 Form1(variant);
    QuitWhenDestroyedFromOutside(&Form1);
    Form1.show();
    // Closing the window is the only way out, and it is not a failure.
    static_cast<void>(QApplication::exec());
    return 0;
}
