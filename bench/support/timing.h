#pragma once

#include "support/measuring.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

// What the benchmarks that time pieces of work in turn with a baseline record: the wall and CPU
// times of each run, and counters of their least and median times and of the ratios of those to
// the baseline's. The least and the median of a series come from measuring.h.
namespace kanameda::bench {

// The CPU time this process has used so far, all its threads together.
double cpuMilliseconds();

// The wall and CPU times, in milliseconds, of each run of one piece of work.
struct RunTimes
{
    std::vector<double> wall;
    std::vector<double> cpu;

    // Runs work once and adds its times.
    void run(const std::function<void()> &work);
};

// name + "_min_ms" and name + "_median_ms": the least and the median wall times.
void countTimes(benchmark::State &state, const std::string &name, const RunTimes &times);

enum class CpuRatios
{
    Without,
    With
};

// prefix + "ratio_min" and prefix + "ratio_median": the least and the median wall times of work
// over those of baseline; with CpuRatios::With, prefix + "cpu_ratio_min" and
// prefix + "cpu_ratio_median" as well, of the CPU times.
void countRatios(benchmark::State &state, const std::string &prefix, const RunTimes &work,
                 const RunTimes &baseline, CpuRatios cpu);

} // namespace kanameda::bench
