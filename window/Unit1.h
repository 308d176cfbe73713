// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drill window, TForm1, shared by both programs.
//
// Pieces, one file (pair) each:
//   Unit1.ui                   the layout: every control with its place, font and caption
//   Unit1.h (here)             the form: the handlers, named after control and event
//                              (B1Click, oZpClick, ...), and ShowDrill, which shows the drill
//   engine::TDrill             the drill's state and rules (engine/Drill.h), one per window
//   FormControls.h             the form's own controls: the boxes (TStaticText), the group boxes
//                              (TGroupBox), the owl (TImage)
//   Look.h                     colours, palette, fonts and their substitutes, the owl's picture
//   MessageBoxes.h             the missing-answer box and the error report
//   DrillProgram.h             the program's start: application, process-wide set-up, the
//                              event loop, the start place kept on the screen
//   Platform.h                 what differs between window systems, one source per platform in
//                              platform/linux/ and platform/windows/
//   accessibility/             what a screen reader gets: Accessibility.h (one per window:
//                              announcements, state, label relations), AccessibleControls.h (the
//                              controls' interfaces), SpokenNumbers.h (numbers in words)
//
// How a click flows: a button's clicked() runs its handler through RunGuarded; the handler calls
// one TDrill operation, then ShowDrill, which puts the drill's texts into the boxes, the verdict
// into the answer box's colour, and hands the same to the screen reader's side with what to
// announce. A failure thrown by the engine ends the handler and is shown by the error report; the
// loop goes on. The keyboard is a second keypad: a typed digit, separator or Backspace, and
// Return or Enter (the check), clicks the on-screen key it stands for, so a key press takes the
// same path as a click, once.

#include <QWidget>
#include <memory>

#include "Drill.h"
#include "DrillVariant.h"

class Accessibility;
class QAbstractButton;
class QKeyEvent;
enum class Said;

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // Needs the process-wide set-up (SetUpDrillApplication in DrillProgram.h) done first.
    explicit TForm1(const engine::TDrillVariant& variant, QWidget* parent = nullptr);
    ~TForm1() override;

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Typed keys: digits, separators, Backspace, Return and Enter (TypedKey).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormCreate();
    void FormActivate();
    void B1Click();
    void o0Click();
    void o1Click();
    void o2Click();
    void o3Click();
    void o4Click();
    void o5Click();
    void o6Click();
    void o7Click();
    void o8Click();
    void o9Click();
    void oZpClick();
    void oBSClick();
    void SpeedButton1Click();
    void SpeedButton2Click();

    void ConnectHandler(QAbstractButton* button, void (TForm1::*handler)(), QObject* changes);
    // Runs a handler and reports what it throws; nothing may propagate into Qt's event loop.
    void RunGuarded(void (TForm1::*handler)());
    void ApplyVariantTexts();
    // The separator in force, for the engine and as the separator key's caption.
    void ReadRegionalSettings();
    // The on-screen key a typed key stands for, or none.
    QAbstractButton* TypedKey(const QKeyEvent& event) const;
    // Presses the key a typed key stands for; false when it stands for none.
    bool PressTypedKey(QKeyEvent* event);
    void PressDigit(int digit);
    // Shows the drill's state: the boxes' texts and colours, and to the screen reader the same,
    // announcing what `said` names. The one path from the drill to what the pupil sees and hears.
    void ShowDrill(Said said);

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<Accessibility> accessibility_;
    engine::TDrill drill_;
    bool activated_ = false;
};
