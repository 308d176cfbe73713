// The yardstick for the drill's start-up: a plain Qt Widgets window with the drill window's
// controls (the same kinds, count, places, texts, size, caption style and window flags) but with
// default fonts and style, no picture, no form file and no engine. What the drill needs beyond
// this is its own start-up cost.
//
// Built a second time with BARE_WINDOW_DRILL_FONTS=1 (bare_window_drill_fonts), it also gives each
// control the character height the drill's layout gives it, in the family the drill substitutes
// for the missing ones (window/FontSubstitutes.cpp), and fits the labels to their texts before it
// is shown, as the drill does: the toolkit's floor for a window with the drill's fonts.
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QWidget>

namespace {

// Same length and script as the drill's captions; distinct so the probe never mistakes one for
// the other.
constexpr const char* kCaption = "Окно - сравнение";

constexpr bool kDrillFonts = BARE_WINDOW_DRILL_FONTS;

// The drill's character height for a control, or the default font.
void UseFont(QWidget* control, int pixelSize, bool bold = false) {
    if (kDrillFonts) {
        QFont font(QStringLiteral("DejaVu Sans Condensed"));
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        control->setFont(font);
    }
}

QLabel* Label(QWidget* parent, const QRect& geometry, const char* text, int pixelSize = 24) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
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
    window.setFixedSize(534, 315);
    window.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    UseFont(&window, 11);

    Label(&window, {10, 10, 413, 28}, "Запишите в виде десятичной дроби");
    Label(&window, {10, 90, 270, 28}, "Значение:                    % ");
    Label(&window, {10, 140, 123, 28}, "Результат:");
    Label(&window, {10, 190, 106, 28}, "Проверка");
    Label(&window, {456, 8, 67, 78}, "");
    Box(&window, {140, 90, 120, 41})->setText(QStringLiteral("37"));
    Box(&window, {140, 140, 120, 41});
    Box(&window, {140, 192, 120, 41});

    QGroupBox* keypad = GroupBox(&window, {340, 80, 180, 153}, "ввод ответа");
    const char* keys[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ",", "<<"};
    for (int i = 0; i < 12; ++i) {
        const int row = i / 3;
        const int column = i % 3;
        QPushButton* key = Button(keypad, {7 + 53 * column, 25 + 30 * row, 49, 28}, keys[i]);
        if (i == 10) {
            UseFont(key, 19, true);
        }
    }

    QGroupBox* commands = GroupBox(&window, {10, 240, 510, 65}, "задание");
    Button(commands, {130, 20, 120, 30}, "задание");
    Button(commands, {255, 20, 120, 30}, "проверка")->setFocusPolicy(Qt::NoFocus);
    Button(commands, {380, 20, 120, 30}, "выход")->setFocusPolicy(Qt::NoFocus);

    window.move(120, 40);
    window.show();
    return QApplication::exec();
}
