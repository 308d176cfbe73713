// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads of the window: names and roles, the boxes' text, the verdict,
// the message boxes, and the picture left out of the tree.
#include <QAccessible>
#include <QtTest>
#include <tuple>

#include "FormFixture.h"

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (iface == nullptr) {
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    }
    return iface;
}

QAccessibleInterface* Accessible(QWidget* form, const char* name) {
    return Accessible(Control(form, name));
}

QString BoxText(QWidget* form, const char* name) {
    QAccessibleTextInterface* text = Accessible(form, name)->textInterface();
    return text != nullptr ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
}

QString Description(QWidget* form, const char* name) {
    return Accessible(form, name)->text(QAccessible::Description);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// The announcements Qt is asked to make while this lives, each with the object it comes from,
// caught on their way to the platform's bridge.
class AnnouncementCatcher {
  public:
    AnnouncementCatcher() : previous_(QAccessible::installUpdateHandler(&Catch)) { Made().clear(); }
    ~AnnouncementCatcher() { QAccessible::installUpdateHandler(previous_); }
    AnnouncementCatcher(const AnnouncementCatcher&) = delete;
    AnnouncementCatcher& operator=(const AnnouncementCatcher&) = delete;

    // What was announced since the last call, "<from elsewhere>" marking one not from `source`.
    QStringList TakeFrom(const QObject* source) {
        QStringList said;
        for (const auto& [from, message] : std::as_const(Made())) {
            said << (from == source ? message : QStringLiteral("<from elsewhere>"));
        }
        Made().clear();
        return said;
    }

  private:
    static QList<std::pair<const QObject*, QString>>& Made() {
        static QList<std::pair<const QObject*, QString>> made;
        return made;
    }
    static void Catch(QAccessibleEvent* event) {
        if (event->type() == QAccessible::Announcement) {
            Made().append(
                {event->object(), static_cast<QAccessibleAnnouncementEvent*>(event)->message()});
        }
    }

    QAccessible::UpdateHandler previous_;
};
#endif

QList<QAccessibleInterface*> Related(QAccessibleInterface* iface, QAccessible::Relation relation) {
    QList<QAccessibleInterface*> targets;
    for (const auto& [target, found] : iface->relations(relation)) {
        targets << target;
    }
    return targets;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void namesAndRoles_data();
    void namesAndRoles();
    void theWindowIsAFrameWithoutThePicture();
    void labelsLabelTheirBoxes_data();
    void labelsLabelTheirBoxes();
    void buttonsControlWhatTheyChange();
    void boxesAreReadOnlyTextShowingTheirText();
    void aLongAnswerIsReadWhole();
    void verdictIsTheAnswerBoxsDescription();
    void missingAnswerBoxIsReadable();
    void announcementsSayWhatTheEyeSees();
    void theStateIsReadOnDemand();
    void theKeypadTellsHowToCheck();
    void noFocusedButtonClaimsEnter();
    void eachKeyIsAnnouncedOnce();
    void f2SaysTheStateAgain();
    void whatNoReaderHeardIsSaidOnceOneListens();
};

void AccessibilityTest::namesAndRoles_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortcut");
    const int button = QAccessible::PushButton;
    const int box = QAccessible::EditableText;
    const int group = QAccessible::Grouping;
    for (const auto& [programName, variant] : kProgramVariants) {
        const QString program = FromUtf8(programName);
        auto row = [&](const char* control, int role, const QString& name,
                       const char* shortcut = "") {
            QTest::newRow(qPrintable(program + QLatin1Char(' ') + QLatin1String(control)))
                << program << QString::fromLatin1(control) << role << name
                << QString::fromLatin1(shortcut);
        };
        // The "%" that a program shows right of a box is said with that box's name.
        auto boxRow = [&](const char* control, const char* name) {
            const QString unit = HoldsPercentage(*variant, QLatin1String(control))
                                     ? QStringLiteral(" в процентах")
                                     : QString();
            row(control, box, QString::fromUtf8(name) + unit);
        };
        for (char digit = '0'; digit <= '9'; ++digit) {
            const char key[] = {'o', digit, '\0'};
            const char name[] = {digit, '\0'};
            row(key, button, QString::fromLatin1(name));
        }
        row("oZp", button, QStringLiteral("запятая"));
        row("oBS", button, QStringLiteral("стереть последний знак"));
        row("B1", button, QStringLiteral("новое задание"));
        // Never focused, so the keyboard reaches it by its shortcut, which screen readers read out.
        row("SpeedButton1", button, QStringLiteral("проверка"), "Ctrl+Return");
        row("SpeedButton2", button, QStringLiteral("выход"));
        row("GroupBox5", group, QStringLiteral("ввод ответа"));
        row("GroupBox1", group, QStringLiteral("задание"));
        boxRow("ST_zn", "значение");
        boxRow("ST_ot", "ответ");
        boxRow("ST_pr", "правильный ответ");
    }
}

