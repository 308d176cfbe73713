#pragma once

#include <QString>

#include "Drill.h"

class QLabel;
class QWidget;
class TStaticText;

// What assistive technology (a screen reader through AT-SPI) sees of the drill window beyond Qt's
// defaults, chosen by class:
//   TForm1       a frame that leaves TImage children out (AccessibleWindow.h);
//   TStaticText  a read-only text field named by its accessible name (AccessibleBox.h);
//   TImage       a picture with no meaning: not in the tree.
// Announcements go through Qt's announcement event from Qt 6.8 on, before it through a notification
// of the window's own; the drill's state stands in a status bar of its own, both made here
// (Notice.h).

// Installs the interfaces for those classes. Process-wide, once, before the first window is
// created, since Qt keeps the interface it made first for an object.
void InstallAccessibleInterfaces();

// The verdict in words, as the answer box's accessible description: "верно", "неверно" or empty.
QString VerdictDescription(engine::TVerdict verdict);

// Puts the verdict into the answer box's description; a changed description is announced.
void DescribeVerdict(QWidget* answerBox, engine::TVerdict verdict);

// What an announcement says and what it shows: `heard` is spoken, its numbers in words
// (SpokenNumbers.h); `shown` goes to the braille line with the numbers as the window shows them.
struct Announcement {
    QString heard;
    QString shown;
};

// Has a screen reader say the announcement now, wherever the focus is, and braille it: raises it
// as Qt's announcement (heard, also on the braille line), or before Qt 6.8 shows it as a
// notification, which screen readers present when it appears. Nothing is drawn, and nothing is
// said while the window is not shown (as at start-up, before the reader has met the window).
void Announce(QWidget* window, const Announcement& announcement);

// What a check announces: the verdict, and after a wrong answer the correct one; the braille line
// shows the correct answer after either verdict, as the result box does.
Announcement CheckAnnouncement(engine::TVerdict verdict, const QString& correctAnswer);

// A box's name and what it shows, as announced for a new task or a key: heard "значение в
// процентах: тридцать семь", shown "значение в процентах: 37"; an empty box is heard "… пуст".
Announcement BoxAnnouncement(const TStaticText* box);

// Puts the drill's state where a screen reader's status-bar command reads it (Orca: Insert+KP_Enter
// pressed twice): the task and the answer as heard when announced (BoxAnnouncement), and the
// verdict with the correct answer, or that no check has been made and how to make one.
void ShowDrillState(QWidget* window, const QString& task, const QString& answer,
                    engine::TVerdict verdict, const QString& correctAnswer);

// Tells how to check inside the keypad's group, where screen readers say it as the focus enters
// the group: the check button never takes the focus, so its shortcut is never read out.
void TellHowToCheck(QWidget* keypad);

// Pairs a label with the box it names, once its caption is set: the label labels the box (AT-SPI
// label-for / labelled-by, through the label's buddy) and comes right before it among the
// window's children; the label is named by its caption without the padding, and a trailing "%" is
// said as "в процентах" in the names of both.
void RelateLabel(QLabel* label, QWidget* box);
