/*
 * Rebuilds the base class's child list without the TImage pictures and with labels shifted next to
 * their buddies. The count, the lookup by index and the lookup by pointer all go through that one
 * list, so their indices agree while the widgets stay unchanged. Nothing is cached between calls.
 */
#include "AccessibleWindow.h"

#include <QLabel>
#include <algorithm>

#include "TImage.h"

AccessibleWindow::AccessibleWindow(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QList<QAccessibleInterface*> AccessibleWindow::exposedChildren() const {
    QList<QAccessibleInterface*> exposed;
    // Named through the base class: the overrides here call this method, so an unqualified call
    // would recurse without end.
    const int all = QAccessibleWidget::childCount();
    for (int i = 0; i < all; ++i) {
        QAccessibleInterface* candidate = QAccessibleWidget::child(i);
        if (candidate != nullptr && qobject_cast<const TImage*>(candidate->object()) == nullptr) {
            exposed.append(candidate);
        }
    }
    // A label is read right before the box it names, as the eye pairs them.
    for (int i = 0; i < exposed.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(exposed.at(i)->object());
        if (label == nullptr || label->buddy() == nullptr) {
            continue;
        }
        const auto box = std::find_if(exposed.begin(), exposed.end(), [&](auto* candidate) {
            return candidate->object() == label->buddy();
        });
        if (box == exposed.end()) {
            continue;
        }
        const auto at = static_cast<int>(box - exposed.begin());
        if (at < i) {
            // With box, x, label this gives label, box, x: the box and what follows it shift right
            // by one.
            exposed.move(i, at);
        } else if (at > i + 1) {
            exposed.move(i, at - 1);
            --i;  // the child now at i has not been looked at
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
    // Matched by pointer; a picture left out of the list gives -1.
    return static_cast<int>(exposedChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
}
