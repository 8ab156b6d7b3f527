// The check of the generated web of a million nodes (10,000 management files of 100 entries) beside
// the Tree page's build of the same web: the check walks the same files, and besides looks up every
// entry's target on disk, compares the two readings of every block and lists every managed folder.
// In that web nine entries in ten are documents that were never written, so the check reports
// some 900,000 missing targets: the most it can find.
//
// The aim: the check within three times the build. BuildAndCheckInTurn runs them one right after
// the other, seven times, so that each pair meets the same load on a shared machine, and gives the
// ratios of their least and median times, by the clock and in CPU time.

#include "pages/check/web_check.h"
#include "pages/tree/index_tree.h"
#include "support/timing.h"
#include "support/tree_catalogue.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace kanameda;

std::optional<check::Report> checkOnce(bool unlinked)
{
    const bench::TreeCatalogue &c = bench::millionNodeWeb();
    check::CheckOptions options;
    options.findUnlinked = unlinked;
    return check::checkWeb(c.rootFolder(), c.driveRoot(), options);
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Argument: 1 to look for management files nothing links to as well.
void CheckWeb(benchmark::State &state)
{
    qsizetype problems = 0;
    for (auto _ : state) {
        const std::optional<check::Report> report = checkOnce(state.range(0) != 0);
        if (!report) {
            state.SkipWithError("no management file");
            break;
        }
        problems = report->size();
    }
    state.counters["problems"] = double(problems);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(CheckWeb)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The build, the check and the check with --unlinked one right after the other, seven times.
void BuildAndCheckInTurn(benchmark::State &state)
{
    const bench::TreeCatalogue &c = bench::millionNodeWeb();
    bench::RunTimes build, check, unlinked;
    for (auto _ : state) {
        for (int turn = 0; turn < 7; ++turn) {
            build.run([&] { benchmark::DoNotOptimize(tree::buildIndexTree(c.rootFolder(), c.driveRoot())); });
            check.run([&] { benchmark::DoNotOptimize(checkOnce(false)); });
            unlinked.run([&] { benchmark::DoNotOptimize(checkOnce(true)); });
        }
    }
    bench::countTimes(state, "build", build);
    bench::countTimes(state, "check", check);
    bench::countRatios(state, "check_", check, build, bench::CpuRatios::With);
    bench::countTimes(state, "unlinked", unlinked);
    bench::countRatios(state, "unlinked_", unlinked, build, bench::CpuRatios::With);
}
BENCHMARK(BuildAndCheckInTurn)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
