// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTimer>
#include <exception>
#include <functional>
#include <string_view>
#include <tuple>

#include "DecimalSeparator.h"
#include "DrillProgram.h"
#include "FormControls.h"
#include "Look.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "TaskGenerator.h"
#include "accessibility/Accessibility.h"
#include "ui_Unit1.h"

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// How long a key pressed from the keyboard shows pressed: as long as Qt's animated click.
constexpr int kShownPressedMs = 100;

// Clicks `key` at once, as the pupil's click would, and shows it pressed for a moment, so that a
// watcher sees which key went in. Not animateClick(): a second press within its 100 ms restarts
// its timer and clicks once for both, a lost digit. A click from code moves no focus, so a screen
// reader hears the answer alone, not the key as well.
void PressFromKeyboard(QAbstractButton* key) {
    key->click();
    key->setDown(true);
    QTimer::singleShot(kShownPressedMs, key, [key] { key->setDown(false); });
}

// Ctrl with either Enter presses `check`: Ctrl+Return as its own shortcut, which screen readers
// read out as its key binding, and the keypad's Enter alike. Return and Enter alone are typed
// keys (TForm1::TypedKey), not shortcuts: Qt matches shortcuts before a screen reader has seen
// the key, so a shortcut on the keypad's Enter would also check on Orca's own Insert+KP_Enter.
void AddCheckShortcuts(QAbstractButton* check) {
    check->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), check->window());
    // As the button's own shortcut: shown pressed for a moment, then clicked.
    QObject::connect(shortcut, &QShortcut::activated, check, [check] { check->animateClick(); });
}

// F2 says the task, the answer and the verdict again, wherever the focus is in the window: a key
// that no screen reader, no Windows and no Qt default takes for itself.
void AddRepeatShortcut(QWidget* window, const std::function<void()>& repeat) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F2), window);
    QObject::connect(shortcut, &QShortcut::activated, window, repeat);
}

}  // namespace

TForm1::TForm1(const engine::TDrillVariant& variant, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), drill_(variant) {
    ui->setupUi(this);
    UseFormLook(this);
    UseSeparatorCaptionFont(ui->oZp, ui->o0);
    ui->Image1->setPixmap(OwlPicture());
    UsePlatformFrame(this);
    // After the controls: the screen reader's parts come last among the window's children.
    accessibility_ = std::make_unique<Accessibility>(this);

    ConnectHandler(ui->B1, &TForm1::B1Click, ui->ST_zn);
    ConnectHandler(ui->o0, &TForm1::o0Click, ui->ST_ot);
    ConnectHandler(ui->o1, &TForm1::o1Click, ui->ST_ot);
    ConnectHandler(ui->o2, &TForm1::o2Click, ui->ST_ot);
    ConnectHandler(ui->o3, &TForm1::o3Click, ui->ST_ot);
    ConnectHandler(ui->o4, &TForm1::o4Click, ui->ST_ot);
    ConnectHandler(ui->o5, &TForm1::o5Click, ui->ST_ot);
    ConnectHandler(ui->o6, &TForm1::o6Click, ui->ST_ot);
    ConnectHandler(ui->o7, &TForm1::o7Click, ui->ST_ot);
    ConnectHandler(ui->o8, &TForm1::o8Click, ui->ST_ot);
    ConnectHandler(ui->o9, &TForm1::o9Click, ui->ST_ot);
    ConnectHandler(ui->oZp, &TForm1::oZpClick, ui->ST_ot);
    ConnectHandler(ui->oBS, &TForm1::oBSClick, ui->ST_ot);
    ConnectHandler(ui->SpeedButton1, &TForm1::SpeedButton1Click, ui->ST_pr);
    ConnectHandler(ui->SpeedButton2, &TForm1::SpeedButton2Click, this);
    AddCheckShortcuts(ui->SpeedButton1);
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        button->installEventFilter(this);
    }
    AddRepeatShortcut(this, [this] { ShowDrill(Said::state); });

    ApplyVariantTexts();
    ReadRegionalSettings();
    FormCreate();
}

TForm1::~TForm1() = default;

// The connection's receiver is what the button changes: Qt reports it to assistive technology as
// the control the button is the controller for.
void TForm1::ConnectHandler(QAbstractButton* button, void (TForm1::*handler)(), QObject* changes) {
    connect(button, &QAbstractButton::clicked, changes, [this, handler] { RunGuarded(handler); });
}

void TForm1::RunGuarded(void (TForm1::*handler)()) {
    try {
        (this->*handler)();
    } catch (const std::exception& failure) {
        ShowErrorReport(this, QString::fromUtf8(failure.what()));
    } catch (...) {
        ShowErrorReport(this, QStringLiteral("Unknown failure"));
    }
}

void TForm1::ApplyVariantTexts() {
    const engine::TDrillVariant& variant = drill_.Variant();
    setWindowTitle(FromUtf8(variant.WindowCaption));
    setAccessibleDescription(FromUtf8(variant.TopicText));
    const std::tuple<QLabel*, std::string_view, QWidget*> labels[] = {
        {ui->Label1, variant.ValueLabel, ui->ST_zn},
        {ui->Label3, variant.AnswerLabel, ui->ST_ot},
        {ui->Label4, variant.ResultLabel, ui->ST_pr},
    };
    ui->L_tema->setText(FromUtf8(variant.TopicText));
    // The labels size themselves to their text, trailing spaces included.
    ui->L_tema->adjustSize();
    for (const auto& [label, text, box] : labels) {
        SetPercentCaption(label, FromUtf8(text), box);
    }
    accessibility_->RelateLabels(
        {{{ui->Label1, ui->ST_zn}, {ui->Label3, ui->ST_ot}, {ui->Label4, ui->ST_pr}}});
    accessibility_->TellHowToCheck(ui->GroupBox5);
}

