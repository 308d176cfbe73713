#pragma once

class QWidget;

// Ends the event loop, with status 0, when the X server reports `window`'s native window
// destroyed while Qt still uses it: another client destroyed it (xdotool windowclose, xkill's
// kin), and Qt itself would go on without a window. Needs the application object; does nothing on
// other platforms.
void QuitWhenDestroyedFromOutside(QWidget* window);
