// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard as a second keypad: typed digits, separators and Backspace click the on-screen key
// they stand for, Return and the keypad's Enter check, Space presses the focused button, and
// everything else keeps its meaning.
#include <QAccessible>
#include <QtTest>

#include "FormFixture.h"

namespace {

// One key press as a keyboard layout delivers it: the key, its modifiers, and the text typed.
struct Typed {
    int key = 0;
    int modifiers = Qt::NoModifier;
    QString text;
};
using TypedKeys = QList<Typed>;

// Packs the key and modifiers as the plain integers that Typed holds; Type() turns them back into
// Qt's types.
Typed Plain(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
    return {int(key), int(modifiers.toInt()), text};
}

// Digits and ',' as typed on the main row.
TypedKeys MainRow(const QString& keys) {
    TypedKeys typed;
    for (const QChar key : keys) {
        // Qt::Key_0 to Qt::Key_9 equal the character codes of the digits, so '3' (0x33) casts
        // straight to Qt::Key_3. This wouldn't do for small letters, as Qt::Key_A is the code of
        // 'A'.
        typed << Plain(key == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key(key.unicode()), key);
    }
    return typed;
}

// Sends a press and a release to whichever widget has the focus at that moment, looked up again
// for each key. The text travels apart from the key code, so a row can pair them as a given layout
// does.
void Type(const Typed& typed) {
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(typed.key), typed.text,
                        Qt::KeyboardModifiers(typed.modifiers));
}

// The buttons of the form that report a press (QAbstractButton::pressed), in order.
class PressRecorder {
  public:
    // Only buttons that exist now are recorded, so the form must be complete. The signals are tied
    // to context_, which ends the connections together with the recorder and keeps the lambda from
    // using a dead one.
    explicit PressRecorder(QWidget* form) {
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
            QObject::connect(button, &QAbstractButton::pressed, &context_,
                             [this, button] { pressed_ << button->objectName(); });
        }
    }
    // Hands over the names gathered so far and leaves the list empty.
    QStringList Take() { return std::exchange(pressed_, {}); }

  private:
    QObject context_;
    QStringList pressed_;
};

// The answer box's colour while no check has been made on the task.
const QColor kNoVerdict = expected::kWhite;

}  // namespace

Q_DECLARE_METATYPE(TypedKeys)

class TypedKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void keysActAsTheKeypad_data();
    void keysActAsTheKeypad();
    void aTypedKeyShowsPressedWithoutTakingTheFocus();
    void fastRepeatsLoseNoDigit();
};

// Each row gives the button focused at the start, the keys typed, and then the answer, the colour
// and the buttons pressed, in order. The focus column is also what is expected at the end. With
// the task 37 the right answer is "0,37".
void TypedKeysTest::keysActAsTheKeypad_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<TypedKeys>("keys");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QColor>("verdict");
    QTest::addColumn<QStringList>("pressed");
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // The presses that "0,37" stands for. Rows that type the separator in other ways expect the
    // same list, since each of them must land on oZp.
    const QStringList keyed{"o0", "oZp", "o3", "o7"};
    QTest::newRow("main row") << "B1" << MainRow("0,37") << "0,37" << kNoVerdict << keyed;
    QTest::newRow("numeric keypad, its decimal key giving ',' (Russian layout)")
        << "o4"
        << TypedKeys{Plain(Qt::Key_0, "0", keypad), Plain(Qt::Key_Comma, ",", keypad),
                     Plain(Qt::Key_3, "3", keypad), Plain(Qt::Key_7, "7", keypad)}
        << "0,37" << kNoVerdict << keyed;
    // The keypad sends '.', yet the answer reads "0,37": the typed character only selects oZp, and
    // that key puts in the regional separator.
    QTest::newRow("numeric keypad, its decimal key giving '.' (Latin layout)")
        << "o4" << MainRow("0") + TypedKeys{Plain(Qt::Key_Period, ".", keypad)} + MainRow("37")
        << "0,37" << kNoVerdict << keyed;
    QTest::newRow("'.' types the separator")
        << "B1" << MainRow("0") + TypedKeys{Plain(Qt::Key_Period, ".")} + MainRow("37") << "0,37"
        << kNoVerdict << keyed;
    QTest::newRow("Shift with the key right of 'ю' (Russian ',')")
        << "B1" << MainRow("0") + TypedKeys{Plain(Qt::Key_Comma, ",", shift)} + MainRow("37")
        << "0,37" << kNoVerdict << keyed;
    // Qt reports a letter key by its capital, so the code is that of 'Б' while the text is the
    // small letter. The same goes for 'Ю' in the next row.
    QTest::newRow("'б', engraved ','")
        << "B1" << MainRow("0") + TypedKeys{Plain(Qt::Key(0x411), "б")} + MainRow("37") << "0,37"
        << kNoVerdict << keyed;
    QTest::newRow("'ю', engraved '.'")
        << "B1" << MainRow("0") + TypedKeys{Plain(Qt::Key(0x42e), "ю")} + MainRow("37") << "0,37"
        << kNoVerdict << keyed;
    QTest::newRow("digits typed with Shift (a layout with Shifted digits)")
        << "B1" << TypedKeys{Plain(Qt::Key_5, "5", shift)} << "5" << kNoVerdict
        << QStringList{"o5"};
    // Five presses but three characters: the leading ',' adds nothing, "1,2" goes in, and the
    // closing '.' is refused as a second separator. A refused key still shows as pressed.
    QTest::newRow("the editing rules hold: no separator first, one only")
        << "B1" << MainRow(",1,2") + TypedKeys{Plain(Qt::Key_Period, ".")} << "1,2" << kNoVerdict
        << QStringList{"oZp", "o1", "oZp", "o2", "oZp"};
    // From "0,3" the two Backspaces take the '3' and then the separator, which leaves "0".
    QTest::newRow("Backspace") << "o7"
                               << MainRow("0,3") + TypedKeys{Plain(Qt::Key_Backspace, "\b"),
                                                             Plain(Qt::Key_Backspace, "\b")}
                               << "0" << kNoVerdict << QStringList{"o0", "oZp", "o3", "oBS", "oBS"};
    QTest::newRow("Return checks")
        << "o7" << MainRow("0,37") + TypedKeys{Plain(Qt::Key_Return, "\r")} << "0,37"
        << expected::kLightGreen << keyed + QStringList{"SpeedButton1"};
    QTest::newRow("keypad Enter checks")
        << "oBS" << MainRow("0,38") + TypedKeys{Plain(Qt::Key_Enter, "\r", keypad)} << "0,38"
        << expected::kLightRed << QStringList{"o0", "oZp", "o3", "o8", "SpeedButton1"};
    // B1 has the focus here, so Return must reach SpeedButton1 and not press the focused button,
    // which would ask for a new task.
    QTest::newRow("Shift+Return checks")
        << "B1" << MainRow("0,37") + TypedKeys{Plain(Qt::Key_Return, "\r", shift)} << "0,37"
        << expected::kLightGreen << keyed + QStringList{"SpeedButton1"};
    // The last '7' comes from Space pressing the focused o7, so the presses match those of a fully
    // typed "0,37".
    QTest::newRow("Space presses the focused button")
        << "o7" << MainRow("0,3") + TypedKeys{Plain(Qt::Key_Space, " ")} << "0,37" << kNoVerdict
        << keyed;
    // Some of these keys still carry the text "7" or ",", so the modifier has to decide, not the
    // text alone.
    QTest::newRow("with Ctrl, Alt or Meta a digit keeps its meaning")
        << "B1"
        << TypedKeys{Plain(Qt::Key_7, "7", Qt::ControlModifier),
                     Plain(Qt::Key_7, "", Qt::AltModifier),
                     Plain(Qt::Key_Comma, ",", Qt::MetaModifier),
                     Plain(Qt::Key_Backspace, "", Qt::ControlModifier)}
        << "" << kNoVerdict << QStringList{};
    // The focus is on o7, so an unused key that wrongly pressed the focused button would show up
    // as a 7.
    QTest::newRow("keys the window does not use")
        << "o7" << TypedKeys{Plain(Qt::Key_A, "a"),         Plain(Qt::Key_Delete, "\x7f"),
                             Plain(Qt::Key_Minus, "-"),     Plain(Qt::Key_Plus, "+", keypad),
                             Plain(Qt::Key_Escape, "\x1b"), Plain(Qt::Key_Insert, ""),
                             Plain(Qt::Key_Home, "")}
        << "" << kNoVerdict << QStringList{};
}

