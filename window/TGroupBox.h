#pragma once

#include <QGroupBox>

// A group box (GroupBox5, GroupBox1) that takes the layout's font the moment the form file sets
// one. QGroupBox measures its title as soon as it is given it, which setupUi does before
// UseLayoutFonts runs: measured in the form file's font, the title would make Qt load a font for
// a family that is not installed (sorting fontconfig's fallbacks for it) only to drop it again.
class TGroupBox : public QGroupBox {
    Q_OBJECT

  public:
    using QGroupBox::QGroupBox;

  protected:
    void changeEvent(QEvent* event) override;
};
