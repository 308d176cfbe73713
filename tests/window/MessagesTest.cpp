// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The missing-answer box and the error report: what they show, and that the program goes on.
#include <QtTest>

#include "FormFixture.h"
#include "MessageBoxes.h"

namespace {
using expected::kLightGreen;
using expected::kLightRed;
using expected::kWhite;
const QList<QMessageBox::StandardButton> kOkOnly{QMessageBox::Ok};
}  // namespace

// Each test builds its own form, so a verdict or half-keyed answer from one can't reach the next.
// The exception is the application name, which is shared by the whole process and has to be put
// back by the test that changes it.
class MessagesTest : public QObject {
    Q_OBJECT

  private slots:
    void missingAnswer_data();
    void missingAnswer();
    void missingAnswerKeepsTheLastVerdict();
    void tooLargeAnswerIsReportedAndTheDrillGoesOn();
    void messageBoxesNeverEndTheProgram();
    void reportText_data();
    void reportText();
    void reportIsTitledWithTheProgramFileName_data();
    void reportIsTitledWithTheProgramFileName();
};

// One row per entry of kProgramVariants. The expected icon comes from the variant itself:
// miInformation gives Information, and every other value counts as NoIcon, so another icon needs
// its own case here.
void MessagesTest::missingAnswer_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QMessageBox::Icon>("icon");
    for (const auto& [name, variant] : kProgramVariants) {
        QTest::newRow(qPrintable(FromUtf8(name)))
            << FromUtf8(name)
            << (variant->MissingAnswerIcon == engine::TMessageIcon::miInformation
                    ? QMessageBox::Information
                    : QMessageBox::NoIcon);
    }
}

void MessagesTest::missingAnswer() {
    QFETCH(QString, program);
    QFETCH(QMessageBox::Icon, icon);
    const auto form = ShownForm(ProgramVariant(program));
    // Moves the focus off its starting button. Finding it on o4 after the box then shows that it
    // was given back, not reset to where the window starts.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = Control(form.get(), "o4");
    QCOMPARE(QApplication::focusWidget(), focused);

    // The watcher has to exist before the click that raises the box, as the box has come and gone
    // by the time Click returns.
    BoxWatcher watcher;
    Click(form.get(), "SpeedButton1");
    QCOMPARE(watcher.Seen().size(), 1);
    const SeenBox& box = watcher.Seen().front();
    QCOMPARE(box.title, expected::kErrorTitle);
    QCOMPARE(box.text, expected::kMissingAnswer);
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.buttons, kOkOnly);
    QCOMPARE(box.parent, form.get());
    QCOMPARE(box.modality, Qt::ApplicationModal);

    // The window becomes active again through events, so that check polls. The focus is compared
    // after it, because QApplication::focusWidget() is null while no window of the program is
    // active.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    QCOMPARE(QApplication::focusWidget(), focused);
    // An empty check must not give the right answer away.
    QCOMPARE(Text(form.get(), "ST_pr"), QString());
    QVERIFY(form->isVisible());
}

void MessagesTest::missingAnswerKeepsTheLastVerdict() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    Key(form.get(), QStringLiteral("9999"));
    Click(form.get(), "SpeedButton1");
    const QString correct = Text(form.get(), "ST_pr");
    // Each '<' takes out one character, so four of them undo "9999" and the next check finds no
    // answer at all.
    Key(form.get(), QStringLiteral("<<<<"));

    BoxWatcher watcher;
    Click(form.get(), "SpeedButton1");
    QCOMPARE(watcher.Seen().size(), 1);
    QCOMPARE(watcher.Seen().front().text, expected::kMissingAnswer);
    // The right answer and the red both come from the first check; the refused one neither clears
    // nor replaces them.
    QCOMPARE(Text(form.get(), "ST_pr"), correct);
    QCOMPARE(ShownColour(form.get(), "ST_ot"), kLightRed);
}

