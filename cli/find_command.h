#pragma once

#include "cli/streams.h"

namespace kanameda::cli {

// find FOLDER WORDS… [--fields LIST] [--json]: every entry of the web read from FOLDER whose chosen
// fields hold every word, as the search page finds them, in walk order: management file, target,
// summary, classification, remarks. Refused when none does.
ExitStatus findEntries(const Invocation &call, const Streams &streams);

} // namespace kanameda::cli
