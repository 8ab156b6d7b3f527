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

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace kanameda;
using bench::cpuMilliseconds;
using bench::median;
using bench::minimum;

const bench::TreeCatalogue &catalogue()
{
    return bench::millionNodeWeb();
}

std::optional<check::Report> checkOnce(bool unlinked)
{
    const bench::TreeCatalogue &c = catalogue();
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
    const bench::TreeCatalogue &c = catalogue();
    struct Times
    {
        std::vector<double> wall;
        std::vector<double> cpu;
    };
    Times build, check, unlinked;
    const auto timed = [](auto work, Times &times) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuMilliseconds();
        work();
        times.cpu.push_back(cpuMilliseconds() - cpuStart);
        times.wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    for (auto _ : state) {
        for (int turn = 0; turn < 7; ++turn) {
            timed([&] { benchmark::DoNotOptimize(tree::buildIndexTree(c.rootFolder(), c.driveRoot())); },
                  build);
            timed([&] { benchmark::DoNotOptimize(checkOnce(false)); }, check);
            timed([&] { benchmark::DoNotOptimize(checkOnce(true)); }, unlinked);
        }
    }
    const auto ratios = [&](const char *name, const Times &times) {
        const std::string prefix(name);
        state.counters[prefix + "_min_ms"] = minimum(times.wall);
        state.counters[prefix + "_median_ms"] = median(times.wall);
        if (&times == &build)
            return;
        state.counters[prefix + "_ratio_min"] = minimum(times.wall) / minimum(build.wall);
        state.counters[prefix + "_ratio_median"] = median(times.wall) / median(build.wall);
        state.counters[prefix + "_cpu_ratio_min"] = minimum(times.cpu) / minimum(build.cpu);
        state.counters[prefix + "_cpu_ratio_median"] = median(times.cpu) / median(build.cpu);
    };
    ratios("build", build);
    ratios("check", check);
    ratios("unlinked", unlinked);
}
BENCHMARK(BuildAndCheckInTurn)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
