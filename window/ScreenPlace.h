#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window frame of `frame` size goes when it is wanted at `wanted`: there, if it fits the
// screen's `available` area; otherwise moved as little as keeps it inside, and where it is
// larger than the area, its left and top edges on the area's.
QPoint PlaceOnScreen(QPoint wanted, QSize frame, QRect available);

// Keeps a top-level window's start place on its screen once, when the window manager's frame is
// known (the first move that brings a frame, or the first activation); later moves, the user's,
// stay untouched. Without a window manager there is neither, and the place stays as it is.
void KeepStartPlaceOnScreen(QWidget* window);
