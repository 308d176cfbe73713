#include "WindowIcon.h"

#include <QString>

QIcon OwlIcon() {
    QIcon icon;
    // PNG, which Qt reads without a plugin; the sizes are those compiled into the resource.
    for (const int size : {16, 24, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/drill-owl.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}
