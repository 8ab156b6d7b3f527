#pragma once

#include "cli/text_output.h"

#include <QStringList>

// kanameda-cli: the catalogue from a shell, without a window.
namespace kanameda::cli {

// Runs the command line `arguments` (without the program name), writing to out and err, and
// returns the exit status: 0 done, 1 refused or nothing found, 2 a usage error or an input that
// cannot be read. Both outputs are flushed.
int run(const QStringList &arguments, TextOutput &out, TextOutput &err);

} // namespace kanameda::cli
