/*
 * Wraps the process's standard output, error and input for the command-line program and hands them
 * to run, whose result becomes the exit status.
 */
#include "catalogue/file_replace.h"
#include "cli/command_line.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <unistd.h>

int main(int argc, char *argv[])
{
    // A write past the file-size limit must fail and be reported, not end the program.
    kanameda::file_replace::ignoreFileSizeSignal();
    // Each argument after the program name is decoded from the locale's 8-bit encoding.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    kanameda::cli::DescriptorSink standardOutput(STDOUT_FILENO);
    kanameda::cli::DescriptorSink standardError(STDERR_FILENO);
    kanameda::cli::TextOutput out(standardOutput);
    kanameda::cli::TextOutput err(standardError);
    // Standard input is read only when this is called, all at once; a read error gives nullopt
    // rather than a partial input.
    const kanameda::cli::InputReader input = []() -> std::optional<QByteArray> {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            return std::nullopt;
        return bytes;
    };
    return kanameda::cli::run(arguments, out, err, input);
}
