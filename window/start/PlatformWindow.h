#pragma once

class QWidget;

// The parts of the drill window that differ between window systems. Each platform has its own
// source for them, platform/linux/ or platform/windows/, chosen by window/CMakeLists.txt.

// The frame: close box only, no resizing, on top of every window that is not itself topmost,
// and closing it ends the program. X11: a normal window (taskbars list it; Qt's tool-window flag
// would make it a transient of a hidden leader that taskbars hide, and would stop the program
// from ending when it closes). Windows: a tool window with its narrow caption, still shown in
// the taskbar. Call in the window's constructor, before the layout fixes its size.
void UsePlatformFrame(QWidget* window);

// What the window system tells the program outside Qt's own events; call once with the main
// window before the event loop runs.
//   X11: the native window destroyed by another client (xdotool windowclose, xkill's kin) ends
//        the loop with status 0; Qt itself would go on without a window.
//   Windows: the announcement of changed regional settings (WM_SETTINGCHANGE with "intl"),
//        which Qt (6.4 to 6.8) ignores, reaches the window as QEvent::LocaleChange.
void WatchWindowSystem(QWidget* window);
