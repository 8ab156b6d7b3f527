#include "cli/streams.h"

#include "cli/arguments.h"
#include "cli/command_definitions.h"

#include <QDir>
#include <QFileInfo>

namespace kanameda::cli {

void Streams::tell(const QString &message) const
{
    err.write(programName + QStringLiteral(": ") + message + QStringLiteral("\n"));
}

QString absolutePath(const QString &argument)
{
    if (argument.isEmpty())
        return {}; // names nothing, rather than the current folder
    return QDir::cleanPath(QDir(argument).absolutePath());
}

bool isFolder(const QString &path, const Streams &streams)
{
    if (QFileInfo(path).isDir())
        return true;
    streams.tell(QStringLiteral("フォルダがありません：") + path);
    return false;
}

Format formatOf(const Invocation &call)
{
    return call.has(QStringLiteral("--json")) ? Format::Json : Format::Lines;
}

ExitStatus exitStatusOf(const Outcome &outcome)
{
    switch (outcome.status) {
    case Outcome::Status::Ok:
    case Outcome::Status::Unconfirmed:
        return ExitStatus::Done;
    case Outcome::Status::IoError:
        return ExitStatus::Unusable;
    default:
        return ExitStatus::Refused;
    }
}

} // namespace kanameda::cli
