/*
 * Shows the bundled help pages in a separate top-level window with a text browser filling it.
 * showContents() can be called any number of times; each call reopens the contents page and brings
 * the window forward.
 */
#include "app/help_window.h"

#include "app/resources_init.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kanameda {

namespace {
const QUrl contentsPage(QStringLiteral("qrc:/help/kanameda.html"));
}

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    ensureResources();
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("カナメダ　ヘルプ"));
    auto *browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setAccessibleName(QStringLiteral("ヘルプ"));
    // Links are not handed on to the desktop's browser.
    browser->setOpenExternalLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    resize(640, 560);
}

void HelpWindow::showContents()
{
    auto *browser = findChild<QTextBrowser *>(QStringLiteral("helpBrowser"));
    browser->setSource(contentsPage);
    // home() goes back to the first document of the browser's history, so every call starts again
    // at the contents even after links were followed.
    browser->home();
    show();
    raise();
    activateWindow();
}

} // namespace kanameda