void AccessibilityTest::namesAndRoles() {
    QFETCH(QString, program);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, shortcut);
    const auto form = ShownForm(ProgramVariant(program));
    QAccessibleInterface* iface = Accessible(form.get(), control.toLatin1().constData());
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (role == QAccessible::PushButton) {
        QVERIFY(iface->actionInterface() != nullptr);
        const QString press = QAccessibleActionInterface::pressAction();
        QVERIFY(iface->actionInterface()->actionNames().contains(press));
        QCOMPARE(iface->actionInterface()->keyBindingsForAction(press).join(QLatin1Char(' ')),
                 shortcut);
    }
}

void AccessibilityTest::theWindowIsAFrameWithoutThePicture() {
    const engine::TDrillVariant& variant = engine::PercentToDecimalVariant;
    const auto form = ShownForm(variant);
    QAccessibleInterface* window = Accessible(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), FromUtf8(variant.WindowCaption));
    QCOMPARE(window->text(QAccessible::Description), FromUtf8(variant.TopicText));

    QStringList children;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY(child != nullptr);
        QCOMPARE(window->indexOfChild(child), i);
        QCOMPARE(child->parent(), window);
        children << child->object()->objectName();
    }
    // Each label right before the box it names.
    QStringList expected = {"L_tema", "Label1", "ST_zn",     "Label3",   "ST_ot",
                            "Label4", "ST_pr",  "GroupBox5", "GroupBox1"};
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    expected << QStringLiteral("qt_drill_notice_bar");
#endif
    expected << QStringLiteral("qt_drill_state_bar");
    QCOMPARE(children, expected);
    QCOMPARE(window->indexOfChild(Accessible(form.get(), "Image1")), -1);
    QVERIFY(window->child(children.size()) == nullptr);
    QVERIFY(window->child(-1) == nullptr);

    // Hit testing skips the picture too: its place belongs to the window itself.
    const QPoint picture = Control(form.get(), "Image1")->geometry().center();
    QCOMPARE(window->childAt(form->mapToGlobal(picture).x(), form->mapToGlobal(picture).y()),
             nullptr);
    const QPoint key = Control(form.get(), "GroupBox5")->geometry().center();
    QCOMPARE(window->childAt(form->mapToGlobal(key).x(), form->mapToGlobal(key).y()),
             Accessible(form.get(), "GroupBox5"));
}

void AccessibilityTest::labelsLabelTheirBoxes_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    // Each label heard by its words without the padding that places a "%" beside its box, the
    // "%" said as "в процентах" before the colon.
    const std::tuple<const char*, const char*, const char*, const char*> rows[] = {
        {"ketral", "Label1", "ST_zn", "Значение в процентах:"},
        {"ketral", "Label3", "ST_ot", "Результат:"},
        {"ketral", "Label4", "ST_pr", "Проверка"},
        {"mirvane", "Label1", "ST_zn", "Значение:"},
        {"mirvane", "Label3", "ST_ot", "Результат в процентах:"},
        {"mirvane", "Label4", "ST_pr", "Проверка в процентах"},
    };
    for (const auto& [program, label, box, name] : rows) {
        QTest::addRow("%s %s", program, label)
            << QString::fromLatin1(program) << QString::fromLatin1(label)
            << QString::fromLatin1(box) << QString::fromUtf8(name);
    }
}

void AccessibilityTest::labelsLabelTheirBoxes() {
    QFETCH(QString, program);
    QFETCH(QString, label);
    QFETCH(QString, box);
    QFETCH(QString, name);
    const auto form = ShownForm(ProgramVariant(program));
    QAccessibleInterface* labelIface = Accessible(form.get(), label.toLatin1().constData());
    QAccessibleInterface* boxIface = Accessible(form.get(), box.toLatin1().constData());
    QCOMPARE(labelIface->text(QAccessible::Name), name);
    QCOMPARE(Related(labelIface, QAccessible::Labelled), QList({boxIface}));
    QCOMPARE(Related(boxIface, QAccessible::Label), QList({labelIface}));
}

