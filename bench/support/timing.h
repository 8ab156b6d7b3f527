#pragma once

#include <vector>

// What the benchmarks that time two pieces of work in turn report: the least and the median of
// their times, and the process's CPU time to take them from.
namespace kanameda::bench {

double minimum(const std::vector<double> &times);
double median(std::vector<double> times);
// The CPU time this process has used so far, all its threads together.
double cpuMilliseconds();

} // namespace kanameda::bench
