/*
 * Holds the helpers the commands share: turning operands into absolute folders, saying problems on
 * standard error, choosing an output format and mapping outcomes to exit statuses.
 */
#include "cli/streams.h"

#include "cli/arguments.h"
#include "cli/command_definitions.h"

#include <QDir>
#include <QFile>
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
    // QDir resolves a relative argument against the current folder and cleanPath drops "." and
    // ".." and doubled or trailing separators, so "a/./b/" run from /home becomes /home/a/b.
    return QDir::cleanPath(QDir(argument).absolutePath());
}

bool isFolder(const QString &path, const Streams &streams)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (info.exists())
        streams.tell(QStringLiteral("フォルダではありません（ファイルです）：") + path);
    else
        streams.tell(QStringLiteral("フォルダがありません：") + path);
    return false;
}

std::optional<QStringList> foldersOf(const QStringList &operands, const Invocation &call,
                                     const Streams &streams)
{
    QStringList folders;
    std::optional<QStringList> fromInput;
    for (const QString &operand : operands) {
        if (operand != QStringLiteral("-")) {
            folders.append(absolutePath(operand));
            continue;
        }
        // Standard input is read once, at the first "-", and its names are kept for any later "-",
        // since the stream cannot be read a second time.
        if (!fromInput) {
            // With no reader, standard input counts as empty, so "-" names no folders.
            const std::optional<QByteArray> bytes = streams.input ? streams.input() : QByteArray();
            if (!bytes) {
                streams.tell(QStringLiteral("標準入力を読めません。"));
                return std::nullopt;
            }
            const bool nulls = call.has(QStringLiteral("--null-input"));
            fromInput.emplace();
            for (QByteArray name : bytes->split(nulls ? '\0' : '\n')) {
                if (!nulls && name.endsWith('\r'))
                    name.chop(1);
                if (!name.isEmpty())
                    fromInput->append(absolutePath(QFile::decodeName(name)));
            }
        }
        folders += *fromInput; // a second "-" gives the same names again
    }
    return folders;
}

std::optional<QStringList> folderOperands(const Invocation &call, const Streams &streams)
{
    // A command whose one operand repeats takes every operand as a folder, and so does any command
    // given --query, whose text is then in the option; otherwise only the first operand is a
    // folder.
    const bool allFolders = call.command->lastOperandRepeats && call.command->operands.size() == 1;
    if (allFolders || call.values.contains(QStringLiteral("--query")))
        return foldersOf(call.operands, call, streams);
    return foldersOf(call.operands.first(1), call, streams);
}

Format formatOf(const Invocation &call)
{
    // The options are checked in this order, so --json wins when several are given.
    if (call.has(QStringLiteral("--json")))
        return Format::Json;
    if (call.has(QStringLiteral("--jsonl")))
        return Format::JsonLines;
    if (call.has(QStringLiteral("--null")))
        return Format::NulPaths;
    return Format::Lines;
}

ExitStatus exitStatusOf(const Outcome &outcome)
{
    switch (outcome.status) {
    case Outcome::Status::Ok:
    case Outcome::Status::Unconfirmed:
        return ExitStatus::Done;
    default:
        return ExitStatus::Failed;
    }
}

} // namespace kanameda::cli
