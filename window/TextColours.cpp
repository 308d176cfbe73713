#include "TextColours.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace {
// The face of buttons in Windows' standard colours (COLOR_BTNFACE).
const QColor kButtonFace(240, 240, 240);
}  // namespace

void UseLightPalette(QWidget* form) {
    // Not the style's standard palette: under some platform themes (GTK's dark Adwaita) that one
    // is dark too. Children inherit every role; labels draw in WindowText, the Windows style draws
    // group box titles in Text, both black on a light window.
    form->setPalette(QPalette(kButtonFace, form->palette().color(QPalette::Window)));
}
