// The search page's operations over the generated web of a million entries (10,000 management
// files of 100 entries, the web of the tree benchmarks), each beside the Tree page's own work on
// the same web in the same run:
//   - the first reading of the web for searching, beside the tree build, taken in turn;
//   - the memory that what was read keeps, beside that of the built tree, both held in this
//     program (heap bytes in use after each, less those before), and the peak of each alone in a
//     process of its own;
//   - searches after the first reading: words of one, two and four characters, a query that
//     matches nothing and one that matches every entry, several words, one field; each beside one
//     step of the tree's search over every node text that finds nothing, taken in turn. Counters
//     give the search's least and median times and their ratios to the tree step's.
//
// The aims: every search under 50 ms; what was read at most 1.5 times the tree's memory.

#include "pages/search/catalogue_index.h"
#include "pages/tree/index_tree.h"
#include "pages/tree/tree_search.h"
#include "support/measuring.h"
#include "support/timing.h"
#include "support/tree_catalogue.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <optional>
#include <tuple>

#include <malloc.h>

namespace {

using namespace kanameda;

Result<tree::IndexTree> buildTree(const bench::TreeCatalogue &c)
{
    return tree::buildIndexTree(c.rootFolder(), c.driveRoot());
}

Result<search::CatalogueIndex> readIndex(const bench::TreeCatalogue &c)
{
    return search::CatalogueIndex::read(c.rootFolder(), c.driveRoot());
}

// Times of a piece of work and of its baseline, taken in turn so that each pair meets the same
// load of the machine: the least and median wall times of each, and the ratios of the work's to
// the baseline's.
void countInTurn(benchmark::State &state, const char *workName, const bench::RunTimes &work,
                 const char *baselineName, const bench::RunTimes &baseline)
{
    bench::countTimes(state, workName, work);
    bench::countTimes(state, baselineName, baseline);
    bench::countRatios(state, "", work, baseline, bench::CpuRatios::Without);
}

void FirstReadingBesideTreeBuild(benchmark::State &state)
{
    const bench::TreeCatalogue &c = bench::millionNodeWeb();
    bench::RunTimes reading, treeBuild;
    qsizetype entries = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 5; ++turn) {
            treeBuild.run([&] { benchmark::DoNotOptimize(buildTree(c)); });
            reading.run([&] { entries = readIndex(c)->entryCount(); });
        }
    }
    countInTurn(state, "reading", reading, "tree_build", treeBuild);
    state.counters["entries"] = double(entries);
}
BENCHMARK(FirstReadingBesideTreeBuild)->Iterations(1)->Unit(benchmark::kMillisecond);

// Heap bytes in use: the arenas' and those mapped on their own (large blocks).
double heapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void MemoryBesideTree(benchmark::State &state)
{
    const bench::TreeCatalogue &c = bench::millionNodeWeb();
    double treeMB = 0;
    double indexMB = 0;
    qsizetype textBytes = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = heapMegabytes();
        const Result<tree::IndexTree> tree = buildTree(c);
        malloc_trim(0);
        const double withTree = heapMegabytes();
        const Result<search::CatalogueIndex> index = readIndex(c);
        malloc_trim(0);
        treeMB = withTree - before;
        indexMB = heapMegabytes() - withTree;
        textBytes = index->textBytes();
    }
    state.counters["tree_MB"] = treeMB;
    state.counters["index_MB"] = indexMB;
    state.counters["index_text_MB"] = double(textBytes) / (1024.0 * 1024.0);
    state.counters["index_per_tree"] = indexMB / treeMB;
}
BENCHMARK(MemoryBesideTree)->Iterations(1)->Unit(benchmark::kMillisecond);

void PeakMemoryAlone(benchmark::State &state)
{
    const bench::TreeCatalogue &c = bench::millionNodeWeb();
    double treePeak = 0;
    double indexPeak = 0;
    for (auto _ : state) {
        std::tie(treePeak, indexPeak) =
            bench::leastPeaksAlone("tree", "index", c.rootFolder(), c.driveRoot());
        if (treePeak < 0 || indexPeak < 0)
            state.SkipWithError("a measuring process failed");
    }
    state.counters["tree_peak_MB"] = treePeak;
    state.counters["index_peak_MB"] = indexPeak;
    state.counters["index_per_tree"] = indexPeak / treePeak;
}
BENCHMARK(PeakMemoryAlone)->Iterations(1)->Unit(benchmark::kMillisecond);

// The measuring process: one tree build, or one first reading, and nothing else.
bool measureAlone(const char *what, const char *root, const char *driveRoot)
{
    const QString rootFolder = QString::fromLocal8Bit(root);
    const QString drive = QString::fromLocal8Bit(driveRoot);
    if (std::strcmp(what, "tree") == 0)
        return tree::buildIndexTree(rootFolder, drive).ok();
    return search::CatalogueIndex::read(rootFolder, drive).ok();
}

// The web read once, and its tree, for the searches.
struct Read
{
    tree::IndexTree tree;
    search::CatalogueIndex index;
};

Read &read()
{
    static const auto made = [] {
        const bench::TreeCatalogue &c = bench::millionNodeWeb();
        return std::make_unique<Read>(Read{*buildTree(c), *readIndex(c)});
    }();
    return *made;
}

struct QueryCase
{
    const char *text;
    search::Fields fields = search::Fields::all();
};

// Words of the generated texts: 会, 会議, 議事録 … are words of the summaries, classifications and
// remarks; "-" stands in every summary ("document 12-34") and 録録 in none.
const QueryCase queries[] = {
    {"会"},       // one character, in some half of the entries
    {"会議"},     // two
    {"議事録会"}, // four, where 議事録 is followed by 会議
    {"録録"},     // nothing
    {"-"},        // every entry
    {"会議 資料"},
    {"設計 資料 会議 予算"},
    {"- /"}, // every entry, two words
    {"会議", search::Fields().set(search::Field::Summary)},
};

// Each query run seven times, in turn with one step of the tree's search that finds nothing.
// Arguments: the query, and 1 to run it as the page does (SearchRun: every file with hits checked
// for a change on disk before its hits are given), 0 over what was read alone.
void SearchAfterFirstReading(benchmark::State &state)
{
    Read &r = read();
    const QueryCase &query = queries[state.range(0)];
    const bool checked = state.range(1) != 0;
    const search::Query words{QString::fromUtf8(query.text)};
    const QString absent = QStringLiteral("見つからない");
    bench::RunTimes searching, treeStep;
    qsizetype hits = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 7; ++turn) {
            treeStep.run([&] { benchmark::DoNotOptimize(tree::searchDown(r.tree.texts(), -1, absent)); });
            searching.run([&] {
                if (checked) {
                    search::SearchRun run(r.index, words, query.fields);
                    run.run(0);
                    hits = qsizetype(run.hits().size());
                } else {
                    hits = qsizetype(r.index.search(words, query.fields).size());
                }
            });
        }
    }
    countInTurn(state, "search", searching, "tree_step", treeStep);
    state.counters["hits"] = double(hits);
    state.SetLabel(std::string(query.text) + (query.fields.isAll() ? "" : " (summary only)") +
                   (checked ? ", files checked" : ""));
}
BENCHMARK(SearchAfterFirstReading)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(queries) - 1, 1), {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && std::strcmp(argv[1], bench::measureAloneOption) == 0)
        return bench::endMeasuringAlone(measureAlone(argv[2], argv[3], argv[4]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
