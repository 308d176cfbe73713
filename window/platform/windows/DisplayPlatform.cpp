#include <windows.h>

#include <commctrl.h>

#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QWidget>

#include "start/DisplayPlatform.h"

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

}  // namespace

// Windows always has its one display, reached through Qt's windows platform plugin; Wine sets
// DISPLAY for its own X connection, which is no business of a Windows program.
std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv) {
    auto application = std::make_unique<QApplication>(argc, argv);
    QApplication::setStyle(new DrillStyle(QApplication::style()->name()));
    return application;
}
