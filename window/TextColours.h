#pragma once

class QWidget;

// Black text wherever the form fixes a white background: on the form, in the group boxes' titles
// and in the boxes, whose fills (the verdict colours) it leaves alone. Without it a dark colour
// scheme's light text lands on that white. Buttons and message boxes keep the scheme's colours,
// text and background together.
void UseBlackTextOnWhite(QWidget* form);
