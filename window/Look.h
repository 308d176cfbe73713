// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include "Drill.h"

class QLabel;
class QWidget;

// How the drill window looks: its colours, its fonts and their substitutes, and the owl.

// The answer box's background for a verdict: white, light green or light red. The other boxes,
// the window and the group boxes are the white of vNone.
QColor VerdictColour(engine::TVerdict verdict);

// A box's fill; unchanged fills are not set again.
void SetBoxColour(QWidget* box, const QColor& colour);

// The form's look, once, right after setupUi:
//   fonts    each size the form sets applied as pixels at the layout's 96 pixels per inch
//            (Designer stores points: 18 point is a character height of 24 pixels), so the layout
//            holds whatever resolution the screen reports; where a named family is not
//            installed, its substitute (InstallFontSubstitutes) named outright, which spares
//            fontconfig's fallback sorting for each use; advances of the face's design
//            (UseDesignAdvances, Platform.h), so that a text's width is the same fraction of the
//            window at every scale and on every screen;
//   palette  Windows' light grey button face on the white the form file gives, with the shades
//            and the black text Qt derives from the two, whatever the desktop's colour scheme:
//            no dark slab or near-black frame line on the white; message boxes, windows of their
//            own, keep the scheme;
//   groups   the white box with its title set into the frame line (the Windows style), not
//            Fusion's tinted panel under the title, which the command buttons would overlap.
void UseFormLook(QWidget* form);

// Sets a label's caption whose "%" must show just right of `box`, which covers the spaces before
// it. The caption's spaces are widened or narrowed (QFont::setWordSpacing) so that the "%" begins
// two pixels right of the box in whatever face stands in for the form's: the spaces were
// counted for "Arial Unicode MS", whose advances no substitute shares. Then the label fits it, and
// is stacked right under the box, which it runs under: so also screen readers, which take the
// window's order, read the label right before the box it names.
void SetPercentCaption(QLabel* label, const QString& caption, QWidget* box);

// The separator key's caption, "," or ".", in the digit keys' font: drawn as text draws it, on the
// digits' baseline with a comma's tail below, as in "0,37", and as large as the digits. The form's
// 19 px bold comma was a mark of a few pixels (6 in Wine's Tahoma at 96 DPI); a bold face of its
// own would also cost the start a font file and engine (about 4 M instructions, bench/README.md).
void UseSeparatorCaptionFont(QWidget* separatorKey, const QWidget* digitKey);

// The layout's font for one control, for what it sets itself (TGroupBox); nothing changes once
// its font is the layout's.
void UseLayoutFont(QWidget* widget);

// Maps the form's font families, where they are not installed, to the platform's own faces for
// them (FontSubstitutes, Platform.h). Needs the application object; repeatable.
void InstallFontSubstitutes();

// The owl of the window (Image1), and of the programs' desktop icon in the sizes window frames,
// taskbars and window switchers ask for; both compiled into the program (window/CMakeLists.txt).
QPixmap OwlPicture();
QIcon OwlIcon();
