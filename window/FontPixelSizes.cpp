/*
 * Gives widgets the font size in pixels held in a dynamic property: at once when the property
 * changes, while a FontPixelSizeScope filters the application's events, or on request for a whole
 * widget tree.
 */
#include "FontPixelSizes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QVariant>
#include <QWidget>

#include "FontResolution.h"

namespace {

constexpr char kProperty[] = "fontPixelSize";

void ApplyTo(QWidget* widget) {
    const QVariant pixelSize = widget->property(kProperty);
    // Also reached when the property is removed; the font then stays as it was.
    if (!pixelSize.isValid()) {
        return;
    }
    QFont font = widget->font();
    font.setPixelSize(pixelSize.toInt());
    widget->setFont(ResolvedFont(font));
}

}  // namespace

FontPixelSizeScope::FontPixelSizeScope() {
    QCoreApplication::instance()->installEventFilter(this);
}

FontPixelSizeScope::~FontPixelSizeScope() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FontPixelSizeScope::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DynamicPropertyChange && watched->isWidgetType() &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kProperty) {
        ApplyTo(static_cast<QWidget*>(watched));
    }
    return false;
}

void ApplyFontPixelSizes(QWidget* root) {
    // A child's font inherits from its parent's, so the root is settled first.
    ApplyTo(root);
    // findChildren lists a parent before its children.
    for (QWidget* child : root->findChildren<QWidget*>()) {
        ApplyTo(child);
    }
}
