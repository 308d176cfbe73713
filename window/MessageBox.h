#pragma once

#include <QMessageBox>
#include <QString>

// Shows a modal box with one OK button (captioned "ОК" in Cyrillic letters), parented on `parent`
// so that closing it can never count as the program's last window closing. Afterwards the window
// that was active is activated again, which puts the focus back where it was: without a window
// manager nothing else would do it.
void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                    const QString& text);
