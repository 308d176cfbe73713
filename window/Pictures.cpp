/*
 * Decodes the file strictly as PNG; a failed read gives a null pixmap.
 */
#include "Pictures.h"

#include <QImageReader>

QPixmap CompiledInPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
