#include "FontResolution.h"

#include <QFontDatabase>
#include <QHash>
#include <QString>
#include <QStringList>

namespace {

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

}  // namespace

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
