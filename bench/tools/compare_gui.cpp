// One round of the real window, offscreen, on given files, then exit: what bench/compare.py runs
// as a whole process, in turn with its baseline. The round ends by writing one line
//   operation WALL_MS CPU_MS
// with the wall and CPU time (every thread) from the click until the window has shown the result
// and has nothing left to do; the window's start and what the page shows before the click are
// not part of it.
//
//   compare_gui tree ROOT      the window started in ROOT, the ツリー menu chosen: the tree built in
//                              the background, shown, expanded and scrolled to its last node
//   compare_gui reorder DIR    the Reordering page on DIR/one and DIR/two (compare_core
//                              rebuild-setup), its first table filled from DIR/table.txt, then
//                              組み表１→index1 pressed: the rebuild and both source lists read and
//                              shown again
//
// Drive-less links are read on "/", as a web written by make_tree_web --on-system-drive needs.

#include "app/main_window.h"
#include "catalogue/drives.h"
#include "controls/dialogs.h"
#include "controls/dir_list.h"
#include "controls/shell_opener.h"
#include "support/timing.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace kanameda;

// Says Yes to every question; any box with a stop sign means the round failed.
class AgreeingDialogs : public Dialogs
{
public:
    int stops = 0;

    Answer messageBox(const QString &text, Style style, const QString &) override
    {
        if (style.icon == Icon::Stop && style.buttons == Buttons::Ok) {
            ++stops;
            std::fprintf(stderr, "box: %s\n", qPrintable(text));
        }
        return style.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
};

class NoShell : public ShellOpener
{
public:
    void open(const QString &, const QString &) override {}
};

// The system drive alone: the drives are never looked up on this machine's mounts.
class SystemDriveOnly : public VolumeSource
{
public:
    QList<Volume> mountedVolumes() const override
    {
        return {Volume{QStringLiteral("/"), QString(), QStringLiteral("system"), QStringLiteral("ext4")}};
    }
};

// Lets the window finish what it has queued: posted events, layouts, paints.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct Window
{
    QTemporaryDir settings;
    AgreeingDialogs dialogs;
    NoShell shell;
    std::unique_ptr<MainWindow> window;

    // Started in folder, as the program started there is: its folder lists show it.
    explicit Window(const QString &folder)
    {
        QDir::setCurrent(folder);
        window = std::make_unique<MainWindow>(
            dialogs, shell, std::make_unique<Drives>(std::make_unique<SystemDriveOnly>()), workingPages(),
            settings.filePath(QStringLiteral("kanameda.conf")));
        window->resize(1024, 768);
        window->show();
        settle();
    }

    template <typename T> T *find(const char *name)
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
};

// Times round, from its start until the window is idle again; writes the times.
int timed(Window &w, const std::function<void()> &round)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = bench::cpuMilliseconds();
    round();
    settle();
    const double cpu = bench::cpuMilliseconds() - cpuStart;
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (w.dialogs.stops > 0)
        return 1;
    std::printf("operation %.3f %.3f\n", wall, cpu);
    return 0;
}

int treeRound(const QString &root)
{
    Window w(root);
    auto *page = w.find<QFrame>("Frame1");
    auto *tree = w.find<QAction>("tree");
    const int status = timed(w, [&] {
        tree->trigger();
        // The build hands its tree over to the window's thread, which shows it.
        while (page->property("building").toBool())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    });
    const QAbstractItemModel *shown = w.find<QTreeView>("TreeView1")->model();
    if (shown->rowCount() != 1 || shown->rowCount(shown->index(0, 0)) == 0) {
        std::fprintf(stderr, "no tree shown\n");
        return 1;
    }
    return status;
}

int reorderRound(const QString &dir)
{
    Window w(dir + QStringLiteral("/one"));
    w.find<QAction>("change_list")->trigger();
    w.find<DirList>("Dir6")->setPath(dir + QStringLiteral("/two"));
    QFile table(dir + QStringLiteral("/table.txt"));
    if (!table.open(QIODevice::ReadOnly))
        return 1;
    const QStringList rows = QString::fromUtf8(table.readAll()).split(QLatin1Char('\n'));
    w.find<QListWidget>("List8")->addItems(rows);
    settle();
    auto *rebuild = w.find<QPushButton>("Command17");
    const int status = timed(w, [&] { rebuild->click(); });
    // Index 1 now holds the table's rows, and its source list shows them.
    if (w.find<QListWidget>("List6")->count() != rows.size()) {
        std::fprintf(stderr, "index 1 was not rebuilt\n");
        return 1;
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: compare_gui tree ROOT | reorder DIR\n");
        return 2;
    }
    const QString path = QDir(args.at(2)).absolutePath();
    if (args.at(1) == QStringLiteral("tree"))
        return treeRound(path);
    if (args.at(1) == QStringLiteral("reorder"))
        return reorderRound(path);
    std::fprintf(stderr, "usage: compare_gui tree ROOT | reorder DIR\n");
    return 2;
}
