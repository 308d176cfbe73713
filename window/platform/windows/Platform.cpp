// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform.h"

#include <windows.h>

#include <commctrl.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QPixmap>
#include <QProxyStyle>
#include <QStringList>
#include <QWidget>
#include <iterator>
#include <string>

namespace {

// The icons of Windows' own message boxes, the system's (user32). Qt 6.8 takes a message box's
// icon from the shell's stock icons first, which Wine 10 answers with its blank document icon for
// every one (measured: SHGetStockIconInfo gives shell32.dll, index -1, for SIID_INFO and
// SIID_ERROR alike); the system's are the same on Windows and right under Wine.
PCWSTR SystemIconName(QStyle::StandardPixmap icon) {
    switch (icon) {
        case QStyle::SP_MessageBoxInformation:
            return IDI_INFORMATION;
        case QStyle::SP_MessageBoxWarning:
            return IDI_WARNING;
        case QStyle::SP_MessageBoxCritical:
            return IDI_ERROR;
        case QStyle::SP_MessageBoxQuestion:
            return IDI_QUESTION;
        default:
            return nullptr;
    }
}

// Qt's own choice of style for the running Windows (windows11 on Windows 11, windowsvista before)
// with two of Windows' ways kept:
// - the windowsvista style lays a button's caption into the theme's content margins and clips it
//   there: the layout's 24 px captions on 28-30 px buttons lose their lower part. Windows draws a
//   button's caption centred on the whole button instead; so does this.
// - message boxes show the system's icons.
class DrillStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole) const override {
        QProxyStyle::drawItemText(painter, rect, flags | Qt::TextDontClip, palette, enabled, text,
                                  textRole);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        const PCWSTR name = SystemIconName(icon);
        if (name == nullptr) {
            return QProxyStyle::standardIcon(icon, option, widget);
        }
        const qreal ratio =
            widget != nullptr ? widget->devicePixelRatio() : qApp->devicePixelRatio();
        const int size = qRound(pixelMetric(PM_MessageBoxIconSize, option, widget) * ratio);
        HICON handle = nullptr;
        if (FAILED(LoadIconWithScaleDown(nullptr, name, size, size, &handle))) {
            return QProxyStyle::standardIcon(icon, option, widget);
        }
        QPixmap pixmap = QPixmap::fromImage(QImage::fromHICON(handle));
        DestroyIcon(handle);
        pixmap.setDevicePixelRatio(ratio);
        return QIcon(pixmap);
    }
};

// The installer's sign that the program runs and holds its files (packaging/nsis/): a mutex
// named after the program, in the global namespace so that an installer in another session sees
// it too. Never closed: Windows drops it when the process ends, however it ends.
void MarkRunningCopy() {
    const std::wstring name =
        L"Global\\drill-" + QCoreApplication::applicationName().toStdWString();
    static_cast<void>(CreateMutexW(nullptr, FALSE, name.c_str()));
}

}  // namespace

// Windows always has its one display, reached through Qt's windows platform plugin; Wine sets
// DISPLAY for its own X connection, which is no business of a Windows program.
std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv) {
    auto application = std::make_unique<QApplication>(argc, argv);
    MarkRunningCopy();
    QApplication::setStyle(new DrillStyle(QApplication::style()->name()));
    return application;
}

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

// "MS Sans Serif" is a bitmap font on Windows and in Wine (Look.cpp passes such a font over);
// "Microsoft Sans Serif" is its scalable successor, the face Windows itself puts in its place.
// "Arial Unicode MS" comes with Office only. Tahoma is on every Windows and, metric for metric, in
// Wine. Wine's own Tahoma draws 16 px and smaller from 1-bit bitmap strikes (the group titles at
// 100 %) in every rendering mode Qt asks for.
QStringList FontSubstitutes(const QString& family) {
    const QString tahoma = QStringLiteral("Tahoma");
    if (family == QLatin1String("MS Sans Serif")) {
        return {QStringLiteral("Microsoft Sans Serif"), tahoma};
    }
    return {tahoma};
}

// At 100 % Qt's default on Windows is GDI-compatible layout (Qt's DirectWrite engine), each
// advance hinted to whole pixels at the size drawn, and above it the design's advances. Children
// take the preference from the form.
void UseDesignAdvances(QWidget* form) {
    QFont font = form->font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    form->setFont(font);
}

bool StateLinesReadByText() {
    return false;
}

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

namespace {

// The decimal symbol the user chose, where Control Panel keeps it. Read from the registry itself:
// GetLocaleInfoEx may answer from what the process read before (Wine does, measured: a change
// made by another process is never seen).
QString UserDecimalSymbol() {
    // Control Panel allows three characters, the terminating null follows.
    wchar_t symbol[8];
    DWORD size = sizeof(symbol);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", RRF_RT_REG_SZ,
                     nullptr, symbol, &size) != ERROR_SUCCESS) {
        return {};
    }
    return QString::fromWCharArray(symbol);
}

QString LocaleDecimalSeparator(LCTYPE flags) {
    wchar_t separator[8];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL | flags, separator,
                                       static_cast<int>(std::size(separator)));
    return length > 1 ? QString::fromWCharArray(separator, length - 1) : QString();
}

}  // namespace

// Asked of Windows on every call: QLocale::system() keeps what it read at start. Where the user's
// symbol is missing or empty, the user's locale's own.
QString RegionalDecimalSeparator() {
    QString separator = UserDecimalSymbol();
    if (separator.isEmpty()) {
        separator = LocaleDecimalSeparator(0);
    }
    if (separator.isEmpty()) {
        separator = LocaleDecimalSeparator(LOCALE_NOUSEROVERRIDE);
    }
    return separator.isEmpty() ? QStringLiteral(",") : separator;
}
