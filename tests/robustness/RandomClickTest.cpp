// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tens of thousands of random clicks on the real window, each checked against the drill model:
// the three boxes, the answer's rules, the verdict colour and the message boxes that must (and
// must not) appear. The printed seed repeats a run: DRILL_RANDOM_CLICK_SEED=<seed>; the number
// of clicks per program is DRILL_RANDOM_CLICKS (default 20000).
#include <QtTest>
#include <deque>
#include <memory>
#include <random>

#include "DrillModel.h"
#include "FormFixture.h"
#include "Look.h"
#include "MessageBoxes.h"
#include "TaskGenerator.h"

namespace {

using engine::TVerdict;
using model::TOutcome;

// The fills the window gives the verdicts, taken from where it takes them (Look.h); that they are
// the layout's white, light green and light red is for the layout and keypad tests to check.
const QColor kWhite = VerdictColour(TVerdict::vNone);
const QColor kLightGreen = VerdictColour(TVerdict::vCorrect);
const QColor kLightRed = VerdictColour(TVerdict::vWrong);

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// A report shows its message whole, or a long one with its middle elided.
bool ShowsMessage(const QString& shown, const QString& message) {
    // In the elided case the part before the ellipsis must open the message and the part after it
    // must close it. For the message "abcdefgh" shown as "ab…gh" the cut is at 2, so "ab" is
    // tested against the start and "gh" against the end.
    const QChar ellipsis(0x2026);
    const qsizetype cut = shown.indexOf(ellipsis);
    if (cut < 0) {
        return shown == message;
    }
    // The size test refuses a text that has an ellipsis although nothing was left out. With
    // exactly one ellipsis, both sides of the cut are plain message text.
    return shown.count(ellipsis) == 1 && shown.size() < message.size() &&
           message.startsWith(shown.left(cut)) && message.endsWith(shown.mid(cut + 1));
}

// An unset variable, or one that is not an unsigned decimal number, leaves ok false and a fresh
// seed is drawn. 0 counts as a seed like any other.
quint32 SeedFromEnvironment() {
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("DRILL_RANDOM_CLICK_SEED").toUInt(&ok);
    return ok ? seed : std::random_device{}();
}

int ClicksFromEnvironment() {
    bool ok = false;
    const int clicks = qEnvironmentVariableIntValue("DRILL_RANDOM_CLICKS", &ok);
    // Zero and negative counts fall back to the default too, so the variable cannot turn the run
    // into an empty one.
    return ok && clicks > 0 ? clicks : 20000;
}

// The regional settings a pupil may switch to while the drill runs, in the model's order of
// separators: comma, full stop, Arabic decimal separator.
constexpr const char* kLocales[] = {"ru_RU.UTF-8", "en_US.UTF-8", "ar_EG.UTF-8"};

// One program's window driven by random clicks. Every check returns a description of what went
// wrong, or an empty text.
class TClickSession {
  public:
    // The variant is held by reference and must outlive the session.
    TClickSession(const engine::TDrillVariant& variant, quint32 seed)
        : variant_(variant), model_(variant), random_(seed) {}

    // Must succeed before the first Step(): until then form_ is null, and the clicks and
    // comparisons use it unchecked.
    QString Start() { return OpenForm(); }

