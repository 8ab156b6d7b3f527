/*
 * Turns the program's arguments into an Invocation or a UsageError, and formats usage errors for
 * standard error. The leading word decides the path: "help" or a leading option goes to helpFor or
 * returns Version, and anything else must name a command through findCommand. For a command,
 * requestOf scans the rest for --help or --version before anything else is checked, so either one
 * wins over a malformed line. Otherwise each argument is sorted into operands, flags or values
 * against the command's definition, and the operand count and output formats are checked last.
 */
#include "cli/arguments.h"

namespace kanameda::cli {

namespace {

const QString helpOption = QStringLiteral("--help");
const QString versionOption = QStringLiteral("--version");
const QString endOfOptions = QStringLiteral("--");
const QString helpCommand = QStringLiteral("help");

bool isOption(const QString &argument)
{
    // A lone "-" is not an option, so it reaches the operands, where the help describes it as
    // standard input.
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
}

// The long form of a short option; any other argument as it is.
QString longForm(const QString &argument)
{
    static const QHash<QString, QString> shortOptions = {
        {QStringLiteral("-h"), helpOption},
        {QStringLiteral("-V"), versionOption},
        {QStringLiteral("-0"), QStringLiteral("--null")},
        {QStringLiteral("-e"), QStringLiteral("--query")},
    };
    return shortOptions.value(argument, argument);
}

// --help or --version among the options, help first; Run when neither is.
Invocation::Request requestOf(const QStringList &arguments)
{
    // Only arguments before "--" count: in "list -- --help", --help is an operand and the request
    // stays Run.
    const qsizetype end = arguments.indexOf(endOfOptions);
    const QStringList options = end < 0 ? arguments : arguments.first(end);
    bool version = false;
    for (const QString &option : options) {
        const QString name = longForm(option);
        // Returning at once makes help win wherever it appears, so "--version --help" asks for
        // help.
        if (name == helpOption)
            return Invocation::Request::Help;
        version = version || name == versionOption;
    }
    return version ? Invocation::Request::Version : Invocation::Request::Run;
}

UsageError unknownOption(const QString &option, const CommandDefinition *command)
{
    return {QStringLiteral("知らないオプションです：") + option, command};
}

UsageError unknownCommand(const QString &name)
{
    return {QStringLiteral("知らないコマンドです：") + name};
}

// "help", "help CMD", "--help CMD", "-h CMD": the program's help, or the command's.
std::variant<Invocation, UsageError> helpFor(const QStringList &rest)
{
    Invocation call;
    call.request = Invocation::Request::Help;
    // Bare "help" or "--help" gives the program's help; one more word must name a command, and
    // more than one is an error with no command attached.
    if (rest.isEmpty())
        return call;
    if (rest.size() > 1)
        return UsageError{QStringLiteral("引数の数が違います。")};
    call.command = findCommand(rest.first());
    if (!call.command)
        return unknownCommand(rest.first());
    return call;
}

} // namespace

std::variant<Invocation, UsageError> parseArguments(const QStringList &arguments)
{
    Invocation call;
    if (arguments.isEmpty())
        return UsageError{QStringLiteral("コマンドがありません。")};
    if (arguments.first() == helpCommand)
        return helpFor(arguments.sliced(1));
    if (isOption(arguments.first())) {
        // Only the first argument decides here: "--help list" gives list's help through helpFor,
        // "-V x" gives the version and ignores x, and an unknown first option such as "--json" is
        // reported without a command.
        call.request = requestOf(arguments.first(1));
        if (call.request == Invocation::Request::Run)
            return unknownOption(arguments.first(), nullptr);
        if (call.request == Invocation::Request::Help)
            return helpFor(arguments.sliced(1));
        return call;
    }
    call.command = findCommand(arguments.first());
    if (!call.command)
        return unknownCommand(arguments.first());

    const QStringList rest = arguments.sliced(1);
    // Help or version ends parsing before options are checked, so "list --bogus --help" still
    // shows list's help.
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
        const QString option = longForm(argument);
        if (call.command->flags.contains(option)) {
            call.flags.insert(option);
            continue;
        }
        // A value may be attached: "--pattern=*.txt" splits at the first '=' into --pattern and
        // "*.txt".
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? option : option.left(equals);
        if (!call.command->valueOptions.contains(name))
            return unknownOption(argument, call.command);
        if (equals >= 0) {
            call.values.insert(name, option.sliced(equals + 1));
        } else if (i + 1 < rest.size()) {
            // The next argument is taken as the value even if it begins with '-', so "--summary
            // -x" sets the summary to "-x"; a later repeat of an option overwrites the earlier
            // value.
            call.values.insert(name, rest.at(++i));
        } else {
            return UsageError{QStringLiteral("オプション ") + name + QStringLiteral(" には値が要ります。"),
                              call.command};
        }
    }
    // With --query, every operand is a folder.
    const qsizetype wanted =
        call.values.contains(QStringLiteral("--query")) ? 1 : call.command->operands.size();
    const bool repeats = call.command->lastOperandRepeats || call.values.contains(QStringLiteral("--query"));
    // With repeats the count is a minimum: "find F W1 W2" passes with two wanted, search without
    // -e needs exactly two, and with -e at least one folder.
    if (repeats ? call.operands.size() < wanted : call.operands.size() != wanted)
        return UsageError{QStringLiteral("引数の数が違います。"), call.command};
    // At most one output format may be given; the check follows the loop, so it holds whatever
    // order the flags came in.
    const int formats = int(call.has(QStringLiteral("--json"))) + int(call.has(QStringLiteral("--jsonl"))) +
                        int(call.has(QStringLiteral("--null")));
    if (formats > 1)
        return UsageError{QStringLiteral("--json、--jsonl、--null は一つだけ選べます。"), call.command};
    return call;
}

QString usageMessage(const UsageError &error)
{
    // Every usage message starts with the program name; a known command adds its synopsis and its
    // --help pointer, otherwise the general usage is shown.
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
