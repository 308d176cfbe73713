/*
 * Registers one fallback face for two families in Qt's process-wide substitution table.
 */
#include "FontSubstitutes.h"

#include <QFont>
#include <QString>

void InstallFontSubstitutes() {
    const QString substitute = QStringLiteral("DejaVu Sans Condensed");
    // Qt skips a substitute already listed, so repeated calls add no duplicates.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), substitute);
    QFont::insertSubstitution(QStringLiteral("Arial Unicode MS"), substitute);
}
