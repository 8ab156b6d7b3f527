// The registration page's two long lists with 10,000 rows, offscreen: List4 reloaded from a
// management file of 10,000 entries (what every page entry and registration does), and File2
// reading a folder of 10,000 files (what every Dir2 change and pattern change does). Each step
// includes scrolling to the last row and painting, so it measures what the user waits for.

#include "catalogue/drives.h"
#include "catalogue/program_location.h"
#include "controls/dialogs.h"
#include "controls/dir_list.h"
#include "controls/file_list.h"
#include "controls/page_context.h"
#include "controls/shell_opener.h"
#include "pages/registration/widgets/registration_page.h"
#include "support/synthetic_catalogue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kanameda;

constexpr int rows = 10000;

// Answers every box with its default so that nothing waits for a user.
class DefaultDialogs : public Dialogs
{
public:
    Answer messageBox(const QString &, Style style, const QString &) override
    {
        return style == Style::YesNoQuestion                    ? Answer::Yes
               : (style == Style::Ok || style == Style::OkStop) ? Answer::Ok
                                                                : Answer::No;
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
};

class NoShell : public ShellOpener
{
public:
    void open(const QString &, const QString &) override {}
};

class NoImages : public TreeImages
{
public:
    QIcon image(const QString &) const override { return {}; }
};

// A registration page whose managed folder holds 10,000 entries and whose Dir2 folder holds
// 10,000 files, shown offscreen.
struct PageWithLongLists
{
    QTemporaryDir root;
    QString managed = root.filePath(QStringLiteral("index"));
    QString files = root.filePath(QStringLiteral("files"));
    DefaultDialogs dialogs;
    NoShell shell;
    NoImages images;
    Drives drives;
    ProgramLocation location{drives, root.path()};
    PageContext context{dialogs, shell, drives, location, images};
    RegistrationPage page{context};

    PageWithLongLists()
    {
        QDir().mkpath(managed);
        QDir().mkpath(files);
        bench::writeSyntheticManagementFile(managed, rows);
        for (int i = 0; i < rows; ++i) {
            QFile file(QDir(files).filePath(QStringLiteral("file%1.txt").arg(i, 5, 10, QLatin1Char('0'))));
            file.open(QIODevice::WriteOnly);
        }
        page.resize(800, 600);
        page.show();
        page.findChild<DirList *>(QStringLiteral("Dir3"))->setPath(managed);
        page.findChild<DirList *>(QStringLiteral("Dir2"))->setPath(files);
        QApplication::processEvents();
    }
};

PageWithLongLists &fixture()
{
    static PageWithLongLists instance;
    return instance;
}

void BM_List4ReloadOf10000Entries(benchmark::State &state)
{
    PageWithLongLists &f = fixture();
    auto *list4 = f.page.findChild<QListWidget *>(QStringLiteral("List4"));
    for (auto _ : state) {
        f.page.load();
        list4->scrollToBottom();
        QApplication::processEvents();
        benchmark::DoNotOptimize(list4->count());
    }
    if (list4->count() != rows)
        state.SkipWithError("List4 does not hold every entry");
}
BENCHMARK(BM_List4ReloadOf10000Entries)->Unit(benchmark::kMillisecond);

void BM_File2ReadingOf10000Files(benchmark::State &state)
{
    PageWithLongLists &f = fixture();
    auto *file2 = f.page.findChild<FileList *>(QStringLiteral("File2"));
    auto *view = file2->findChild<QListView *>();
    for (auto _ : state) {
        file2->refresh();
        if (view)
            view->scrollToBottom();
        QApplication::processEvents();
        benchmark::DoNotOptimize(file2->count());
    }
    if (file2->count() != rows)
        state.SkipWithError("File2 does not list every file");
}
BENCHMARK(BM_File2ReadingOf10000Files)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
