#pragma once

#include <QString>

class QAccessibleInterface;
class QMessageBox;
class QObject;

// Qt's own parts of a message box as a screen reader should meet them: the row of buttons is
// only a place for them (Qt's panel claims the focus its button has and is read as an unnamed
// "panel"), and the icon is named by what it means. An interface for the object when it is one
// of those parts, asked under `className`; otherwise nullptr.
QAccessibleInterface* MessageBoxPart(const QString& className, QObject* object);

// Names the box by its title and its text ("Ошибка: Не введен ответ"). Orca brailles an alert as
// its name and role alone, so the text would never reach the braille line; in speech the text
// within the name is not said twice.
void NameByTitleAndText(QMessageBox& box);
