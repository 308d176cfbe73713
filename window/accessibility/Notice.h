#pragma once

#include <QWidget>

// The window's notification, through which announcements reach a screen reader (Announce in
// Accessibility.h); never drawn.
class Notice : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;
};

// The status bar the notice sits in: Orca says a notification's role word first
// ("уведомление …"), except for one in a status bar, which it speaks as its text alone.
class NoticeBar : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;
};
