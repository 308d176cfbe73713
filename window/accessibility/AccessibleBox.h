#pragma once

#include <QAccessibleWidget>

class TStaticText;

// A boxed static text as assistive technology sees it: a read-only text field whose name says
// what the box holds (its accessible name) and whose text is the box's whole caption, though the
// label is given only its start. A plain QLabel offers its caption only as its name, so a name of
// its own would hide what it shows. As a label (QAccessible::StaticText) with no name of its own it
// is a text that screen readers braille but do not speak (the notice's shown text, Notice.h).
class AccessibleBox : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit AccessibleBox(TStaticText* box, QAccessible::Role role = QAccessible::EditableText);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    // QAccessibleTextInterface: the shown text, read-only, without selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    TStaticText* box() const;
    QString shown() const;
};
