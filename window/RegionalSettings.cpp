/*
 * Takes the decimal separator from the locale variables on Unix other than macOS, and from Qt's
 * system locale elsewhere.
 */
#include "RegionalSettings.h"

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

QString RegionalDecimalSeparator() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QByteArray name = qgetenv("LC_ALL");
    // A variable that is set but empty counts as unset, so the next one decides.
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
#else
    return QLocale::system().decimalPoint();
#endif
}
