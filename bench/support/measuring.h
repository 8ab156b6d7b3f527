#pragma once

#include <QString>

#include <utility>
#include <vector>

// What the benchmarks measure besides time: the least and median of a series, and the peak
// memory of this benchmark program run again to do one thing alone.
namespace kanameda::bench {

double minimum(const std::vector<double> &values);
double median(std::vector<double> values);

// The option that makes a benchmark program measure one piece of work alone: its main hands
// `--measure-alone WHAT ROOT DRIVE` to its own measuring function.
inline constexpr const char *measureAloneOption = "--measure-alone";

// The peak resident memory, in megabytes, of this program run again as
// `--measure-alone what rootFolder driveRoot`; -1 when it could not run or failed. The measuring
// process tells its own peak (see endMeasuringAlone()): the peak the system gives a parent for its
// child counts the memory the parent had when it started the child.
double peakMegabytesAlone(const char *what, const QString &rootFolder, const QString &driveRoot);

// The least peaks of `runs` runs each of two measuring processes, taken in turn so that both meet
// the same load; a peak is -1 when a run failed.
std::pair<double, double> leastPeaksAlone(const char *first, const char *second, const QString &rootFolder,
                                          const QString &driveRoot, int runs = 3);

// Ends the measuring process: writes its peak resident memory on standard output when the work
// succeeded; the exit status to return from main.
int endMeasuringAlone(bool succeeded);

} // namespace kanameda::bench
