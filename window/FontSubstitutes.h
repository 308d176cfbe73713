#pragma once

// Maps the form's font families, where they are not installed, to DejaVu Sans Condensed: its
// advances put the "%" at the end of each value label just right of the box covering the label,
// every caption fits its control, and it has Cyrillic. Needs the application object; repeatable.
void InstallFontSubstitutes();
