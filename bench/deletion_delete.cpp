// Deleting 1 and 50,000 selected entries from a 100,000-entry management file, beside a plain
// rewrite of the file that results. The deletion re-reads the file once to make sure it still holds
// what the list was read from, then writes the kept entries.

#include "catalogue/management_file.h"
#include "pages/deletion/entry_deletion.h"
#include "support/agreeing_answers.h"
#include "support/plain_rewrite.h"
#include "support/synthetic_catalogue.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kanameda;
namespace mf = management_file;

constexpr int entryCount = 100000;

struct Catalogue
{
    QTemporaryDir dir;
    QByteArray bytes = bench::syntheticManagementFile(entryCount);

    QString folder() const { return dir.path(); }
    void restore() const { bench::writeAndSync(mf::path(folder()), bytes); }
};

const Catalogue &catalogue()
{
    static const Catalogue instance;
    return instance;
}

QSet<int> selection(int selected)
{
    QSet<int> rows;
    if (selected == 1) {
        rows.insert(entryCount / 2);
        return rows;
    }
    // Spread over the whole file: every other row.
    const int step = entryCount / selected;
    for (int row = 0; row < entryCount && rows.size() < selected; row += step)
        rows.insert(row);
    return rows;
}

void BM_DeleteSelected(benchmark::State &state)
{
    const Catalogue &c = catalogue();
    const QSet<int> rows = selection(int(state.range(0)));
    // Kept outside the loop so that freeing the previous list is not timed with the deletion.
    mf::EntryList entries;
    for (auto _ : state) {
        state.PauseTiming();
        c.restore();
        entries = *deletion::loadEntries(c.folder());
        state.ResumeTiming();

        bench::AgreeingAnswers yes;
        const Outcome outcome = deletion::deleteEntries(entries, rows, yes).outcome();
        if (!outcome.ok())
            state.SkipWithError("the deletion did not write");
    }
}
BENCHMARK(BM_DeleteSelected)->Arg(1)->Arg(50000)->Unit(benchmark::kMillisecond);

// The deletion as the page runs it: the list read when the page is shown, the deletion, and the
// list read again afterwards.
void BM_DeleteSelectedWithReload(benchmark::State &state)
{
    const Catalogue &c = catalogue();
    const QSet<int> rows = selection(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        c.restore();
        state.ResumeTiming();

        const mf::EntryList entries = *deletion::loadEntries(c.folder());
        bench::AgreeingAnswers yes;
        deletion::deleteEntries(entries, rows, yes);
        benchmark::DoNotOptimize(deletion::loadEntries(c.folder()));
    }
}
BENCHMARK(BM_DeleteSelectedWithReload)->Arg(1)->Arg(50000)->Unit(benchmark::kMillisecond);

// The reference: writing the resulting file from blocks already in hand.
void BM_PlainRewriteOfResult(benchmark::State &state)
{
    const Catalogue &c = catalogue();
    c.restore();
    bench::AgreeingAnswers yes;
    deletion::deleteEntries(*deletion::loadEntries(c.folder()), selection(int(state.range(0))), yes);
    const QList<mf::EntryBlock> kept = bench::blocksOf(c.folder());
    for (auto _ : state) {
        if (!bench::plainRewrite(c.folder(), mf::HeaderForm::FiveLines, kept).ok())
            state.SkipWithError("the rewrite failed");
    }
}
BENCHMARK(BM_PlainRewriteOfResult)->Arg(1)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
