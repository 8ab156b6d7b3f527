// Showing a built index tree in an offscreen QTreeView: the model reset, every node with children
// expanded and the last node scrolled into view, for generated catalogues of 1,000 and 10,000
// management files of 100 entries (the larger gives a million nodes). Expanding node by node right
// after the reset (what the page does) beside QTreeView::expandAll() (only for the smaller: it
// takes seconds per hundred thousand nodes), and a search step that selects the last node created.

#include "controls/page_context.h"
#include "pages/tree/index_tree.h"
#include "pages/tree/node_widths.h"
#include "pages/tree/tree_search.h"
#include "pages/tree/widgets/index_tree_model.h"
#include "support/tree_catalogue.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPixmap>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

using namespace kanameda;

class PlainImages : public TreeImages
{
public:
    PlainImages()
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::gray);
        m_icon = QIcon(pixmap);
    }
    QIcon image(const QString &) const override { return m_icon; }

private:
    QIcon m_icon;
};

// Each catalogue is written once per process, when a benchmark first asks for it.
const bench::TreeCatalogue &catalogue(int files)
{
    static std::map<int, std::unique_ptr<bench::TreeCatalogue>> made;
    auto &slot = made[files];
    if (!slot)
        slot = std::make_unique<bench::TreeCatalogue>(files, 100);
    return *slot;
}

