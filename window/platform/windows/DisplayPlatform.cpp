#include <windows.h>

#include <QCoreApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <string>

#include "start/DisplayPlatform.h"

namespace {

// The windowsvista style lays a button's caption into the theme's content margins and clips it
// there: the layout's 24 px captions on 28-30 px buttons lose their lower part. Windows draws a
// button's caption centred on the whole button instead; so does this.
class UnclippedCaptionStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole) const override {
        QProxyStyle::drawItemText(painter, rect, flags | Qt::TextDontClip, palette, enabled, text,
                                  textRole);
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
// DISPLAY for its own X connection, which is no business of a Windows program. The themed look
// is Qt's windowsvista style.
std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv) {
    auto application = std::make_unique<QApplication>(argc, argv);
    MarkRunningCopy();
    QApplication::setStyle(
        new UnclippedCaptionStyle(QStyleFactory::create(QStringLiteral("windowsvista"))));
    return application;
}
