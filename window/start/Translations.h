#pragma once

// Loads Qt's own translations (Debian qt6-translations-l10n) for the system's languages, so that
// what Qt itself words is in the desktop's language too: the role names it reports to assistive
// technology, the standard buttons' captions. A language without them keeps Qt's English. Call
// once the application object exists.
void LoadQtTranslations();
