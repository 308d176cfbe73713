// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

#include "DrillVariant.h"

class QFontMetrics;
class QWidget;

// The program's modal message boxes: the missing-answer box and the error report.

// Shows a modal box with one OK button (captioned "ОК" in Cyrillic letters), parented on `parent`
// so that closing it can never count as the program's last window closing. Afterwards the window
// that was active is activated again, which puts the focus back where it was: without a window
// manager nothing else would do it.
void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                    const QString& text);

// The box a check with an empty answer brings: "Ошибка", "Не введен ответ", with the variant's
// icon.
void ShowMissingAnswer(QWidget* parent, const engine::TDrillVariant& variant);

// The error report: the modal box for a failure that reached a handler boundary; the program
// carries on. The failure's message is not changed; only what the box shows of a very long one is
// shortened (ShownReportText).
void ShowErrorReport(QWidget* parent, const QString& message);

// The text of a failure as reported: a full stop is appended when the message is not empty and
// its last character sorts after '.', so "... value" gets one and "50%" or "x." do not.
QString ErrorReportText(const QString& message);

// The report's title: the program's file name without its extension, taken from argv[0]: a renamed
// copy reports under its own name.
QString ApplicationTitle();

// What the report shows of its text: each line wider than `width` pixels loses its middle to an
// ellipsis. A failure names the whole answer, which has no length limit; shown whole, it would
// stretch the box beyond the screen and push its OK button out of reach.
QString ShownReportText(const QString& text, const QFontMetrics& metrics, int width);
