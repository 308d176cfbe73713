// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleControls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>

#include "FormControls.h"
#include "Platform.h"

// Gives assistive technology the window's controls with roles, names and texts of their own in
// place of Qt's defaults. DrillInterface is the way in: it picks an interface by class name, and
// by parent or role where the class alone does not settle it, and nullptr leaves the object to Qt.
// ReadOnlyText answers text queries from WholeText(), which the box and the state line supply, and
// both hand that side out through interface_cast. The interfaces keep no copy of a text or a child
// list, so each answer is read from the widget when it is asked for.
void ReadOnlyText::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int ReadOnlyText::selectionCount() const {
    return 0;
}

void ReadOnlyText::addSelection(int, int) {}

void ReadOnlyText::removeSelection(int) {}

void ReadOnlyText::setSelection(int, int, int) {}

int ReadOnlyText::cursorPosition() const {
    return 0;
}

void ReadOnlyText::setCursorPosition(int) {}

// The end is settled before the start is compared with it: a negative or too large end means the
// end of the text. For "0,37", (2, -1) becomes (2, 4) and gives "37", while (4, -1) gives an empty
// string.
QString ReadOnlyText::text(int startOffset, int endOffset) const {
    const QString all = WholeText();
    if (endOffset < 0 || endOffset > all.size()) {
        endOffset = static_cast<int>(all.size());
    }
    if (startOffset < 0 || startOffset >= endOffset) {
        return QString();
    }
    return all.mid(startOffset, endOffset - startOffset);
}

int ReadOnlyText::characterCount() const {
    return static_cast<int>(WholeText().size());
}

void ReadOnlyText::scrollToSubstring(int, int) {}

// The whole text is one run without attributes, whatever offset is asked for.
QString ReadOnlyText::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

AccessibleBox::AccessibleBox(TStaticText* box, QAccessible::Role role)
    : QAccessibleWidget(box, role) {}

TStaticText* AccessibleBox::box() const {
    // The cast holds because the constructor takes nothing but a TStaticText.
    return static_cast<TStaticText*>(widget());
}

QString AccessibleBox::WholeText() const {
    return box()->Caption();
}

void* AccessibleBox::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        // The text interface is a second base and lies at another address than the
        // QAccessibleWidget part. The cast must come before the pointer turns into void*, or the
        // caller would use the wrong base.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleBox::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

// The caption is reported as the value, which leaves the name free to say what the box holds.
QString AccessibleBox::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        return WholeText();
    }
    return QAccessibleWidget::text(kind);
}

