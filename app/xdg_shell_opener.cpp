#include "app/xdg_shell_opener.h"

#include <QProcess>

namespace kanameda {

void XdgShellOpener::open(const QString &path, const QString &workingFolder)
{
    // The outcome is not examined: the caller goes on whether or not a program could be found.
    QProcess::startDetached(QStringLiteral("xdg-open"), {path}, workingFolder);
}

} // namespace kanameda
