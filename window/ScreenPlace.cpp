/*
 * Corrects a window's start position once. An event filter, owned by the window, waits for the
 * first framed move or activation, removes itself, then clamps the frame to the screen's available
 * area, each axis on its own.
 */
#include "ScreenPlace.h"

#include <QEvent>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

int PlaceOnLine(int wanted, int length, int start, int available) {
    const int last = start + available - length;
    // The outer max wins when the frame is too long: start 0, available 600, length 700 give last
    // = -100, so the result is 0.
    return std::max(start, std::min(wanted, last));
}

class StartPlaceKeeper : public QObject {
  public:
    explicit StartPlaceKeeper(QWidget* window) : QObject(window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Before the frame is there, a move places the client area, not the frame.
        const bool framed = window_->frameGeometry() != window_->geometry();
        if (watched == window_ && ((event->type() == QEvent::Move && framed) ||
                                   event->type() == QEvent::WindowActivate)) {
            // Removed before Keep() moves the window, or that move's event could come back here
            // and run it again. Deletion is deferred because this object's own method is still
            // running.
            window_->removeEventFilter(this);
            deleteLater();
            Keep();
        }
        // The event is only observed; the window still receives it.
        return false;
    }

  private:
    void Keep() {
        const QScreen* screen = window_->screen();
        if (screen == nullptr) {
            return;
        }
        const QRect frame = window_->frameGeometry();
        const QPoint place =
            PlaceOnScreen(frame.topLeft(), frame.size(), screen->availableGeometry());
        if (place != frame.topLeft()) {
            window_->move(place);
        }
    }

    QWidget* window_;
};

}  // namespace

QPoint PlaceOnScreen(QPoint wanted, QSize frame, QRect available) {
    return {PlaceOnLine(wanted.x(), frame.width(), available.x(), available.width()),
            PlaceOnLine(wanted.y(), frame.height(), available.y(), available.height())};
}

void KeepStartPlaceOnScreen(QWidget* window) {
    window->installEventFilter(new StartPlaceKeeper(window));
}
