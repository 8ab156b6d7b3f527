// Bulk registration of a folder's files into a management file, against a plain rewrite of the
// file that results. A bulk run is timed as the page does it on a click: plan the new entries
// (reading the memos of .JWC documents and testing each link target against the entry list),
// append them, and read the entry list back (decoding only the rows the append added).

#include "catalogue/snapshot.h"
#include "pages/registration/registration.h"
#include "support/plain_rewrite.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using namespace kanameda;

const QByteArray crlf = "\r\n";
const QByteArray sekkeiShiryo = "\x90\xdd\x8c\x76\x8e\x91\x97\xbf"; // 設計資料
const QByteArray fileWord = "\x83\x74\x83\x40\x83\x43\x83\x8b";     // ファイル
const QByteArray dai2han = "\x91\xe6\x32\x94\xc5";                  // 第2版

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A management file as another machine left it: `entries` registered files, code page 932, CR LF.
QByteArray managementFile(int entries)
{
    QByteArray bytes = "<!--\r\nritsuboe\r\n-->\r\n<HTML>\r\n<TABLE BORDER>\r\n";
    bytes.reserve(entries * 140 + 64);
    for (int i = 0; i < entries; ++i) {
        const QByteArray name = "report" + QByteArray::number(i) + ".txt";
        bytes += "<TR><TD>\r\n<A HREF=/archive/2019/" + name + ">" + sekkeiShiryo + QByteArray::number(i) +
                 "</A>\r\n</TD><TD>\r\ntxt" + fileWord + crlf + "</TD><TD>\r\n" + name + crlf +
                 "</TD></TR>\r\n";
    }
    return bytes + "</TABLE></HTML>\r\n";
}

// A .JWC document with both memos set.
QByteArray document()
{
    QByteArray bytes(40, 'H');
    bytes += sekkeiShiryo.leftJustified(32, '\0');
    bytes += dai2han.leftJustified(32, '\0');
    return bytes + QByteArray(256, 'B');
}

// A managed folder holding `entries` entries and a folder of `files` files to register, one in a
// hundred a .JWC document.
struct Scene
{
    Scene(int files, int entries)
    {
        managed = dir.filePath("index");
        source = dir.filePath("incoming");
        QDir().mkpath(managed);
        QDir().mkpath(source);
        original = managementFile(entries);
        const QByteArray jwc = document();
        for (int i = 0; i < files; ++i) {
            const bool isDocument = i % 100 == 0;
            const QString name =
                QStringLiteral("file%1.%2").arg(i, 6, 10, QLatin1Char('0')).arg(isDocument ? "JWC" : "txt");
            writeBytes(source + "/" + name, isDocument ? jwc : QByteArray("x"));
            names.append(name);
        }
        reset();
        reading = management_file::Snapshot::read(managed);
    }

    void reset() const { bench::writeAndSync(managed + "/f_index.htm", original); }

    QTemporaryDir dir;
    QString managed;
    QString source;
    QByteArray original;
    QStringList names;                 // as the file list shows them, in name order
    management_file::Snapshot reading; // what the entry list on screen was read from before the click
};

Scene &scene(int files, int entries)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Scene>> scenes;
    auto &slot = scenes[{files, entries}];
    if (!slot)
        slot = std::make_unique<Scene>(files, entries);
    return *slot;
}

void BM_BulkRegistration(benchmark::State &state)
{
    const int files = int(state.range(0));
    const int entries = int(state.range(1));
    Scene &s = scene(files, entries);
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();

        const registration::BulkPlan plan =
            registration::planBulk(s.source, s.names, registration::RegisteredTargets(s.reading), "/");
        if (plan.blocks.size() != files || !s.reading.append(plan.blocks).ok())
            state.SkipWithError("bulk registration failed");
        // The entry list shown again as the page does: the rows the file still shares with the
        // reading shown before stay, the rows added are decoded.
        const management_file::Snapshot reloaded = management_file::Snapshot::read(s.managed);
        benchmark::DoNotOptimize(reloaded.displayStrings(reloaded.rowsSharedWith(s.reading)));
    }
    state.SetItemsProcessed(state.iterations() * files);
}