// A screen reader follows controller-for to what a button changes: the keypad edits the answer.
void AccessibilityTest::buttonsControlWhatTheyChange() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    const std::pair<const char*, const char*> controls[] = {
        {"o0", "ST_ot"},  {"o9", "ST_ot"},           {"oZp", "ST_ot"},
        {"oBS", "ST_ot"}, {"SpeedButton1", "ST_pr"}, {"B1", "ST_zn"},
    };
    for (const auto& [button, box] : controls) {
        QCOMPARE(Related(Accessible(form.get(), button), QAccessible::Controlled),
                 QList({Accessible(form.get(), box)}));
    }
}

void AccessibilityTest::boxesAreReadOnlyTextShowingTheirText() {
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    QVERIFY(WaitForTask(form.get(), QStringLiteral("0,37")));
    QCOMPARE(BoxText(form.get(), "ST_zn"), QStringLiteral("0,37"));
    QCOMPARE(BoxText(form.get(), "ST_ot"), QString());
    Key(form.get(), QStringLiteral("36,5"));
    QCOMPARE(BoxText(form.get(), "ST_ot"), QStringLiteral("36,5"));
    Click(form.get(), "SpeedButton1");
    QCOMPARE(BoxText(form.get(), "ST_pr"), QStringLiteral("37"));

    QAccessibleInterface* answer = Accessible(form.get(), "ST_ot");
    QVERIFY(answer->state().readOnly);
    QVERIFY(!answer->state().focusable);
    QCOMPARE(answer->text(QAccessible::Value), QStringLiteral("36,5"));
    QAccessibleTextInterface* text = answer->textInterface();
    QCOMPARE(text->characterCount(), 4);
    QCOMPARE(text->text(1, 3), QStringLiteral("6,"));
    QCOMPARE(text->text(2, -1), QStringLiteral(",5"));
    QCOMPARE(text->text(5, 9), QString());

    // The characters lie left to right on one line inside the box, where they are drawn.
    QLabel* box = Control<QLabel>(form.get(), "ST_ot");
    const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    int right = onScreen.left();
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY2(onScreen.contains(character), qPrintable(QString::number(offset)));
        QVERIFY(character.left() >= right);
        right = character.right();
        QCOMPARE(text->offsetAtPoint(character.center()), offset);
    }
    QCOMPARE(text->characterRect(4), QRect());
    QCOMPARE(text->offsetAtPoint(onScreen.bottomRight() + QPoint(10, 10)), -1);
}

// The label is given only the start of a long answer; what is read and announced is all of it.
void AccessibilityTest::aLongAnswerIsReadWhole() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    AnnouncementCatcher announced;
#endif
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    const QString keys = QStringLiteral("1234567890").repeated(15) + QStringLiteral(",5");
    Key(form.get(), keys);
    QCOMPARE(BoxText(form.get(), "ST_ot"), keys);
    QAccessibleInterface* answer = Accessible(form.get(), "ST_ot");
    QCOMPARE(answer->text(QAccessible::Value), keys);
    QCOMPARE(answer->textInterface()->text(140, 152), keys.mid(140));
    // Heard by its start and the count of the rest; brailled whole where the braille line is not
    // the words heard.
    const QString heard = QStringLiteral(
        "ответ в процентах: один два три четыре пять шесть семь восемь девять ноль "
        "один два три четыре пять шесть семь восемь девять ноль и ещё сто тридцать "
        "два знака");
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(announced.TakeFrom(form.get()).last(), heard);
#else
    QCOMPARE(BoxText(form.get(), "qt_drill_notice_text"),
             QStringLiteral("ответ в процентах: ") + keys);
    QCOMPARE(Accessible(form.get(), "qt_drill_notice")->text(QAccessible::Name), heard);
#endif
}

