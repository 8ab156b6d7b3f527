#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

// What the fuzz targets share: a folder to write in, and the check that turns a broken invariant
// into a finding.
namespace kanameda::fuzz {

// A folder of this process's own, on a memory file system where there is one, so that the fsyncs
// of every write cost nothing. Removed when the process ends normally.
const QString &scratchFolder();

void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

[[noreturn]] inline void fail(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

} // namespace kanameda::fuzz

// Aborts (a finding for libFuzzer) when the invariant does not hold.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::kanameda::fuzz::fail(#condition, __FILE__, __LINE__);                                          \
    } while (false)
