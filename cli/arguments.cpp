#include "cli/arguments.h"

namespace kanameda::cli {

namespace {

const QString helpOption = QStringLiteral("--help");
const QString versionOption = QStringLiteral("--version");
const QString endOfOptions = QStringLiteral("--");

bool isOption(const QString &argument)
{
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
}

// --help or --version among the options, help first; Run when neither is.
Invocation::Request requestOf(const QStringList &arguments)
{
    const qsizetype end = arguments.indexOf(endOfOptions);
    const QStringList options = end < 0 ? arguments : arguments.first(end);
    if (options.contains(helpOption))
        return Invocation::Request::Help;
    if (options.contains(versionOption))
        return Invocation::Request::Version;
    return Invocation::Request::Run;
}

UsageError unknownOption(const QString &option, const CommandDefinition *command)
{
    return {QStringLiteral("知らないオプションです：") + option, command};
}

} // namespace

std::variant<Invocation, UsageError> parseArguments(const QStringList &arguments)
{
    Invocation call;
    if (arguments.isEmpty())
        return UsageError{QStringLiteral("コマンドがありません。")};
    if (isOption(arguments.first())) {
        call.request = requestOf(arguments.first(1));
        if (call.request == Invocation::Request::Run)
            return unknownOption(arguments.first(), nullptr);
        return call;
    }
    call.command = findCommand(arguments.first());
    if (!call.command)
        return UsageError{QStringLiteral("知らないコマンドです：") + arguments.first()};

    const QStringList rest = arguments.sliced(1);
    call.request = requestOf(rest);
    if (call.request != Invocation::Request::Run)
        return call;

    bool optionsEnded = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString &argument = rest.at(i);
        if (optionsEnded || !isOption(argument)) {
            call.operands.append(argument);
            continue;
        }
        if (argument == endOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (call.command->flags.contains(argument)) {
            call.flags.insert(argument);
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        if (!call.command->valueOptions.contains(name))
            return unknownOption(argument, call.command);
        if (equals >= 0) {
            call.values.insert(name, argument.sliced(equals + 1));
        } else if (i + 1 < rest.size()) {
            call.values.insert(name, rest.at(++i));
        } else {
            return UsageError{QStringLiteral("オプション ") + name + QStringLiteral(" には値が要ります。"),
                              call.command};
        }
    }
    const qsizetype wanted = call.command->operands.size();
    if (call.command->lastOperandRepeats ? call.operands.size() < wanted : call.operands.size() != wanted)
        return UsageError{QStringLiteral("引数の数が違います。"), call.command};
    return call;
}

QString usageMessage(const UsageError &error)
{
    QString message = programName + QStringLiteral(": ") + error.message + QStringLiteral("\n");
    if (error.command) {
        message += QStringLiteral("使い方：kanameda-cli ") + error.command->synopsis +
                   QStringLiteral("\n詳しくは kanameda-cli ") + error.command->name +
                   QStringLiteral(" --help をご覧下さい。\n");
    } else {
        message += QStringLiteral("使い方：kanameda-cli コマンド [オプション] 引数…\n"
                                  "詳しくは kanameda-cli --help をご覧下さい。\n");
    }
    return message;
}

} // namespace kanameda::cli
