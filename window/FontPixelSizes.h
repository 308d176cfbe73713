#pragma once

#include <QObject>

class QWidget;

// Designer forms store font sizes only in points, which depend on the screen's logical DPI. The
// form gives each control's character height in pixels as the dynamic property "fontPixelSize".

// While it lives, applies that property to a widget the moment it is set. Wrap setupUi in one:
// the form measures some texts before it returns (a group box its title), and each size measured
// in between would load a font engine of its own, a font match and a face set-up for nothing.
class FontPixelSizeScope : public QObject {
  public:
    FontPixelSizeScope();
    ~FontPixelSizeScope() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Applies the property to `root` and all its descendants, parents first.
void ApplyFontPixelSizes(QWidget* root);
