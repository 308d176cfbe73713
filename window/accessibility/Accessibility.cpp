// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessibility.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>

#include "AccessibleControls.h"
#include "FormControls.h"
#include "SpokenNumbers.h"

namespace {

const QString kPercentUnit = QStringLiteral(" в процентах");
const QString kCorrectAnswer = QStringLiteral(", правильный ответ ");
// The keyboard types the answer, Enter checks it, F2 says the state again (Unit1.cpp); said in
// Russian letters: Orca's Russian key names are Latin ("return").
const QString kHowToType = QStringLiteral("цифры с клавиатуры");
const QString kHowToCheck = QStringLiteral("проверка: Энтер");
const QString kHowToRepeat = QStringLiteral("повтор: Эф два");
const QString kNotChecked = QStringLiteral("не проверено, ");
// The state bar's side: it holds the window's bottom-left corner, where NVDA's status-bar command
// (NVDA+End) looks for the object it walks up from.
constexpr int kCornerSide = 4;

QString Spoken(const QString& shown) {
    return QString::fromStdString(SpokenNumber(shown.toStdString()));
}

// The verdict in words, as the answer box's accessible description: "верно", "неверно" or empty.
QString VerdictDescription(engine::TVerdict verdict) {
    switch (verdict) {
        case engine::TVerdict::vCorrect:
            return QStringLiteral("верно");
        case engine::TVerdict::vWrong:
            return QStringLiteral("неверно");
        case engine::TVerdict::vNone:
            break;
    }
    return QString();
}

// A child that takes no room and no pointer, so nothing of the window changes for the eye.
template <typename TChild>
TChild* Invisible(TChild* child, const char* name) {
    child->setObjectName(QLatin1String(name));
    child->setGeometry(0, 0, 0, 0);
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return child;
}

HiddenPart* Part(QWidget* parent, QAccessible::Role role, const char* name, int width = 0) {
    auto* part = new HiddenPart(parent, role, width);
    part->setObjectName(QLatin1String(name));
    return part;
}

}  // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(DrillInterface);
}

// Before Qt 6.8 announcements go through a notification: Orca and its kind speak one when it
// starts showing, whatever has the focus; nothing else they hear of reliably lies outside the
// focus. Orca 43 says a notification's role word first ("уведомление …"), except for one in a
// status bar, which it speaks as its text alone. It brailles a notification as the texts of its
// labels and speaks those labels by their names; the notice's one text has none, so it is
// brailled as the window shows it ("0,37") while the notice's name is spoken in words. The status
// bars are made together, the state's last: Orca 43's status-bar command reads the last one it
// finds, Orca 48's the first; from Qt 6.8 on the state's is the only one.
Accessibility::Accessibility(QWidget* window) : window_(window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    auto* bar = Part(window, QAccessible::StatusBar, "qt_drill_notice_bar");
    bar->show();
    notice_ = Part(bar, QAccessible::Notification, "qt_drill_notice");
    notice_->hide();
    noticeText_ = Invisible(new TStaticText(notice_), "qt_drill_notice_text");
    noticeText_->show();
#endif
    auto* state = Part(window, QAccessible::StatusBar, "qt_drill_state_bar");
    // Drawn as nothing over the window's empty margin at its bottom-left corner, where NVDA's
    // status-bar command looks; Orca 48 reads only the lines inside the bar's own rectangle.
    state->setGeometry(0, window->height() - kCornerSide, kCornerSide, kCornerSide);
    state->show();
    // A line of the state is named by what is heard, with no text of its own and not read-only,
    // so that Orca 43 brailles its name alone (a QLabel would add "только чтение"); Orca 48 reads
    // the line's text instead (AccessibleStateLine). Orca's status-bar command passes over items
    // as off the screen when they have neither width nor height (Orca 43) or lack either (Orca
    // 48): a point drawn by nothing.
    const char* names[] = {"qt_drill_state_task", "qt_drill_state_answer",
                           "qt_drill_state_verdict"};
    for (std::size_t i = 0; i < stateLines_.size(); ++i) {
        stateLines_.at(i) = Part(state, QAccessible::StaticText, names[i], 1);
        stateLines_.at(i)->show();
    }
    QAccessible::installActivationObserver(this);
}

Accessibility::~Accessibility() {
    QAccessible::removeActivationObserver(this);
}

void Accessibility::RelateLabels(const std::array<std::pair<QLabel*, TStaticText*>, 3>& labelled) {
    for (const auto& [label, box] : labelled) {
        QString caption = label->text().simplified();
        // A caption that ends in "%" shows the sign right of the box it runs under: label and box
        // are heard "в процентах", so that the unit is heard as well as seen. The padding that
        // places the sign is not heard ("Значение:          %" is "Значение в процентах:").
        if (caption.endsWith(QLatin1Char('%'))) {
            caption.chop(1);
            caption = caption.trimmed();
            const bool colon = caption.endsWith(QLatin1Char(':'));
            if (colon) {
                caption.chop(1);
            }
            caption += kPercentUnit + (colon ? QStringLiteral(":") : QString());
            box->setAccessibleName(box->accessibleName() + kPercentUnit);
        }
        label->setAccessibleName(caption);
        // The captions have no mnemonic, so the buddy moves no focus: it only relates the two.
        label->setBuddy(box);
    }
    taskName_ = labelled.at(0).second->accessibleName();
    answerBox_ = labelled.at(1).second;
    answerName_ = answerBox_->accessibleName();
}

