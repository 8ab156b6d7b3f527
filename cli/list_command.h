#pragma once

#include "cli/streams.h"

namespace kanameda::cli {

// list FOLDER [--json]: every entry block of FOLDER's management file in file order (the tolerant
// reading): target, summary, classification, remarks.
ExitStatus listEntries(const Invocation &call, const Streams &streams);

} // namespace kanameda::cli
