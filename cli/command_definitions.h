#pragma once

#include <QString>
#include <QStringList>

namespace kanameda::cli {

inline const QString programName = QStringLiteral("kanameda-cli");

// What a command takes, and its Japanese help.
struct CommandDefinition
{
    QString name;
    QStringList operands;     // as the synopsis names them, in order
    QStringList flags;        // options without a value
    QStringList valueOptions; // options that take a value: --name VALUE or --name=VALUE
    QString synopsis;         // the command line, without the program name
    QString summary;          // one line for the program's help
    QString description;
    bool lastOperandRepeats = false; // the last operand may be given more than once
};

// list, tree, search, find, register, unregister, correct and check.
const QList<CommandDefinition> &commandDefinitions();
// nullptr when there is no such command.
const CommandDefinition *findCommand(const QString &name);

// The program's help, and a command's, each ending in a line feed.
QString programHelp();
QString commandHelp(const CommandDefinition &command);
// "kanameda-cli 0.99" and a line feed.
QString versionText();

} // namespace kanameda::cli
