#include <windows.h>

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include "start/PlatformWindow.h"

namespace {

// Qt 6 counts a strip of every frame as the border Windows 10 and later draw invisibly, and puts
// the window that far left of the place asked for (4 px, measured under Wine: frame at 116,40 for
// move(120, 40)). A Windows program's place is its window rectangle, the frame itself: right
// after the first show, the window rectangle goes where Qt's frame geometry says.
class WindowRectPlacer : public QObject {
  public:
    explicit WindowRectPlacer(QWidget* window) : QObject(window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            // After the show itself, which would put Qt's own place back.
            QMetaObject::invokeMethod(this, &WindowRectPlacer::Place, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void Place() {
        const QPoint place = window_->frameGeometry().topLeft();
        SetWindowPos(reinterpret_cast<HWND>(window_->winId()), nullptr, place.x(), place.y(), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        deleteLater();
    }

    QWidget* window_;
};

}  // namespace

// Qt::Tool gives WS_EX_TOOLWINDOW: the narrow caption with its close box alone; the fixed-size
// hint a thin frame without resizing borders or a maximise action. Windows lists a tool window
// in no taskbar unless it also has WS_EX_APPWINDOW, and Qt::Tool clears WA_QuitOnClose; both are
// put back, so that a pupil finds the window in the taskbar and closing it ends the program.
void UsePlatformFrame(QWidget* window) {
    window->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setAttribute(Qt::WA_QuitOnClose);
    const auto handle = reinterpret_cast<HWND>(window->winId());
    SetWindowLongPtrW(handle, GWL_EXSTYLE,
                      GetWindowLongPtrW(handle, GWL_EXSTYLE) | WS_EX_APPWINDOW);
    window->installEventFilter(new WindowRectPlacer(window));
}
