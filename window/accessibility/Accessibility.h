// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

#include "Drill.h"

class HiddenPart;
class QLabel;
class QWidget;
class TStaticText;

// What a screen reader (through AT-SPI, or UI Automation on Windows) gets of the drill window
// beyond what Qt reports of its controls: the interfaces of AccessibleControls.h, the labels'
// relations, the verdict as the answer box's description, the announcements, and the drill's state
// where a screen reader's status-bar command reads it. Every word a screen reader is given stands
// in Accessibility.cpp; numbers are said in words (SpokenNumbers.h).

// Installs the interfaces of AccessibleControls.h. Process-wide, once, before the first window is
// created, since Qt keeps the interface it made first for an object.
void InstallAccessibleInterfaces();

// What the window shows of the drill, as the screen reader is told it.
struct DrillView {
    QString task;    // the value box's caption
    QString answer;  // the answer box's
    QString result;  // the result box's: the correct answer once checked
    engine::TVerdict verdict = engine::TVerdict::vNone;
};

// What changed and is said at once, wherever the focus is: the new task, the answer being keyed,
// the verdict of a check, the whole state again (the pupil asked for it), or nothing (the state is
// only kept where it is read on demand).
enum class Said { nothing, task, answer, verdict, state };

// The screen reader's side of one drill window, owned by it. Its hidden parts are made once, here,
// after the window's controls: the status bar of the drill's state and, before Qt 6.8, a status
// bar holding the notification that announcements are made through (from Qt 6.8 on they are Qt's
// own announcement events). Nothing of them is drawn or takes a click.
class Accessibility : private QAccessible::ActivationObserver {
  public:
    explicit Accessibility(QWidget* window);
    ~Accessibility() override;
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;

    // Pairs each label with the box it names (value, answer and result box), once the labels'
    // captions are set: the label labels the box (AT-SPI label-for / labelled-by, through the
    // label's buddy) and comes right before it among the window's children; the label is named by
    // its caption without the padding, and a trailing "%" is said as "в процентах" in the names of
    // both. The boxes' names are what the announcements say them by.
    void RelateLabels(const std::array<std::pair<QLabel*, TStaticText*>, 3>& labelled);

    // Tells that the keyboard types, how to check and how to hear the state again inside the
    // keypad's group, where screen readers say it as the focus enters the group: the check button
    // never takes the focus, so its shortcut is never read out.
    void TellHowToCheck(QWidget* keypad);

    // Hands over what the window now shows: the verdict in words goes to the answer box's
    // description (a changed description is announced), the task, the answer and the verdict to
    // the state bar (Orca: Insert+KP_Enter pressed twice; NVDA: NVDA+End), and what `said` names
    // is announced.
    void Show(const DrillView& view, Said said);

  private:
    // What an announcement says and what it shows: `heard` is spoken, its numbers in words;
    // `shown` goes to the braille line with the numbers as the window shows them.
    struct Announcement {
        QString heard;
        QString shown;
    };

    Announcement BoxAnnouncement(const QString& name, const QString& shown) const;
    Announcement CheckAnnouncement(engine::TVerdict verdict, const QString& correctAnswer) const;
    // The state bar's lines: the task and the answer as heard when announced, and the verdict.
    void ShowState(const std::array<QString, 3>& lines);
    // Has a screen reader say the announcement now, wherever the focus is, and braille it.
    void RaiseAnnouncement(const Announcement& announcement);
    // A screen reader that starts after an announcement hears it all the same.
    void accessibilityActiveChanged(bool active) override;

    QWidget* window_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    HiddenPart* notice_;
    TStaticText* noticeText_;
#endif
    std::array<HiddenPart*, 3> stateLines_;
    TStaticText* answerBox_ = nullptr;
    // The verdict the answer box's description says, set only when it changes: a changed
    // description is announced.
    engine::TVerdict described_ = engine::TVerdict::vNone;
    QString taskName_;
    QString answerName_;
    // The last announcement made while no screen reader listened.
    std::optional<Announcement> unheard_;
};
