#pragma once

#include <QString>

// The user's decimal separator, read afresh on every call (platform/<name>/RegionalSettings.cpp).
//
// QLocale::system() is computed once per process, so a later change would never show.
//   Unix: the environment, as Qt's own Unix backend reads it: LC_ALL, else LC_NUMERIC, else
//         LANG, else "C". To simulate a change of settings (e.g. in a test), change LC_ALL and
//         send QEvent::LocaleChange to the application or the window.
//   Windows: the user's regional settings (Control Panel, Region: the decimal symbol).
QString RegionalDecimalSeparator();