    // Makes one random action, which may be many clicks or none. The thresholds are running totals
    // out of 1000: 45% digits, 7% comma, 16% backspace, 20% checks, 6% new tasks, 3% correct
    // answers, 1% runs of nines, 1.5% settings changes and 0.5% reopenings.
    QString Step() {
        // The standard fixes the numbers mt19937 gives but not how the distribution maps them, so
        // a seed repeats a run with the same standard library.
        const int pick = std::uniform_int_distribution<int>(0, 999)(random_);
        if (pick < 450) {
            // The last figure of the pick is the digit: 437 presses 7. The limit of 450 is a
            // multiple of ten, so the ten digits are equally likely.
            return Digit(pick % 10);
        }
        if (pick < 520) {
            return Press("oZp", [this] { model_.Comma(); });
        }
        if (pick < 680) {
            return Press("oBS", [this] { model_.Backspace(); });
        }
        if (pick < 880) {
            return Check();
        }
        if (pick < 940) {
            return NewTask();
        }
        // Keys the answer without checking it. The step after it is a check one time in five,
        // which gives the correct verdict a fair chance to turn up.
        if (pick < 970) {
            return KeyCorrectAnswer();
        }
        if (pick < 980) {
            // Long enough to reach the answers too large to round.
            for (int i = 0; i < 20; ++i) {
                if (QString problem = Digit(9); !problem.isEmpty()) {
                    return problem;
                }
            }
            return {};
        }
        if (pick < 995) {
            return ChangeRegionalSettings();
        }
        return ExitAndReopen();
    }

    // Counts button presses, not steps: twenty nines add 20, a settings change adds none, and
    // Start() has already added one for its new task.
    int Clicks() const { return clicks_; }
    QString Tally() const {
        return QStringLiteral(
                   "%1 checks: %2 correct, %3 wrong, %4 missing answers, %5 reading and %6 "
                   "rounding errors; %7 settings changes, %8 windows reopened")
            .arg(tally_.checks)
            .arg(tally_.correct)
            .arg(tally_.wrong)
            .arg(tally_.missing)
            .arg(tally_.convert)
            .arg(tally_.invalid)
            .arg(tally_.settings)
            .arg(tally_.reopened);
    }
    QString Recent() const {
        QStringList recent(trail_.begin(), trail_.end());
        return recent.join(QLatin1Char(' '));
    }

  private:
    // Clicks a button that must bring no message box, then takes the same step in the model and
    // compares the two. The watcher is cleared first, so that a box it has seen belongs to this
    // click.
    template <typename TModelStep>
    QString Press(const char* name, TModelStep modelStep) {
        watcher_.Clear();
        Remember(QString::fromLatin1(name));
        Click(form_.get(), name);
        ++clicks_;
        modelStep();
        if (!watcher_.Seen().isEmpty()) {
            return QStringLiteral("%1 showed a message box: %2")
                .arg(QString::fromLatin1(name), watcher_.Seen().front().text);
        }
        return Compare();
    }

    QString Digit(int digit) {
        const QByteArray name = "o" + QByteArray::number(digit);
        return Press(name.constData(), [this, digit] { model_.Digit(digit); });
    }

    QString NewTask() {
        QString problem = Press("B1", [] {});
        // The window picks the task itself, so the model learns it from the value box. 0 means
        // that the text there is none of the tasks.
        const int task = model_.TaskShownAs(Text(form_.get(), "ST_zn").toStdString());
        if (task == 0) {
            return QStringLiteral("the value box shows no task: '%1'")
                .arg(Text(form_.get(), "ST_zn"));
        }
        // The model has to take the task before the comparison below, as until then it holds the
        // former one.
        model_.NewTask(task);
        return Compare();
    }

    // Empties the answer key by key, then types the model's answer. The first loop relies on the
    // model's Backspace() shortening its answer, since that is what ends it.
    QString KeyCorrectAnswer() {
        while (!model_.Answer().empty()) {
            if (QString problem = Press("oBS", [this] { model_.Backspace(); });
                !problem.isEmpty()) {
                return problem;
            }
        }
        // For the keys "0,37" this presses o0, oZp, o3 and o7.
        for (const char key : model_.CorrectKeys()) {
            QString problem =
                key == ',' ? Press("oZp", [this] { model_.Comma(); }) : Digit(key - '0');
            if (!problem.isEmpty()) {
                return problem;
            }
        }
        return {};
    }

