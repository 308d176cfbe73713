// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl with the keypad's Enter checks the answer as Ctrl+Return does, whichever button has the
// focus; without a modifier, Enter still presses the focused button.
#include <QtTest>

#include "FormFixture.h"

class KeypadEnterTest : public QObject {
    Q_OBJECT

  private slots:
    void ctrlEnterChecks_data();
    void ctrlEnterChecks();
    void enterAlonePressesTheFocusedButton();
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

void KeypadEnterTest::enterAlonePressesTheFocusedButton() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    Key(form.get(), QStringLiteral("0"));
    Control(form.get(), "o7")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Text(form.get(), "ST_ot"), QStringLiteral("07"));
    QCOMPARE(Text(form.get(), "ST_pr"), QString());
}

DRILL_TEST_MAIN(KeypadEnterTest)
#include "KeypadEnterTest.moc"
