// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "DrillVariant.h"

class QWidget;

// The program's start: the application object on a display (Platform.h), the process-wide
// set-up, the window Form1 and the event loop; and the window's start place kept on the screen.

// What every drill process sets up once, after its application object exists and before its
// first window: the substitutes for the form's fonts, the accessibility interfaces, Qt's own
// translations (Debian qt6-translations-l10n: the role names Qt reports to assistive technology,
// the standard buttons' captions; a language without them keeps Qt's English) and the window
// icon. Tests and benchmarks that build windows call it themselves; RunDrillProgram loads the
// translations and the icon only right after the window's first paint, which needs neither (the
// icon's five pictures were most of what the start did beyond the toolkit's, bench/README.md).
void SetUpDrillApplication();

// The whole life of one drill program: the application object, the window Form1 for `variant`,
// and the event loop until the window closes. Qt is given the program's name alone: the programs
// take no options, and Qt's own (-reverse, -qwindowgeometry, -platform ...) must not act either.
// Returns the exit status, always 0.
int RunDrillProgram(int argc, char** argv, const engine::TDrillVariant& variant);

// Where a window frame of `frame` size goes when it is wanted at `wanted`: there, if it fits the
// screen's `available` area; otherwise moved as little as keeps it inside, and where it is
// larger than the area, its left and top edges on the area's.
QPoint PlaceOnScreen(QPoint wanted, QSize frame, QRect available);

// Keeps a top-level window's start place on its screen once, when the window manager's frame is
// known (the first move that brings a frame, or the first activation); later moves, the user's,
// stay untouched. Without a window manager there is neither, and the place stays as it is.
void KeepStartPlaceOnScreen(QWidget* window);
