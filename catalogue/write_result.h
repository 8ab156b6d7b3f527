#pragma once

#include "catalogue/outcome.h"

namespace kanameda {

// The name the writers of management files and document memos give their outcome.
using WriteResult = Outcome;

} // namespace kanameda
