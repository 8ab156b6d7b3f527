// Reading, appending and rewriting a 100,000-entry management file, each beside a plain code page
// 932 decode of the same bytes (the program's table decoder, and glibc's iconv for reference).

#include "catalogue/cp932.h"
#include "catalogue/snapshot.h"
#include "support/plain_rewrite.h"
#include "support/synthetic_catalogue.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iconv.h>
#include <malloc.h>

#include <tuple>
#include <vector>

namespace {

using namespace kanameda;
namespace mf = management_file;

constexpr int entryCount = 100000;

// One folder with the synthetic file, made once for all benchmarks.
struct Catalogue
{
    QTemporaryDir dir;
    QByteArray bytes;

    Catalogue()
    {
        bytes = bench::syntheticManagementFile(entryCount);
        restore();
    }
    void restore() const { bench::writeAndSync(mf::path(dir.path()), bytes); }
};

Catalogue &catalogue()
{
    static Catalogue instance;
    return instance;
}

void setBytes(benchmark::State &state)
{
    state.SetBytesProcessed(state.iterations() * catalogue().bytes.size());
    state.counters["file_MB"] = double(catalogue().bytes.size()) / 1e6;
}

// Bytes the heap holds now (small blocks and mapped ones), to tell what a reading keeps.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// Sets a counter to the heap held by what read() returns, in MB.
template <typename Read> void measureHeld(benchmark::State &state, Read read)
{
    const double before = heapInUse();
    const auto result = read();
    const double held = heapInUse() - before;
    state.counters["held_MB"] = held / 1e6;
    state.counters["held_per_file_byte"] = held / double(catalogue().bytes.size());
    benchmark::DoNotOptimize(result);
}

void plainDecode(benchmark::State &state)
{
    const QByteArray &bytes = catalogue().bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::decode(bytes));
    setBytes(state);
    measureHeld(state, [&] { return cp932::decode(bytes); });
}
BENCHMARK(plainDecode)->Unit(benchmark::kMillisecond);

void plainDecodeIconv(benchmark::State &state)
{
    const QByteArray &bytes = catalogue().bytes;
    std::vector<char> out(bytes.size() * 2 + 16);
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    for (auto _ : state) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(bytes.constData());
        size_t inLeft = bytes.size();
        char *o = out.data();
        size_t outLeft = out.size();
        iconv(cd, &in, &inLeft, &o, &outLeft);
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    setBytes(state);
}
BENCHMARK(plainDecodeIconv)->Unit(benchmark::kMillisecond);

void plainFileReadAndDecode(benchmark::State &state)
{
    const QString path = mf::path(catalogue().dir.path());
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(cp932::decode(file.readAll()));
    }
    setBytes(state);
}
BENCHMARK(plainFileReadAndDecode)->Unit(benchmark::kMillisecond);

// A page's reading of the file: the snapshot and the display strings of its entry list.
void readDisplayStrings(benchmark::State &state)
{
    const QString folder = catalogue().dir.path();
    for (auto _ : state) {
        const QStringList displays = mf::Snapshot::read(folder).displayStrings();
        if (displays.size() != entryCount)
            state.SkipWithError("wrong number of entries");
        benchmark::DoNotOptimize(displays);
    }
    setBytes(state);
    measureHeld(state, [&] { return mf::Snapshot::read(folder).displayStrings(); });
}
BENCHMARK(readDisplayStrings)->Unit(benchmark::kMillisecond);

