// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the drill's start-up: a plain Qt Widgets window with the drill window's
// controls (the same kinds, count, places, texts, size, caption style and window flags) but with
// default fonts and style, no picture, no form file read at start and no engine: the places and
// sizes are the form file's, compiled in (FormPlaces.h). What the drill needs beyond this is its
// own start-up cost.
//
// Built a second time with BARE_WINDOW_DRILL_FONTS=1 (bare_window_drill_fonts), it also gives each
// control the character height the drill's layout gives it, in the family the drill substitutes
// for the missing ones (window/Look.cpp), and fits the labels to their texts before it
// is shown, as the drill does: the toolkit's floor for a window with the drill's fonts.
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <cstring>
#include <string_view>
#include <utility>

#include "DrillVariant.h"
#include "FormPlaces.h"

namespace {

// Same length and script as the drill's captions; distinct so the probe never mistakes one for
// the other.
constexpr const char* kCaption = "Окно - сравнение";

constexpr bool kDrillFonts = BARE_WINDOW_DRILL_FONTS;

// The place and size the form gives the control of that name.
QRect Place(const char* name) {
    for (const FormPlace& place : kFormPlaces) {
        if (std::strcmp(place.name, name) == 0) {
            return place.geometry;
        }
    }
    qFatal("the form has no control %s", name);
}

// The drill's character height for a control, or the default font.
void UseFont(QWidget* control, int pixelSize) {
    if (kDrillFonts) {
        QFont font(QStringLiteral("DejaVu Sans Condensed"));
        font.setPixelSize(pixelSize);
        control->setFont(font);
    }
}

QLabel* Label(QWidget* parent, const QRect& geometry, std::string_view text, int pixelSize = 24) {
    auto* label =
        new QLabel(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), parent);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    UseFont(label, pixelSize);
    if (kDrillFonts && !label->text().isEmpty()) {
        label->adjustSize();
    }
    return label;
}

QLabel* Box(QWidget* parent, const QRect& geometry) {
    QLabel* box = Label(parent, geometry, "", 32);
    box->setFrameShape(QFrame::Box);
    box->setAutoFillBackground(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QPushButton* Button(QWidget* parent, const QRect& geometry, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setGeometry(geometry);
    UseFont(button, 24);
    return button;
}

QGroupBox* GroupBox(QWidget* parent, const QRect& geometry, const char* title) {
    auto* groupBox = new QGroupBox(parent);
    groupBox->setGeometry(geometry);
    // Before the title, which the group box measures as soon as it has one.
    UseFont(groupBox, 16);
    groupBox->setTitle(QString::fromUtf8(title));
    return groupBox;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(kCaption));
    window.setFixedSize(Place("Form1").size());
    window.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    UseFont(&window, 11);

    // ketral's texts, read from its variant record: the record is data, no engine code runs.
    const engine::TDrillVariant& variant = engine::PercentToDecimalVariant;
    Label(&window, Place("L_tema"), variant.TopicText);
    Label(&window, Place("Label1"), variant.ValueLabel);
    Label(&window, Place("Label3"), variant.AnswerLabel);
    Label(&window, Place("Label4"), variant.ResultLabel);
    Label(&window, Place("Image1"), "");
    Box(&window, Place("ST_zn"))->setText(QStringLiteral("37"));
    Box(&window, Place("ST_ot"));
    Box(&window, Place("ST_pr"));

    QGroupBox* keypad = GroupBox(&window, Place("GroupBox5"), "ввод ответа");
    const std::pair<const char*, const char*> keys[] = {
        {"o7", "7"}, {"o8", "8"}, {"o9", "9"}, {"o4", "4"}, {"o5", "5"},  {"o6", "6"},
        {"o1", "1"}, {"o2", "2"}, {"o3", "3"}, {"o0", "0"}, {"oZp", ","}, {"oBS", "<<"},
    };
    for (const auto& [name, text] : keys) {
        Button(keypad, Place(name), text);
    }

    QGroupBox* commands = GroupBox(&window, Place("GroupBox1"), "задание");
    Button(commands, Place("B1"), "задание");
    Button(commands, Place("SpeedButton1"), "проверка")->setFocusPolicy(Qt::NoFocus);
    Button(commands, Place("SpeedButton2"), "выход")->setFocusPolicy(Qt::NoFocus);

    window.move(120, 40);
    window.show();
    return QApplication::exec();
}
