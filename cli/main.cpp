#include "cli/command_line.h"

#include <QString>
#include <QStringList>

#include <unistd.h>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    kanameda::cli::DescriptorSink standardOutput(STDOUT_FILENO);
    kanameda::cli::DescriptorSink standardError(STDERR_FILENO);
    kanameda::cli::TextOutput out(standardOutput);
    kanameda::cli::TextOutput err(standardError);
    return kanameda::cli::run(arguments, out, err);
}
