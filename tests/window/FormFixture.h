#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#include "BoxText.h"
#include "DrillVariant.h"
#include "Unit1.h"

// Helpers shared by the window tests: finding controls by object name, keying answers through the
// keypad, reading colours from what is painted, and answering modal message boxes.

template <typename T = QWidget>
T* Control(QWidget* form, const char* name) {
    T* control = form->findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
        qFatal("no control %s of the expected kind", name);
    }
    return control;
}

// A box's whole text; the label itself is given only its start, which must be enough to fill it.
inline QString Text(QWidget* form, const char* name) {
    const QLabel* box = Control<QLabel>(form, name);
    const QString whole = WholeBoxText(box);
    const QString shown = box->text();
    if (!whole.startsWith(shown) ||
        (shown.size() < whole.size() &&
         box->fontMetrics().horizontalAdvance(shown) <= box->contentsRect().width())) {
        qFatal("box %s shows \"%s\", not enough of its text", name, qPrintable(shown.left(80)));
    }
    return whole;
}

inline void Click(QWidget* form, const char* name) {
    QTest::mouseClick(Control<QAbstractButton>(form, name), Qt::LeftButton);
}

// Keys an answer on the keypad: digits, ',' for the comma key, '<' for backspace.
inline void Key(QWidget* form, const QString& keys) {
    for (const QChar key : keys) {
        if (key == QLatin1Char(',')) {
            Click(form, "oZp");
        } else if (key == QLatin1Char('<')) {
            Click(form, "oBS");
        } else {
            const QByteArray name = "o" + QByteArray(1, key.toLatin1());
            Click(form, name.constData());
        }
    }
}

// The background colour a box shows on screen, read from a corner its text never reaches.
inline QColor ShownColour(QWidget* form, const char* name) {
    const QRect box = Control(form, name)->geometry();
    return form->grab().toImage().pixelColor(box.right() - 3, box.top() + 3);
}

// A form for the variant, shown and active, as the program starts it.
inline std::unique_ptr<TForm1> ShownForm(const engine::TDrillVariant& variant) {
    auto form = std::make_unique<TForm1>(variant);
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qFatal("the form never became active");
    }
    return form;
}

// Draws new tasks until the value box shows `value`.
inline bool WaitForTask(QWidget* form, const QString& value) {
    for (int tries = 0; tries < 20000; ++tries) {
        if (Text(form, "ST_zn") == value) {
            return true;
        }
        Click(form, "B1");
    }
    return false;
}

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QList<QMessageBox::StandardButton> buttons;
    QWidget* parent;
    Qt::WindowModality modality;
};

// From construction on, waits for a modal message box, records it and presses its OK button.
// Gives up after a few seconds so that a missing box fails the test instead of hanging it.
class BoxCatcher {
  public:
    BoxCatcher() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }

    const std::optional<SeenBox>& Seen() const { return seen_; }

  private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            if (++polls_ > 500) {
                timer_.stop();
            }
            return;
        }
        timer_.stop();
        SeenBox seen{box->windowTitle(),  box->text(),          box->icon(), {},
                     box->parentWidget(), box->windowModality()};
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons.append(box->standardButton(button));
        }
        seen_ = seen;
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->done(0);
        }
    }

    QTimer timer_;
    int polls_ = 0;
    std::optional<SeenBox> seen_;
};
