#pragma once

#include <QWidget>

#include "TStaticText.h"

// The window's parts for screen readers alone (Accessibility.h), never drawn.

// The notification through which announcements reach a screen reader: Orca speaks its name.
class Notice : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;
};

// The notice's one child: what the announcement shows. Orca brailles a notification as the texts
// of its labels and speaks those labels by their names; this one has none, so it is brailled as
// the window shows it ("0,37") while the notice's name is spoken in words.
class NoticeText : public TStaticText {
    Q_OBJECT

  public:
    using TStaticText::TStaticText;
};

// The status bar the notice sits in: Orca says a notification's role word first
// ("уведомление …"), except for one in a status bar, which it speaks as its text alone.
class NoticeBar : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;
};

// The status bar Orca's status-bar command reads (the window's last one, where Orca looks): the
// task, the answer and the verdict, each a label named by what is heard.
class StateBar : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;
};

// A line of the state bar: a label named by what is heard, with no text of its own and not
// read-only, so that Orca brailles its name alone (a QLabel would add "только чтение").
class StateLine : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;
};
