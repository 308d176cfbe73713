// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "DrillProgram.h"
#include "DrillVariant.h"
#include "FormControls.h"
#include "ProgramVariants.h"
#include "Unit1.h"

// Helpers shared by the window tests: the expected colours, the program's variant, finding
// controls by object name, keying answers through the keypad, reading colours from what is
// painted, and answering modal message boxes.

// A test's main, as QTEST_MAIN makes it, with the programs' process-wide set-up.
#define DRILL_TEST_MAIN(TestObject)              \
    int main(int argc, char* argv[]) {           \
        QApplication app(argc, argv);            \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        SetUpDrillApplication();                 \
        TestObject tc;                           \
        QTEST_SET_MAIN_SOURCE_PATH               \
        return QTest::qExec(&tc, argc, argv);    \
    }

// The colours the layout asks for: boxes and window white, the verdicts light green and red.
namespace expected {
inline const QColor kWhite(255, 255, 255);
inline const QColor kLightGreen(220, 255, 220);
inline const QColor kLightRed(255, 220, 220);
// The missing-answer box's title and text.
inline const QString kErrorTitle = QStringLiteral("Ошибка");
inline const QString kMissingAnswer = QStringLiteral("Не введен ответ");
}  // namespace expected

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The variant each program is built with.
inline const engine::TDrillVariant& ProgramVariant(const QString& program) {
    for (const auto& [name, variant] : kProgramVariants) {
        if (program == FromUtf8(name)) {
            return *variant;
        }
    }
    qFatal("no program %s", qPrintable(program));
}

// A test's data for every program of the table: the column "program", a row each, tagged with
// the program's name. A new program is then tested without a new row.
inline void AddProgramRows() {
    QTest::addColumn<QString>("program");
    for (const auto& [name, variant] : kProgramVariants) {
        QTest::newRow(qPrintable(FromUtf8(name))) << FromUtf8(name);
    }
}

// Whether a box holds a percentage, from the variant's direction: the value in a drill from
// percentages, the answer and the correct answer in a drill to percentages.
inline bool HoldsPercentage(const engine::TDrillVariant& variant, const QString& box) {
    const bool fromPercent = variant.Direction == engine::TDirection::pdPercentToDecimal;
    return (box == QLatin1String("ST_zn")) == fromPercent;
}

template <typename T = QWidget>
T* Control(QWidget* form, const char* name) {
    T* control = form->findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
        qFatal("no control %s of the expected kind", name);
    }
    return control;
}

inline QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

// A box's whole caption; the label itself is given only its start, which must be enough to fill
// it.
inline QString Text(QWidget* form, const char* name) {
    const TStaticText* box = Control<TStaticText>(form, name);
    const QString whole = box->Caption();
    const QString shown = box->text();
    if (!(shown.isEmpty() || whole.startsWith(shown)) ||
        (shown.size() < whole.size() &&
         box->fontMetrics().horizontalAdvance(shown) <= box->contentsRect().width())) {
        qFatal("box %s shows \"%s\", not enough of its text \"%s\"", name,
               qPrintable(shown.left(80)), qPrintable(whole.left(80)));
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

// A message box as it was shown, and whether a pupil could dismiss it: the box lies on the
// screen and its OK button is visible inside it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QRect frame;
    QRect screen;
    QRect okButton;  // in screen coordinates; empty when there is none
    bool Usable() const {
        return screen.contains(frame) && frame.contains(okButton) && !okButton.isEmpty();
    }
};

// Answers every modal message box while it lives: records it and lets `answer` dismiss it, by
// default with a click on its OK button, as a pupil would. An answer that returns false is not
// ready yet and is asked again at the next poll. It polls, since the box runs its own event loop
// inside the click that opened it.
class BoxWatcher {
  public:
    using Answer = std::function<bool(QMessageBox& box)>;

    explicit BoxWatcher(Answer answer = ClickOk) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(1);
    }

    static bool ClickOk(QMessageBox& box) {
        if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box.done(0);
        }
        return true;
    }

    const QList<SeenBox>& Seen() const { return seen_; }
    void Clear() { seen_.clear(); }

  private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box answered once may take a moment to close (a press action animates the click).
        if (box == nullptr || !box->isVisible() || box == answered_) {
            return;
        }
        SeenBox seen{box->windowTitle(),
                     box->text(),
                     box->icon(),
                     {},
                     box->parentWidget(),
                     box->windowModality(),
                     box->frameGeometry(),
                     box->screen()->availableGeometry(),
                     {}};
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons.append(box->standardButton(button));
        }
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok != nullptr && ok->isVisible()) {
            seen.okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        }
        if (answer_(*box)) {
            answered_ = box;
            seen_.append(seen);
        }
    }

    Answer answer_;
    QPointer<QMessageBox> answered_;
    QTimer timer_;
    QList<SeenBox> seen_;
};
