// Building the index tree of generated catalogues (100, 1,000 and 10,000 management files of 100
// entries: ten thousand, a hundred thousand and a million nodes), beside reading and decoding the
// same files and beside grep counting their link lines (a child process: its CPU time is given as
// a counter, as the build's own CPU time over all its threads is); and searches over the built
// tree.
//
// Peak memory of one build of the largest catalogue:
//   /usr/bin/time -v bench_tree_build --benchmark_filter='BuildTree/10000/-1'

#include "catalogue/cp932.h"
#include "pages/tree/index_tree.h"
#include "pages/tree/tree_search.h"
#include "support/tree_catalogue.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

using namespace kanameda;

constexpr int entriesPerFile = 100;

// Each catalogue is written once per process, when a benchmark first asks for it.
const bench::TreeCatalogue &catalogue(int files)
{
    static std::map<int, std::unique_ptr<bench::TreeCatalogue>> made;
    auto &slot = made[files];
    if (!slot)
        slot = std::make_unique<bench::TreeCatalogue>(files, entriesPerFile);
    return *slot;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// CPU time, user and system, of this process (every thread) or of its finished children, in ms.
double cpuMilliseconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void setBytes(benchmark::State &state, const bench::TreeCatalogue &c)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * c.totalBytes());
    state.counters["files"] = double(c.files().size());
}

// Every file read and every line decoded, as a line-by-line reader does.
void ReadAndDecodeLines(benchmark::State &state)
{
    const bench::TreeCatalogue &c = catalogue(int(state.range(0)));
    for (auto _ : state) {
        qsizetype characters = 0;
        for (const QString &path : c.files()) {
            const QByteArray bytes = readAll(path);
            qsizetype start = 0;
            while (start < bytes.size()) {
                qsizetype end = bytes.indexOf('\n', start);
                if (end < 0)
                    end = bytes.size();
                const qsizetype length = end - start - (end > start && bytes.at(end - 1) == '\r' ? 1 : 0);
                characters += cp932::decode(QByteArrayView(bytes).sliced(start, length)).size();
                start = end + 1;
            }
        }
        benchmark::DoNotOptimize(characters);
    }
    setBytes(state, c);
}
BENCHMARK(ReadAndDecodeLines)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every file read and decoded in one piece.
void ReadAndDecodeWhole(benchmark::State &state)
{
    const bench::TreeCatalogue &c = catalogue(int(state.range(0)));
    for (auto _ : state) {
        qsizetype characters = 0;
        for (const QString &path : c.files())
            characters += cp932::decode(readAll(path)).size();
        benchmark::DoNotOptimize(characters);
    }
    setBytes(state, c);
}
BENCHMARK(ReadAndDecodeWhole)->Arg(10000)->Unit(benchmark::kMillisecond);

// grep -rc '<A HREF=' over the same files, process start included, its counts written to a file:
// with its output going to /dev/null, GNU grep stops reading each file at its first match, which
// halves its work.
void GrepCountLinkLines(benchmark::State &state)
{
    const bench::TreeCatalogue &c = catalogue(int(state.range(0)));
    const QByteArray command = "grep -rc '<A HREF=' '" + QFile::encodeName(c.catalogueFolder()) + "' > '" +
                               QFile::encodeName(c.driveRoot()) + "/counts'";
    const double before = cpuMilliseconds(RUSAGE_CHILDREN);
    for (auto _ : state) {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("grep failed");
    }
    setBytes(state, c);
    state.counters["cpu_ms"] = (cpuMilliseconds(RUSAGE_CHILDREN) - before) / double(state.iterations());
}
BENCHMARK(GrepCountLinkLines)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: files, reading threads (-1: all on the calling thread; 0: one per further core).
void BuildTree(benchmark::State &state)
{
    const bench::TreeCatalogue &c = catalogue(int(state.range(0)));
    const web::WalkOptions options{int(state.range(1)), nullptr};
    qsizetype nodes = 0;
    const double before = cpuMilliseconds(RUSAGE_SELF);
    for (auto _ : state) {
        const auto tree = tree::buildIndexTree(c.rootFolder(), c.driveRoot(), options);
        if (!tree.ok()) {
            state.SkipWithError("no management file");
            break;
        }
        nodes = tree->size();
        benchmark::DoNotOptimize(tree->visited().size());
    }
    setBytes(state, c);
    const double cpu = (cpuMilliseconds(RUSAGE_SELF) - before) / double(state.iterations());
    state.counters["nodes"] = double(nodes);
    state.counters["cpu_ms"] = cpu;
    state.counters["cpu_ns_per_node"] = cpu * 1e6 / double(std::max<qsizetype>(1, nodes));
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BuildTree)
    ->Args({100, -1})
    ->Args({1000, -1})
    ->Args({10000, -1})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One search step that walks every node and finds nothing, both ways.
void SearchFindingNothing(benchmark::State &state)
{
    const bench::TreeCatalogue &c = catalogue(int(state.range(0)));
    const auto tree = tree::buildIndexTree(c.rootFolder(), c.driveRoot());
    const QString needle = QString::fromUtf8("見つからない");
    const bool down = state.range(1) != 0;
    for (auto _ : state) {
        const qsizetype found =
            down ? tree::searchDown(tree->texts(), -1, needle) : tree::searchUp(tree->texts(), -1, needle);
        if (found >= 0)
            state.SkipWithError("found something");
        benchmark::DoNotOptimize(found);
    }
    state.counters["nodes"] = double(tree->size());
}
BENCHMARK(SearchFindingNothing)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);

// A short ASCII needle that occurs nowhere but whose first letter occurs often.
void SearchFindingNothingAscii(benchmark::State &state)
{
    const bench::TreeCatalogue &c = catalogue(int(state.range(0)));
    const auto tree = tree::buildIndexTree(c.rootFolder(), c.driveRoot());
    const QString needle = QStringLiteral("document 99999-");
    for (auto _ : state)
        benchmark::DoNotOptimize(tree::searchDown(tree->texts(), -1, needle));
    state.counters["nodes"] = double(tree->size());
}
BENCHMARK(SearchFindingNothingAscii)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
