#pragma once

#include <QWidget>
#include <memory>

#include "Drill.h"
#include "DrillVariant.h"

class QAbstractButton;

namespace Ui {
class TForm1;
}

// The drill window: value, answer and result boxes, the keypad and the three command buttons.
// Every click goes to the window's TDrill and the results are copied back into the boxes.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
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
    void ShowMissingAnswer();

    std::unique_ptr<Ui::TForm1> ui;
    engine::TDrill drill_;
    bool activated_ = false;
};