    // Does not go through Press(), which takes any message box for a problem. Here the box, or its
    // absence, decides how the model goes on: missing answer, error report or verdict.
    QString Check() {
        const TOutcome outcome = model_.Outcome();
        const bool empty = model_.Answer().empty();
        watcher_.Clear();
        Remember(QStringLiteral("check"));
        Click(form_.get(), "SpeedButton1");
        ++clicks_;
        ++tally_.checks;
        const QList<SeenBox> boxes = watcher_.Seen();
        if (boxes.size() > 1) {
            return QStringLiteral("a check showed %1 message boxes").arg(boxes.size());
        }
        if (!boxes.isEmpty() && !boxes.front().Usable()) {
            return QStringLiteral("the box '%1' cannot be dismissed on the screen")
                .arg(boxes.front().text.left(100));
        }
        // The model is left as it was, so Compare() also proves that a check without an answer
        // changes none of the boxes and keeps the colour.
        if (empty) {
            const QMessageBox::Icon icon =
                variant_.MissingAnswerIcon == engine::TMessageIcon::miInformation
                    ? QMessageBox::Information
                    : QMessageBox::NoIcon;
            if (boxes.isEmpty() || boxes.front().title != expected::kErrorTitle ||
                boxes.front().text != expected::kMissingAnswer || boxes.front().icon != icon) {
                return QStringLiteral("an empty answer did not bring the missing-answer box");
            }
            ++tally_.missing;
            return Compare();
        }
        if (!boxes.isEmpty()) {
            const SeenBox& box = boxes.front();
            const QString convert =
                ErrorReportText(QStringLiteral("'%1' is not a valid floating point value")
                                    .arg(FromStd(model_.Answer())));
            const QString invalid = QStringLiteral("Invalid floating point operation.");
            // oEither leaves the result open: both reports pass here, and so does a verdict
            // without a report further down. With oJudged no report is accepted.
            const bool convertAllowed =
                outcome == TOutcome::oConvertError || outcome == TOutcome::oEither;
            const bool invalidAllowed =
                outcome == TOutcome::oInvalidOp || outcome == TOutcome::oEither;
            // The conversion report quotes the answer, which can be long, so it may be elided; the
            // other report has to match in full.
            if (box.title != ApplicationTitle() || box.icon != QMessageBox::Critical ||
                !((ShowsMessage(box.text, convert) && convertAllowed) ||
                  (box.text == invalid && invalidAllowed))) {
                return QStringLiteral("the answer '%1' brought the report '%2' titled '%3'")
                    .arg(FromStd(model_.Answer()), box.text, box.title);
            }
            ++(box.text == invalid ? tally_.invalid : tally_.convert);
            // The model must know of the failed check before Compare() holds the window to it.
            model_.Failed();
            return Compare();
        }
        if (outcome != TOutcome::oJudged && outcome != TOutcome::oEither) {
            return QStringLiteral("the answer '%1' was judged without an error report")
                .arg(FromStd(model_.Answer()));
        }
        const QColor shown = AnswerColour();
        // Any colour other than the two verdict fills becomes vNone, which is refused below.
        const TVerdict verdict = shown == kLightGreen ? TVerdict::vCorrect
                                 : shown == kLightRed ? TVerdict::vWrong
                                                      : TVerdict::vNone;
        const TVerdict exact = model_.ExactVerdict();
        // An exact verdict of vNone means the model does not commit itself, and either colour will
        // do. Otherwise the two must agree: green where the model says vWrong is a problem.
        if (verdict == TVerdict::vNone || (exact != TVerdict::vNone && verdict != exact)) {
            return QStringLiteral("the answer '%1' to task %2 turned the box %3")
                .arg(FromStd(model_.Answer()))
                .arg(model_.Task())
                .arg(shown.name());
        }
        ++(verdict == TVerdict::vCorrect ? tally_.correct : tally_.wrong);
        // The model takes over the verdict read from the window, so later comparisons expect that
        // colour even where the model had none of its own.
        model_.Checked(verdict);
        return Compare();
    }

