// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Click sequences through the keypad and the command buttons, with the colours they paint.
#include <QtTest>

#include "FormFixture.h"

namespace {
using expected::kLightGreen;
using expected::kLightRed;
using expected::kWhite;
// Never the answer to a task of either program.
const QString kWrongAnswer = QStringLiteral("9999");
}  // namespace

// Each test builds a form of its own, so no answer or colour passes from one to the next. Keys and
// clicks go in through the fixture's helpers, and the outcome is read back from the controls:
// ST_zn shows the task, ST_ot the keyed answer, ST_pr the result. Qt Test pairs a slot with its
// "_data" namesake and runs it once a row.
class KeypadTest : public QObject {
    Q_OBJECT

  private slots:
    void keysEditTheAnswer_data();
    void keysEditTheAnswer();
    void checkPaintsTheVerdict_data();
    void checkPaintsTheVerdict();
    void longAnswerKeepsTheBoxSizeAndIsJudgedWhole();
};

void KeypadTest::keysEditTheAnswer_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("answer");
    QTest::newRow("every digit key") << "7894561230"
                                     << "7894561230";
    QTest::newRow("comma on empty") << ","
                                    << "";
    QTest::newRow("second comma") << "1,,2"
                                  << "1,2";
    QTest::newRow("backspace") << "12<"
                               << "1";
    QTest::newRow("backspace on empty") << "<"
                                        << "";
    // Each "<" is one backspace: "0,3" shrinks to "0," and then to "0", after which a comma is
    // accepted again. The refusal of a second comma must follow the text as it stands, not a comma
    // keyed earlier.
    QTest::newRow("comma again after removing it") << "0,3<<,"
                                                   << "0,";
}

void KeypadTest::keysEditTheAnswer() {
    QFETCH(QString, keys);
    QFETCH(QString, answer);
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    // Noted before keying, since the task is not fixed in advance.
    const QString value = Text(form.get(), "ST_zn");
    Key(form.get(), keys);
    QCOMPARE(Text(form.get(), "ST_ot"), answer);
    QCOMPARE(Text(form.get(), "ST_zn"), value);
    QCOMPARE(Text(form.get(), "ST_pr"), QString());
    QCOMPARE(ShownColour(form.get(), "ST_ot"), kWhite);
}

void KeypadTest::checkPaintsTheVerdict_data() {
    AddProgramRows();
}

void KeypadTest::checkPaintsTheVerdict() {
    QFETCH(QString, program);
    const auto form = ShownForm(ProgramVariant(program));
    QWidget* f = form.get();

    // Four characters, matched by the four "<" keyed below to empty the box; a wrong answer of
    // another length needs that count changed too.
    Key(f, kWrongAnswer);
    Click(f, "SpeedButton1");
    // The right answer is taken from the window, so the test holds for whatever task was drawn.
    const QString correct = Text(f, "ST_pr");
    QVERIFY(!correct.isEmpty());
    QCOMPARE(ShownColour(f, "ST_ot"), kLightRed);
    QCOMPARE(ShownColour(f, "ST_pr"), kWhite);

    // Keying the answer the window showed is judged correct.
    Key(f, QStringLiteral("<<<<") + correct);
    QCOMPARE(Text(f, "ST_ot"), correct);
    QCOMPARE(ShownColour(f, "ST_ot"), kLightRed);  // editing leaves the verdict alone
    Click(f, "SpeedButton1");
    QCOMPARE(Text(f, "ST_pr"), correct);
    QCOMPARE(ShownColour(f, "ST_ot"), kLightGreen);

    // Only a new task clears the result box and the colour.
    Key(f, QStringLiteral("5"));
    QCOMPARE(Text(f, "ST_pr"), correct);
    QCOMPARE(ShownColour(f, "ST_ot"), kLightGreen);
    Click(f, "B1");
    QCOMPARE(Text(f, "ST_ot"), QString());
    QCOMPARE(Text(f, "ST_pr"), QString());
    QCOMPARE(ShownColour(f, "ST_ot"), kWhite);
    QCOMPARE(ShownColour(f, "ST_pr"), kWhite);
}

void KeypadTest::longAnswerKeepsTheBoxSizeAndIsJudgedWhole() {
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    const QString zeros(25, QLatin1Char('0'));
    // Taken while the box is empty: a box that grew with its 25 characters would differ
    // afterwards.
    const QRect box = Control(form.get(), "ST_ot")->geometry();
    Key(form.get(), zeros);
    QCOMPARE(Text(form.get(), "ST_ot"), zeros);
    QCOMPARE(Control(form.get(), "ST_ot")->geometry(), box);
    Click(form.get(), "SpeedButton1");
    QCOMPARE(ShownColour(form.get(), "ST_ot"), kLightRed);
}

// Q_OBJECT stands in a .cpp file, so moc's output is included after the class is complete; without
// it the test would not link.
DRILL_TEST_MAIN(KeypadTest)
#include "KeypadTest.moc"
