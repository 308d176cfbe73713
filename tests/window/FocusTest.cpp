// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard focus, Tab order, Space on the focused button, and closing.
#include <QtTest>

#include "FormFixture.h"

// Drives a real, active form with synthetic keys and clicks and checks which control holds the
// keyboard focus afterwards. Each test builds its own form through ShownForm, so no focus or
// answer carries over. Focus is read from the application, not the form, so the form must be the
// active window when FocusName is called.
class FocusTest : public QObject {
    Q_OBJECT

  private slots:
    void firstActivationFocusesTheTaskButton();
    void tabOrder();
    void laterActivationsKeepTheFocus();
    void checkAndExitButtonsNeverTakeTheFocus();
    void spacePressesTheFocusedButtonEnterChecks();
    void exitButtonClosesTheMainWindow();
};

void FocusTest::firstActivationFocusesTheTaskButton() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QCOMPARE(FocusName(), QStringLiteral("B1"));
}

void FocusTest::tabOrder() {
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    // Starts after B1, which has the focus on first activation, and ends with it: 13 Tabs go once
    // round the ring.
    const QStringList expected{"o4", "o9", "o8", "o7",  "o5",  "o6", "o1",
                               "o2", "o3", "o0", "oBS", "oZp", "B1"};
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
        // The focus widget is looked up anew for each key, since the previous Tab moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << FocusName();
    }
    QCOMPARE(seen, expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(FocusName(), QStringLiteral("oZp"));
}

void FocusTest::laterActivationsKeepTheFocus() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    // Moves the focus off B1, so a form that focused B1 again on reactivation would fail below.
    Click(form.get(), "o5");
    QCOMPARE(FocusName(), QStringLiteral("o5"));

    QWidget other;
    other.setGeometry(700, 40, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(FocusName(), QStringLiteral("o5"));
}

void FocusTest::checkAndExitButtonsNeverTakeTheFocus() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    Click(form.get(), "o7");
    Click(form.get(), "SpeedButton1");
    // Proves the click really ran the check; otherwise the focus comparison could pass with
    // nothing done.
    QVERIFY(!Text(form.get(), "ST_pr").isEmpty());
    QCOMPARE(FocusName(), QStringLiteral("o7"));
    for (const char* name : {"SpeedButton1", "SpeedButton2"}) {
        // Covers Tab as well as the mouse, and SpeedButton2 without clicking it, which would close
        // the form.
        QCOMPARE(Control(form.get(), name)->focusPolicy(), Qt::NoFocus);
    }
}

// Space presses the focused button; Return and Enter check, never press it (TypedKeysTest has
// the keyboard's other keys).
void FocusTest::spacePressesTheFocusedButtonEnterChecks() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    Click(form.get(), "o7");
    QWidget* key = QApplication::focusWidget();
    QTest::keyClick(key, Qt::Key_Space);
    QTest::keyClick(key, Qt::Key_Return);
    QTest::keyClick(key, Qt::Key_Enter, Qt::KeypadModifier);
    // One 7 from the click and one from Space; had Return or Enter pressed the button, there would
    // be more.
    QCOMPARE(Text(form.get(), "ST_ot"), QStringLiteral("77"));
    QVERIFY(!Text(form.get(), "ST_pr").isEmpty());
    QCOMPARE(FocusName(), QStringLiteral("o7"));

    Control(form.get(), "B1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(Text(form.get(), "ST_ot"), QString());  // a new task clears the answer
}

void FocusTest::exitButtonClosesTheMainWindow() {
    // Qt ends the event loop on the last window closing only while the loop runs, so run it.
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    // Queued, so the click happens only once exec() is running.
    QTimer::singleShot(0, form.get(), [&form] { Click(form.get(), "SpeedButton2"); });
    // Fallback: if the window stays open, the loop ends with 1 and the comparison fails instead of
    // hanging.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form->isVisible());
}

DRILL_TEST_MAIN(FocusTest)
#include "FocusTest.moc"
