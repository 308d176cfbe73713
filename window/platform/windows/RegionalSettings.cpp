#include "RegionalSettings.h"

#include <windows.h>

#include <iterator>

namespace {

// The decimal symbol the user chose, where Control Panel keeps it. Read from the registry itself:
// GetLocaleInfoEx may answer from what the process read before (Wine does, measured: a change
// made by another process is never seen).
QString UserDecimalSymbol() {
    // Control Panel allows three characters, the terminating null follows.
    wchar_t symbol[8];
    DWORD size = sizeof(symbol);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", RRF_RT_REG_SZ,
                     nullptr, symbol, &size) != ERROR_SUCCESS) {
        return {};
    }
    return QString::fromWCharArray(symbol);
}

QString LocaleDecimalSeparator(LCTYPE flags) {
    wchar_t separator[8];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL | flags, separator,
                                       static_cast<int>(std::size(separator)));
    return length > 1 ? QString::fromWCharArray(separator, length - 1) : QString();
}

}  // namespace

// Asked of Windows on every call: QLocale::system() keeps what it read at start. Where the user's
// symbol is missing or empty, the user's locale's own.
QString RegionalDecimalSeparator() {
    QString separator = UserDecimalSymbol();
    if (separator.isEmpty()) {
        separator = LocaleDecimalSeparator(0);
    }
    if (separator.isEmpty()) {
        separator = LocaleDecimalSeparator(LOCALE_NOUSEROVERRIDE);
    }
    return separator.isEmpty() ? QStringLiteral(",") : separator;
}
