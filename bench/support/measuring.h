#pragma once

#include <QByteArray>
#include <QString>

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
// `--measure-alone what rootFolder driveRoot`; -1 when it could not run or failed.
double peakMegabytesAlone(const char *what, const QString &rootFolder, const QString &driveRoot);

} // namespace kanameda::bench
