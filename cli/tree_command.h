#pragma once

#include "cli/streams.h"

namespace kanameda::tree {
class IndexTree;
}

namespace kanameda::cli {

// tree FOLDER…: every node of the trees the Tree page builds from each FOLDER, in creation order:
// key, parent key, text, path.
ExitStatus writeTree(const Invocation &call, const Streams &streams);

// search FOLDER TEXT (or -e TEXT FOLDER…): the nodes of those trees whose text holds TEXT, by the
// tree search's rules, in creation order. NoneFound when none does.
ExitStatus searchTree(const Invocation &call, const Streams &streams);

// What writes nodes: key, parent key, text and path (the path for -0).
RecordWriter nodeWriter(TextOutput &out, Format format);

// Every node of tree as a record, in creation order, as they are made: nothing of the output is
// held beyond the output buffer.
void writeNodes(const tree::IndexTree &tree, RecordWriter &records);

} // namespace kanameda::cli
