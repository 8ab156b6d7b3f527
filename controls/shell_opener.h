#pragma once

#include <QString>

namespace kanameda {

// Opens a file or folder with the program the desktop associates with it, without waiting for it
// and without reporting the outcome.
class ShellOpener
{
public:
    virtual ~ShellOpener() = default;
    virtual void open(const QString &path, const QString &workingFolder) = 0;
};

} // namespace kanameda
