// A style plugin that drives the real program from inside for the end-to-end test: it lends the
// program the Fusion style and, once the main window is up, opens the registration page and
// double-clicks the file named in KANAMEDA_E2E_OPEN in the file list, as a user would. It waits for
// the fake xdg-open to leave its record (KANAMEDA_E2E_RECORD), then quits the program. What it saw
// goes to KANAMEDA_E2E_LOG. With KANAMEDA_E2E_SHOW (menu actions, comma-separated) it only
// triggers those actions and leaves the window up, for a screenshot.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QListView>
#include <QStyleFactory>
#include <QStylePlugin>
#include <QTest>
#include <QTimer>

namespace {

class Driver : public QObject
{
public:
    Driver()
        : m_wanted(qEnvironmentVariable("KANAMEDA_E2E_OPEN")),
          m_record(qEnvironmentVariable("KANAMEDA_E2E_RECORD")),
          m_log(qEnvironmentVariable("KANAMEDA_E2E_LOG")),
          m_show(qEnvironmentVariable("KANAMEDA_E2E_SHOW").split(QLatin1Char(','), Qt::SkipEmptyParts))
    {
        m_timer.setInterval(100);
        connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start();
        // A box the program raises is noted and closed, so the run goes on. This needs a timer of
        // its own: a box opened from step() runs its loop inside step(), where m_timer cannot fire.
        m_boxes.setInterval(100);
        connect(&m_boxes, &QTimer::timeout, this, [this] { closeBox(); });
        m_boxes.start();
    }

private:
    void note(const QString &line)
    {
        QFile f(m_log);
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write((line + QLatin1Char('\n')).toUtf8());
    }

    QWidget *mainWindow() const
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("Form1") && w->isVisible())
                return w;
        }
        return nullptr;
    }

    void closeBox()
    {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            note(QStringLiteral("box: ") + modal->windowTitle());
            modal->reject();
        }
    }

    void step()
    {
        ++m_ticks;
        if (m_ticks > 300) {
            note(QStringLiteral("timeout in stage %1").arg(m_stage));
            QApplication::exit(3);
            return;
        }
        QWidget *window = mainWindow();
        if (!window)
            return;
        if (!m_show.isEmpty()) {
            // Only shows what is asked, for a look at the window; the run is ended from outside.
            for (const QString &action : std::as_const(m_show))
                window->findChild<QAction *>(action)->trigger();
            m_show.clear();
            m_timer.stop();
            return;
        }
        switch (m_stage) {
        case 0:
            note(QStringLiteral("title: ") + window->windowTitle());
            m_stage = 1;
            window->findChild<QAction *>(QStringLiteral("toroku_tree"))->trigger();
            break;
        case 1: {
            QWidget *files = window->findChild<QWidget *>(QStringLiteral("File2"));
            auto *view = files ? files->findChild<QListView *>() : nullptr;
            if (!view || !view->isVisible())
                return;
            const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole,
                                                               m_wanted, 1, Qt::MatchExactly);
            if (found.isEmpty()) {
                note(QStringLiteral("not listed: ") + m_wanted);
                QApplication::exit(4);
                return;
            }
            view->scrollTo(found.first());
            const QPoint at = view->visualRect(found.first()).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            note(QStringLiteral("double-clicked: ") + m_wanted);
            m_stage = 2;
            break;
        }
        case 2:
            if (QFile::exists(m_record)) {
                note(QStringLiteral("opened"));
                QApplication::exit(0);
            }
            break;
        }
    }

    QString m_wanted;
    QString m_record;
    QString m_log;
    QStringList m_show;
    QTimer m_timer;
    QTimer m_boxes;
    int m_stage = 0;
    int m_ticks = 0;
};

} // namespace

class E2EDriverPlugin : public QStylePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "e2e_driver.json")
public:
    QStyle *create(const QString &key) override
    {
        if (key.toLower() != QStringLiteral("kanameda-e2e"))
            return nullptr;
        if (!m_driver)
            m_driver = new Driver;
        return QStyleFactory::create(QStringLiteral("Fusion"));
    }

private:
    Driver *m_driver = nullptr;
};

#include "e2e_driver.moc"
