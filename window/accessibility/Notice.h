#pragma once

#include <QWidget>

// The window's notification, through which announcements reach a screen reader (Announce in
// Accessibility.h); never drawn.
class Notice : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;
};
