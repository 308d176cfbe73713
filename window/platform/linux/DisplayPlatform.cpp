#include "start/DisplayPlatform.h"

#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QString>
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