// ketral with the task 37, under the comma the tests run with.
void TypedKeysTest::keysActAsTheKeypad() {
    QFETCH(QString, focus);
    QFETCH(TypedKeys, keys);
    QFETCH(QString, answer);
    QFETCH(QColor, verdict);
    QFETCH(QStringList, pressed);
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QVERIFY(WaitForTask(form.get(), QStringLiteral("37")));
    Control(form.get(), focus.toLatin1().constData())->setFocus();
    // Made only after the task has come up and the focus is set, so the list holds nothing but
    // what the typed keys press.
    PressRecorder recorder(form.get());
    for (const Typed& typed : keys) {
        Type(typed);
    }
    QCOMPARE(recorder.Take(), pressed);
    // The task is still 37, so no key has asked for a new one, not even in the rows that start on
    // B1.
    QCOMPARE(Text(form.get(), "ST_zn"), QStringLiteral("37"));
    QCOMPARE(Text(form.get(), "ST_ot"), answer);
    QCOMPARE(ShownColour(form.get(), "ST_ot"), verdict);
    // Clicking a key on the screen moves the focus to it; typing must not.
    QCOMPARE(FocusName(), focus);
}

// As a click shows it, for a watcher at the projector; the focus, and what a screen reader
// follows, stays where it was.
void TypedKeysTest::aTypedKeyShowsPressedWithoutTakingTheFocus() {
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    auto* seven = Control<QAbstractButton>(form.get(), "o7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    // keyClick has already sent the release, yet the button is still down: its pressed look
    // outlasts the key and ends later, through the event loop. This check must therefore come
    // before anything that runs events, and the one for its end has to poll.
    QVERIFY(seven->isDown());
    QCOMPARE(FocusName(), QStringLiteral("B1"));
    QTRY_VERIFY(!seven->isDown());
    // A single 7, so coming up again doesn't enter the digit a second time.
    QCOMPARE(Text(form.get(), "ST_ot"), QStringLiteral("7"));
}

// Keys typed faster than a key shows pressed: each one goes in.
void TypedKeysTest::fastRepeatsLoseNoDigit() {
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    // Nothing waits between the keys, so each can arrive while o5 still looks pressed from the one
    // before. Five rounds of a main-row and a keypad 5 must give ten digits.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5, Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5, Qt::KeypadModifier);
    }
    QCOMPARE(Text(form.get(), "ST_ot"), QStringLiteral("5555555555"));
}

DRILL_TEST_MAIN(TypedKeysTest)
#include "TypedKeysTest.moc"
