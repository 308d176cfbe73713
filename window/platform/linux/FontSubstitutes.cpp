#include "FontSubstitutes.h"

#include <QFont>
#include <QString>

// DejaVu Sans Condensed: the "%" 3 px right of the box (DejaVu Sans leaves 31 px, Liberation Sans
// hides it partly under the box).
void InstallFontSubstitutes() {
    const QString substitute = QStringLiteral("DejaVu Sans Condensed");
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), substitute);
    QFont::insertSubstitution(QStringLiteral("Arial Unicode MS"), substitute);
}
