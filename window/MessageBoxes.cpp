// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxes.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "accessibility/AccessibleControls.h"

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

void ShowMissingAnswer(QWidget* parent, const engine::TDrillVariant& variant) {
    const QMessageBox::Icon icon = variant.MissingAnswerIcon == engine::TMessageIcon::miInformation
                                       ? QMessageBox::Information
                                       : QMessageBox::NoIcon;
    ShowMessageBox(parent, icon, QStringLiteral("Ошибка"), QStringLiteral("Не введен ответ"));
}

QString ErrorReportText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

QString ApplicationTitle() {
    const QString name = QCoreApplication::applicationName();
    const QString withoutExtension = QFileInfo(name).completeBaseName();
    return withoutExtension.isEmpty() ? name : withoutExtension;
}

namespace {

// Widest line the report shows, and its share of the screen at most.
constexpr int kShownWidth = 480;

// A text far longer than any box is cut to its two ends first, so that the pixel-exact eliding
// never lays out a hundred thousand characters.
QString EndsOf(const QString& text) {
    constexpr qsizetype kKept = 1000;
    if (text.size() <= 2 * kKept + 1) {
        return text;
    }
    qsizetype head = kKept;
    qsizetype tail = text.size() - kKept;
    if (text.at(head - 1).isHighSurrogate()) {
        --head;
    }
    if (text.at(tail).isLowSurrogate()) {
        ++tail;
    }
    return text.left(head) + QChar(0x2026) + text.mid(tail);
}

// The longest run of characters without a space, as start and length: in a failure's message,
// the answer it names.
std::pair<qsizetype, qsizetype> LongestWord(const QString& line) {
    std::pair<qsizetype, qsizetype> longest{0, 0};
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line.at(i) == QLatin1Char(' ')) {
            if (i - start > longest.second) {
                longest = {start, i - start};
            }
            start = i + 1;
        }
    }
    return longest;
}

// The line with the middle of its longest word elided, so that the words around it stay whole;
// the middle of the whole line when that is not enough.
QString ElidedLine(const QString& line, const QFontMetrics& metrics, int width) {
    const auto [start, length] = LongestWord(line);
    const QString before = line.left(start);
    const QString after = line.mid(start + length);
    // A pixel or two for the kerning where the parts meet.
    const int room =
        width - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after) - 2;
    if (room >= metrics.horizontalAdvance(QStringLiteral("0000\u20260000"))) {
        return before + metrics.elidedText(EndsOf(line.mid(start, length)), Qt::ElideMiddle, room) +
               after;
    }
    return metrics.elidedText(EndsOf(line), Qt::ElideMiddle, width);
}

}  // namespace

QString ShownReportText(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (metrics.horizontalAdvance(EndsOf(line)) > width) {
            line = ElidedLine(line, metrics, width);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void ShowErrorReport(QWidget* parent, const QString& message) {
    const QScreen* screen = parent != nullptr ? parent->screen() : QApplication::primaryScreen();
    const int width = screen != nullptr
                          ? std::min(kShownWidth, screen->availableGeometry().width() / 2)
                          : kShownWidth;
    const QString shown = ShownReportText(ErrorReportText(message),
                                          QFontMetrics(QApplication::font("QMessageBox")), width);
    ShowMessageBox(parent, QMessageBox::Critical, ApplicationTitle(), shown);
}
