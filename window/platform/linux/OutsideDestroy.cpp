#include "start/PlatformWindow.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <QWidget>

namespace {

// A child of the window: it goes with it, and its base class takes it off the event dispatcher.
class OutsideDestroyFilter : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit OutsideDestroyFilter(QWidget* window) : QObject(window), window_(window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Only the server's own report: a sent event has the top bit set.
        if (event->response_type != XCB_DESTROY_NOTIFY) {
            return false;
        }
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        // When Qt destroys the window itself, it has let go of the id before the report comes.
        if (window_->internalWinId() == destroyed->window) {
            QCoreApplication::exit(0);
        }
        return false;
    }

  private:
    QWidget* window_;
};

}  // namespace

void WatchWindowSystem(QWidget* window) {
    QCoreApplication::instance()->installNativeEventFilter(new OutsideDestroyFilter(window));
}
