#include "MessageBox.h"

#include <QApplication>
#include <QPointer>

void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                    const QString& text) {
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();

    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    // Activation gives the focus back to the control of that window that had it.
    if (activeWindow) {
        activeWindow->activateWindow();
    }
}
