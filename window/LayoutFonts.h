#pragma once

class QWidget;

// The form is laid out at 96 pixels per inch, and Designer stores font sizes in points: 18 point
// in the form file is a character height of 24 pixels. Applies every size the form sets as that
// pixel size, so the layout holds whatever resolution the screen reports. One pass over the
// form, right after setupUi; at 96 dpi the fonts are the ones already loaded.
void UseLayoutPixelSizes(QWidget* form);
