/*
 * Loads Qt's own Japanese translation for the standard dialog buttons and installs it
 * application-wide.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kanameda {

bool installJapaneseTranslations(QTranslator &translator)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The locale form of load tries names built from qtbase, "_" and the locale's names, such as
    // qtbase_ja_JP, inside Qt's translations folder.
    if (!translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), folder))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace kanameda