void AccessibilityTest::verdictIsTheAnswerBoxsDescription() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QVERIFY(WaitForTask(form.get(), QStringLiteral("37")));
    QCOMPARE(Description(form.get(), "ST_ot"), QString());
    Key(form.get(), QStringLiteral("0,37"));
    Click(form.get(), "SpeedButton1");
    QCOMPARE(Description(form.get(), "ST_ot"), QStringLiteral("верно"));
    Key(form.get(), QStringLiteral("<<<<0,38"));
    QCOMPARE(Description(form.get(), "ST_ot"), QStringLiteral("верно"));  // until the next check
    Click(form.get(), "SpeedButton1");
    QCOMPARE(Description(form.get(), "ST_ot"), QStringLiteral("неверно"));
    Click(form.get(), "B1");
    QCOMPARE(Description(form.get(), "ST_ot"), QString());

    // Only words change: the colours stay what they were.
    for (const char* name : {"ST_zn", "ST_pr"}) {
        QCOMPARE(Description(form.get(), name), QString());
    }
    QCOMPARE(ShownColour(form.get(), "ST_ot"), expected::kWhite);
}

void AccessibilityTest::missingAnswerBoxIsReadable() {
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    QString role, name, labels, buttons, icon;
    int rowRole = -1;
    bool pressed = false, rowFocused = true;
    BoxWatcher watcher([&](QMessageBox& box) {
        QAccessibleInterface* alert = Accessible(&box);
        role = QString::number(alert->role());
        name = alert->text(QAccessible::Name);
        QAccessibleInterface* ok = nullptr;
        for (int i = 0; i < alert->childCount(); ++i) {
            QAccessibleInterface* child = alert->child(i);
            if (child->role() == QAccessible::StaticText &&
                !child->text(QAccessible::Name).isEmpty()) {
                labels += child->text(QAccessible::Name);
            }
            if (child->role() == QAccessible::Graphic) {
                icon = child->text(QAccessible::Name);
            }
            if (child->childCount() > 0) {
                rowRole = child->role();
                rowFocused = child->state().focused;
            }
            for (int j = 0; j < child->childCount(); ++j) {
                if (child->child(j)->role() == QAccessible::PushButton) {
                    ok = child->child(j);
                    buttons += ok->text(QAccessible::Name);
                }
            }
        }
        if (ok != nullptr) {
            ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            pressed = true;
        } else {
            box.done(0);
        }
        return true;
    });
    Click(form.get(), "SpeedButton1");
    QCOMPARE(role, QString::number(QAccessible::AlertMessage));
    // Orca brailles an alert by its name alone: the text is in it.
    QCOMPARE(name, expected::kErrorTitle + QStringLiteral(": ") + expected::kMissingAnswer);
    QCOMPARE(labels, expected::kMissingAnswer);
    QCOMPARE(buttons, QStringLiteral("ОК"));  // Cyrillic letters, for the Russian voice
    QVERIFY(!buttons.contains(QLatin1Char('O')) && !buttons.contains(QLatin1Char('K')));
    // The icon says what it means; the row that holds the button is a filler without the focus.
    QCOMPARE(icon, QStringLiteral("информация"));
    QCOMPARE(rowRole, int(QAccessible::Client));
    QVERIFY(!rowFocused);
    QVERIFY(pressed);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void AccessibilityTest::announcementsSayWhatTheEyeSees() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Each announcement made once, from the window, by Qt's own event: Orca 45 and later speak
    // its text and flash it on the braille line.
    AnnouncementCatcher announced;
    {
        TForm1 hidden(engine::DecimalToPercentVariant);
        QCOMPARE(announced.TakeFrom(&hidden), QStringList());  // nothing before it is shown
    }
    const auto form = ShownForm(engine::DecimalToPercentVariant);
    QVERIFY(form->findChild<QWidget*>(QStringLiteral("qt_drill_notice")) == nullptr);
    QVERIFY(WaitForTask(form.get(), QStringLiteral("0,37")));
    QCOMPARE(announced.TakeFrom(form.get()).last(),
             QStringLiteral("значение: ноль целых тридцать семь сотых"));
    // One announcement for each key or check, the last of a step's saying what it came to.
    qsizetype presses = 0;
    auto said = [&] {
        const QStringList made = announced.TakeFrom(form.get());
        return made.size() == presses ? made.last()
                                      : QStringLiteral("<%1 announcements>").arg(made.size());
    };
#else
    TForm1 hidden(engine::DecimalToPercentVariant);
    auto* notice = Control(&hidden, "qt_drill_notice");
    QVERIFY(notice->isHidden());  // nothing is said before the window is shown

    const auto form = ShownForm(engine::DecimalToPercentVariant);
    notice = Control(form.get(), "qt_drill_notice");
    QAccessibleInterface* iface = Accessible(notice);
    QCOMPARE(iface->role(), QAccessible::Notification);
    // Orca speaks a notification without its role word only inside a status bar.
    QCOMPARE(iface->parent()->role(), QAccessible::StatusBar);
    QCOMPARE(iface->parent()->parent(), Accessible(form.get()));
    // Orca speaks the notification's name and brailles the texts of its labels that have none.
    QCOMPARE(iface->childCount(), 1);
    QAccessibleInterface* shownText = iface->child(0);
    QCOMPARE(shownText->role(), QAccessible::StaticText);
    QCOMPARE(shownText->text(QAccessible::Name), QString());
    QVERIFY(shownText->relations().isEmpty());
    auto said = [&] {
        if (!notice->isVisible()) {
            return QStringLiteral("<nothing>");
        }
        return iface->text(QAccessible::Name) + QStringLiteral(" | ") +
               BoxText(form.get(), "qt_drill_notice_text");
    };
    QVERIFY(WaitForTask(form.get(), QStringLiteral("0,37")));
    QCOMPARE(said(), QStringLiteral("значение: ноль целых тридцать семь сотых | значение: 0,37"));
#endif
    // Heard | shown on the braille line, where that is not the words heard.
    const std::pair<const char*, const char*> steps[] = {
        {"3", "ответ в процентах: три | ответ в процентах: 3"},
        {",", "ответ в процентах: три запятая | ответ в процентах: 3,"},
        {"check", "неверно, правильный ответ тридцать семь | неверно, правильный ответ 37"},
        {"<<", "ответ в процентах пуст | ответ в процентах: "},
        {"36,5",
         "ответ в процентах: тридцать шесть целых пять десятых | "
         "ответ в процентах: 36,5"},
        {"<<<<37", "ответ в процентах: тридцать семь | ответ в процентах: 37"},
        // The braille line shows the correct answer after either verdict, as the result box.
        {"check", "верно | верно, правильный ответ 37"},
    };
    for (const auto& [keys, expected] : steps) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        presses = keys == QLatin1String("check") ? 1 : QString::fromUtf8(keys).size();
#endif
        if (keys == QLatin1String("check")) {
            Click(form.get(), "SpeedButton1");
        } else {
            Key(form.get(), QString::fromUtf8(keys));
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(said(), QString::fromUtf8(expected).section(QStringLiteral(" | "), 0, 0));
    }
#else
        QCOMPARE(said(), QString::fromUtf8(expected));
    }

    // The notice takes no room and no clicks: the window looks and works as without it.
    for (const QWidget* part :
         {notice, notice->parentWidget(), Control(form.get(), "qt_drill_notice_text")}) {
        QCOMPARE(part->size(), QSize(0, 0));
        QVERIFY(part->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(part->focusPolicy(), Qt::NoFocus);
    }
#endif
}