// Where QLabel draws a single line of plain text: inside the frame, after the indent, centred
// vertically. Screen readers use these rectangles to place the text when reviewing the screen.
QRect AccessibleBox::characterRect(int offset) const {
    const QString all = WholeText();
    // An offset equal to the size is refused too, since at() below needs an existing character; an
    // empty caption thus has no rectangle at all.
    if (offset < 0 || offset >= all.size()) {
        return QRect();
    }
    const QFontMetrics metrics(box()->font());
    const QRect inside = box()->contentsRect();
    // The advance of the text before the character gives its left edge: for offset 2 of "0,37"
    // that is the width of "0,". QLabel's indent is negative while unset and counts as 0 here.
    const int left =
        inside.left() + qMax(box()->indent(), 0) + metrics.horizontalAdvance(all.left(offset));
    const int top = inside.top() + (inside.height() - metrics.height()) / 2;
    const QRect local(left, top, metrics.horizontalAdvance(all.at(offset)), metrics.height());
    // Accessibility rectangles are in screen coordinates, so the local one is moved by the box's
    // global origin.
    return local.translated(box()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleBox::offsetAtPoint(const QPoint& point) const {
    // The characters run left to right: past the point, none further on can hold it. Each
    // rectangle costs the advance of the text before it, so the whole of a huge answer is not
    // walked for a point beside the box.
    const int count = characterCount();
    for (int offset = 0; offset < count; ++offset) {
        const QRect character = characterRect(offset);
        if (character.contains(point)) {
            return offset;
        }
        if (character.left() > point.x()) {
            break;
        }
    }
    // Also the answer for an empty caption and for a point above or below the line of text.
    return -1;
}

AccessibleWindow::AccessibleWindow(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

// The one source of the child numbering: childCount, child and indexOfChild all go through this
// list, so their indexes agree. With a label, a TImage and a box as children, the count is 2 and
// index 1 is the box. The list is built anew at each call and so follows children that come and
// go.
QList<QAccessibleInterface*> AccessibleWindow::exposedChildren() const {
    QList<QAccessibleInterface*> exposed;
    const int all = QAccessibleWidget::childCount();
    for (int i = 0; i < all; ++i) {
        QAccessibleInterface* candidate = QAccessibleWidget::child(i);
        // The null test must come first, as object() is called on the candidate.
        if (candidate != nullptr && qobject_cast<const TImage*>(candidate->object()) == nullptr) {
            exposed.append(candidate);
        }
    }
    return exposed;
}

int AccessibleWindow::childCount() const {
    return static_cast<int>(exposedChildren().size());
}

QAccessibleInterface* AccessibleWindow::child(int index) const {
    const QList<QAccessibleInterface*> exposed = exposedChildren();
    return index >= 0 && index < exposed.size() ? exposed.at(index) : nullptr;
}

int AccessibleWindow::indexOfChild(const QAccessibleInterface* child) const {
    // The cast only matches the list's element type; nothing is changed through it. The search
    // compares pointers and gives -1 for a child that is not exposed, a picture included.
    return static_cast<int>(exposedChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
}

namespace {

// A filler (Client in Qt) is passed over by screen readers.
class ButtonRow : public QAccessibleWidget {
  public:
    explicit ButtonRow(QWidget* row) : QAccessibleWidget(row, QAccessible::Client) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Only the focus flag is dropped; the other flags stay as Qt reports them.
        state.focused = false;
        return state;
    }
};

// Named as the icon's sound would say it.
class MessageBoxIcon : public QAccessibleWidget {
  public:
    explicit MessageBoxIcon(QWidget* icon) : QAccessibleWidget(icon, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override {
        // The icon is read at each query, so the name follows a later change of it. Outside a
        // message box window the pointer is null and Qt's own text serves.
        const auto* box = qobject_cast<const QMessageBox*>(widget()->window());
        if (kind != QAccessible::Name || box == nullptr) {
            return QAccessibleWidget::text(kind);
        }
        switch (box->icon()) {
            case QMessageBox::Information:
                return QStringLiteral("информация");
            case QMessageBox::Warning:
                return QStringLiteral("предупреждение");
            case QMessageBox::Critical:
                return QStringLiteral("ошибка");
            case QMessageBox::Question:
                return QStringLiteral("вопрос");
            case QMessageBox::NoIcon:
                break;
        }
        return QString();
    }
};

// Only direct children of a message box are considered, so button rows and labels elsewhere fall
// through to the other choices of DrillInterface.
QAccessibleInterface* MessageBoxPart(const QString& className, QObject* object) {
    if (qobject_cast<QMessageBox*>(object->parent()) == nullptr) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QDialogButtonBox")) {
        return new ButtonRow(widget);
    }
    // QMessageBox's own name for its icon.
    if (className == QLatin1String("QLabel") &&
        object->objectName() == QLatin1String("qt_msgboxex_icon_label")) {
        return new MessageBoxIcon(widget);
    }
    return nullptr;
}

}  // namespace

// Copies the title and the text as they are now, so it has to be called after both are set, and
// again if either changes.
void NameByTitleAndText(QMessageBox& box) {
    box.setAccessibleName(box.windowTitle() + QStringLiteral(": ") + box.text());
}

HiddenPart::HiddenPart(QWidget* parent, QAccessible::Role role, int side)
    : QWidget(parent), role_(role) {
    setGeometry(0, 0, side, side);
    // Without this a part of 1x1 pixel would take the clicks on the window's top left pixel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

AccessibleStateLine::AccessibleStateLine(QWidget* line)
    : QAccessibleWidget(line, QAccessible::StaticText) {}

void* AccessibleStateLine::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleStateLine::text(QAccessible::Text kind) const {
    // Only the interface withholds the name; the widget keeps its accessible name, which WholeText
    // reads.
    return kind == QAccessible::Name ? QString() : QAccessibleWidget::text(kind);
}

QString AccessibleStateLine::WholeText() const {
    // Asked of the widget itself, since text(QAccessible::Name) of this interface is always empty.
    return widget()->accessibleName();
}

QRect AccessibleStateLine::characterRect(int) const {
    return QRect();
}

int AccessibleStateLine::offsetAtPoint(const QPoint&) const {
    return -1;
}

QAccessibleInterface* DrillInterface(const QString& className, QObject* object) {
    if (QAccessibleInterface* part = MessageBoxPart(className, object)) {
        return part;
    }
    if (className == QLatin1String("TStaticText")) {
        auto* box = static_cast<TStaticText*>(object);
        // The role is fixed when the interface is made, so a box meant for a hidden part must have
        // that parent before Qt first asks for its interface.
        return qobject_cast<HiddenPart*>(box->parent()) != nullptr
                   ? new AccessibleBox(box, QAccessible::StaticText)
                   : new AccessibleBox(box);
    }
    if (className == QLatin1String("HiddenPart")) {
        auto* part = static_cast<HiddenPart*>(object);
        // Both conditions are needed: a hidden part with another role keeps the plain interface
        // even where lines are read by their text.
        if (part->Role() == QAccessible::StaticText && StateLinesReadByText()) {
            return new AccessibleStateLine(part);
        }
        return new QAccessibleWidget(part, part->Role());
    }
    if (className == QLatin1String("TForm1")) {
        return new AccessibleWindow(static_cast<QWidget*>(object));
    }
    return nullptr;
}
