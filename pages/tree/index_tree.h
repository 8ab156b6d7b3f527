#pragma once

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
// All node texts live in one buffer: a tree of a million nodes makes no million allocations.
class IndexTree
{
public:
    // The node texts in creation order, as a list to search.
    class Texts
    {
    public:
        explicit Texts(const IndexTree &tree) : m_tree(tree) {}
        qsizetype size() const { return m_tree.size(); }
        QStringView at(qsizetype node) const { return m_tree.text(node); }

    private:
        const IndexTree &m_tree;
    };

    qsizetype size() const { return qsizetype(m_nodes.size()); }
    bool isEmpty() const { return m_nodes.empty(); }

    QStringView text(qsizetype node) const
    {
        const Node &n = m_nodes[size_t(node)];
        return QStringView(m_textData).sliced(n.textStart, n.textLength);
    }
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

    struct Node
    {
        qsizetype textStart = 0;
        qint32 textLength = 0;
        qint32 parent = -1;
        qint32 firstChild = 0;
        qint32 childCount = 0;
        qint32 keyNumber = -1; // counter value of a folder link's key, -1 otherwise
        qint32 pathStart = -1; // where the path begins in the text, -1 when it is not in it
        NodeKind kind = NodeKind::Document;
    };

    std::vector<Node> m_nodes;
    QString m_textData;
    QStringList m_visited;
    QString m_rootFolder;
    QHash<qsizetype, QString> m_ownKeys;  // keys that are not counter keys (root excluded)
    QHash<qsizetype, QString> m_ownPaths; // paths that the text no longer holds (a cut text)
};

// Builds the tree of `folder` (as a directory list gives it). Every management file is looked for
// on `driveRoot`, where the drive-less paths of the links lead. Nothing is written. A management
// file that a link leads to but that cannot be read (missing, not an ordinary file, refused)
// gives its folder node no children. nullopt when the folder holds no management file, or when
// the one it holds cannot be read: then *unreadable (when given) says why.
std::optional<IndexTree> buildIndexTree(const QString &folder, const QString &driveRoot,
                                        QString *unreadable = nullptr);

} // namespace kanameda::tree