// Orca's status-bar command reads the window's last status bar: the task, the answer and the
// verdict, each a label named by what is heard.
void AccessibilityTest::theStateIsReadOnDemand() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QAccessibleInterface* window = Accessible(form.get());
    QAccessibleInterface* bar = window->child(window->childCount() - 1);
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    auto state = [&] {
        QStringList lines;
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface* line = bar->child(i);
            // Orca 48 passes over items lacking a width or a height as off the screen, and
            // those outside the bar.
            if (line->role() == QAccessible::StaticText && line->state().invisible == false &&
                line->rect().width() > 0 && line->rect().height() > 0) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
                // Orca 48 reads a line's text; a name would be brailled before it.
                QAccessibleTextInterface* text = line->textInterface();
                lines << (text != nullptr && line->text(QAccessible::Name).isEmpty() &&
                                  bar->rect().intersects(line->rect())
                              ? text->text(0, text->characterCount())
                              : QStringLiteral("<a name, no text, or outside the bar>"));
#else
                lines << line->text(QAccessible::Name);
#endif
            }
        }
        return lines;
    };
    QVERIFY(WaitForTask(form.get(), QStringLiteral("37")));
    QCOMPARE(state(), QStringList({"значение в процентах: тридцать семь", "ответ пуст",
                                   "не проверено, проверка: Энтер"}));
    Key(form.get(), QStringLiteral("0,3"));
    Click(form.get(), "SpeedButton1");
    QCOMPARE(state(),
             QStringList({"значение в процентах: тридцать семь", "ответ: ноль целых три десятых",
                          "неверно, правильный ответ ноль целых тридцать семь сотых"}));
    // The verdict stands until the next check, as the answer box's colour does.
    Key(form.get(), QStringLiteral("7"));
    QCOMPARE(state().at(1), QStringLiteral("ответ: ноль целых тридцать семь сотых"));
    QCOMPARE(state().at(2), QStringLiteral("неверно, правильный ответ ноль целых тридцать семь "
                                           "сотых"));
    Click(form.get(), "SpeedButton1");
    QCOMPARE(state().at(2), QStringLiteral("верно"));
    Click(form.get(), "B1");
    QCOMPARE(state().mid(1), QStringList({"ответ пуст", "не проверено, проверка: Энтер"}));
    auto* stateBar = form->findChild<QWidget*>("qt_drill_state_bar");
    for (const QWidget* part : stateBar->findChildren<QWidget*>()) {
        QVERIFY(part->height() <= 1 && part->width() <= 1);
        QVERIFY(part->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // NVDA+End asks for what is at the window's bottom-left corner and walks up to a status bar.
    QAccessibleInterface* corner = window->childAt(window->rect().left(), window->rect().bottom());
    QVERIFY(corner != nullptr);
    QCOMPARE(corner->object(), stateBar);
    QVERIFY(stateBar->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(stateBar->width() <= 4 && stateBar->height() <= 4);
    // It lies in the margin, where no control is, and draws nothing: the window looks the same.
    for (const QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QVERIFY(control == stateBar || !control->isVisible() ||
                !control->geometry().intersects(stateBar->geometry()));
    }
}

// F2 says the task, the answer and the verdict again, in one announcement, from any control.
void AccessibilityTest::f2SaysTheStateAgain() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    AnnouncementCatcher announced;
#endif
    const auto form = ShownForm(engine::PercentToDecimalVariant);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Heard as one announcement: its words, also on the braille line.
    auto said = [&] {
        const QStringList made = announced.TakeFrom(form.get());
        return made.size() == 1 ? made.last()
                                : QStringLiteral("<%1 announcements>").arg(made.size());
    };
#else
    auto* notice = Control(form.get(), "qt_drill_notice");
    auto said = [&] {
        return notice->isVisible()
                   ? Accessible(notice)->text(QAccessible::Name) + QStringLiteral(" | ") +
                         BoxText(form.get(), "qt_drill_notice_text")
                   : QStringLiteral("<nothing>");
    };
#endif
    QVERIFY(WaitForTask(form.get(), QStringLiteral("37")));
    Key(form.get(), QStringLiteral("0,3"));
    // Heard | shown on the braille line, where that is not the words heard.
    const struct {
        const char* focus;
        const char* check;
        const char* announced;
    } steps[] = {
        {"o3", nullptr,
         "значение в процентах: тридцать семь. ответ: ноль целых три десятых. не проверено, "
         "проверка: Энтер | значение в процентах: 37. ответ: 0,3. не проверено, "
         "проверка: Энтер"},
        {"B1", "SpeedButton1",
         "значение в процентах: тридцать семь. ответ: ноль целых три десятых. неверно, "
         "правильный ответ ноль целых тридцать семь сотых | значение в процентах: 37. ответ: "
         "0,3. неверно, правильный ответ 0,37"},
    };
    for (const auto& step : steps) {
        if (step.check != nullptr) {
            Click(form.get(), step.check);
        }
        Control(form.get(), step.focus)->setFocus();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        announced.TakeFrom(form.get());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(said(), QString::fromUtf8(step.announced).section(QStringLiteral(" | "), 0, 0));
#else
        notice->hide();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(said(), QString::fromUtf8(step.announced));
#endif
    }
}

// Orca says a group the focus enters with the labels in it that label nothing (three words or
// more); a child of a titled group box is labelled by it.
void AccessibilityTest::theKeypadTellsHowToCheck() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QAccessibleInterface* keypad = Accessible(form.get(), "GroupBox5");
    QAccessibleInterface* hint = Accessible(form.get(), "qt_drill_how_to_check");
    QCOMPARE(hint->role(), QAccessible::StaticText);
    QCOMPARE(hint->text(QAccessible::Name),
             QStringLiteral("цифры с клавиатуры, проверка: Энтер, повтор: Эф два"));
    QVERIFY(hint->relations().isEmpty());
    QVERIFY(!hint->state().invisible);
    // UI Automation's screen readers say an entered group's description instead.
    QCOMPARE(keypad->text(QAccessible::Description), hint->text(QAccessible::Name));
    QAccessibleInterface* above = hint->parent();
    QVERIFY(above != nullptr && above->parent() == keypad);
    QCOMPARE(Control(form.get(), "qt_drill_how_to_check")->size(), QSize(0, 0));
}

