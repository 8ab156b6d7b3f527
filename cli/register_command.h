#pragma once

#include "cli/streams.h"

namespace kanameda::cli {

// register FOLDER TARGET [--summary S] [--classification C] [--remarks R]: appends one entry for
// TARGET to FOLDER's management file, as the Registration page's register-one does with those
// texts, with its refusals and without its questions: what the page would ask about is refused.
ExitStatus registerEntry(const Invocation &call, const Streams &streams);

} // namespace kanameda::cli
