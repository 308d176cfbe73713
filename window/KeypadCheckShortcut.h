#pragma once

class QAbstractButton;

// Ctrl with the keypad's Enter presses `check` as its own shortcut (Ctrl+Return) does. Without it
// the key goes to the focused button, which any Enter presses.
void AddKeypadEnterShortcut(QAbstractButton* check);
