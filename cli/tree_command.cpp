#include "cli/tree_command.h"

#include "catalogue/drives.h"
#include "cli/arguments.h"
#include "pages/tree/index_tree.h"
#include "pages/tree/tree_search.h"

#include <optional>

namespace kanameda::cli {

namespace {

// The tree of the folder named by the first operand, built as the Tree page builds it: every
// management file is looked for on the drive the folder lies on. nullopt, said on standard
// error, when there is none.
std::optional<tree::IndexTree> buildTree(const Invocation &call, const Streams &streams)
{
    const QString folder = absolutePath(call.operands.at(0));
    if (!isFolder(folder, streams))
        return std::nullopt;
    Result<tree::IndexTree> built = tree::buildIndexTree(folder, Drives().driveOf(folder));
    if (!built.ok()) {
        streams.tell(built.outcome().message);
        return std::nullopt;
    }
    return std::move(*built);
}

// Writes nodes as records. The children of a node are one run of node numbers, so the parent's
// key is made once per run rather than once per node.
class NodeRecords
{
public:
    NodeRecords(const tree::IndexTree &tree, TextOutput &out, Format format)
        : m_tree(tree), m_records(out, format, {"key", "parent", "text", "path"})
    {
    }

    void add(qsizetype node)
    {
        const qsizetype parent = m_tree.parent(node);
        if (parent != m_parent) {
            m_parent = parent;
            m_parentKey = m_tree.parentKey(node);
        }
        m_records.add({m_tree.key(node), m_parentKey, m_tree.text(node), m_tree.path(node)});
    }

    void finish() { m_records.finish(); }
    qsizetype count() const { return m_records.count(); }

private:
    const tree::IndexTree &m_tree;
    RecordWriter m_records;
    qsizetype m_parent = -2; // no node's parent
    QString m_parentKey;
};

} // namespace

void writeNodes(const tree::IndexTree &tree, TextOutput &out, Format format)
{
    NodeRecords records(tree, out, format);
    for (qsizetype node = 0; node < tree.size(); ++node)
        records.add(node);
    records.finish();
}

ExitStatus writeTree(const Invocation &call, const Streams &streams)
{
    const std::optional<tree::IndexTree> built = buildTree(call, streams);
    if (!built)
        return ExitStatus::Unusable;
    writeNodes(*built, streams.out, formatOf(call));
    return ExitStatus::Done;
}

ExitStatus searchTree(const Invocation &call, const Streams &streams)
{
    const std::optional<tree::IndexTree> built = buildTree(call, streams);
    if (!built)
        return ExitStatus::Unusable;
    const QString &needle = call.operands.at(1);
    NodeRecords records(*built, streams.out, formatOf(call));
    // Each step starts after the node found last, as pressing the down search again does.
    for (qsizetype node = tree::searchDown(built->texts(), -1, needle); node >= 0;
         node = tree::searchDown(built->texts(), node, needle))
        records.add(node);
    records.finish();
    if (records.count() > 0)
        return ExitStatus::Done;
    streams.tell(tree::messages::searchFinished);
    return ExitStatus::Refused;
}

} // namespace kanameda::cli