// What the deletion page reads: the fixed reading and one display string per entry.
void readFixedEntries(benchmark::State &state)
{
    const QString folder = catalogue().dir.path();
    const auto read = [&] {
        const mf::Snapshot snapshot = mf::Snapshot::read(folder);
        const QList<mf::EntryLines> entries = snapshot.fixedEntries();
        QStringList displays;
        displays.reserve(entries.size());
        for (const mf::EntryLines &entry : entries)
            displays.append(snapshot.displayString(entry.row));
        return std::tuple(snapshot, entries, displays);
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(read());
    setBytes(state);
    measureHeld(state, read);
}
BENCHMARK(readFixedEntries)->Unit(benchmark::kMillisecond);

// The readings alone, as a page keeps them beside its list: the bytes and where the entries stand.
void fixedReadingOnly(benchmark::State &state)
{
    const QString folder = catalogue().dir.path();
    const auto read = [&] {
        const mf::Snapshot snapshot = mf::Snapshot::read(folder);
        return std::pair(snapshot, snapshot.fixedEntries());
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(read());
    setBytes(state);
    measureHeld(state, read);
}
BENCHMARK(fixedReadingOnly)->Unit(benchmark::kMillisecond);

void tolerantReadingOnly(benchmark::State &state)
{
    const QString folder = catalogue().dir.path();
    const auto read = [&] {
        const mf::Snapshot snapshot = mf::Snapshot::read(folder);
        return std::pair(snapshot, snapshot.tolerantEntries());
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(read());
    setBytes(state);
    measureHeld(state, read);
}
BENCHMARK(tolerantReadingOnly)->Unit(benchmark::kMillisecond);

// What the correction page reads: every row's display string and the tolerant reading.
void readTolerantEntries(benchmark::State &state)
{
    const QString folder = catalogue().dir.path();
    const auto read = [&] {
        const mf::Snapshot snapshot = mf::Snapshot::read(folder);
        return std::tuple(snapshot, snapshot.displayStrings(), snapshot.tolerantEntries());
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(read());
    setBytes(state);
    measureHeld(state, read);
}
BENCHMARK(readTolerantEntries)->Unit(benchmark::kMillisecond);

// Appending one entry to what a page read before: the check that the file is unchanged, then the
// write.
void appendOneEntry(benchmark::State &state)
{
    const QString folder = catalogue().dir.path();
    const QList<mf::EntryBlock> one = bench::syntheticEntries(1, 7);
    for (auto _ : state) {
        state.PauseTiming();
        catalogue().restore();
        const mf::Snapshot snapshot = mf::Snapshot::read(folder);
        state.ResumeTiming();
        if (!snapshot.append(one).ok())
            state.SkipWithError("append failed");
    }
    catalogue().restore();
    setBytes(state);
}
BENCHMARK(appendOneEntry)->Unit(benchmark::kMillisecond);

// Rewriting every entry of a reading, as a correction does: every line keeps its bytes.
void rewriteFromReading(benchmark::State &state)
{
    const QString folder = catalogue().dir.path();
    for (auto _ : state) {
        const mf::Snapshot snapshot = mf::Snapshot::read(folder);
        mf::FileContent content(mf::HeaderForm::FiveLines);
        content.reserve(snapshot.bytes().size());
        for (const mf::EntryLines &entry : snapshot.tolerantEntries())
            content.add(snapshot, entry);
        if (!snapshot.replace(*content.finish()).ok())
            state.SkipWithError("rewrite failed");
    }
    catalogue().restore();
    setBytes(state);
}
BENCHMARK(rewriteFromReading)->Unit(benchmark::kMillisecond);

// Writing entries composed in the program: every line is encoded.
void rewriteEncoded(benchmark::State &state)
{
    const QString folder = catalogue().dir.path();
    const QList<mf::EntryBlock> blocks = bench::syntheticEntries(entryCount);
    for (auto _ : state) {
        if (!bench::plainRewrite(folder, mf::HeaderForm::FiveLines, blocks).ok())
            state.SkipWithError("rewrite failed");
    }
    catalogue().restore();
    setBytes(state);
}
BENCHMARK(rewriteEncoded)->Unit(benchmark::kMillisecond);

// The in-memory part of a rewrite, without the file system.
void encodeOnly(benchmark::State &state)
{
    const QList<mf::EntryBlock> blocks = bench::syntheticEntries(entryCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(mf::encodeFile(mf::HeaderForm::FiveLines, blocks));
    setBytes(state);
}
BENCHMARK(encodeOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
