#include "BoxText.h"

#include <QLabel>
#include <QVariant>

namespace {

constexpr char kWholeTextProperty[] = "wholeText";

// The start of `text` the label shows, not cut inside a surrogate pair.
QString ShownStart(const QString& text) {
    if (text.size() <= kBoxShownLength) {
        return text;
    }
    qsizetype length = kBoxShownLength;
    if (text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return text.left(length);
}

}  // namespace

void StoreBoxText(QLabel* box, const QString& text) {
    box->setProperty(kWholeTextProperty, text);
    const QString shown = ShownStart(text);
    // Past the shown start, a click changes nothing the label lays out or paints.
    if (box->text() != shown) {
        box->setText(shown);
    }
}

QString WholeBoxText(const QLabel* box) {
    const QVariant whole = box->property(kWholeTextProperty);
    return whole.isValid() ? whole.toString() : box->text();
}
