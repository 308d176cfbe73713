#pragma once

#include <QApplication>
#include <memory>

// The application object on a display, or one line on stderr and exit status 1 where there is
// none: no abort, no core, none of the platform plugins' own messages about their failed tries.
//
// Where the user has not chosen Qt's platform (QT_QPA_PLATFORM), X11 comes first whenever
// DISPLAY names a server, Wayland after it: a Wayland compositor lets no client keep itself on
// top or choose its place, and most Wayland desktops run an X server (XWayland) beside. With
// neither DISPLAY nor WAYLAND_DISPLAY set nothing is tried. On Wayland, Qt draws no title bar of
// its own (see the source for why); a compositor that draws frames itself still does.
//
// On Windows there is always the one display; the application object keeps the style Qt chooses
// for the running Windows, with Windows' button captions and message-box icons
// (platform/windows/DisplayPlatform.cpp).
//
// Qt keeps references to `argc` and `argv` for the object's lifetime.
std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv);
