#pragma once

class QWidget;

// The fonts the form sets, as the window uses them; one pass over the form, right after setupUi.
//
// Sizes: the form is laid out at 96 pixels per inch, and Designer stores font sizes in points:
// 18 point in the form file is a character height of 24 pixels. Each size is applied as that
// pixel size, so the layout holds whatever resolution the screen reports.
//
// Families: where a named family is not installed, its substitute is named outright
// (FontResolution.h), which spares fontconfig's fallback sorting for each use. The group boxes,
// which measure their titles inside setupUi, take theirs as the form file sets it (TGroupBox.h).
void UseLayoutFonts(QWidget* form);

// The same for one control, for what it sets itself; nothing changes once its font is the layout's.
void UseLayoutFont(QWidget* widget);
