/*
 * Chooses replacement accessibility interfaces for two parts of a QMessageBox, its button row and
 * its icon, and gives the box itself a spoken name. The choice rests on the parent's type, the
 * class name asked for and, for the icon, the object's name. The icon's interface then reads the
 * box each time its text is asked for.
 */
#include "MessageBoxParts.h"

#include <QAccessibleWidget>
#include <QMessageBox>

namespace {

// A filler (Client in Qt) is passed over by screen readers.
class ButtonRow : public QAccessibleWidget {
  public:
    explicit ButtonRow(QWidget* row) : QAccessibleWidget(row, QAccessible::Client) {}

    QAccessible::State state() const override {
        // The rest of the base state is kept; only the claim to focus is dropped.
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }
};

// Named as the icon's sound would say it.
class MessageBoxIcon : public QAccessibleWidget {
  public:
    explicit MessageBoxIcon(QWidget* icon) : QAccessibleWidget(icon, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override {
        // Looked up at each request, so a later change of the box's icon changes the name too.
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

}  // namespace

QAccessibleInterface* MessageBoxPart(const QString& className, QObject* object) {
    // A null parent fails the cast as well, but the object itself must not be null.
    if (qobject_cast<QMessageBox*>(object->parent()) == nullptr) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QDialogButtonBox")) {
        // Allocated here and not kept: ownership goes to the caller.
        return new ButtonRow(widget);
    }
    // QMessageBox's own name for its icon.
    if (className == QLatin1String("QLabel") &&
        object->objectName() == QLatin1String("qt_msgboxex_icon_label")) {
        return new MessageBoxIcon(widget);
    }
    return nullptr;
}

void NameByTitleAndText(QMessageBox& box) {
    // A copy of the title and text as they are now; after either changes, call this again.
    box.setAccessibleName(box.windowTitle() + QStringLiteral(": ") + box.text());
}
