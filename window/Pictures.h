#pragma once

#include <QPixmap>
#include <QString>

// A PNG compiled into the program, read by QtGui's own PNG reader. Told the format, the reader
// skips detecting it, which would find, load and ask every image plugin (GIF, ICO, JPEG) first.
QPixmap CompiledInPng(const QString& path);
