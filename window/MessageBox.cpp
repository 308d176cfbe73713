#include "MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>

#include "accessibility/MessageBoxParts.h"

namespace {
constexpr int kMinimumWidth = 240;
}  // namespace

void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                    const QString& text) {
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();

    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Qt's Russian translation keeps "OK" in Latin letters, which the speech voice reads as
    // English; Russian Windows captions the button in Cyrillic ones, which look the same.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    NameByTitleAndText(box);
    // QMessageBox sizes itself to its text alone; a short text with no icon would leave too little
    // room for the title beside the frame's buttons. A spacer row is the box's one width control.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(kMinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();

    // Activation gives the focus back to the control of that window that had it.
    if (activeWindow) {
        activeWindow->activateWindow();
    }
}
