/*
 * Runs one command line: parseArguments decides the request, answer writes help or version text or
 * dispatches to the function for the command, and run flushes both outputs and returns the exit
 * status. A usage error skips dispatch and goes straight to standard error.
 */
#include "cli/command_line.h"

#include "cli/arguments.h"
#include "cli/check_command.h"
#include "cli/entry_commands.h"
#include "cli/find_command.h"
#include "cli/list_command.h"
#include "cli/register_command.h"
#include "cli/streams.h"
#include "cli/tree_command.h"

#include <QHash>

namespace kanameda::cli {

namespace {

using Command = ExitStatus (*)(const Invocation &, const Streams &);

// What runs each command named in the command definitions.
Command commandFor(const CommandDefinition &definition)
{
    // Keyed by the same names as makeDefinitions; a new command needs an entry in both.
    static const QHash<QString, Command> commands = {
        {QStringLiteral("list"), listEntries},
        {QStringLiteral("tree"), writeTree},
        {QStringLiteral("search"), searchTree},
        {QStringLiteral("find"), findEntries},
        {QStringLiteral("register"), registerEntry},
        {QStringLiteral("check"), checkWeb},
        {QStringLiteral("unregister"), unregisterEntries},
        {QStringLiteral("correct"), correctEntry},
    };
    return commands.value(definition.name);
}

ExitStatus answer(const Invocation &call, const Streams &streams)
{
    switch (call.request) {
    case Invocation::Request::Help:
        streams.out.write(call.command ? commandHelp(*call.command) : programHelp());
        return ExitStatus::Done;
    case Invocation::Request::Version:
        streams.out.write(versionText());
        return ExitStatus::Done;
    // parseArguments returns Run only after a command was found, so call.command is set below.
    case Invocation::Request::Run:
        break;
    }
    // register --new has its own runner; plain register goes through the table.
    const bool bulk = call.command->name == QStringLiteral("register") && call.has(QStringLiteral("--new"));
    const ExitStatus status = (bulk ? registerNew : commandFor(*call.command))(call, streams);
    // Asked once after the command, so the note appears at most once however many fields held such
    // bytes.
    if (streams.out.showedUndecodableBytes())
        streams.tell(QStringLiteral("コード932 として読めないバイトを U+FFFD で示しました。"));
    return status;
}

} // namespace

int run(const QStringList &arguments, TextOutput &out, TextOutput &err, const InputReader &input)
{
    const Streams streams{out, err, input};
    const auto parsed = parseArguments(arguments);
    // Starting at Failed makes a usage error exit with 2.
    ExitStatus status = ExitStatus::Failed;
    if (const auto *usage = std::get_if<UsageError>(&parsed))
        err.write(usageMessage(*usage));
    else
        status = answer(std::get<Invocation>(parsed), streams);
    // A failed flush of standard output turns any status, even success, into 2.
    if (!out.flush()) {
        streams.tell(QStringLiteral("標準出力に書けません。"));
        status = ExitStatus::Failed;
    }
    err.flush();
    return int(status);
}

} // namespace kanameda::cli
