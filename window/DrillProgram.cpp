#include "DrillProgram.h"

#include <QApplication>

#include "FontSubstitutes.h"
#include "Unit1.h"
#include "accessibility/Accessibility.h"

void SetUpDrillApplication() {
    InstallFontSubstitutes();
    InstallAccessibleInterfaces();
}

int RunDrillProgram(int argc, char** argv, const engine::TDrillVariant& variant) {
    QApplication application(argc, argv);
    SetUpDrillApplication();
    TForm1 Form1(variant);
    Form1.show();
    // Closing the window is the only way out, and it is not a failure.
    static_cast<void>(QApplication::exec());
    return 0;
}
