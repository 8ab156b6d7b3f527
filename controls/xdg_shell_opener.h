#pragma once

#include "controls/shell_opener.h"

namespace kanameda {

// Opens through the desktop's xdg-open, started detached in the working folder. The path goes as
// one argument and never through a shell, so no file name can run a command.
class XdgShellOpener : public ShellOpener
{
public:
    void open(const QString &path, const QString &workingFolder) override;
};

} // namespace kanameda
