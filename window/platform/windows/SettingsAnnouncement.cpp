#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "start/PlatformWindow.h"

namespace {

// Windows broadcasts WM_SETTINGCHANGE with the section "intl" to every top-level window when the
// regional settings change. Qt's windows plugin (6.4 to 6.8) acts on it only for
// "ImmersiveColorSet", so the program never hears of it unless it listens itself. A child of the
// window: it goes with it.
class SettingsAnnouncementFilter : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit SettingsAnnouncementFilter(QWidget* window) : QObject(window), window_(window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG") {
            return false;
        }
        const auto* msg = static_cast<const MSG*>(message);
        // Each of the program's top-level windows gets the broadcast; the main window's suffices.
        if (msg->message != WM_SETTINGCHANGE || msg->lParam == 0 ||
            msg->hwnd != reinterpret_cast<HWND>(window_->internalWinId())) {
            return false;
        }
        if (lstrcmpiW(reinterpret_cast<LPCWSTR>(msg->lParam), L"intl") == 0) {
            // Posted to the window itself (one sent or posted to the application object does
            // not reach it, measured), so that it re-reads the settings from its own event, not
            // from inside the sender's SendMessage.
            QCoreApplication::postEvent(window_, new QEvent(QEvent::LocaleChange));
        }
        return false;
    }

  private:
    QWidget* window_;
};

}  // namespace

void WatchWindowSystem(QWidget* window) {
    QCoreApplication::instance()->installNativeEventFilter(new SettingsAnnouncementFilter(window));
}
