#include "KeypadCheckShortcut.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>

void AddKeypadEnterShortcut(QAbstractButton* check) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), check->window());
    // As the button's own shortcut: shown pressed for a moment, then clicked.
    QObject::connect(shortcut, &QShortcut::activated, check, [check] { check->animateClick(); });
}
