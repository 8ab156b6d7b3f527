#pragma once

#include "support/measuring.h"

// What the benchmarks that time two pieces of work in turn take their CPU times from; the least
// and the median of a series come from measuring.h.
namespace kanameda::bench {

// The CPU time this process has used so far, all its threads together.
double cpuMilliseconds();

} // namespace kanameda::bench
