// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An answer of 100,000 digits keyed on the real window's keypad and checked: the window keeps
// working, and the error report that names the whole answer still fits on the screen with its
// OK button in reach.
#include <QAccessible>
#include <QElapsedTimer>
#include <QtTest>

#include "FormFixture.h"
#include "MessageBoxes.h"

namespace {
int Digits() {
    bool ok = false;
    const int digits = qEnvironmentVariableIntValue("DRILL_HUGE_ANSWER_DIGITS", &ok);
    return ok && digits > 3 ? digits : 100000;
}
}  // namespace

class HugeAnswerTest : public QObject {
    Q_OBJECT

  private slots:
    void keyedAndChecked_data();
    void keyedAndChecked();
    void shownReportText_data();
    void shownReportText();
};

void HugeAnswerTest::keyedAndChecked_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("reported");
    // 100,000 digits of one whole number leave the extended range: the reading error.
    QTest::newRow("unreadable") << QString(Digits(), QLatin1Char('9')) << true;
    // Leading zeros add nothing, so this one is judged: wrong, since no task is 999.
    QTest::newRow("leading zeros") << QString(Digits() - 3, QLatin1Char('0')) + "999" << false;
}

void HugeAnswerTest::keyedAndChecked() {
    QFETCH(QString, keys);
    QFETCH(bool, reported);
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    QWidget* f = form.get();

    // Clicks from code run the same handlers without a mouse event, and paint only when the
    // events are processed; the last keys are real clicks, each painting the answer box.
    constexpr qsizetype kMouseClicks = 200;
    const qsizetype fromCode = keys.size() - kMouseClicks;
    for (qsizetype i = 0; i < fromCode; ++i) {
        Control<QAbstractButton>(f, qPrintable(QStringLiteral("o") + keys[i]))->click();
        if (i % 5000 == 0) {
            QCoreApplication::processEvents();
        }
    }
    QElapsedTimer keying;
    keying.start();
    for (qsizetype i = fromCode; i < keys.size(); ++i) {
        Click(f, qPrintable(QStringLiteral("o") + keys[i]));
    }
    qInfo("a keypad click with %lld digits in the answer: %.2f ms",
          static_cast<long long>(keys.size()), keying.nsecsElapsed() / 1e6 / kMouseClicks);
    QCOMPARE(Text(f, "ST_ot"), keys);
    // A screen reader's review of the screen asks which character lies under a point.
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(Control(f, "ST_ot"))->textInterface();
    QCOMPARE(text->offsetAtPoint(text->characterRect(0).center()), 0);
    const QRect onScreen(Control(f, "ST_ot")->mapToGlobal(QPoint(0, 0)),
                         Control(f, "ST_ot")->size());
    QCOMPARE(text->offsetAtPoint(onScreen.bottomRight() + QPoint(10, 10)), -1);

    BoxWatcher watcher;
    QElapsedTimer checking;
    checking.start();
    Click(f, "SpeedButton1");
    qInfo("the check, with its report dismissed at once: %lld ms",
          static_cast<long long>(checking.elapsed()));
    QVERIFY(!Text(f, "ST_pr").isEmpty());
    if (!reported) {
        QVERIFY(watcher.Seen().isEmpty());
        QCOMPARE(ShownColour(f, "ST_ot"), expected::kLightRed);
        return;
    }
    QCOMPARE(watcher.Seen().size(), 1);
    const SeenBox& box = watcher.Seen().front();
    qInfo() << "report frame" << box.frame << "on screen" << box.screen << "OK at" << box.okButton
            << "text length" << box.text.size();
    QCOMPARE(box.title, ApplicationTitle());
    QVERIFY2(box.Usable(), "the report lies on the screen with its OK button inside it");
    // Its middle may be elided, its ends are shown.
    QVERIFY(box.text.startsWith(QStringLiteral("'999")));
    QVERIFY(box.text.endsWith(QStringLiteral("999' is not a valid floating point value.")));

    // The drill goes on: the answer is still there and a new task clears it.
    QCOMPARE(Text(f, "ST_ot"), keys);
    Click(f, "B1");
    QCOMPARE(Text(f, "ST_ot"), QString());
}

void HugeAnswerTest::shownReportText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("head");  // what the shown text starts with
    QTest::addColumn<QString>("tail");  // and ends with; both empty: shown unchanged
    const QString tail = QStringLiteral("' is not a valid floating point value.");
    QTest::newRow("short") << QStringLiteral("'0,37' is not a valid floating point value.") << ""
                           << "";
    QTest::newRow("huge answer") << "'" + QString(100000, QLatin1Char('9')) + tail << "'999"
                                 << "999" + tail;
    QTest::newRow("only the long line")
        << QStringLiteral("first line\n'") + QString(5000, QLatin1Char('7')) + tail
        << "first line\n'777"
        << "777" + tail;
    // Cutting inside a surrogate pair would show a broken character.
    QTest::newRow("surrogate pairs")
        << QString::fromUtf8("\U0001F989").repeated(3000) << QString::fromUtf8("\U0001F989")
        << QString::fromUtf8("\U0001F989");
}

void HugeAnswerTest::shownReportText() {
    QFETCH(QString, text);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    constexpr int kWidth = 400;
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const QString shown = ShownReportText(text, metrics, kWidth);
    if (head.isEmpty()) {
        QCOMPARE(shown, text);
        return;
    }
    QVERIFY2(shown.startsWith(head) && shown.endsWith(tail), qPrintable(shown));
    QCOMPARE(shown.count(QChar(0x2026)), 1);
    for (const QString& line : shown.split(QLatin1Char('\n'))) {
        QVERIFY(metrics.horizontalAdvance(line) <= kWidth);
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QVERIFY(!shown.at(i).isHighSurrogate() ||
                (i + 1 < shown.size() && shown.at(i + 1).isLowSurrogate()));
    }
}

DRILL_TEST_MAIN(HugeAnswerTest)
#include "HugeAnswerTest.moc"
