// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Look.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <cmath>

#include "Platform.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kLightGreen(220, 255, 220);
const QColor kLightRed(255, 220, 220);
// The face of buttons in Windows' standard colours (COLOR_BTNFACE).
const QColor kButtonFace(240, 240, 240);

// The form's font families (Unit1.ui).
const QString kSansSerif = QStringLiteral("MS Sans Serif");
const QString kArialUnicode = QStringLiteral("Arial Unicode MS");

constexpr double kLayoutDotsPerInch = 96;
constexpr double kPointsPerInch = 72;

// The installed family's own spelling; empty when no installed family has that name, or only a
// bitmap font in a few sizes (Windows' own "MS Sans Serif"), which would show the form's larger
// sizes pixelated or not at all.
QString Installed(const QStringList& installed, const QString& family) {
    for (const QString& name : installed) {
        if (name.compare(family, Qt::CaseInsensitive) == 0) {
            return QFontDatabase::isSmoothlyScalable(name) ? name : QString();
        }
    }
    return {};
}

// Not QFontDatabase::hasFamily: that first has fontconfig substitute the name (about 1.2 M
// instructions), while Qt itself goes on to QFont's substitutes whenever no installed family
// has the requested name.
QString ResolvedFamily(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    if (!Installed(installed, family).isEmpty()) {
        return family;
    }
    for (const QString& substitute : QFont::substitutes(family)) {
        if (const QString name = Installed(installed, substitute); !name.isEmpty()) {
            return name;
        }
    }
    return family;
}

// `font` with its family replaced by the first installed substitute when the family itself is
// not installed as a scalable font. A request for a family that is not installed makes Qt ask
// fontconfig for a sorted list of fallbacks for every family and script it is used with; naming
// the substitute outright finds the same face with no such list, so the text looks the same.
QFont ResolvedFont(const QFont& font) {
    // Each control asks, for one of a few families; the list of families is built afresh on each
    // call. Fonts are set on the GUI thread only.
    static QHash<QString, QString> resolved;
    const QString family = font.family();
    auto known = resolved.constFind(family);
    if (known == resolved.constEnd()) {
        known = resolved.insert(family, ResolvedFamily(family));
    }
    if (*known == family) {
        return font;
    }
    QFont substituted = font;
    substituted.setFamily(*known);
    return substituted;
}

void UseFramedGroupBoxes(QWidget* form) {
    QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
    if (style == nullptr) {
        return;
    }
    style->setParent(form);
    for (QGroupBox* groupBox : form->findChildren<QGroupBox*>()) {
        groupBox->setStyle(style);
    }
}

// A PNG compiled into the program, read by QtGui's own PNG reader. Told the format, the reader
// skips detecting it, which would find, load and ask every image plugin (GIF, ICO, JPEG) first.
QPixmap CompiledInPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

QColor VerdictColour(engine::TVerdict verdict) {
    switch (verdict) {
        case engine::TVerdict::vCorrect:
            return kLightGreen;
        case engine::TVerdict::vWrong:
            return kLightRed;
        case engine::TVerdict::vNone:
            break;
    }
    return kWhite;
}

void SetBoxColour(QWidget* box, const QColor& colour) {
    if (box->palette().color(QPalette::Window) == colour) {
        return;
    }
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
}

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

void UseFormLook(QWidget* form) {
    UseLayoutFont(form);
    UseDesignAdvances(form);
    // findChildren lists a parent before its children.
    for (QWidget* child : form->findChildren<QWidget*>()) {
        UseLayoutFont(child);
    }
    UseFramedGroupBoxes(form);
    // Not the style's standard palette: under some platform themes (GTK's dark Adwaita) that one
    // is dark too. Children inherit every role; labels draw in WindowText, the Windows style draws
    // group box titles in Text, both black on a light window.
    form->setPalette(QPalette(kButtonFace, form->palette().color(QPalette::Window)));
}

void SetPercentCaption(QLabel* label, const QString& caption, QWidget* box) {
    QFont font = label->font();
    font.setWordSpacing(0);
    const qsizetype sign = caption.indexOf(QLatin1Char('%'));
    if (sign > 0) {
        const QString before = caption.left(sign);
        const qreal natural = QFontMetricsF(font).horizontalAdvance(before);
        // Qt adds the spacing once per run of spaces (CSS's rule), not per space: how much one
        // pixel of it moves the "%" is measured.
        font.setWordSpacing(1);
        const qreal perPixel = QFontMetricsF(font).horizontalAdvance(before) - natural;
        const qreal wanted = box->geometry().right() + 1 + 2 - label->x();
        font.setWordSpacing(perPixel > 0 ? (wanted - natural) / perPixel : 0);
    }
    label->setFont(font);
    label->setText(caption);
    // The labels size themselves to their text, trailing spaces included.
    label->adjustSize();
    label->stackUnder(box);
}

void UseSeparatorCaptionFont(QWidget* separatorKey, const QWidget* digitKey) {
    separatorKey->setFont(digitKey->font());
}

void InstallFontSubstitutes() {
    for (const QString& family : {kSansSerif, kArialUnicode}) {
        QFont::insertSubstitutions(family, FontSubstitutes(family));
    }
}

QPixmap OwlPicture() {
    return CompiledInPng(QStringLiteral(":/owl.png"));
}

QIcon OwlIcon() {
    QIcon icon;
    // Every size compiled into the resource.
    const QDir sizes(QStringLiteral(":/icons/hicolor"));
    for (const QString& size : sizes.entryList(QDir::Dirs)) {
        icon.addPixmap(CompiledInPng(sizes.filePath(size + QStringLiteral("/apps/drill-owl.png"))));
    }
    return icon;
}
