#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

// Qt's own parts of a message box as a screen reader should meet them: the row of buttons is
// only a place for them (Qt's panel claims the focus its button has and is read as an unnamed
// "panel"), and the icon is named by what it means. An interface for the object when it is one
// of those parts, asked under `className`; otherwise nullptr.
QAccessibleInterface* MessageBoxPart(const QString& className, QObject* object);
