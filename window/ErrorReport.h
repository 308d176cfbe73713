#pragma once

#include <QString>

class QFontMetrics;
class QWidget;

// The text of a failure as reported: a full stop is appended when the message is not empty and
// its last character sorts after '.', so "... value" gets one and "50%" or "x." do not.
QString ErrorReportText(const QString& message);

// The program's file name without its extension, taken from argv[0]: a renamed copy reports
// under its own name.
QString ApplicationTitle();

// What the report shows of its text: each line wider than `width` pixels loses its middle to an
// ellipsis. A failure names the whole answer, which has no length limit; shown whole, it would
// stretch the box beyond the screen and push its OK button out of reach.
QString ShownReportText(const QString& text, const QFontMetrics& metrics, int width);

// The modal error box for a failure that reached a handler boundary; the program carries on. The
// failure's message is not changed; only what the box shows of a very long one is shortened.
void ShowErrorReport(QWidget* parent, const QString& message);
