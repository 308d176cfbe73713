#pragma once

class QWidget;

// Designer forms store font sizes only in points, which depend on the screen's logical DPI. The
// form gives each control's character height in pixels as the dynamic property "fontPixelSize";
// this applies it to `root` and all its descendants, parents first.
void ApplyFontPixelSizes(QWidget* root);
