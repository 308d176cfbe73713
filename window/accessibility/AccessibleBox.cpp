#include "AccessibleBox.h"

#include <QFontMetrics>

#include "TStaticText.h"

AccessibleBox::AccessibleBox(TStaticText* box, QAccessible::Role role)
    : QAccessibleWidget(box, role) {}

TStaticText* AccessibleBox::box() const {
    return static_cast<TStaticText*>(widget());
}

QString AccessibleBox::shown() const {
    return box()->Caption();
}

void* AccessibleBox::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleBox::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

QString AccessibleBox::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        return shown();
    }
    return QAccessibleWidget::text(kind);
}

void AccessibleBox::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int AccessibleBox::selectionCount() const {
    return 0;
}

void AccessibleBox::addSelection(int, int) {}

void AccessibleBox::removeSelection(int) {}

void AccessibleBox::setSelection(int, int, int) {}

int AccessibleBox::cursorPosition() const {
    return 0;
}

void AccessibleBox::setCursorPosition(int) {}

QString AccessibleBox::text(int startOffset, int endOffset) const {
    const QString all = shown();
    if (endOffset < 0 || endOffset > all.size()) {
        endOffset = static_cast<int>(all.size());
    }
    if (startOffset < 0 || startOffset >= endOffset) {
        return QString();
    }
    return all.mid(startOffset, endOffset - startOffset);
}

int AccessibleBox::characterCount() const {
    return static_cast<int>(shown().size());
}

// Where QLabel draws a single line of plain text: inside the frame, after the indent, centred
// vertically. Screen readers use these rectangles to place the text when reviewing the screen.
QRect AccessibleBox::characterRect(int offset) const {
    const QString all = shown();
    if (offset < 0 || offset >= all.size()) {
        return QRect();
    }
    const QFontMetrics metrics(box()->font());
    const QRect inside = box()->contentsRect();
    const int left =
        inside.left() + qMax(box()->indent(), 0) + metrics.horizontalAdvance(all.left(offset));
    const int top = inside.top() + (inside.height() - metrics.height()) / 2;
    const QRect local(left, top, metrics.horizontalAdvance(all.at(offset)), metrics.height());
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
    return -1;
}

void AccessibleBox::scrollToSubstring(int, int) {}

QString AccessibleBox::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}
