#include "FontSubstitutes.h"

#include <QFont>
#include <QString>
#include <QStringList>

// Windows' own scalable faces with Cyrillic. "MS Sans Serif" is a bitmap font on Windows and in
// Wine (FontResolution.cpp passes it over); "Microsoft Sans Serif" is its scalable successor,
// the face Windows itself puts in its place. "Arial Unicode MS" comes with Office only. Tahoma is
// on every Windows and, metric for metric, in Wine: under Wine it puts the "%" of the value
// labels 6 px right of the box (Arial's metrics, as Nimbus Sans has them, put it at the box's
// edge).
void InstallFontSubstitutes() {
    const QString tahoma = QStringLiteral("Tahoma");
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Microsoft Sans Serif"), tahoma});
    QFont::insertSubstitution(QStringLiteral("Arial Unicode MS"), tahoma);
}
