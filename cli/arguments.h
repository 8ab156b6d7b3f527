#pragma once

#include "cli/command_definitions.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <variant>

namespace kanameda::cli {

// A command line as understood: what is asked for, of which command, with what.
struct Invocation
{
    enum class Request
    {
        Run,
        Help,
        Version,
    };
    Request request = Request::Run;
    const CommandDefinition *command = nullptr; // nullptr: the program itself (help or version)
    QStringList operands;
    QSet<QString> flags;
    QHash<QString, QString> values; // the last value given to each value option

    bool has(const QString &flag) const { return flags.contains(flag); }
    QString value(const QString &option) const { return values.value(option); }
};

// A command line that does not say what to do. `command` is the command it was meant for, when
// that much was understood.
struct UsageError
{
    QString message;
    const CommandDefinition *command = nullptr;
};

// The arguments after the program name. "--help" ("-h") or "--version" ("-V") anywhere before "--"
// asks for that (help first; "help CMD" and "--help CMD" for a command's); otherwise options and
// operands may come in any order, and everything after "--" is an operand. -0 is --null, -e
// --query (with it every operand is a folder).
std::variant<Invocation, UsageError> parseArguments(const QStringList &arguments);

// What standard error shows for a usage error: the message, the synopsis and where help is.
QString usageMessage(const UsageError &error);

} // namespace kanameda::cli
