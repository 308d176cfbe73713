#include "LayoutFonts.h"

#include <QFont>
#include <QWidget>
#include <cmath>

#include "FontResolution.h"

namespace {

constexpr double kLayoutDotsPerInch = 96;
constexpr double kPointsPerInch = 72;

}  // namespace

// Only what the form sets itself: an inherited size or family follows the parent.
void UseLayoutFont(QWidget* widget) {
    QFont font = widget->font();
    const auto set = font.resolveMask();
    bool changed = false;
    if ((set & QFont::SizeResolved) != 0 && font.pointSizeF() > 0) {
        font.setPixelSize(
            static_cast<int>(std::lround(font.pointSizeF() * kLayoutDotsPerInch / kPointsPerInch)));
        changed = true;
    }
    if ((set & (QFont::FamilyResolved | QFont::FamiliesResolved)) != 0) {
        const QFont resolved = ResolvedFont(font);
        changed = changed || resolved.family() != font.family();
        font = resolved;
    }
    if (changed) {
        widget->setFont(font);
    }
}

void UseLayoutFonts(QWidget* form) {
    UseLayoutFont(form);
    // findChildren lists a parent before its children.
    for (QWidget* child : form->findChildren<QWidget*>()) {
        UseLayoutFont(child);
    }
}
