#pragma once

#include <QAccessibleWidget>

// A top-level window as assistive technology sees it: a frame (a plain QWidget would be a
// nameless filler) whose children leave out the pictures that mean nothing (TImage). Screen
// readers announce an unnamed picture as "image" while reviewing the window; a picture that means
// nothing is better not there at all.
class AccessibleWindow : public QAccessibleWidget {
  public:
    explicit AccessibleWindow(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

  private:
    QList<QAccessibleInterface*> exposedChildren() const;
};
