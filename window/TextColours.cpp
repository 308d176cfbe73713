#include "TextColours.h"

#include <QPalette>
#include <QWidget>

void UseBlackTextOnWhite(QWidget* form) {
    QPalette palette = form->palette();
    // Labels draw in WindowText; the Windows style draws group box titles in Text. Children
    // inherit both, buttons draw in ButtonText on Button, and message boxes, being windows of
    // their own, inherit nothing.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        palette.setColor(role, Qt::black);
    }
    form->setPalette(palette);
}
