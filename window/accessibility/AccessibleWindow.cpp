#include "AccessibleWindow.h"

#include "TImage.h"

AccessibleWindow::AccessibleWindow(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QList<QAccessibleInterface*> AccessibleWindow::exposedChildren() const {
    QList<QAccessibleInterface*> exposed;
    const int all = QAccessibleWidget::childCount();
    for (int i = 0; i < all; ++i) {
        QAccessibleInterface* candidate = QAccessibleWidget::child(i);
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
    return static_cast<int>(exposedChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
}
