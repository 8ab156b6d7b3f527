// The deletion round on a very large management file (1.75 million entries, some 200 MB): the
// entry list loaded, one entry deleted, the list loaded again. Its time beside a plain rewrite of
// the resulting file, and its peak memory beside the file's size. The peak is that of a child
// process that runs one round and reports the most memory it ever held (VmHWM), so nothing the
// benchmark itself holds counts.

#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "pages/deletion/entry_deletion.h"
#include "support/agreeing_answers.h"
#include "support/plain_rewrite.h"
#include "support/synthetic_catalogue.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace kanameda;
namespace mf = management_file;

constexpr int entryCount = 1750000;
const char *const childFlag = "--deletion-round-in";

// The synthetic entries with shorter texts, so that 1.75 million of them make some 200 MB.
QByteArray largeFile()
{
    QList<mf::EntryBlock> blocks = bench::syntheticEntries(entryCount);
    for (mf::EntryBlock &block : blocks) {
        const LinkLine link = LinkLine::read(block.linkLine().text());
        block = mf::EntryBlock(LinkLine(link.target(), link.summary().left(8)), block.classification().text(),
                               block.remarks().text().left(5));
    }
    return mf::encodeFile(mf::HeaderForm::FiveLines, blocks)->bytes();
}

struct Catalogue
{
    QTemporaryDir dir;
    QByteArray bytes = largeFile();

    QString folder() const { return dir.path(); }
    void restore() const { bench::writeAndSync(mf::path(folder()), bytes); }
};

const Catalogue &catalogue()
{
    static const Catalogue instance;
    return instance;
}

const QSet<int> middleRow{entryCount / 2};

// What a round holds besides the entry list: nothing, or the display strings the page's list box
// shows (made from the list after each reading and held until the next).
enum class Shown
{
    Nothing,
    ListTexts,
};

// One round as the page runs it: the list it shows, the deletion, the list shown afterwards. The
// list read before is let go before the new one is read, as the page does.
void deletionRound(const QString &folder, Shown shown)
{
    mf::EntryList entries = *deletion::loadEntries(folder);
    QStringList texts = shown == Shown::ListTexts ? entries.displayStrings() : QStringList();
    bench::AgreeingAnswers yes;
    const Outcome outcome = deletion::deleteEntries(entries, middleRow, yes).outcome();
    if (!outcome.ok())
        qFatal("the deletion did not write");
    texts = {};
    entries = {};
    entries = *deletion::loadEntries(folder);
    if (shown == Shown::ListTexts)
        texts = entries.displayStrings();
    benchmark::DoNotOptimize(entries);
    benchmark::DoNotOptimize(texts);
}

// The most memory this process has held, in bytes.
qint64 peakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

void BM_DeletionRound(benchmark::State &state)
{
    const Catalogue &c = catalogue();
    for (auto _ : state) {
        state.PauseTiming();
        c.restore();
        state.ResumeTiming();
        deletionRound(c.folder(), Shown(state.range(0)));
    }
    state.counters["file_MB"] = double(c.bytes.size()) / 1e6;
}
// 0: the entry list alone; 1: with the display strings of the page's list box.
BENCHMARK(BM_DeletionRound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The reference: writing the resulting file from blocks already in hand.
void BM_PlainRewriteOfResult(benchmark::State &state)
{
    const Catalogue &c = catalogue();
    c.restore();
    bench::AgreeingAnswers yes;
    deletion::deleteEntries(*deletion::loadEntries(c.folder()), middleRow, yes);
    const QList<mf::EntryBlock> kept = bench::blocksOf(c.folder());
    for (auto _ : state) {
        if (!bench::plainRewrite(c.folder(), mf::HeaderForm::FiveLines, kept).ok())
            state.SkipWithError("the rewrite failed");
    }
}
BENCHMARK(BM_PlainRewriteOfResult)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Peak memory of one round in a child process, against the size of the file.
void BM_DeletionRoundPeakMemory(benchmark::State &state)
{
    const Catalogue &c = catalogue();
    qint64 peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.restore();
        state.ResumeTiming();
        QProcess child;
        child.start(QStringLiteral("/proc/self/exe"),
                    {QString::fromLatin1(childFlag), c.folder(), QString::number(state.range(0))});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("the child round failed");
            return;
        }
        peak = std::max(peak, child.readAllStandardOutput().trimmed().toLongLong());
    }
    state.counters["file_MB"] = double(c.bytes.size()) / 1e6;
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["peak_per_file_byte"] = double(peak) / double(c.bytes.size());
}
BENCHMARK(BM_DeletionRoundPeakMemory)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], childFlag) == 0) {
        deletionRound(QString::fromLocal8Bit(argv[2]), Shown(std::atoi(argv[3])));
        std::printf("%lld\n", static_cast<long long>(peakResident()));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