    QString ChangeRegionalSettings() {
        // The index picks both the locale and the model's separator, so the two orders must match.
        // The upper bound 2 is the last index of kLocales and has to grow with it.
        const auto index = std::uniform_int_distribution<std::size_t>(0, 2)(random_);
        Remember(QString::fromLatin1(kLocales[index]));
        // Set before the event goes out, so that its handlers find the new value. sendEvent()
        // returns after delivery, so the model can switch right after it.
        qputenv("LC_ALL", kLocales[index]);
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        model_.SetSeparator(index);
        ++tally_.settings;
        return Compare();
    }

    // Press() would not do here, as its comparison demands a visible window. The model outlives
    // the window and keeps its separator, just as LC_ALL keeps its value.
    QString ExitAndReopen() {
        watcher_.Clear();
        Remember(QStringLiteral("exit"));
        Click(form_.get(), "SpeedButton2");
        ++clicks_;
        if (form_->isVisible() || !watcher_.Seen().isEmpty()) {
            return QStringLiteral("the exit button did not just close the window");
        }
        // The old window is destroyed before the next is built; assigning over it would have both
        // alive for a moment.
        form_.reset();
        ++tally_.reopened;
        return OpenForm();
    }

    // A new window, as the program starts it; then a task drawn from the session's own seed.
    QString OpenForm() {
        form_ = ShownForm(variant_);
        const QString value = Text(form_.get(), "ST_zn");
        // Compare() cannot be used yet, because the model does not know the task this window drew.
        if (model_.TaskShownAs(value.toStdString()) == 0 || !Text(form_.get(), "ST_ot").isEmpty() ||
            !Text(form_.get(), "ST_pr").isEmpty() || AnswerColour() != kWhite) {
            return QStringLiteral("a new window does not start with a task and empty boxes");
        }
        // Seeded once the window stands, so nothing its start does to the generator can undo it.
        // The new task below is the first drawn from this seed.
        engine::SeedGenerator(static_cast<std::uint32_t>(random_()));
        return NewTask();
    }

    // Reads the palette, not the screen, which makes it cheap enough for every comparison.
    QColor AnswerColour() const {
        return Control(form_.get(), "ST_ot")->palette().color(QPalette::Window);
    }

    // What the boxes show against the model; the painted colour every so often, since reading
    // pixels costs a grab of the window.
    QString Compare() {
        QWidget* form = form_.get();
        if (QApplication::activeModalWidget() != nullptr || !form->isVisible() ||
            !form->isEnabled()) {
            return QStringLiteral("the window is not back to normal after the click");
        }
        const QString answer = Text(form, "ST_ot");
        // Judges the window's text by itself before the model is consulted, so a mistake shared by
        // both still shows. The view must refer to lasting text: the temporary string passed in is
        // gone when the condition is tested.
        if (const std::string_view broken = model::BrokenAnswerRule(answer.toStdString());
            !broken.empty()) {
            return QString::fromUtf8(broken.data(), static_cast<qsizetype>(broken.size()));
        }
        if (Text(form, "ST_zn") != FromStd(model_.Value()) || answer != FromStd(model_.Answer()) ||
            Text(form, "ST_pr") != FromStd(model_.Result())) {
            // One call with all the texts fills the places in a single pass, so a percent sign
            // inside a text is not taken for a place.
            return QStringLiteral("the boxes show '%1' '%2' '%3', the drill holds '%4' '%5' '%6'")
                .arg(Text(form, "ST_zn"), answer, Text(form, "ST_pr"), FromStd(model_.Value()),
                     FromStd(model_.Answer()), FromStd(model_.Result()));
        }
        const QColor expected = VerdictColour(model_.Verdict());
        if (AnswerColour() != expected) {
            return QStringLiteral("the answer box is %1, the verdict wants %2")
                .arg(AnswerColour().name(), expected.name());
        }
        // True at clicks 97, 194 and so on, about 206 times in 20000 clicks.
        if (clicks_ % 97 == 0) {
            for (const auto& [name, colour] :
                 {std::pair{"ST_zn", kWhite}, {"ST_ot", expected}, {"ST_pr", kWhite}}) {
                if (ShownColour(form, name) != colour) {
                    return QStringLiteral("%1 is painted %2, not %3")
                        .arg(QString::fromLatin1(name), ShownColour(form, name).name(),
                             colour.name());
                }
            }
        }
        return {};
    }

