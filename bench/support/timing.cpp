/*
 * Times one run with steady_clock for wall time and CLOCK_PROCESS_CPUTIME_ID for CPU time, and
 * turns the collected series into Google Benchmark counters.
 */
#include "support/timing.h"

#include <chrono>

#include <time.h>

namespace kanameda::bench {

double cpuMilliseconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    // For example, 2 s and 500000000 ns give 2500 ms.
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

void RunTimes::run(const std::function<void()> &work)
{
    // The wall clock starts first and stops last, so the wall interval encloses the CPU one.
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuMilliseconds();
    work();
    cpu.push_back(cpuMilliseconds() - cpuStart);
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

void countTimes(benchmark::State &state, const std::string &name, const RunTimes &times)
{
    state.counters[name + "_min_ms"] = minimum(times.wall);
    state.counters[name + "_median_ms"] = median(times.wall);
}

void countRatios(benchmark::State &state, const std::string &prefix, const RunTimes &work,
                 const RunTimes &baseline, CpuRatios cpu)
{
    // Above 1 means slower than the baseline: a least time of 30 ms over 20 ms gives 1.5. Every
    // series must be non-empty for minimum and median.
    state.counters[prefix + "ratio_min"] = minimum(work.wall) / minimum(baseline.wall);
    state.counters[prefix + "ratio_median"] = median(work.wall) / median(baseline.wall);
    if (cpu == CpuRatios::Without)
        return;
    state.counters[prefix + "cpu_ratio_min"] = minimum(work.cpu) / minimum(baseline.cpu);
    state.counters[prefix + "cpu_ratio_median"] = median(work.cpu) / median(baseline.cpu);
}

} // namespace kanameda::bench
