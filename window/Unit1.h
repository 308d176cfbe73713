#pragma once

// The drill window, TForm1, shared by both programs.
//
// Pieces:
//   Unit1.ui            the layout: every control with its place, font and caption; the three
//                       boxes are TStaticText (TStaticText.h), the owl a TImage (TImage.h),
//                       the two group boxes TGroupBox (TGroupBox.h)
//   TForm1 (here)       the handlers, named after control and event (B1Click, oZpClick, ...)
//   engine::TDrill      the drill's state and rules (engine/Drill.h), one per window
//   ErrorReport.h       the box that reports a failure a handler let through
//   MessageBox.h        the missing-answer box and every other modal box
//   accessibility/      what a screen reader sees: interfaces, announcements
//   DrillProgram.h      the program's start: application, process-wide set-up, the event loop,
//                       with its pieces in start/ (platform, arguments, translations, icon)
//                       and platform/linux/, platform/windows/ (what differs between them)
//   LayoutFonts.h       the form's fonts as pixel sizes, substitutes named outright
//   ScreenPlace.h, TextColours.h, KeypadCheckShortcut.h
//                       the start place kept on small screens, one light palette on the white,
//                       Ctrl with the keypad's Enter
//
// How a click flows: a button's clicked() runs its handler through RunGuarded; the handler calls
// one TDrill operation, then copies the drill's texts into the boxes (TStaticText::SetCaption,
// which also tells assistive technology), the verdict into the answer box's colour, and
// announces what changed. A failure thrown by the engine ends the handler and is shown by the
// error report; the loop goes on.

#include <QWidget>
#include <memory>

#include "Drill.h"
#include "DrillVariant.h"

class QAbstractButton;
struct Announcement;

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
    void ReadRegionalSettings();
    void PressDigit(int digit);
    void ShowAnswer();
    // The task, answer and verdict where a screen reader reads them on demand.
    void ShowState(const Announcement& answer);
    void ShowMissingAnswer();

    std::unique_ptr<Ui::TForm1> ui;
    engine::TDrill drill_;
    bool activated_ = false;
};
