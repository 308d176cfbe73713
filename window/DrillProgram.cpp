#include "DrillProgram.h"

#include <QApplication>

#include "FontSubstitutes.h"
#include "Unit1.h"
#include "accessibility/Accessibility.h"
#include "start/DisplayPlatform.h"
#include "start/PlatformWindow.h"
#include "start/QtArguments.h"
#include "start/Translations.h"
#include "start/WindowIcon.h"

void SetUpDrillApplication() {
    InstallFontSubstitutes();
    InstallAccessibleInterfaces();
    LoadQtTranslations();
    QApplication::setWindowIcon(OwlIcon());
}

int RunDrillProgram(int argc, char** argv, const engine::TDrillVariant& variant) {
    QtArguments arguments(argc, argv);
    const auto application = StartOnDisplay(arguments.Count(), arguments.Values());
    SetUpDrillApplication();
    TForm1 Form1(variant);
    WatchWindowSystem(&Form1);
    Form1.show();
    // Closing the window is the only way out, and it is not a failure.
    static_cast<void>(QApplication::exec());
    return 0;
}
