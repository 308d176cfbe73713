#pragma once

#include <QLabel>

// A picture that carries no meaning (the owl, Image1): drawn, but left out of what assistive
// technology is shown of the window (accessibility/AccessibleWindow.h), where a screen reader
// would otherwise announce an unnamed "image".
class TImage : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;
};
