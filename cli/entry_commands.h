#pragma once

#include "cli/streams.h"

namespace kanameda::cli {

// register --new FOLDER SOURCE [--pattern GLOB]: the bulk registration of the Registration page,
// the files of SOURCE matching GLOB that FOLDER's management file does not yet link to.
ExitStatus registerNew(const Invocation &call, const Streams &streams);

// unregister FOLDER TARGET…: the Deletion page's deletion of every entry of FOLDER's management
// file that links to one of the TARGETs. NoneFound, with nothing written, when none does.
ExitStatus unregisterEntries(const Invocation &call, const Streams &streams);

// correct FOLDER TARGET [--summary S] [--classification C] [--remarks R]: the Auxiliary page's
// correction of the one entry that links to TARGET, the texts given replaced.
ExitStatus correctEntry(const Invocation &call, const Streams &streams);

} // namespace kanameda::cli
