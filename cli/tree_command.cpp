#include "cli/tree_command.h"

#include "catalogue/drives.h"
#include "cli/arguments.h"
#include "pages/tree/index_tree.h"
#include "pages/tree/tree_search.h"

#include <optional>

namespace kanameda::cli {

namespace {

// The tree of folder, built as the Tree page builds it: every management file is looked for on
// the drive the folder lies on. nullopt, said on standard error, when there is none.
std::optional<tree::IndexTree> buildTree(const QString &folder, const Streams &streams)
{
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
    NodeRecords(const tree::IndexTree &tree, RecordWriter &records) : m_tree(tree), m_records(records) {}

    void add(qsizetype node)
    {
        const qsizetype parent = m_tree.parent(node);
        if (parent != m_parent) {
            m_parent = parent;
            m_parentKey = m_tree.parentKey(node);
        }
        m_records.add({m_tree.key(node), m_parentKey, m_tree.text(node), m_tree.path(node)});
    }

private:
    const tree::IndexTree &m_tree;
    RecordWriter &m_records;
    qsizetype m_parent = -2; // no node's parent
    QString m_parentKey;
};

} // namespace

RecordWriter nodeWriter(TextOutput &out, Format format)
{
    return RecordWriter(out, format, {"key", "parent", "text", "path"}, 3);
}

void writeNodes(const tree::IndexTree &tree, RecordWriter &records)
{
    NodeRecords nodes(tree, records);
    for (qsizetype node = 0; node < tree.size(); ++node)
        nodes.add(node);
}

ExitStatus writeTree(const Invocation &call, const Streams &streams)
{
    const std::optional<QStringList> folders = folderOperands(call, streams);
    if (!folders)
        return ExitStatus::Failed;
    RecordWriter records = nodeWriter(streams.out, formatOf(call));
    Tally tally;
    for (const QString &folder : *folders) {
        const std::optional<tree::IndexTree> built = buildTree(folder, streams);
        if (built)
            writeNodes(*built, records);
        tally.add(built ? ExitStatus::Done : ExitStatus::Failed);
    }
    if (tally.closesArray())
        records.finish();
    return tally.failed() ? ExitStatus::Failed : ExitStatus::Done;
}

ExitStatus searchTree(const Invocation &call, const Streams &streams)
{
    const std::optional<QStringList> folders = folderOperands(call, streams);
    if (!folders)
        return ExitStatus::Failed;
    const QString needle = call.values.contains(QStringLiteral("--query"))
                               ? call.value(QStringLiteral("--query"))
                               : call.operands.at(1);
    RecordWriter records = nodeWriter(streams.out, formatOf(call));
    Tally tally;
    for (const QString &folder : *folders) {
        const std::optional<tree::IndexTree> built = buildTree(folder, streams);
        if (!built) {
            tally.add(ExitStatus::Failed);
            continue;
        }
        NodeRecords nodes(*built, records);
        const qsizetype before = records.count();
        // Each step starts after the node found last, as pressing the down search again does.
        for (qsizetype node = tree::searchDown(built->texts(), -1, needle); node >= 0;
             node = tree::searchDown(built->texts(), node, needle))
            nodes.add(node);
        tally.add(records.count() > before ? ExitStatus::Done : ExitStatus::NoneFound);
    }
    if (tally.closesArray())
        records.finish();
    if (tally.status() == ExitStatus::NoneFound)
        streams.tell(tree::messages::searchFinished);
    return tally.status();
}

} // namespace kanameda::cli
