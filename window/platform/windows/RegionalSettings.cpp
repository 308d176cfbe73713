#include "RegionalSettings.h"

#include <windows.h>

#include <iterator>

namespace {

QString LocaleDecimalSeparator(LCTYPE flags) {
    // LOCALE_SDECIMAL is at most three characters and the terminating null.
    wchar_t separator[8];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL | flags, separator,
                                       static_cast<int>(std::size(separator)));
    return length > 1 ? QString::fromWCharArray(separator, length - 1) : QString();
}

}  // namespace

// Asked of Windows on every call: QLocale::system() keeps what it read at start. An empty
// decimal symbol (possible through the registry) falls back to the user's locale's own.
QString RegionalDecimalSeparator() {
    QString separator = LocaleDecimalSeparator(0);
    if (separator.isEmpty()) {
        separator = LocaleDecimalSeparator(LOCALE_NOUSEROVERRIDE);
    }
    return separator.isEmpty() ? QStringLiteral(",") : separator;
}
