#pragma once

// Maps the form's font families, where they are not installed, to a face of the platform's own
// (platform/<name>/FontSubstitutes.cpp) whose advances put the "%" at the end of each value label
// just right of the box covering the label, whose captions fit their controls, and which has
// Cyrillic. Needs the application object; repeatable.
void InstallFontSubstitutes();