// Enter checks whatever has the focus, so no button may offer it as the key that presses it: a
// default push button reports "Enter" as its accelerator, which Orca 51 says after every
// focused button's name and UI Automation hands on as its access key.
void AccessibilityTest::noFocusedButtonClaimsEnter() {
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    for (const char* name : {"B1", "o7", "oZp", "oBS"}) {
        Control(form.get(), name)->setFocus();
        QCOMPARE(QApplication::focusWidget(), Control(form.get(), name));
        QVERIFY2(!Accessible(form.get(), name)
                      ->text(QAccessible::Accelerator)
                      .contains(QStringLiteral("Enter")),
                 name);
    }
}

// NVDA keeps only the last of two notifications raised back to back on one element: a key that
// raised two would be heard as its last alone. Each key, typed or pressed, makes one.
void AccessibilityTest::eachKeyIsAnnouncedOnce() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    AnnouncementCatcher announced;
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QVERIFY(WaitForTask(form.get(), QStringLiteral("37")));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* said;
    } steps[] = {
        {Qt::Key_0, Qt::KeypadModifier, "ответ: ноль"},
        {Qt::Key_Comma, Qt::NoModifier, "ответ: ноль запятая"},
        {Qt::Key_3, Qt::NoModifier, "ответ: ноль целых три десятых"},
        {Qt::Key_8, Qt::NoModifier, "ответ: ноль целых тридцать восемь сотых"},
        {Qt::Key_Return, Qt::NoModifier,
         "неверно, правильный ответ ноль целых тридцать семь сотых"},
        {Qt::Key_Backspace, Qt::NoModifier, "ответ: ноль целых три десятых"},
        {Qt::Key_7, Qt::KeypadModifier, "ответ: ноль целых тридцать семь сотых"},
        {Qt::Key_Enter, Qt::KeypadModifier, "верно"},
        {Qt::Key_Return, Qt::ControlModifier, "верно"},
    };
    announced.TakeFrom(form.get());
    for (const auto& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        QStringList said;
        // Ctrl+Return presses the button as its press action does, a moment later.
        QTRY_VERIFY((said << announced.TakeFrom(form.get()), !said.isEmpty()));
        QTest::qWait(150);  // longer than a key shows pressed: nothing comes after it
        said << announced.TakeFrom(form.get());
        QCOMPARE(said, QStringList{QString::fromUtf8(step.said)});
        QCOMPARE(FocusName(), QStringLiteral("B1"));
    }
