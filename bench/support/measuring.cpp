#include "support/measuring.h"

#include <algorithm>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace kanameda::bench {

double minimum(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double peakMegabytesAlone(const char *what, const QString &rootFolder, const QString &driveRoot)
{
    const QByteArray root = rootFolder.toLocal8Bit();
    const QByteArray drive = driveRoot.toLocal8Bit();
    char self[] = "/proc/self/exe";
    std::vector<char *> argv = {self,
                                const_cast<char *>(measureAloneOption),
                                const_cast<char *>(what),
                                const_cast<char *>(root.constData()),
                                const_cast<char *>(drive.constData()),
                                nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace kanameda::bench
