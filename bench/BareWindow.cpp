// The yardstick for the drill's start-up: a plain Qt Widgets window with the drill window's
// controls (the same kinds, count, places, texts, size, caption style and window flags) but with
// default fonts and style, no picture, no form file and no engine. What the drill needs beyond
// this is its own start-up cost.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QWidget>

namespace {

// Same length and script as the drill's captions; distinct so the probe never mistakes one for
// the other.
constexpr const char* kCaption = "Окно - сравнение";

QLabel* Label(QWidget* parent, const QRect& geometry, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* Box(QWidget* parent, const QRect& geometry) {
    QLabel* box = Label(parent, geometry, "");
    box->setFrameShape(QFrame::Box);
    box->setAutoFillBackground(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QPushButton* Button(QWidget* parent, const QRect& geometry, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setGeometry(geometry);
    return button;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(kCaption));
    window.setFixedSize(534, 315);
    window.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label(&window, {10, 10, 413, 28}, "Запишите в виде десятичной дроби");
    Label(&window, {10, 90, 270, 28}, "Значение:                    % ");
    Label(&window, {10, 140, 123, 28}, "Результат:");
    Label(&window, {10, 190, 106, 28}, "Проверка");
    Label(&window, {456, 8, 67, 78}, "");
    Box(&window, {140, 90, 120, 41})->setText(QStringLiteral("37"));
    Box(&window, {140, 140, 120, 41});
    Box(&window, {140, 192, 120, 41});

    auto* keypad = new QGroupBox(QString::fromUtf8("ввод ответа"), &window);
    keypad->setGeometry(340, 80, 180, 153);
    const char* keys[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ",", "<<"};
    for (int i = 0; i < 12; ++i) {
        const int row = i / 3;
        const int column = i % 3;
        Button(keypad, {7 + 53 * column, 25 + 30 * row, 49, 28}, keys[i]);
    }

    auto* commands = new QGroupBox(QString::fromUtf8("задание"), &window);
    commands->setGeometry(10, 240, 510, 65);
    Button(commands, {130, 20, 120, 30}, "задание");
    Button(commands, {255, 20, 120, 30}, "проверка")->setFocusPolicy(Qt::NoFocus);
    Button(commands, {380, 20, 120, 30}, "выход")->setFocusPolicy(Qt::NoFocus);

    window.move(120, 40);
    window.show();
    return QApplication::exec();
}
