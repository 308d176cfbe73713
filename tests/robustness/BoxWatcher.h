#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

// A message box as it was shown, and whether a pupil could dismiss it: the box lies on the
// screen and its OK button is visible inside it.
struct TSeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QRect frame;
    QRect screen;
    QRect okButton;  // in screen coordinates; empty when there is none
    bool Usable() const {
        return screen.contains(frame) && frame.contains(okButton) && !okButton.isEmpty();
    }
};

// Answers every modal message box while it lives: records it and clicks its OK button, as a
// pupil would. It polls, since the box runs its own event loop inside the click that opened it.
class TBoxWatcher {
  public:
    TBoxWatcher() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(1);
    }

    const QList<TSeenBox>& Seen() const { return seen_; }
    void Clear() { seen_.clear(); }

  private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        TSeenBox seen{box->windowTitle(),
                      box->text(),
                      box->icon(),
                      box->frameGeometry(),
                      box->screen()->availableGeometry(),
                      {}};
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok != nullptr && ok->isVisible()) {
            seen.okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        }
        seen_.append(seen);
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->done(0);
        }
    }

    QTimer timer_;
    QList<TSeenBox> seen_;
};
