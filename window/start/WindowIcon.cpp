/*
 * Gathers the owl's PNGs, one per size directory, into one icon.
 */
#include "start/WindowIcon.h"

#include <QDir>
#include <QString>

#include "Pictures.h"

QIcon OwlIcon() {
    QIcon icon;
    // Every size compiled into the resource (window/CMakeLists.txt).
    const QDir sizes(QStringLiteral(":/icons/hicolor"));
    for (const QString& size : sizes.entryList(QDir::Dirs)) {
        // A directory named 48x48 would give :/icons/hicolor/48x48/apps/drill-owl.png.
        icon.addPixmap(CompiledInPng(sizes.filePath(size + QStringLiteral("/apps/drill-owl.png"))));
    }
    return icon;
}
