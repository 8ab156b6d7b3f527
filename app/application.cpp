#include "app/application.h"

#include "app/main_window.h"
#include "app/qt_dialogs.h"
#include "app/xdg_shell_opener.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kanameda {

namespace {

// Qt's own Japanese texts, so standard buttons read "はい", "いいえ", "キャンセル".
void installJapaneseTranslations(QApplication &app, QTranslator &translator)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), folder))
        app.installTranslator(&translator);
}

} // namespace

int runApplication(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kanameda"));
    QApplication::setDesktopFileName(QStringLiteral("kanameda"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/kanameda.png")));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

    QTranslator translator;
    installJapaneseTranslations(app, translator);

    QtDialogs dialogs;
    XdgShellOpener shell;
    MainWindow window(dialogs, shell);
    dialogs.setParentWidget(&window);
    window.show();
    return QApplication::exec();
}

} // namespace kanameda
