// Rebuilding the index 1 folder's management file from a 10,000-row composition table whose rows
// come from two 100,000-entry source files, beside a plain rewrite of the file that results. The
// rebuild takes the entries from the readings the page loaded its source lists from, after making
// sure the files still hold what was read.

#include "catalogue/management_file.h"
#include "pages/reordering/composition_tables.h"
#include "pages/reordering/index_rebuild.h"
#include "support/plain_rewrite.h"
#include "support/synthetic_catalogue.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace kanameda;
namespace mf = management_file;

constexpr int sourceEntries = 100000;
constexpr int tableRows = 10000;

struct Setup
{
    QTemporaryDir dir;
    reordering::SourceList first;
    reordering::SourceList second;
    QString target; // the index 1 folder, as Command17 rebuilds it
    QStringList table;

    Setup()
    {
        target = dir.filePath(QStringLiteral("one"));
        const QString two = dir.filePath(QStringLiteral("two"));
        for (const QString &folder : {target, two})
            QDir().mkpath(folder);
        bench::writeSyntheticManagementFile(target, sourceEntries, 1);
        bench::writeSyntheticManagementFile(two, sourceEntries, 2);
        // A page shows its lists a while before a rebuild: the files have settled past the
        // coarsest tick of file-system clocks, as they have in use.
        QThread::msleep(2100);
        first = reordering::loadSourceList(target);
        second = reordering::loadSourceList(two);

        // Half the rows from each list, from all over the files, in a shuffled order.
        QRandomGenerator random(7);
        for (int i = 0; table.size() < tableRows; ++i) {
            const QStringList &rows = i % 2 == 0 ? first.rows : second.rows;
            const QString &text = rows.at(random.bounded(int(rows.size())));
            if (reordering::acceptsRow(table, text))
                table.append(text);
        }
    }
};

const Setup &setup()
{
    static const Setup instance;
    return instance;
}

// Puts the index 1 file back as it was read, so that its reading is current again.
void restoreTarget(const Setup &s)
{
    bench::writeAndSync(mf::path(s.target), s.first.snapshot.bytes());
}

void BM_RebuildFromTable(benchmark::State &state)
{
    const Setup &s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        restoreTarget(s);
        state.ResumeTiming();
        const Outcome outcome = reordering::rebuild(s.target, s.table, s.first, s.second);
        if (!outcome.ok())
            state.SkipWithError("the rebuild was refused or failed");
    }
}
BENCHMARK(BM_RebuildFromTable)->Unit(benchmark::kMillisecond);

// The rebuild as the page runs it: the rows looked up, the file written, and the source lists
// shown as their files now stand: the one written is read again, the other kept while its file
// still holds what it was read from.
void BM_RebuildFromTableWithReload(benchmark::State &state)
{
    const Setup &s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        restoreTarget(s);
        state.ResumeTiming();
        if (!reordering::rebuild(s.target, s.table, s.first, s.second).ok())
            state.SkipWithError("the rebuild was refused or failed");
        for (const reordering::SourceList *list : {&s.first, &s.second}) {
            if (!reordering::showsFileAsItStands(*list, list->folder()))
                benchmark::DoNotOptimize(reordering::loadSourceList(list->folder()));
        }
    }
}
BENCHMARK(BM_RebuildFromTableWithReload)->Unit(benchmark::kMillisecond);

// The reference: writing the resulting file from blocks already in hand.
void BM_PlainRewriteOfResult(benchmark::State &state)
{
    const Setup &s = setup();
    restoreTarget(s);
    if (!reordering::rebuild(s.target, s.table, s.first, s.second).ok()) {
        state.SkipWithError("the rows could not be gathered");
        return;
    }
    const QList<mf::EntryBlock> blocks = bench::blocksOf(s.target);
    for (auto _ : state) {
        if (!bench::plainRewrite(s.target, mf::HeaderForm::TwoLines, blocks).ok())
            state.SkipWithError("the rewrite failed");
    }
    restoreTarget(s);
}
BENCHMARK(BM_PlainRewriteOfResult)->Unit(benchmark::kMillisecond);

// The parts of a rebuild on their own, to see where its time goes.
void BM_RebuildStepFindSources(benchmark::State &state)
{
    const Setup &s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(reordering::findSources(s.table, s.first, s.second));
}
BENCHMARK(BM_RebuildStepFindSources)->Unit(benchmark::kMillisecond);

void BM_RebuildStepGather(benchmark::State &state)
{
    const Setup &s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(reordering::gather(s.table, s.first, s.second));
}
BENCHMARK(BM_RebuildStepGather)->Unit(benchmark::kMillisecond);

void BM_RebuildStepCheckSources(benchmark::State &state)
{
    const Setup &s = setup();
    restoreTarget(s);
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.first.snapshot.isCurrent());
        benchmark::DoNotOptimize(s.second.snapshot.isCurrent());
    }
}
BENCHMARK(BM_RebuildStepCheckSources)->Unit(benchmark::kMillisecond);

// The floor of any rebuild that copies entries from the two source files: reading their bytes once.
void BM_ReadBothSourceFiles(benchmark::State &state)
{
    const Setup &s = setup();
    for (auto _ : state) {
        for (const QString &folder : {s.first.folder(), s.second.folder()}) {
            QFile file(mf::path(folder));
            if (!file.open(QIODevice::ReadOnly))
                state.SkipWithError("cannot read a source file");
            benchmark::DoNotOptimize(file.readAll());
        }
    }
}
BENCHMARK(BM_ReadBothSourceFiles)->Unit(benchmark::kMillisecond);

// Reading both source lists as the page does when it is shown.
void BM_LoadBothSourceLists(benchmark::State &state)
{
    const Setup &s = setup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(reordering::loadSourceList(s.first.folder()));
        benchmark::DoNotOptimize(reordering::loadSourceList(s.second.folder()));
    }
}
BENCHMARK(BM_LoadBothSourceLists)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
