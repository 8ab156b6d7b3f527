#pragma once

#include "catalogue/mapped_array.h"
#include "catalogue/outcome.h"
#include "catalogue/result.h"
#include "catalogue/text_store.h"
#include "catalogue/web_walk.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The index tree: everything reachable from one folder's management file, read breadth first
// through folder links, as nodes in the order they were created.
namespace kanameda::tree {

namespace messages {
inline const QString noManagementFile = QStringLiteral("インデックスファイルがありません。");
} // namespace messages

enum class NodeKind : quint8
{
    Root,     // the folder the tree was built from
    Folder,   // a folder link, or any node that carries a key of its own
    Document, // a link to anything else; the only kind without a key
};

inline const QString closedImage = QStringLiteral("closed");
inline const QString openImage = QStringLiteral("open");
inline const QString leafImage = QStringLiteral("leaf");

// The key of the n-th folder link of a build (n from 0): two characters, a slow and a fast code.
// AA, AB … AZ, BA … ZZ, then the slow code keeps rising past "Z" ("[A", "[B" …). Codes that would
// fall among the UTF-16 surrogates are moved past them, so every n gives its own key (as long as
// the slow code stays a Unicode character: up to some 28 million folder links).
QString folderKey(qint64 n);

// The nodes of one build. Node 0 is the root; the children of every node were created together
// (they come from one management file), so each node's children are one run of node numbers.
// A node's text is "summary(path)": the summaries and the last parts of the paths live in one
// buffer, and each folder part of a path once in another, shared by every node whose path lies in
// that folder. A tree of a million nodes makes no million allocations.
class IndexTree
{
public:
    // The node texts in creation order, as a list to search. Each text is put together in a buffer
    // of this object: a view stays valid until the next call of at().
    class Texts
    {
    public:
        explicit Texts(const IndexTree &tree) : m_tree(tree) {}
        qsizetype size() const { return m_tree.size(); }
        QStringView at(qsizetype node) const
        {
            m_buffer.resize(0);
            m_tree.appendText(node, m_buffer);
            return m_buffer;
        }

    private:
        const IndexTree &m_tree;
        mutable QString m_buffer;
    };

    qsizetype size() const { return qsizetype(m_nodes.size()); }
    bool isEmpty() const { return m_nodes.isEmpty(); }

    QString text(qsizetype node) const
    {
        QString text;
        appendText(node, text);
        return text;
    }
    // Appends the node's text to out.
    void appendText(qsizetype node, QString &out) const;
    Texts texts() const { return Texts(*this); }
    NodeKind kind(qsizetype node) const { return m_nodes[size_t(node)].kind; }
    // -1 for the root.
    qsizetype parent(qsizetype node) const { return m_nodes[size_t(node)].parent; }
    qsizetype firstChild(qsizetype node) const { return m_nodes[size_t(node)].firstChild; }
    qsizetype childCount(qsizetype node) const { return m_nodes[size_t(node)].childCount; }
    // Position among its parent's children (0 for the root).
    qsizetype row(qsizetype node) const;

    // The root: its folder path; a folder node: its key; a document node: empty.
    QString key(qsizetype node) const;
    // Empty for the root.
    QString parentKey(qsizetype node) const;
    const QString &image(qsizetype node) const;
    // Empty for a document node.
    const QString &expandedImage(qsizetype node) const;

    // What opening the node opens: the root's folder path (absolute), otherwise the path of the
    // link as written, drive-less ("" for the root folder of a drive).
    QString path(qsizetype node) const;

    // The first node, in creation order, whose text equals text exactly; -1 when none does.
    qsizetype findText(QStringView text) const;

    // The management files read, in order, drive-less, the root's first.
    const QStringList &visited() const { return m_visited; }

private:
    friend class TreeBuilder;

    // Where a node's texts stand. A node with a folder part (folder >= 0) has the text
    // summary + "(" + folder part + name + ")"; any other node's whole text is its summary.
    struct Node
    {
        quint32 textStart = 0; // the summary, then the name, in m_texts
        quint32 summaryLength = 0;
        quint32 nameLength = 0;
        qint32 folder = -1; // index of the path's folder part in m_folders
        qint32 parent = -1;
        qint32 firstChild = 0;
        qint32 childCount = 0;
        qint32 keyNumber = -1; // counter value of a folder link's key, -1 otherwise
        NodeKind kind = NodeKind::Document;
    };
    struct Span
    {
        quint32 start = 0;
        quint32 length = 0;
    };

    QStringView folderPart(const Node &node) const
    {
        const Span &f = m_folders[size_t(node.folder)];
        return QStringView(m_folderData).sliced(f.start, f.length);
    }

    // Grows by remapping its pages, so a million nodes are not copied again and again while the
    // tree is built.
    MappedArray<Node> m_nodes;
    TextStore m_texts;
    QString m_folderData;
    std::vector<Span> m_folders;
    QStringList m_visited;
    QString m_rootFolder;
    QHash<qsizetype, QString> m_ownKeys;  // keys that are not counter keys (root excluded)
    QHash<qsizetype, QString> m_ownPaths; // paths that the text no longer holds (a cut text)
};

// Whether a tree can be built from folder: Incomplete (messages::noManagementFile) when the folder
// holds no management file.
Outcome checkRoot(const QString &folder);

// Builds the tree of `folder` (as a directory list gives it). Every management file is looked for
// on `driveRoot`, where the drive-less paths of the links lead. Nothing is written. A management
// file that a link leads to but that cannot be read (missing, not an ordinary file, refused)
// gives its folder node no children. Fails as checkRoot() when the folder holds no management
// file, with IoError saying why when the one it holds cannot be read, and Declined when the build
// was cancelled through its progress (whose items are the nodes made).
// The management files of one breadth-first level are read and scanned side by side; their nodes
// are made in the order of the links, so the tree is the same whatever the number of readers.
Result<IndexTree> buildIndexTree(const QString &folder, const QString &driveRoot,
                                 const web::WalkOptions &options = {});

} // namespace kanameda::tree
