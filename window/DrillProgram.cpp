#include "DrillProgram.h"

#include <QApplication>

#include "Translations.h"
#include "Unit1.h"

int RunDrillProgram(int argc, char** argv, const engine::TDrillVariant& variant) {
    QApplication application(argc, argv);
    LoadQtTranslations();
    TForm1 Form1(variant);
    Form1.show();
    // Closing the window is the only way out, and it is not a failure.
    static_cast<void>(QApplication::exec());
    return 0;
}
