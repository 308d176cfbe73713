// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole drill without the mouse: typed on the keyboard, Enter checking; or Tab to a key, Space
// pressing it, Ctrl+Return checking.
#include <QtTest>

#include "FormFixture.h"

namespace {

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Moves the focus with Tab alone until it is on `name`; false when a full round never gets there.
bool TabTo(const char* name) {
    for (int tries = 0; tries < 20; ++tries) {
        if (FocusName() == QLatin1String(name)) {
            return true;
        }
        Press(Qt::Key_Tab);
    }
    return false;
}

// Keys an answer with Tab and Space only: digits, ',' for the comma key.
bool KeyIn(const QString& keys) {
    for (const QChar key : keys) {
        const QByteArray name =
            key == QLatin1Char(',') ? QByteArray("oZp") : "o" + QByteArray(1, key.toLatin1());
        if (!TabTo(name.constData())) {
            return false;
        }
        Press(Qt::Key_Space);
    }
    return true;
}

}  // namespace

class KeyboardDrillTest : public QObject {
    Q_OBJECT

  private slots:
    void wholeDrillTyped();
    void wholeDrillByKeyboard();
    void checkShortcutOnEmptyAnswerShowsTheMessage();
};

// As a pupil at a keyboard does it: the focus stays on "задание" throughout.
void KeyboardDrillTest::wholeDrillTyped() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QVERIFY(WaitForTask(form.get(), QStringLiteral("37")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0,38"));
    QCOMPARE(Text(form.get(), "ST_ot"), QStringLiteral("0,38"));
    Press(Qt::Key_Return);
    QCOMPARE(Text(form.get(), "ST_pr"), QStringLiteral("0,37"));
    QCOMPARE(ShownColour(form.get(), "ST_ot"), expected::kLightRed);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_7, Qt::KeypadModifier);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Text(form.get(), "ST_ot"), QStringLiteral("0,37"));
    QCOMPARE(ShownColour(form.get(), "ST_ot"), expected::kLightGreen);
    QCOMPARE(FocusName(), QStringLiteral("B1"));
    Press(Qt::Key_Space);  // a new task
    QCOMPARE(Text(form.get(), "ST_ot"), QString());
    QCOMPARE(Text(form.get(), "ST_pr"), QString());
}

void KeyboardDrillTest::wholeDrillByKeyboard() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QCOMPARE(FocusName(), QStringLiteral("B1"));
    for (int tries = 0; Text(form.get(), "ST_zn") != QLatin1String("37"); ++tries) {
        QVERIFY(tries < 20000);
        Press(Qt::Key_Space);  // a new task
    }

    QVERIFY(KeyIn(QStringLiteral("0,38")));
    QCOMPARE(Text(form.get(), "ST_ot"), QStringLiteral("0,38"));
    Press(Qt::Key_Return, Qt::ControlModifier);
    // A shortcut presses its button the way a screen reader's press action does: shown pressed for
    // a moment, then clicked.
    QTRY_COMPARE(Text(form.get(), "ST_pr"), QStringLiteral("0,37"));
    QCOMPARE(ShownColour(form.get(), "ST_ot"), expected::kLightRed);
    QCOMPARE(FocusName(), QStringLiteral("o8"));  // checking leaves the focus where it was

    QVERIFY(TabTo("oBS"));
    Press(Qt::Key_Space);
    QVERIFY(KeyIn(QStringLiteral("7")));
    QCOMPARE(Text(form.get(), "ST_ot"), QStringLiteral("0,37"));
    Press(Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(ShownColour(form.get(), "ST_ot"), expected::kLightGreen);

    QVERIFY(TabTo("B1"));
    Press(Qt::Key_Space);
    QCOMPARE(Text(form.get(), "ST_ot"), QString());
    QCOMPARE(Text(form.get(), "ST_pr"), QString());
}

void KeyboardDrillTest::checkShortcutOnEmptyAnswerShowsTheMessage() {
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    QVERIFY(TabTo("o5"));
    BoxWatcher watcher([](QMessageBox& box) {
        if (!box.isActiveWindow()) {
            return false;
        }
        // The box's OK button has the focus: Enter dismisses it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return true;
    });
    Press(Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(watcher.Seen().size(), 1);
    QCOMPARE(watcher.Seen().front().text, expected::kMissingAnswer);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTRY_COMPARE(FocusName(), QStringLiteral("o5"));
}

DRILL_TEST_MAIN(KeyboardDrillTest)
#include "KeyboardDrillTest.moc"
