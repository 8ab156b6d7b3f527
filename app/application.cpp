/*
 * Starts the program by making the application object and setting its name, icon and Japanese
 * locale. It then builds the production dialogs, shell opener and main window, and runs the event
 * loop until the window closes.
 */
#include "app/application.h"

#include "app/main_window.h"
#include "app/translations.h"
#include "controls/qt_dialogs.h"
#include "controls/underscore_style.h"
#include "controls/xdg_shell_opener.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTranslator>

namespace kanameda {

int runApplication(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kanameda"));
    QApplication::setDesktopFileName(QStringLiteral("kanameda"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/kanameda.png")));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    useUnderscoreStyle();

    // The translator is installed by address, so it must live until exec() returns. If no
    // translation is found, the boxes simply keep Qt's English texts.
    QTranslator translator;
    installJapaneseTranslations(translator);

    QtDialogs dialogs;
    XdgShellOpener shell;
    MainWindow window(dialogs, shell);
    // The dialogs get the window only after it exists, because the window itself is built with the
    // dialogs.
    dialogs.setParentWidget(&window);
    window.show();
    return QApplication::exec();
}

} // namespace kanameda
