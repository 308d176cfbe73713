#include <windows.h>

#include <QWidget>

#include "start/PlatformWindow.h"

// Qt::Tool gives WS_EX_TOOLWINDOW: the narrow caption with its close box alone; the fixed-size
// hint a thin frame without resizing borders or a maximise action. Windows lists a
// tool window in no taskbar unless it also has WS_EX_APPWINDOW, and Qt::Tool clears
// WA_QuitOnClose; both are put back, so that a pupil finds the window in the taskbar and closing
// it ends the program.
void UsePlatformFrame(QWidget* window) {
    window->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setAttribute(Qt::WA_QuitOnClose);
    const auto handle = reinterpret_cast<HWND>(window->winId());
    SetWindowLongPtrW(handle, GWL_EXSTYLE,
                      GetWindowLongPtrW(handle, GWL_EXSTYLE) | WS_EX_APPWINDOW);
}
