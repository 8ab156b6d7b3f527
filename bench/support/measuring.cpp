/*
 * Measures a piece of work's peak memory by running this same program again through /proc/self/exe
 * with measureAloneOption and reading one number from the child's standard output over a pipe.
 * peakMegabytesAlone is the parent's side, and leastPeaksAlone repeats it for two kinds of work.
 * endMeasuringAlone is the child's side and prints the VmHWM kilobytes that the parent parses.
 * minimum and median reduce series of runs.
 */
#include "support/measuring.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstdio>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace kanameda::bench {

// Precondition: values is non-empty, because min_element of an empty range returns end, which is
// then dereferenced.
double minimum(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

// Takes values by value so sorting leaves the caller's series alone: {3,1,2} sorts to 1,2,3 and
// gives 2, while {4,1,3,2} sorts to 1,2,3,4 and gives (2+3)/2 = 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double peakMegabytesAlone(const char *what, const QString &rootFolder, const QString &driveRoot)
{
    // These byte arrays must live until posix_spawn returns, since argv points into them.
    const QByteArray root = rootFolder.toLocal8Bit();
    const QByteArray drive = driveRoot.toLocal8Bit();
    // A writable array, because argv entries are char *; the same path is the program spawned and
    // its argv[0].
    char self[] = "/proc/self/exe";
    std::vector<char *> argv = {self,
                                const_cast<char *>(measureAloneOption),
                                const_cast<char *>(what),
                                const_cast<char *>(root.constData()),
                                const_cast<char *>(drive.constData()),
                                nullptr};
    // told[1] becomes the child's standard output and told[0] is read here.
    int told[2];
    if (::pipe(told) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, told[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, told[0]);
    pid_t child = 0;
    const bool started = posix_spawn(&child, self, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(told[1]);
    QByteArray out;
    char buffer[256];
    for (ssize_t n; started && (n = ::read(told[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, n);
    ::close(told[0]);
    int status = 0;
    // Any failure gives -1: spawn, wait, an abnormal end or a nonzero exit status, whatever the
    // child printed.
    if (!started || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    bool ok = false;
    // The child prints kilobytes, so "524288" becomes 512 MB; output that is not a number gives
    // -1.
    const double kilobytes = out.trimmed().toDouble(&ok);
    return ok ? kilobytes / 1024.0 : -1;
}

std::pair<double, double> leastPeaksAlone(const char *first, const char *second, const QString &rootFolder,
                                          const QString &driveRoot, int runs)
{
    std::vector<double> firsts;
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        firsts.push_back(peakMegabytesAlone(first, rootFolder, driveRoot));
        seconds.push_back(peakMegabytesAlone(second, rootFolder, driveRoot));
    }
    const auto least = [](const std::vector<double> &peaks) {
        // One failed run poisons the series: {120, -1, 118} gives -1, not 118.
        return std::count(peaks.begin(), peaks.end(), -1.0) > 0 ? -1.0 : minimum(peaks);
    };
    return {least(firsts), least(seconds)};
}

int endMeasuringAlone(bool succeeded)
{
    if (!succeeded)
        return 1;
    // VmHWM: the peak resident set of this process since it started this program.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // From "VmHWM:   123456 kB", mid(6) and trimmed leave "123456 kB", and the first word
            // "123456" is printed.
            std::printf("%s\n", line.mid(6).trimmed().split(' ').value(0).constData());
            return 0;
        }
    }
    // With no VmHWM line, nothing is printed and the parent's parse fails.
    return 1;
}

} // namespace kanameda::bench
