// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QString>

// The form's own control classes (promoted in Unit1.ui): the Qt controls they extend, with the
// behaviour the drill window needs of them.

// A boxed static text (ST_zn, ST_ot, ST_pr): a fixed-size, display-only box whose caption can be
// of any length (a keyed answer is not limited), while the box shows only what fits from the left.
// Laying out and painting the whole caption would make every keypad click cost time in proportion
// to the answer, so the label is given only its start; the whole caption is kept here, for
// assistive technology (accessibility/AccessibleControls.h reads it) and for reading back.
class TStaticText : public QLabel {
    Q_OBJECT

  public:
    // How many characters of the caption the label is given. The box is 120 px wide and its text
    // is digits and at most one separator at a 32 px font: 64 of them run far past the box's right
    // edge (even at 2 px a character they would cover 128 px), so what is drawn is the same as for
    // the whole caption.
    static constexpr qsizetype kShownLength = 64;

    explicit TStaticText(QWidget* parent = nullptr);

    // The whole caption; before the first SetCaption, the text the form file gave the label.
    QString Caption() const;

    // Keeps `caption` whole, shows its start, and tells assistive technology what was inserted or
    // removed: a label with an accessible name of its own sends no event when its text changes.
    void SetCaption(const QString& caption);

  private:
    QString caption_;
    bool hasCaption_ = false;
};

// A group box (GroupBox5, GroupBox1) that takes the layout's font the moment the form file sets
// one. QGroupBox measures its title as soon as it is given it, which setupUi does before
// UseFormLook (Look.h) runs: measured in the form file's font, the title would make Qt load a
// font for a family that is not installed (sorting fontconfig's fallbacks for it) only to drop it
// again.
class TGroupBox : public QGroupBox {
    Q_OBJECT

  public:
    using QGroupBox::QGroupBox;

  protected:
    void changeEvent(QEvent* event) override;
};

// A picture that carries no meaning (the owl, Image1): drawn, but left out of what assistive
// technology is shown of the window (accessibility/AccessibleControls.h), where a screen reader
// would otherwise announce an unnamed "image".
class TImage : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;
};
