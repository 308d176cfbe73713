#include "RegionalSettings.h"

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

// The numeric settings come from the environment, read the way Qt's own Unix backend reads them.
QString RegionalDecimalSeparator() {
    QByteArray name = qgetenv("LC_ALL");
    if (name.isEmpty()) {
        name = qgetenv("LC_NUMERIC");
    }
    if (name.isEmpty()) {
        name = qgetenv("LANG");
    }
    if (name.isEmpty()) {
        name = "C";
    }
    return QLocale(QString::fromLatin1(name)).decimalPoint();
}
