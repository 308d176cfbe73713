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
// Announcements go through a notification of the window's own, made here.

// Installs the interfaces for those classes. Process-wide, once, before the first window is
// created, since Qt keeps the interface it made first for an object.
void InstallAccessibleInterfaces();

// The verdict in words, as the answer box's accessible description: "верно", "неверно" or empty.
QString VerdictDescription(engine::TVerdict verdict);

// Puts the verdict into the answer box's description; a changed description is announced.
void DescribeVerdict(QWidget* answerBox, engine::TVerdict verdict);

// Has a screen reader say `message` now, wherever the focus is: shows it as a notification, which
// screen readers speak when it appears. Nothing is drawn, and nothing is said while the window is
// not shown (as at start-up, before the reader has met the window).
void Announce(QWidget* window, const QString& message);

// What a check announces: the verdict, and after a wrong answer the correct one.
QString CheckAnnouncement(engine::TVerdict verdict, const QString& correctAnswer);

// A box's name and what it shows, as announced for a new task: "значение в процентах: 37".
QString BoxAnnouncement(const TStaticText* box);

// Pairs a label with the box it names, once its caption is set: the label labels the box (AT-SPI
// label-for / labelled-by, through the label's buddy) and comes right before it among the
// window's children; the label is named by its caption without the padding, and a trailing "%" is
// said as "в процентах" in the names of both.
void RelateLabel(QLabel* label, QWidget* box);
