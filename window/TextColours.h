#pragma once

class QWidget;

// One light palette for the whole form, whatever the desktop's colour scheme: Windows' light grey
// button face on the white the form file gives, with the shades and the black text Qt derives
// from the two. Keys, buttons and group frames then look as light controls on every desktop, with
// no dark slab or near-black frame line on the white; the boxes' fills (the verdict colours) stay
// their own. Message boxes, windows of their own, keep the scheme.
void UseLightPalette(QWidget* form);
