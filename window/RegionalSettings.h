#pragma once

#include <QString>

// The user's decimal separator, read afresh on every call.
//
// QLocale::system() is computed once per process, so a later change would never show. On Unix the
// numeric settings come from the environment, and this reads them the way Qt's own Unix backend
// does: LC_ALL, else LC_NUMERIC, else LANG, else "C". To simulate a change of settings (e.g. in a
// test), change LC_ALL and send QEvent::LocaleChange to the application or the window.
QString RegionalDecimalSeparator();