void Accessibility::TellHowToCheck(QWidget* keypad) {
    const QString hint =
        kHowToType + QStringLiteral(", ") + kHowToCheck + QStringLiteral(", ") + kHowToRepeat;
    // Orca says a group the focus enters by its name and the labels in it that label nothing
    // (three words or more); its description is not said there. Qt reports every direct child of
    // a titled group box as labelled by the group, hence the place between them.
    auto* place = Invisible(new QWidget(keypad), "qt_drill_how_to_check_place");
    Invisible(new QLabel(place), "qt_drill_how_to_check")->setAccessibleName(hint);
    // NVDA and Narrator say a group the focus enters by its name and description (UI Automation's
    // FullDescription), not by the labels in it.
    keypad->setAccessibleDescription(hint);
}

void Accessibility::Show(const DrillView& view, Said said) {
    if (answerBox_ != nullptr && view.verdict != described_) {
        described_ = view.verdict;
        answerBox_->setAccessibleDescription(VerdictDescription(view.verdict));
    }
    // Worked out once: a keyed answer has no limit.
    const Announcement task = BoxAnnouncement(taskName_, view.task);
    const Announcement answer = BoxAnnouncement(answerName_, view.answer);
    // The verdict with the correct answer, or that no check has been made and how to make one.
    const Announcement verdict =
        view.verdict == engine::TVerdict::vNone
            ? Announcement{kNotChecked + kHowToCheck, kNotChecked + kHowToCheck}
            : CheckAnnouncement(view.verdict, view.result);
    switch (said) {
        case Said::task:
            RaiseAnnouncement(task);
            break;
        case Said::answer:
            RaiseAnnouncement(answer);
            break;
        case Said::verdict:
            RaiseAnnouncement(verdict);
            break;
        case Said::state: {
            const QString stop = QStringLiteral(". ");
            RaiseAnnouncement({task.heard + stop + answer.heard + stop + verdict.heard,
                               task.shown + stop + answer.shown + stop + verdict.shown});
            break;
        }
        case Said::nothing:
            break;
    }
    ShowState({task.heard, answer.heard, verdict.heard});
}

// Heard "значение в процентах: тридцать семь", shown "значение в процентах: 37"; an empty box is
// heard "… пуст".
Accessibility::Announcement Accessibility::BoxAnnouncement(const QString& name,
                                                           const QString& shown) const {
    const QString heard = shown.isEmpty() ? name + QStringLiteral(" пуст")
                                          : name + QStringLiteral(": ") + Spoken(shown);
    return {heard, name + QStringLiteral(": ") + shown};
}

// The verdict, and after a wrong answer the correct one; the braille line shows the correct
// answer after either verdict, as the result box does.
Accessibility::Announcement Accessibility::CheckAnnouncement(engine::TVerdict verdict,
                                                             const QString& correctAnswer) const {
    const QString said = VerdictDescription(verdict);
    const QString heard =
        verdict == engine::TVerdict::vWrong ? said + kCorrectAnswer + Spoken(correctAnswer) : said;
    return {heard, said + kCorrectAnswer + correctAnswer};
}

void Accessibility::ShowState(const std::array<QString, 3>& lines) {
    // A changed name is an event the screen reader handles: only the lines that changed.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (stateLines_.at(i)->accessibleName() != lines.at(i)) {
            stateLines_.at(i)->setAccessibleName(lines.at(i));
        }
    }
}

// Nothing is drawn, and nothing is said while the window is not shown (as at start-up, before the
// reader has met the window).
void Accessibility::RaiseAnnouncement(const Announcement& announcement) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Shown as a notification, which screen readers present when it appears.
    notice_->hide();
    notice_->setAccessibleName(announcement.heard);
    noticeText_->SetCaption(announcement.shown);
#endif
    if (!window_->isVisible() || announcement.heard.isEmpty()) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own announcement: Orca 45 and later speak its text once and flash the same text on the
    // braille line (a notification they present as its role word, then its name and its label's
    // text as one message: heard twice over); on Windows it is UI Automation's notification
    // (UiaRaiseNotificationEvent), which has no notification role of its own. On the window,
    // which every screen reader knows as the foreground's; polite, after what the reader says of
    // the focus (at its start: the window and the focused button, then the task).
    QAccessibleAnnouncementEvent event(window_, announcement.heard);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    notice_->show();
#endif
    // Qt hands a screen reader nothing before it is switched on, on Windows by the reader's first
    // request, which may come after the window has shown its first task.
    if (QAccessible::isActive()) {
        unheard_.reset();
    } else {
        unheard_ = announcement;
    }
}

void Accessibility::accessibilityActiveChanged(bool active) {
    if (!active || !unheard_) {
        return;
    }
    // Queued: Qt switches itself on before it lets events through (Windows: in its answer to the
    // first WM_GETOBJECT), and drops what is raised in between.
    QMetaObject::invokeMethod(
        window_,
        [this] {
            if (unheard_) {
                const Announcement announcement = *unheard_;
                RaiseAnnouncement(announcement);
            }
        },
        Qt::QueuedConnection);
}
