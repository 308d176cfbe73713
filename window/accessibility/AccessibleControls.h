// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

class QMessageBox;
class TStaticText;

// The accessible interfaces of the drill window's own controls and of Qt's message box parts,
// where Qt's defaults would mislead a screen reader; Accessibility.h installs them.

// The text interface of a text that is read, never edited, selected or given a cursor: its whole
// text comes from WholeText(); where its characters lie, from the one that uses it.
class ReadOnlyText : public QAccessibleTextInterface {
  public:
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  protected:
    virtual QString WholeText() const = 0;
};

// A boxed static text as assistive technology sees it: a read-only text field whose name says
// what the box holds (its accessible name) and whose text is the box's whole caption, though the
// label is given only its start. A plain QLabel offers its caption only as its name, so a name of
// its own would hide what it shows. As a label (QAccessible::StaticText) with no name of its own it
// is a text that screen readers braille but do not speak (the notice's shown text,
// Accessibility.h).
class AccessibleBox : public QAccessibleWidget, public ReadOnlyText {
  public:
    explicit AccessibleBox(TStaticText* box, QAccessible::Role role = QAccessible::EditableText);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    using ReadOnlyText::text;

    // The shown text, placed where the box draws it.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

  private:
    TStaticText* box() const;
    QString WholeText() const override;
};

// A top-level window as assistive technology sees it: a frame (a plain QWidget would be a
// nameless filler) whose children, in the window's order, leave out the pictures that mean
// nothing (TImage). Screen readers announce an unnamed picture as "image" while reviewing the
// window; a picture that means nothing is better not there at all.
class AccessibleWindow : public QAccessibleWidget {
  public:
    explicit AccessibleWindow(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

  private:
    QList<QAccessibleInterface*> exposedChildren() const;
};

// A part of the window for screen readers alone (Accessibility.h): never drawn, takes no room and
// no pointer, reported with the role it was made with.
class HiddenPart : public QWidget {
    Q_OBJECT

  public:
    // `side` 1 gives a part of 1x1 pixel that screen readers do not pass over as off the screen.
    HiddenPart(QWidget* parent, QAccessible::Role role, int side = 0);

    QAccessible::Role Role() const { return role_; }

  private:
    QAccessible::Role role_;
};

// A line of the state bar as Orca 48 reads a status bar: by the text of its labels, where Orca 43
// took their names (as NVDA does on Windows); where screen readers do so (StateLinesReadByText,
// Platform.h). The line's text is what it is named (the words heard); it reports no name, which
// Orca 48 would braille before the text, and has nothing to select or place a cursor in.
class AccessibleStateLine : public QAccessibleWidget, public ReadOnlyText {
  public:
    explicit AccessibleStateLine(QWidget* line);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    using ReadOnlyText::text;

    // Drawn nowhere: no character has a place.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

  private:
    QString WholeText() const override;
};

// The interface for `object`, asked under `className` (Qt asks with each class of the object,
// most derived first: an object whose destructor has reached a base class is asked for under that
// base's name only, so no interface is made for a control that is going away), or nullptr where
// Qt's own serves:
//   TForm1       a frame without the TImage children (AccessibleWindow);
//   TStaticText  a read-only text field (AccessibleBox); inside a hidden part, a label that
//                screen readers braille but do not speak;
//   TImage       a picture with no meaning: not in the tree;
//   HiddenPart   its role; a state line (StaticText) an AccessibleStateLine where screen
//                readers read the lines by their text;
//   and in a message box, the row of buttons as only a place for them (Qt's panel claims the
//   focus its button has and is read as an unnamed "panel"), and the icon named by what it means.
QAccessibleInterface* DrillInterface(const QString& className, QObject* object);

// Names a message box by its title and its text ("Ошибка: Не введен ответ"). Orca brailles an
// alert as its name and role alone, so the text would never reach the braille line; in speech the
// text within the name is not said twice.
void NameByTitleAndText(QMessageBox& box);
