// Building the index tree of generated catalogues (1,000 and 10,000 management files of 100
// entries, a million nodes for the larger), each beside reading and decoding the same files and
// beside grep counting their link lines; and a search over the built tree that finds nothing.
//
// Peak memory of one build of the larger catalogue:
//   /usr/bin/time -v bench_tree_build --benchmark_filter='BuildTree/10000'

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
BENCHMARK(ReadAndDecodeLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(ReadAndDecodeWhole)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// grep -rc '<A HREF=' over the same files, process start included.
void GrepCountLinkLines(benchmark::State &state)
{
    const bench::TreeCatalogue &c = catalogue(int(state.range(0)));
    const QByteArray command =
        "grep -rc '<A HREF=' '" + QFile::encodeName(c.catalogueFolder()) + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("grep failed");
    }
    setBytes(state, c);
}
BENCHMARK(GrepCountLinkLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BuildTree(benchmark::State &state)
{
    const bench::TreeCatalogue &c = catalogue(int(state.range(0)));
    qsizetype nodes = 0;
    for (auto _ : state) {
        const auto tree = tree::buildIndexTree(c.rootFolder(), c.driveRoot());
        if (!tree) {
            state.SkipWithError("no management file");
            break;
        }
        nodes = tree->size();
        benchmark::DoNotOptimize(tree->visited().size());
    }
    setBytes(state, c);
    state.counters["nodes"] = double(nodes);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BuildTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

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
