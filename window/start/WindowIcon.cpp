#include "start/WindowIcon.h"

#include <QDir>
#include <QString>

QIcon OwlIcon() {
    QIcon icon;
    // Every size compiled into the resource (window/CMakeLists.txt), as PNG, which Qt reads
    // without a plugin.
    const QDir sizes(QStringLiteral(":/icons/hicolor"));
    for (const QString& size : sizes.entryList(QDir::Dirs)) {
        icon.addFile(sizes.filePath(size + QStringLiteral("/apps/drill-owl.png")));
    }
    return icon;
}
