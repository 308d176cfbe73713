#pragma once

#include <QString>

class QWidget;

// The text of a failure as reported: a full stop is appended when the message is not empty and
// its last character sorts after '.', so "... value" gets one and "50%" or "x." do not.
QString ErrorReportText(const QString& message);

// The program's file name without its extension, taken from argv[0]: a renamed copy reports
// under its own name.
QString ApplicationTitle();

// The modal error box for a failure that reached a handler boundary; the program carries on.
void ShowErrorReport(QWidget* parent, const QString& message);