// Leaves in the scene's management file what a bulk registration leaves, and reads its entries
// back as a page would, with their source bytes.
QList<management_file::EntryBlock> resultingEntries(benchmark::State &state, Scene &s, qsizetype expected)
{
    s.reset();
    if (!s.reading
             .append(
                 registration::planBulk(s.source, s.names, registration::RegisteredTargets(s.reading), "/")
                     .blocks)
             .ok())
        state.SkipWithError("cannot make the resulting file");
    QList<management_file::EntryBlock> read = bench::blocksOf(s.managed);
    if (read.size() != expected)
        state.SkipWithError("cannot read the resulting file");
    return read;
}

// Rewrites the file a bulk registration leaves, from a reading of it.
void BM_PlainRewriteOfTheResult(benchmark::State &state)
{
    const int files = int(state.range(0));
    const int entries = int(state.range(1));
    Scene &s = scene(files, entries);
    const auto blocks = resultingEntries(state, s, files + entries);
    for (auto _ : state) {
        if (!bench::plainRewrite(s.managed, management_file::HeaderForm::FiveLines, blocks).ok())
            state.SkipWithError("rewrite failed");
    }
    state.SetItemsProcessed(state.iterations() * (files + entries));
}

// Rewrites the same entries composed anew, as a page that rewrites from its own lists does: every
// line is encoded.
void BM_PlainRewriteOfComposedEntries(benchmark::State &state)
{
    const int files = int(state.range(0));
    const int entries = int(state.range(1));
    Scene &s = scene(files, entries);
    const auto read = resultingEntries(state, s, files + entries);
    QList<management_file::EntryBlock> blocks;
    for (const management_file::EntryBlock &block : read)
        blocks.append(management_file::EntryBlock(LinkLine::read(block.linkLine().text()),
                                                  block.classification().text(), block.remarks().text()));
    for (auto _ : state) {
        if (!bench::plainRewrite(s.managed, management_file::HeaderForm::FiveLines, blocks).ok())
            state.SkipWithError("rewrite failed");
    }
    state.SetItemsProcessed(state.iterations() * (files + entries));
}

// files to register, entries already in the management file
void cases(benchmark::internal::Benchmark *b)
{
    b->Args({1000, 0})->Args({10000, 0})->Args({10000, 100000})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BulkRegistration)->Apply(cases);
BENCHMARK(BM_PlainRewriteOfTheResult)->Apply(cases);
BENCHMARK(BM_PlainRewriteOfComposedEntries)->Apply(cases);

// The three steps of a bulk run on their own, to see where its time goes.
void BM_BulkStepPlan(benchmark::State &state)
{
    Scene &s = scene(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        const registration::BulkPlan plan =
            registration::planBulk(s.source, s.names, registration::RegisteredTargets(s.reading), "/");
        benchmark::DoNotOptimize(plan);
    }
}

void BM_BulkStepAppend(benchmark::State &state)
{
    Scene &s = scene(int(state.range(0)), int(state.range(1)));
    const registration::BulkPlan plan =
        registration::planBulk(s.source, s.names, registration::RegisteredTargets(s.reading), "/");
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
        if (!s.reading.append(plan.blocks).ok())
            state.SkipWithError("append failed");
    }
}

void BM_BulkStepReload(benchmark::State &state)
{
    Scene &s = scene(int(state.range(0)), int(state.range(1)));
    s.reset();
    s.reading.append(
        registration::planBulk(s.source, s.names, registration::RegisteredTargets(s.reading), "/").blocks);
    for (auto _ : state) {
        const management_file::Snapshot reloaded = management_file::Snapshot::read(s.managed);
        benchmark::DoNotOptimize(reloaded.displayStrings(reloaded.rowsSharedWith(s.reading)));
    }
}

BENCHMARK(BM_BulkStepPlan)->Apply(cases);
BENCHMARK(BM_BulkStepAppend)->Apply(cases);
BENCHMARK(BM_BulkStepReload)->Apply(cases);

} // namespace

BENCHMARK_MAIN();