    void Remember(const QString& action) {
        trail_.push_back(action);
        if (trail_.size() > 30) {
            trail_.pop_front();
        }
    }

    const engine::TDrillVariant& variant_;
    model::TModel model_;
    // The one source for actions, locales and task seeds. An added or dropped draw changes
    // everything a given seed does after it.
    std::mt19937 random_;
    BoxWatcher watcher_;
    // Declared after the watcher, so it is destroyed first and the watcher is still there while
    // the window goes.
    std::unique_ptr<TForm1> form_;
    int clicks_ = 0;
    std::deque<QString> trail_;
    // Unless a check ends in a problem, checks equals the sum of correct, wrong, missing, convert
    // and invalid.
    struct {
        int checks = 0, correct = 0, wrong = 0, missing = 0, convert = 0, invalid = 0;
        int settings = 0, reopened = 0;
    } tally_;
};

// The offscreen platform warns about every message box it shows; thousands of them would bury
// the test's own output.
QtMessageHandler previousHandler = nullptr;
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support propagateSizeHints"))) {
        return;
    }
    // Everything else goes on to the handler that was installed before, so other warnings and the
    // test's own lines still appear.
    previousHandler(type, context, text);
}

}  // namespace

// Plays one session per program row. The rows share the process, and with it LC_ALL and the
// message handler.
class RandomClickTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomClicks_data();
    void randomClicks();

  private:
    QByteArray savedLocale_;
};

void RandomClickTest::initTestCase() {
    savedLocale_ = qgetenv("LC_ALL");
    previousHandler = qInstallMessageHandler(DropSizeHintWarnings);
    // A closed window is opened again by the test, so closing it must not end anything.
    QApplication::setQuitOnLastWindowClosed(false);
}

void RandomClickTest::cleanupTestCase() {
    qputenv("LC_ALL", savedLocale_);
}

void RandomClickTest::randomClicks_data() {
    AddProgramRows();
}

void RandomClickTest::randomClicks() {
    QFETCH(QString, program);
    // An earlier row may have left another locale behind. The new model is not told its separator,
    // so it has to start with the comma of this first locale, and the window must open after the
    // change.
    qputenv("LC_ALL", kLocales[0]);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);

    // Read anew for each row: without the variable every program gets a seed of its own, with it
    // they all share one.
    const quint32 seed = SeedFromEnvironment();
    const int clicks = ClicksFromEnvironment();
    // Printed before the first click, so the seed is known even if the run crashes.
    qInfo("%s: %d random clicks, seed %u (DRILL_RANDOM_CLICK_SEED=%u repeats them)",
          QTest::currentDataTag(), clicks, seed, seed);
    TClickSession session(ProgramVariant(program), seed);
    QString problem = session.Start();
    // Tested between steps, so the last step may overshoot: twenty nines begun at click 19999 end
    // at 20019.
    while (problem.isEmpty() && session.Clicks() < clicks) {
        problem = session.Step();
    }
    // Comes before the failure, because QFAIL returns from the function.
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(session.Tally()));
    if (!problem.isEmpty()) {
        // The two free texts go in last and together, so nothing in them can be mistaken for a
        // place still to be filled.
        QFAIL(qPrintable(QStringLiteral("after click %1 (seed %2): %3\n  last actions: %4")
                             .arg(session.Clicks())
                             .arg(seed)
                             .arg(problem, session.Recent())));
    }
}

DRILL_TEST_MAIN(RandomClickTest)
#include "RandomClickTest.moc"