void MessagesTest::tooLargeAnswerIsReportedAndTheDrillGoesOn() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QWidget* f = form.get();
    Key(f, QStringLiteral("9999"));
    Click(f, "SpeedButton1");
    const QString correct = Text(f, "ST_pr");
    QCOMPARE(ShownColour(f, "ST_ot"), kLightRed);

    {
        BoxWatcher watcher;
        // These 13 nines join the four already checked, which makes 17 digits. Keying them raises
        // no box; only the check does.
        Key(f, QString(13, QLatin1Char('9')));
        QVERIFY(watcher.Seen().isEmpty());
        Click(f, "SpeedButton1");
        QCOMPARE(watcher.Seen().size(), 1);
        const SeenBox& box = watcher.Seen().front();
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.text, QStringLiteral("Invalid floating point operation."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, kOkOnly);
        QCOMPARE(box.parent, f);
        QCOMPARE(box.modality, Qt::ApplicationModal);
    }
    QCOMPARE(Text(f, "ST_pr"), correct);
    QCOMPARE(ShownColour(f, "ST_ot"), kLightRed);  // not judged, so the old verdict stays
    QTRY_COMPARE(QApplication::activeWindow(), f);
    // The last key used was o9, and pressing SpeedButton1 doesn't take the focus from it.
    QCOMPARE(QApplication::focusWidget(), Control(f, "o9"));

    // The drill carries on as before: a judged check, then a new task.
    Key(f, QString(17, QLatin1Char('<')) + correct);
    // The 17 '<' remove all 4 + 13 nines, so only the right answer is left to be judged.
    Click(f, "SpeedButton1");
    QCOMPARE(ShownColour(f, "ST_ot"), kLightGreen);
    Click(f, "B1");
    QCOMPARE(Text(f, "ST_pr"), QString());
    QCOMPARE(ShownColour(f, "ST_ot"), kWhite);
    QVERIFY(f->isVisible());
}

// Closing a box must not count as the last window closing, which only matters in a running loop.
void MessagesTest::messageBoxesNeverEndTheProgram() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QWidget* f = form.get();
    // The first timer's lambda counts into this local by reference, which holds because exec()
    // below runs the lambda before this function returns.
    int boxes = 0;
    // The zero timer fires only once exec() is running, so both boxes open and close inside a real
    // event loop.
    QTimer::singleShot(0, f, [f, &boxes] {
        // The empty answer comes first, since nothing erases the nines afterwards. It raises the
        // missing-answer box, the 17 nines the error report, and each round has its own watcher.
        for (const QString& answer : {QString(), QString(17, QLatin1Char('9'))}) {
            Key(f, answer);
            BoxWatcher watcher;
            Click(f, "SpeedButton1");
            boxes += static_cast<int>(watcher.Seen().size());
        }
        // A quit caused by a closing box would end exec() with 0. The 50 ms give such a quit time
        // to arrive before the planned end with 7.
        QTimer::singleShot(50, qApp, [] { QCoreApplication::exit(7); });
    });
    // If the planned exit doesn't come, the test fails with 1 after five seconds instead of
    // hanging.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 7);
    QCOMPARE(boxes, 2);
    QVERIFY(f->isVisible());
}

// The rows pin one rule: a full stop is added only when the last character sorts after '.', so a
// letter or digit gets one, while a quote, percent sign or stop doesn't. An empty message stays
// empty.
void MessagesTest::reportText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("letter") << "Invalid floating point operation"
                            << "Invalid floating point operation.";
    QTest::newRow("quote") << "'0,37'"
                           << "'0,37'";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("percent") << "50%"
                             << "50%";
    // '-' (0x2D) and '/' (0x2F) stand on either side of '.' (0x2E), so this row and the next mark
    // the exact boundary.
    QTest::newRow("hyphen") << "a-"
                            << "a-";
    QTest::newRow("slash sorts after the stop") << "a/"
                                                << "a/.";
    QTest::newRow("digit") << "a 1"
                           << "a 1.";
    QTest::newRow("cyrillic") << QString::fromUtf8("нет ответа")
                              << QString::fromUtf8("нет ответа.");
}

void MessagesTest::reportText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorReportText(message), shown);
}

void MessagesTest::reportIsTitledWithTheProgramFileName_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "mirvane"
                           << "mirvane";
    QTest::newRow("extension") << "ketral.exe"
                               << "ketral";
    QTest::newRow("last extension only") << "ketral.v2.bin"
                                         << "ketral.v2";
}

void MessagesTest::reportIsTitledWithTheProgramFileName() {
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    const QString saved = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(fileName);
    const QString shown = ApplicationTitle();
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the made-up name to the tests that follow.
    QCoreApplication::setApplicationName(saved);
    QCOMPARE(shown, title);
}

DRILL_TEST_MAIN(MessagesTest)
#include "MessagesTest.moc"
