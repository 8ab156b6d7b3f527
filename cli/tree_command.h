#pragma once

#include "cli/streams.h"

namespace kanameda::tree {
class IndexTree;
}

namespace kanameda::cli {

// tree FOLDER [--json]: every node of the tree the Tree page builds from FOLDER, in creation order:
// key, parent key, text, path.
ExitStatus writeTree(const Invocation &call, const Streams &streams);

// search FOLDER TEXT [--json]: the nodes of that tree whose text holds TEXT, by the tree search's
// rules, in creation order. Refused when none does.
ExitStatus searchTree(const Invocation &call, const Streams &streams);

// Every node of tree as a record, in creation order, as they are made: nothing of the output is
// held beyond the output buffer.
void writeNodes(const tree::IndexTree &tree, TextOutput &out, Format format);

} // namespace kanameda::cli
