#include "LayoutFonts.h"

#include <QFont>
#include <QWidget>
#include <cmath>

namespace {

constexpr double kLayoutDotsPerInch = 96;
constexpr double kPointsPerInch = 72;

void UsePixelSize(QWidget* widget) {
    QFont font = widget->font();
    // Only sizes the form sets itself; an inherited one follows its parent.
    if ((font.resolveMask() & QFont::SizeResolved) == 0 || font.pointSizeF() <= 0) {
        return;
    }
    font.setPixelSize(
        static_cast<int>(std::lround(font.pointSizeF() * kLayoutDotsPerInch / kPointsPerInch)));
    widget->setFont(font);
}

}  // namespace

void UseLayoutPixelSizes(QWidget* form) {
    UsePixelSize(form);
    // findChildren lists a parent before its children.
    for (QWidget* child : form->findChildren<QWidget*>()) {
        UsePixelSize(child);
    }
}
