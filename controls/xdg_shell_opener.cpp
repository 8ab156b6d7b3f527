#include "controls/xdg_shell_opener.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace kanameda {

void XdgShellOpener::open(const QString &path, const QString &workingFolder)
{
    // A working folder that is gone (a drive pulled out) would stop the start; the root does as
    // well for a program that is handed a full path.
    const QString folder = QFileInfo(workingFolder).isDir() ? workingFolder : QDir::rootPath();
    // The outcome is not examined: the caller goes on whether or not a program could be found.
    QProcess::startDetached(QStringLiteral("xdg-open"), {path}, folder);
}

} // namespace kanameda
