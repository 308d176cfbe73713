/*
 * Installs Qt's qtbase catalogue for the default locale, if one loads.
 */
#include "start/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void LoadQtTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Installing takes no ownership; the translator lives on as the application object's
        // child.
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}
