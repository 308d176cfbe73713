// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DrillProgram.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QObject>
#include <QScreen>
#include <QTranslator>
#include <QWidget>
#include <algorithm>

#include "Look.h"
#include "Platform.h"
#include "Unit1.h"
#include "accessibility/Accessibility.h"

namespace {

void LoadQtTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

// With start 0 and 1000 available, a length of 300 wanted at 900 goes to 700. A length of 1200
// makes last -200, and the outer max brings it back to 0, so the near edge wins.
int PlaceOnLine(int wanted, int length, int start, int available) {
    const int last = start + available - length;
    return std::max(start, std::min(wanted, last));
}

class StartPlaceKeeper : public QObject {
  public:
    // The window is the parent, so the filter cannot outlive the pointer it holds.
    explicit StartPlaceKeeper(QWidget* window) : QObject(window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Before the frame is there, a move places the client area, not the frame.
        const bool framed = window_->frameGeometry() != window_->geometry();
        if (watched == window_ && ((event->type() == QEvent::Move && framed) ||
                                   event->type() == QEvent::WindowActivate)) {
            // Detached before Keep, whose own move would otherwise come back through this filter.
            // Deletion is deferred because this object's method is still running.
            window_->removeEventFilter(this);
            deleteLater();
            Keep();
        }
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

void SetUpBeforeTheWindow() {
    InstallFontSubstitutes();
    InstallAccessibleInterfaces();
}

// Nothing the first paint needs: Qt's texts show in message boxes and in what a screen reader
// asks for, the icon in the frame and the taskbar.
void SetUpAfterTheFirstPaint() {
    LoadQtTranslations();
    QApplication::setWindowIcon(OwlIcon());
}

// Runs SetUpAfterTheFirstPaint once the window's first paint has been handed to the window
// system: queued from the paint event, it runs after the painting and its flush.
class FirstPaintWatcher : public QObject {
  public:
    explicit FirstPaintWatcher(QWidget* window) : QObject(window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    SetUpAfterTheFirstPaint();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    QWidget* window_;
};

}  // namespace

void SetUpDrillApplication() {
    SetUpBeforeTheWindow();
    SetUpAfterTheFirstPaint();
}

int RunDrillProgram(int argc, char** argv, const engine::TDrillVariant& variant) {
    // Qt keeps references to both for the application object's lifetime.
    int count = argc > 0 && argv[0] != nullptr ? 1 : 0;
    char* arguments[] = {count == 1 ? argv[0] : nullptr, nullptr};
    const auto application = StartOnDisplay(count, arguments);
    SetUpBeforeTheWindow();
    TForm1 Form1(variant);
    WatchWindowSystem(&Form1);
    Form1.installEventFilter(new FirstPaintWatcher(&Form1));
    Form1.show();
    // Closing the window is the only way out, and it is not a failure.
    static_cast<void>(QApplication::exec());
    return 0;
}

QPoint PlaceOnScreen(QPoint wanted, QSize frame, QRect available) {
    return {PlaceOnLine(wanted.x(), frame.width(), available.x(), available.width()),
            PlaceOnLine(wanted.y(), frame.height(), available.y(), available.height())};
}

void KeepStartPlaceOnScreen(QWidget* window) {
    window->installEventFilter(new StartPlaceKeeper(window));
}