void TForm1::ReadRegionalSettings() {
    const QString separator = RegionalDecimalSeparator();
    engine::SetDecimalSeparator(separator.toStdString());
    ui->oZp->setText(separator);
}

// Typed text, not key codes: the character the active layout gives, main row or numeric keypad,
// so any layout works (the Russian one types "." and, with Shift, "," on the key right of "ю").
// "б" and "ю" stand for the separator too: under the Russian layout they sit on the keys engraved
// "," and ".", where a pupil reading the engraving looks for the comma, and no letter means
// anything else here. With Ctrl, Alt or Meta a key keeps its own meaning.
QAbstractButton* TForm1::TypedKey(const QKeyEvent& event) const {
    if ((event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier)) !=
        Qt::NoModifier) {
        return nullptr;
    }
    switch (event.key()) {
        case Qt::Key_Backspace:
            return ui->oBS;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ui->SpeedButton1;
        default:
            break;
    }
    const QString text = event.text();
    if (text.isEmpty()) {
        return nullptr;
    }
    QAbstractButton* const digits[] = {ui->o0, ui->o1, ui->o2, ui->o3, ui->o4,
                                       ui->o5, ui->o6, ui->o7, ui->o8, ui->o9};
    if (text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9')) {
        return digits[text.front().unicode() - '0'];
    }
    static const QStringList separators{QStringLiteral(","), QStringLiteral("."),
                                        QStringLiteral("б"), QStringLiteral("ю")};
    if (separators.contains(text.toLower()) || text == ui->oZp->text()) {
        return ui->oZp;
    }
    return nullptr;
}

bool TForm1::PressTypedKey(QKeyEvent* event) {
    QAbstractButton* key = TypedKey(*event);
    if (key == nullptr) {
        return false;
    }
    // A held Enter checks once; a held digit repeats, as in any text.
    if (!(key == ui->SpeedButton1 && event->isAutoRepeat())) {
        PressFromKeyboard(key);
    }
    event->accept();
    return true;
}

// On the buttons, before their own handling: a focused button would take any Enter as a press,
// adding a digit or drawing a new task over the typed answer. A screen reader has had the key
// first and kept its own.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && PressTypedKey(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// What the focused button leaves, and what comes while no button has the focus.
void TForm1::keyPressEvent(QKeyEvent* event) {
    if (!PressTypedKey(event)) {
        QWidget::keyPressEvent(event);
    }
}

void TForm1::ShowDrill(Said said) {
    const DrillView view{FromUtf8(drill_.ValueText()), FromUtf8(drill_.AnswerText()),
                         FromUtf8(drill_.ResultText()), drill_.Verdict()};
    ui->ST_zn->SetCaption(view.task);
    ui->ST_ot->SetCaption(view.answer);
    ui->ST_pr->SetCaption(view.result);
    SetBoxColour(ui->ST_ot, VerdictColour(view.verdict));
    accessibility_->Show(view, said);
}

void TForm1::FormCreate() {
    engine::SeedGenerator();
    move(120, 40);
    KeepStartPlaceOnScreen(this);
    ui->ST_zn->SetCaption(QString());
    ui->ST_ot->SetCaption(QString());
    ui->ST_pr->SetCaption(QString());
    ui->B1->click();
}

void TForm1::FormActivate() {
    ui->B1->setFocus(Qt::ActiveWindowFocusReason);
    // A screen reader reads the window and the focused button; the first task is said after them.
    ShowDrill(Said::task);
}

bool TForm1::event(QEvent* event) {
    // Qt picks a start focus only after the first activation has been delivered, so a focus set
    // here wins; later activations restore the focus the window had and must not move it.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FormActivate();
    }
    return QWidget::event(event);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        RunGuarded(&TForm1::ReadRegionalSettings);
    }
    QWidget::changeEvent(event);
}

void TForm1::B1Click() {
    drill_.NewTask();
    ShowDrill(Said::task);
}

void TForm1::PressDigit(int digit) {
    drill_.PressDigit(digit);
    ShowDrill(Said::answer);
}

void TForm1::o0Click() {
    PressDigit(0);
}
void TForm1::o1Click() {
    PressDigit(1);
}
void TForm1::o2Click() {
    PressDigit(2);
}
void TForm1::o3Click() {
    PressDigit(3);
}
void TForm1::o4Click() {
    PressDigit(4);
}
void TForm1::o5Click() {
    PressDigit(5);
}
void TForm1::o6Click() {
    PressDigit(6);
}
void TForm1::o7Click() {
    PressDigit(7);
}
void TForm1::o8Click() {
    PressDigit(8);
}
void TForm1::o9Click() {
    PressDigit(9);
}

void TForm1::oZpClick() {
    drill_.PressComma();
    ShowDrill(Said::answer);
}

void TForm1::oBSClick() {
    drill_.PressBackspace();
    ShowDrill(Said::answer);
}

void TForm1::SpeedButton1Click() {
    engine::TCheckResult result;
    try {
        result = drill_.Check();
    } catch (...) {
        // The correct answer is shown even when the pupil's answer could not be judged.
        ShowDrill(Said::nothing);
        throw;
    }
    if (result == engine::TCheckResult::ckMissingAnswer) {
        ShowMissingAnswer(this, drill_.Variant());
        return;
    }
    ShowDrill(Said::verdict);
}

void TForm1::SpeedButton2Click() {
    close();
}
