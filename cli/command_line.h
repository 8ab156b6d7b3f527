#pragma once

#include "cli/streams.h"
#include "cli/text_output.h"

#include <QStringList>

// kanameda-cli: the catalogue from a shell, without a window.
namespace kanameda::cli {

// Runs the command line `arguments` (without the program name), writing to out and err and reading
// folder names from input when asked to, and returns the exit status as grep does: 0 done or
// found, 1 nothing found or problems found, 2 any error (usage, unreadable input, a refusal, a
// write that failed). Both outputs are flushed.
int run(const QStringList &arguments, TextOutput &out, TextOutput &err, const InputReader &input = {});

} // namespace kanameda::cli
