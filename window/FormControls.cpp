// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormControls.h"

#include <QAccessible>
#include <QEvent>

#include "Look.h"

namespace {

// The start of `text` the label shows, not cut inside a surrogate pair.
QString ShownStart(const QString& text) {
    if (text.size() <= TStaticText::kShownLength) {
        return text;
    }
    qsizetype length = TStaticText::kShownLength;
    if (text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return text.left(length);
}

void Send(QAccessibleEvent&& event) {
    QAccessible::updateAccessibility(&event);
}

}  // namespace

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {}

QString TStaticText::Caption() const {
    return hasCaption_ ? caption_ : text();
}

void TStaticText::SetCaption(const QString& caption) {
    const QString old = Caption();
    caption_ = caption;
    hasCaption_ = true;
    const QString shown = ShownStart(caption);
    // Past the shown start, a click changes nothing the label lays out or paints.
    if (text() != shown) {
        setText(shown);
    }
    if (old == caption) {
        return;
    }
    const int oldSize = static_cast<int>(old.size());
    const int newSize = static_cast<int>(caption.size());
    if (caption.startsWith(old)) {
        Send(QAccessibleTextInsertEvent(this, oldSize, caption.mid(oldSize)));
    } else if (old.startsWith(caption)) {
        Send(QAccessibleTextRemoveEvent(this, newSize, old.mid(newSize)));
    } else {
        Send(QAccessibleTextUpdateEvent(this, 0, old, caption));
    }
}

void TGroupBox::changeEvent(QEvent* event) {
    // Setting the layout's font sends a font change of its own, which finds nothing left to do.
    if (event->type() == QEvent::FontChange) {
        UseLayoutFont(this);
    }
    QGroupBox::changeEvent(event);
}
