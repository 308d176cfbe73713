// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Return and the keypad's Enter check the answer, with Ctrl as without, whichever control has the
// focus, and keep the typed answer; on the missing-answer box Enter closes the box, once.
#include <QtTest>

#include "FormFixture.h"

namespace {

// A held key's repeated press, as the window system delivers it: first to the shortcuts.
void PressRepeated(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    const QString text = QStringLiteral("\r");
    if (qt_sendShortcutOverrideEvent(focus, 0, key, modifiers, text, true)) {
        return;
    }
    QKeyEvent repeat(QEvent::KeyPress, key, modifiers, text, true);
    QApplication::sendEvent(focus, &repeat);
}

}  // namespace

class KeypadEnterTest : public QObject {
    Q_OBJECT

  private slots:
    void ctrlEnterChecks_data();
    void ctrlEnterChecks();
    void enterChecksWhateverHasTheFocus_data();
    void enterChecksWhateverHasTheFocus();
    void enterOnTheMissingAnswerBoxClosesItOnce_data();
    void enterOnTheMissingAnswerBoxClosesItOnce();
};

void KeypadEnterTest::ctrlEnterChecks_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
}

void KeypadEnterTest::ctrlEnterChecks() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    const QString task = Text(form.get(), "ST_zn");
    Key(form.get(), QStringLiteral("0"));
    // The focus on the new-task button, which any Enter would press.
    Control(form.get(), "B1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                    Qt::ControlModifier | Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(!Text(form.get(), "ST_pr").isEmpty());
    QCOMPARE(Text(form.get(), "ST_zn"), task);
    QCOMPARE(Text(form.get(), "ST_ot"), QStringLiteral("0"));
    QCOMPARE(ShownColour(form.get(), "ST_ot"), expected::kLightRed);
}

void KeypadEnterTest::enterChecksWhateverHasTheFocus_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char* focus : {"B1", "SpeedButton2", "o7", "oZp"}) {
        QTest::addRow("Return on %s", focus) << focus << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("keypad Enter on %s", focus)
            << focus << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

// "задание" would draw a new task over the answer, "выход" end the drill, a key add to it.
void KeypadEnterTest::enterChecksWhateverHasTheFocus() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QVERIFY(WaitForTask(form.get(), QStringLiteral("37")));
    Key(form.get(), QStringLiteral("0,37"));
    Control(form.get(), focus.toLatin1().constData())->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(form->isVisible());
    QCOMPARE(Text(form.get(), "ST_zn"), QStringLiteral("37"));
    QCOMPARE(Text(form.get(), "ST_ot"), QStringLiteral("0,37"));
    QCOMPARE(Text(form.get(), "ST_pr"), QStringLiteral("0,37"));
    QCOMPARE(ShownColour(form.get(), "ST_ot"), expected::kLightGreen);
    QCOMPARE(FocusName(), focus);
}

void KeypadEnterTest::enterOnTheMissingAnswerBoxClosesItOnce_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// The box opened by Enter, closed by Enter: the closing key press checks nothing again, and
// neither does its release, nor a held key's repeats.
void KeypadEnterTest::enterOnTheMissingAnswerBoxClosesItOnce() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    const auto press = Qt::Key(key);
    const auto with = Qt::KeyboardModifiers(modifiers);
    BoxWatcher watcher([press, with](QMessageBox& box) {
        if (!box.isActiveWindow()) {
            return false;
        }
        QTest::keyPress(QApplication::focusWidget(), press, with);
        return true;
    });
    QTest::keyPress(QApplication::focusWidget(), press, with);
    QTRY_COMPARE(watcher.Seen().size(), 1);
    QCOMPARE(watcher.Seen().front().text, expected::kMissingAnswer);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QTRY_COMPARE(FocusName(), QStringLiteral("B1"));
    // A held key repeats on the window: it checked on the first press only (a second box would
    // have opened and been answered inside the repeat).
    PressRepeated(press, with);
    QTest::keyRelease(QApplication::focusWidget(), press, with);
    QCOMPARE(watcher.Seen().size(), 1);
}

DRILL_TEST_MAIN(KeypadEnterTest)
#include "KeypadEnterTest.moc"