// The tree of each catalogue, built once per process.
const tree::IndexTree &builtTree(int files)
{
    static std::map<int, tree::IndexTree> made;
    auto found = made.find(files);
    if (found == made.end())
        found = made.emplace(files, *tree::buildIndexTree(catalogue(files).rootFolder(),
                                                          catalogue(files).driveRoot()))
                    .first;
    return found->second;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

struct ShownTree
{
    PlainImages images;
    IndexTreeModel model{images};
    QTreeView view;

    ShownTree()
    {
        view.setModel(&model);
        view.setHeaderHidden(true);
        view.setUniformRowHeights(true);
        view.resize(600, 800);
        view.show();
    }
};

void expandEachNodeWithChildren(ShownTree &shown)
{
    for (qsizetype node = 0; node < shown.model.tree().size(); ++node) {
        if (shown.model.tree().childCount(node) > 0)
            shown.view.expand(shown.model.indexOfNode(node));
    }
}

void PopulateExpandAll(benchmark::State &state)
{
    const tree::IndexTree &built = builtTree(int(state.range(0)));
    ShownTree shown;
    for (auto _ : state) {
        state.PauseTiming();
        tree::IndexTree copy = built;
        shown.model.clear();
        state.ResumeTiming();
        shown.model.setTree(std::move(copy));
        shown.view.expandAll();
        shown.view.scrollTo(shown.model.indexOfNode(shown.model.tree().size() - 1));
        QCoreApplication::processEvents();
    }
    state.counters["nodes"] = double(built.size());
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(PopulateExpandAll)->Arg(1000)->Unit(benchmark::kMillisecond);

void PopulateExpandEachNode(benchmark::State &state)
{
    const tree::IndexTree &built = builtTree(int(state.range(0)));
    ShownTree shown;
    for (auto _ : state) {
        state.PauseTiming();
        tree::IndexTree copy = built;
        shown.model.clear();
        state.ResumeTiming();
        shown.model.setTree(std::move(copy));
        expandEachNodeWithChildren(shown);
        shown.view.scrollTo(shown.model.indexOfNode(shown.model.tree().size() - 1));
        QCoreApplication::processEvents();
    }
    state.counters["nodes"] = double(built.size());
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(PopulateExpandEachNode)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the page adds so that the tree scrolls sideways for texts wider than the view: the widest
// node text of each depth, counted on the building thread...
void CountWidestNodeOfEachDepth(benchmark::State &state)
{
    const tree::IndexTree &built = builtTree(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tree::widestNodeOfEachDepth(built));
    state.counters["nodes"] = double(built.size());
}
BENCHMARK(CountWidestNodeOfEachDepth)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// ... then, once shown and expanded, those nodes measured and the column widened past the view (the
// rows laid out again at the new width).
void FitColumnToWidestNodes(benchmark::State &state)
{
    const tree::IndexTree &built = builtTree(int(state.range(0)));
    const std::vector<qsizetype> widest = tree::widestNodeOfEachDepth(built);
    ShownTree shown;
    shown.model.setTree(built);
    expandEachNodeWithChildren(shown);
    shown.view.scrollTo(shown.model.indexOfNode(shown.model.tree().size() - 1));
    QCoreApplication::processEvents();
    const int narrowest = shown.view.header()->minimumSectionSize();
    bool wide = false;
    for (auto _ : state) {
        int width = 0;
        for (size_t depth = 0; depth < widest.size(); ++depth)
            width = std::max(width,
                             shown.view.indentation() * int(depth + 1) +
                                 shown.view.sizeHintForIndex(shown.model.indexOfNode(widest[depth])).width());
        // Alternately wide and narrow, so that every round changes the column.
        wide = !wide;
        shown.view.header()->setMinimumSectionSize(wide ? std::max(narrowest, width + 1000) : narrowest);
        QCoreApplication::processEvents();
    }
    state.counters["nodes"] = double(built.size());
}
BENCHMARK(FitColumnToWidestNodes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the page does on a menu choice: build, show, expand, scroll to the last node. Run alone for
// the page's peak memory:
//   /usr/bin/time -v bench_gui_tree_view --benchmark_filter='BuildAndShow/10000'
void BuildAndShow(benchmark::State &state)
{
    const bench::TreeCatalogue &c = catalogue(int(state.range(0)));
    ShownTree shown;
    for (auto _ : state) {
        shown.model.clear();
        shown.model.setTree(*tree::buildIndexTree(c.rootFolder(), c.driveRoot()));
        expandEachNodeWithChildren(shown);
        shown.view.scrollTo(shown.model.indexOfNode(shown.model.tree().size() - 1));
        QCoreApplication::processEvents();
    }
    state.counters["nodes"] = double(shown.model.tree().size());
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BuildAndShow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first search after a build, timed alone: the tree built and shown as the page shows it, then
// a downward search whose only match is the last node, with the selection and scroll the page does.
void FirstSearchAfterBuild(benchmark::State &state)
{
    const tree::IndexTree &built = builtTree(int(state.range(0)));
    ShownTree shown;
    for (auto _ : state) {
        state.PauseTiming();
        shown.model.clear();
        shown.model.setTree(built);
        expandEachNodeWithChildren(shown);
        shown.view.scrollTo(shown.model.indexOfNode(shown.model.tree().size() - 1));
        QCoreApplication::processEvents();
        const QString needle = shown.model.tree().text(shown.model.tree().size() - 1);
        state.ResumeTiming();
        const qsizetype found = tree::searchDown(shown.model.tree().texts(), -1, needle);
        const QModelIndex index = shown.model.indexOfNode(found);
        shown.view.setCurrentIndex(index);
        shown.view.scrollTo(index);
        QCoreApplication::processEvents();
    }
    state.counters["nodes"] = double(built.size());
}
BENCHMARK(FirstSearchAfterBuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// grep -rc '<A HREF=' over the files of the catalogue BuildAndShow reads, process start included:
// the reference for the click-to-shown path. Its counts are written to a file: with its output
// going to /dev/null, GNU grep stops reading each file at its first match, which halves its work.
void GrepCountLinkLines(benchmark::State &state)
{
    const bench::TreeCatalogue &c = catalogue(int(state.range(0)));
    const QByteArray command = "grep -rc '<A HREF=' '" + QFile::encodeName(c.catalogueFolder()) + "' > '" +
                               QFile::encodeName(c.driveRoot()) + "/counts'";
    for (auto _ : state) {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("grep failed");
    }
}
BENCHMARK(GrepCountLinkLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A downward search from no selection whose only match is the last node, then the selection and
// scroll that the page does with it.
void SearchSelectsLastNode(benchmark::State &state)
{
    const tree::IndexTree &built = builtTree(int(state.range(0)));
    ShownTree shown;
    shown.model.setTree(built);
    expandEachNodeWithChildren(shown);
    // The view lays out the expanded tree once, when it is first shown; the page has done so long
    // before a user searches, so it is not part of the search.
    QCoreApplication::processEvents();
    const QString needle = shown.model.tree().text(shown.model.tree().size() - 1);
    for (auto _ : state) {
        shown.view.selectionModel()->clear();
        const qsizetype found = tree::searchDown(shown.model.tree().texts(), -1, needle);
        const QModelIndex index = shown.model.indexOfNode(found);
        shown.view.setCurrentIndex(index);
        shown.view.scrollTo(index);
        QCoreApplication::processEvents();
    }
    state.counters["nodes"] = double(built.size());
}
BENCHMARK(SearchSelectsLastNode)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
