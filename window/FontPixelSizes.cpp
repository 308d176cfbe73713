#include "FontPixelSizes.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace {

void ApplyTo(QWidget* widget) {
    const QVariant pixelSize = widget->property("fontPixelSize");
    if (!pixelSize.isValid()) {
        return;
    }
    QFont font = widget->font();
    font.setPixelSize(pixelSize.toInt());
    widget->setFont(font);
}

}  // namespace

void ApplyFontPixelSizes(QWidget* root) {
    ApplyTo(root);
    // findChildren lists a parent before its children.
    for (QWidget* child : root->findChildren<QWidget*>()) {
        ApplyTo(child);
    }
}
