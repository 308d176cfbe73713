// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>
#include <cstdio>
#include <cstring>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QByteArray programName;
bool platformChosenByUser = false;
QList<HeldMessage>* heldMessages = nullptr;
QtMessageHandler previousHandler = nullptr;

QByteArray Describe(const char* variable) {
    const QByteArray value = qgetenv(variable);
    return QByteArray(variable) + (value.isEmpty() ? QByteArray(" unset") : "=" + value);
}

[[noreturn]] void ExitWithoutDisplay() {
    QByteArray where = Describe("DISPLAY") + ", " + Describe("WAYLAND_DISPLAY");
    if (platformChosenByUser) {
        where += ", " + Describe("QT_QPA_PLATFORM");
    }
    const QByteArray line = programName + ": no display could be reached (" + where + ")\n";
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    // Also from inside Qt's fatal message, after which Qt would abort: nothing built so far needs
    // tearing down.
    _exit(1);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (text.contains(QLatin1String("platform plugin"))) {
            ExitWithoutDisplay();
        }
        // Any other fatal message is said at once, as Qt would say it; Qt aborts after it.
        qInstallMessageHandler(previousHandler);
        qt_message_output(type, context, text);
        return;
    }
    heldMessages->append({type, QByteArray(context.category), text});
}

}  // namespace

std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv) {
    programName =
        QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "drill")).fileName().toLocal8Bit();
    platformChosenByUser = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!platformChosenByUser) {
        QByteArrayList platforms;
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            platforms.append("xcb");
        }
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            platforms.append("wayland");
        }
        if (platforms.isEmpty()) {
            ExitWithoutDisplay();
        }
        // A list: Qt goes on to the next where one fails.
        qputenv("QT_QPA_PLATFORM", platforms.join(';'));
    }
    // Qt's own title bar on Wayland offers maximise even to a fixed-size window, and a compositor
    // that then configures the maximised size ends the program for keeping its own (Weston: an
    // xdg_surface protocol error). Without it the compositor's frame stands, where it draws one.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")) {
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    }

    // What Qt says while it looks for a platform is held: a failed try's messages would bury the
    // one line above. Once it has started, the rest is said, but not the failed tries.
    QList<HeldMessage> held;
    heldMessages = &held;
    previousHandler = qInstallMessageHandler(Hold);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        if (!message.category.startsWith("qt.qpa.")) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
            qt_message_output(message.type, context, message.text);
        }
    }
    return application;
}

// Window managers that ignore Motif hints for buttons, like openbox, still draw their other
// buttons; maximising stays inert because the layout fixes the size.
void UsePlatformFrame(QWidget* window) {
    window->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// DejaVu Sans Condensed: its advances come closest to the form's faces (with the captions' spaces
// as they are, the "%" of a value label 3 px right of its box; DejaVu Sans 31 px).
QStringList FontSubstitutes(const QString&) {
    return {QStringLiteral("DejaVu Sans Condensed")};
}

// A second hinting would only cost each of the form's font sizes an engine of its own at start
// (about 2 M instructions).
void UseDesignAdvances(QWidget*) {}

bool StateLinesReadByText() {
    return QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
}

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

// The numeric settings come from the environment, read the way Qt's own Unix backend reads them,
// and read here rather than through QLocale::system(): that one is computed once per process and
// never again (measured with Qt 6.4 and 6.8: LC_ALL changed and QEvent::LocaleChange sent to the
// application, it keeps the first separator). A running program's environment does not change,
// so in use both give the same; reading it here lets the tests drive the window's path for a
// changed separator (SeparatorTest, RandomClickTest) on Linux, not under Wine alone.
QString RegionalDecimalSeparator() {
    QByteArray name = qgetenv("LC_ALL");
    if (name.isEmpty()) {
        name = qgetenv("LC_NUMERIC");
    }
    if (name.isEmpty()) {
        name = qgetenv("LANG");
    }
    if (name.isEmpty()) {
        name = "C";
    }
    return QLocale(QString::fromLatin1(name)).decimalPoint();
}
