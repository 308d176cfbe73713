#include "TGroupBox.h"

#include <QEvent>

#include "LayoutFonts.h"

void TGroupBox::changeEvent(QEvent* event) {
    // Setting the layout's font sends a font change of its own, which finds nothing left to do.
    if (event->type() == QEvent::FontChange) {
        UseLayoutFont(this);
    }
    QGroupBox::changeEvent(event);
}
