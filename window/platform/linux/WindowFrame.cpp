#include <QWidget>

#include "start/PlatformWindow.h"

// Window managers that ignore Motif hints for buttons, like openbox, still draw their other
// buttons; maximising stays inert because the layout fixes the size.
void UsePlatformFrame(QWidget* window) {
    window->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}
