#pragma once

#include "cli/streams.h"

namespace kanameda::cli {

// find FOLDER WORDS… (or -e WORDS FOLDER…) [--fields LIST]: every entry of the webs read from each
// FOLDER whose chosen fields hold every word, as the search page finds them, in walk order: management file,
// target, summary, classification, remarks, written as each file is read. NoneFound when none does.
ExitStatus findEntries(const Invocation &call, const Streams &streams);

} // namespace kanameda::cli
