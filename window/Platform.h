// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// What differs between the window systems. Each platform has its one source for all of it,
// platform/linux/Platform.cpp or platform/windows/Platform.cpp, chosen by window/CMakeLists.txt.

// The application object on a display, or one line on stderr and exit status 1 where there is
// none: no abort, no core, none of the platform plugins' own messages about their failed tries.
//   Linux: where the user has not chosen Qt's platform (QT_QPA_PLATFORM), X11 comes first whenever
//     DISPLAY names a server, Wayland after it: a Wayland compositor lets no client keep itself on
//     top or choose its place, and most Wayland desktops run an X server (XWayland) beside. With
//     neither DISPLAY nor WAYLAND_DISPLAY set nothing is tried. On Wayland, Qt draws no title bar
//     of its own (see the source for why); a compositor that draws frames itself still does.
//   Windows: there is always the one display; the application object keeps the style Qt chooses
//     for the running Windows, with Windows' button captions and message-box icons.
// Qt keeps references to `argc` and `argv` for the object's lifetime.
std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv);

// The frame: close box only, no resizing, on top of every window that is not itself topmost,
// and closing it ends the program. Call in the window's constructor, before the layout fixes its
// size.
//   X11: a normal window (taskbars list it; Qt's tool-window flag would make it a transient of a
//     hidden leader that taskbars hide, and would stop the program from ending when it closes).
//   Windows: a tool window with its narrow caption, still shown in the taskbar.
void UsePlatformFrame(QWidget* window);

// The faces of the platform's own that stand in for one of the form's font families where it is
// not installed, best first (QFont::insertSubstitutions): scalable, with Cyrillic, their captions
// fitting their controls (the "%" of the labels is fitted in any face, SetPercentCaption).
//   Linux: DejaVu Sans Condensed for both families.
//   Windows: for "MS Sans Serif" its scalable successor "Microsoft Sans Serif", then Tahoma; for
//     "Arial Unicode MS" Tahoma.
QStringList FontSubstitutes(const QString& family);

// Each text of the form as wide as its face's design makes it, at every scale and on every
// screen, so that the "%" captions, fitted once in these advances, stay fitted. Call with the form
// before its children take its font.
//   X11: Qt lays text out in the design's advances at every scale already: nothing is asked.
//   Windows: vertical hinting only (QFont::PreferVerticalHinting).
void UseDesignAdvances(QWidget* form);

// Whether a line of the state bar is given to screen readers as its text, with no name
// (AccessibleStateLine, AccessibleControls.h), rather than by its name.
//   Linux: from Qt 6.8 on, which Orca 48 comes with (Debian 13): Orca 48 reads a status bar by its
//     lines' texts and would braille a name before the text; Orca 43 (with Qt 6.4) reads names.
//   Windows: never: NVDA's status-bar command (NVDA+End) reads the lines' names.
bool StateLinesReadByText();

// What the window system tells the program outside Qt's own events; call once with the main
// window before the event loop runs.
//   X11: the native window destroyed by another client (xdotool windowclose, xkill's kin) ends
//     the loop with status 0; Qt itself would go on without a window.
//   Windows: the announcement of changed regional settings (WM_SETTINGCHANGE with "intl"),
//     which Qt (6.4 to 6.8) ignores, reaches the window as QEvent::LocaleChange.
void WatchWindowSystem(QWidget* window);

// The user's decimal separator, read afresh on every call: QLocale::system() is computed once per
// process, so a later change would never show.
//   Linux: the environment, as Qt's own Unix backend reads it: LC_ALL, else LC_NUMERIC, else
//     LANG, else "C". To simulate a change of settings (e.g. in a test), change LC_ALL and send
//     QEvent::LocaleChange to the application or the window.
//   Windows: the user's regional settings (Control Panel, Region: the decimal symbol).
QString RegionalDecimalSeparator();