#else
    QSKIP("Qt 6.8's announcement events; before them one notification each by construction");
#endif
}

// Qt hands a screen reader nothing before accessibility is on (Windows: before the reader's first
// request), and drops what is raised while it switches on: the last announcement comes again,
// queued.
void AccessibilityTest::whatNoReaderHeardIsSaidOnceOneListens() {
    if (QAccessible::isActive()) {
        QSKIP("accessibility is on from the start here");
    }
    const QString task = QStringLiteral("значение в процентах: тридцать семь");
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    AnnouncementCatcher announced;
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    QVERIFY(WaitForTask(form.get(), QStringLiteral("37")));
    announced.TakeFrom(form.get());  // what Qt was handed but passes to no one yet
    QAccessible::setActive(true);
    const bool saidAtOnce = !announced.TakeFrom(form.get()).isEmpty();
    QStringList said;
    QTRY_VERIFY((said << announced.TakeFrom(form.get()), !said.isEmpty()));
    QAccessible::setActive(false);
    QVERIFY(!saidAtOnce);
    QCOMPARE(said, QStringList({task}));
#else
    const auto form = ShownForm(engine::PercentToDecimalVariant);
    auto* notice = Control(form.get(), "qt_drill_notice");
    QVERIFY(WaitForTask(form.get(), QStringLiteral("37")));
    notice->hide();
    QAccessible::setActive(true);
    const bool shownAtOnce = notice->isVisible();
    QTRY_VERIFY(notice->isVisible());
    QAccessible::setActive(false);
    QVERIFY(!shownAtOnce);
    QCOMPARE(Accessible(notice)->text(QAccessible::Name), task);
#endif
}

DRILL_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
