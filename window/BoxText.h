#pragma once

#include <QString>

class QLabel;

// A box's text can be of any length (a keyed answer is not limited), while the box is fixed in
// size and shows only what fits from the left. Laying out and painting the whole text would make
// every keypad click cost time in proportion to the answer, so the label is given only the start
// of the text and the whole text is kept beside it, for assistive technology and for reading back.

// How many characters of a box's text the label is given. The box is 120 px wide and its text is
// digits and at most one separator at a 32 px font: 64 of them run far past the box's right edge
// (even at 2 px a character they would cover 128 px), so what is drawn is the same as for the
// whole text.
inline constexpr qsizetype kBoxShownLength = 64;

// Keeps `text` as the box's whole text and shows its start.
void StoreBoxText(QLabel* box, const QString& text);

// The box's whole text; for a label never given one through StoreBoxText, what it shows.
QString WholeBoxText(const QLabel* box);
