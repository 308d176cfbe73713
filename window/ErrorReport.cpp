/*
 * Builds the text and title of a failure report and hands them to the modal message box.
 */
#include "ErrorReport.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "MessageBox.h"

QString ErrorReportText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

QString ApplicationTitle() {
    const QString name = QCoreApplication::applicationName();
    // Only the last suffix goes: "a.b.exe" gives "a.b". A name like ".drill" would leave nothing,
    // so it is used whole.
    const QString withoutExtension = QFileInfo(name).completeBaseName();
    return withoutExtension.isEmpty() ? name : withoutExtension;
}

void ShowErrorReport(QWidget* parent, const QString& message) {
    ShowMessageBox(parent, QMessageBox::Critical, ApplicationTitle(), ErrorReportText(message));
}
