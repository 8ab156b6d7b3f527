// kanameda-cli tree --json beside the Tree page's build alone, on one generated web of a million
// nodes (10,000 management files of 100 entries): the time of each, and the peak memory of each,
// measured in a fresh process of its own so that neither counts the other's pages.
//
// The command is measured as it runs, less the argument parsing: the build, then every node
// written as JSON to /dev/null through the command's own output.

#include "cli/record_writer.h"
#include "cli/text_output.h"
#include "cli/tree_command.h"
#include "pages/tree/index_tree.h"
#include "support/measuring.h"
#include "support/timing.h"
#include "support/tree_catalogue.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace kanameda;
using bench::minimum;

Result<tree::IndexTree> build(const QString &root, const QString &driveRoot)
{
    return tree::buildIndexTree(root, driveRoot);
}

// The command's work: the build, then the nodes streamed out as JSON.
bool exportJson(const QString &root, const QString &driveRoot, int fd)
{
    const Result<tree::IndexTree> built = build(root, driveRoot);
    if (!built.ok())
        return false;
    cli::DescriptorSink sink(fd);
    cli::TextOutput out(sink);
    cli::RecordWriter records = cli::nodeWriter(out, cli::Format::Json);
    cli::writeNodes(*built, records);
    records.finish();
    return out.flush();
}

int openDevNull()
{
    return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}

void TreeBuild(benchmark::State &state)
{
    const bench::TreeCatalogue &c = bench::millionNodeWeb();
    qsizetype nodes = 0;
    for (auto _ : state) {
        const auto tree = build(c.rootFolder(), c.driveRoot());
        if (!tree.ok()) {
            state.SkipWithError("no management file");
            break;
        }
        nodes = tree->size();
    }
    state.counters["nodes"] = double(nodes);
}
BENCHMARK(TreeBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", minimum);

void CliTreeJson(benchmark::State &state)
{
    const bench::TreeCatalogue &c = bench::millionNodeWeb();
    const int devNull = openDevNull();
    for (auto _ : state) {
        if (!exportJson(c.rootFolder(), c.driveRoot(), devNull)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    ::close(devNull);
}
BENCHMARK(CliTreeJson)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", minimum);

// The build and the command one right after the other, seven times: on a machine whose load
// changes from minute to minute, each pair meets the same load. Counters give the command's time
// over the build's, of the least and of the median times, by the clock and in CPU time.
void BuildAndCommandInTurn(benchmark::State &state)
{
    const bench::TreeCatalogue &c = bench::millionNodeWeb();
    const int devNull = openDevNull();
    bench::RunTimes buildTimes, commandTimes;
    for (auto _ : state) {
        for (int turn = 0; turn < 7; ++turn) {
            buildTimes.run([&] { benchmark::DoNotOptimize(build(c.rootFolder(), c.driveRoot())); });
            commandTimes.run(
                [&] { benchmark::DoNotOptimize(exportJson(c.rootFolder(), c.driveRoot(), devNull)); });
        }
    }
    ::close(devNull);
    bench::countTimes(state, "build", buildTimes);
    bench::countTimes(state, "command", commandTimes);
    bench::countRatios(state, "", commandTimes, buildTimes, bench::CpuRatios::With);
}
BENCHMARK(BuildAndCommandInTurn)->Iterations(1)->Unit(benchmark::kMillisecond);

// The output alone, over a tree built once: what the command adds to the build.
void WriteNodesJson(benchmark::State &state)
{
    const bench::TreeCatalogue &c = bench::millionNodeWeb();
    const Result<tree::IndexTree> built = build(c.rootFolder(), c.driveRoot());
    const int devNull = openDevNull();
    for (auto _ : state) {
        cli::DescriptorSink sink(devNull);
        cli::TextOutput out(sink);
        cli::RecordWriter records = cli::nodeWriter(out, cli::Format::Json);
        cli::writeNodes(*built, records);
        records.finish();
    }
    ::close(devNull);
}
BENCHMARK(WriteNodesJson)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", minimum);

// Peak memory of the build alone and of the command, each the least of three runs.
void PeakMemoryAlone(benchmark::State &state)
{
    const bench::TreeCatalogue &c = bench::millionNodeWeb();
    double buildPeak = 0;
    double commandPeak = 0;
    for (auto _ : state) {
        std::tie(buildPeak, commandPeak) =
            bench::leastPeaksAlone("build", "export", c.rootFolder(), c.driveRoot());
        if (buildPeak < 0 || commandPeak < 0)
            state.SkipWithError("a measuring process failed");
    }
    state.counters["build_peak_MB"] = buildPeak;
    state.counters["command_peak_MB"] = commandPeak;
    state.counters["command_per_build"] = commandPeak / buildPeak;
}
BENCHMARK(PeakMemoryAlone)->Iterations(1)->Unit(benchmark::kMillisecond);

// The measuring process: one build, or one export, and nothing else.
bool measureAlone(const char *what, const char *root, const char *driveRoot)
{
    const QString rootFolder = QString::fromLocal8Bit(root);
    const QString drive = QString::fromLocal8Bit(driveRoot);
    if (std::strcmp(what, "build") == 0)
        return build(rootFolder, drive).ok();
    const int devNull = openDevNull();
    const bool exported = exportJson(rootFolder, drive, devNull);
    ::close(devNull);
    return exported;
}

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
