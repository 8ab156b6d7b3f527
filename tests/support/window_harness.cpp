#include "support/window_harness.h"

#include "controls/underscore_style.h"
#include "support/test_failure.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>

namespace kanameda::test {

// Looks for a real modal box every few milliseconds; one that appears means a box went around the
// Dialogs seam. It is closed, so the test goes on instead of hanging, and the test fails.
class WindowHarness::Watchdog
{
public:
    Watchdog()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            const QString what =
                QStringLiteral("%1 \"%2\"")
                    .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
            failTest(QStringLiteral("A real modal box appeared: ") + what);
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

namespace {

std::unique_ptr<Drives> scriptedDrives(const std::shared_ptr<QList<Volume>> &volumes)
{
    return std::make_unique<Drives>(std::make_unique<ScriptedVolumeSource>(volumes));
}

// The window under the program's own style, set before any window as the program sets it.
std::unique_ptr<MainWindow> makeWindow(Dialogs &dialogs, ShellOpener &shell, std::unique_ptr<Drives> drives,
                                       const QList<PageRow> &pages, const QString &settingsFile)
{
    useUnderscoreStyle();
    return std::make_unique<MainWindow>(dialogs, shell, std::move(drives), pages, settingsFile);
}

} // namespace

WindowHarness::WindowHarness(const QList<PageRow> &pages, const QString &settingsFile)
    : volumes(std::make_shared<QList<Volume>>(QList<Volume>{
          Volume{QStringLiteral("/"), QString(), QStringLiteral("rootdevice"), QStringLiteral("ext4")}})),
      m_workingFolder(QDir::currentPath()),
      m_window(makeWindow(dialogs, shell, scriptedDrives(volumes), pages,
                          settingsFile.isEmpty() ? m_settingsFolder.filePath(QStringLiteral("kanameda.conf"))
                                                 : settingsFile)),
      m_watchdog(std::make_unique<Watchdog>())
{
    m_window->show();
}

WindowHarness::~WindowHarness()
{
    m_watchdog.reset();
    m_window.reset();
    QDir::setCurrent(m_workingFolder);
}

void WindowHarness::trigger(const QString &actionObjectName)
{
    auto *action = m_window->findChild<QAction *>(actionObjectName);
    if (!action) {
        failMissing(actionObjectName);
        return;
    }
    action->trigger();
}

void WindowHarness::failMissing(const QString &objectName)
{
    failTest(QStringLiteral("No child named ") + objectName);
}

} // namespace kanameda::test
