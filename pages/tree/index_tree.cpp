#include "pages/tree/index_tree.h"

#include "catalogue/ascii_search.h"
#include "catalogue/link_line.h"
#include "catalogue/paths.h"
#include "catalogue/snapshot.h"

#include <QSet>

#include <algorithm>

namespace kanameda::tree {

namespace {

constexpr QLatin1StringView htmSuffix(".htm");
constexpr QLatin1StringView rowTag("%!");
constexpr char16_t folderTag = u'F';
constexpr char16_t documentTag = u'M';

} // namespace

QString folderKey(qint64 n)
{
    char32_t slow = char32_t(65 + n / 26);
    const char16_t fast = char16_t(65 + n % 26);
    if (slow >= 0xD800)
        slow += 0x800; // past the surrogates
    QString key = QString::fromUcs4(&slow, 1);
    key.append(QChar(fast));
    return key;
}

qsizetype IndexTree::row(qsizetype node) const
{
    const qint32 parentNode = m_nodes[node].parent;
    return parentNode < 0 ? 0 : node - m_nodes[parentNode].firstChild;
}

QString IndexTree::key(qsizetype node) const
{
    const Node &n = m_nodes[node];
    if (n.kind == NodeKind::Root)
        return m_rootFolder;
    if (n.keyNumber >= 0)
        return folderKey(n.keyNumber);
    return m_ownKeys.value(node);
}

QString IndexTree::parentKey(qsizetype node) const
{
    const qint32 parentNode = m_nodes[node].parent;
    return parentNode < 0 ? QString() : key(parentNode);
}

const QString &IndexTree::image(qsizetype node) const
{
    return m_nodes[node].kind == NodeKind::Document ? leafImage : closedImage;
}

const QString &IndexTree::expandedImage(qsizetype node) const
{
    static const QString none;
    return m_nodes[node].kind == NodeKind::Document ? none : openImage;
}

QString IndexTree::path(qsizetype node) const
{
    const Node &n = m_nodes[node];
    if (n.kind == NodeKind::Root)
        return m_rootFolder;
    if (n.pathStart < 0)
        return m_ownPaths.value(node);
    return text(node).sliced(n.pathStart, n.textLength - n.pathStart - 1).toString();
}

qsizetype IndexTree::findText(QStringView text) const
{
    for (qsizetype node = 0; node < size(); ++node) {
        if (this->text(node) == text)
            return node;
    }
    return -1;
}

class TreeBuilder
{
public:
    TreeBuilder(const QString &folder, const QString &driveRoot) : m_driveRoot(driveRoot)
    {
        m_tree.m_rootFolder = folder;
    }

    // The tree, or nullopt when the root's management file cannot be read (*unreadable says why).
    std::optional<IndexTree> run(QString *unreadable)
    {
        const QString &folder = m_tree.m_rootFolder;
        const QString rootFile = paths::join(folder, management_file::fileName);
        markVisited(paths::linkTarget(rootFile, m_driveRoot));

        IndexTree::Node root;
        root.kind = NodeKind::Root;
        root.textLength = qint32(folder.size());
        m_tree.m_nodes.push_back(root);
        m_tree.m_textData.append(folder);

        const management_file::Snapshot rootReading = management_file::Snapshot::readFile(rootFile);
        if (!rootReading.isRead()) {
            if (unreadable)
                *unreadable = management_file::unreadableMessage(rootReading);
            return std::nullopt;
        }
        createNodes(rootReading, 0);

        // Breadth first: the pending folder links, oldest first. A management file is read once;
        // a later link to it (a repeat, or one closing a cycle) keeps its folder node childless.
        for (qsizetype next = 0; next < qsizetype(m_pending.size()); ++next) {
            const Pending pending = std::move(m_pending[next]);
            QString target = pending.target;
            target.truncate(indexOfAscii(target, htmSuffix, 0) + htmSuffix.size());
            if (m_visited.contains(target))
                continue;
            markVisited(target);
            createNodes(management_file::Snapshot::readFile(paths::resolveOnDrive(m_driveRoot, target)),
                        pending.parent);
        }
        m_tree.m_textData.squeeze(); // the buffer grew by doubling; give back what it does not use
        return std::move(m_tree);
    }

private:
    struct Pending
    {
        QString target;
        qint32 parent; // -1 when the link made no node to hang children on
    };

    void markVisited(const QString &file)
    {
        m_visited.insert(file);
        m_tree.m_visited.append(file);
    }

    // The nodes of one management file's link lines under parent. A file that cannot be read (or
    // is not an ordinary file) gives none.
    void createNodes(const management_file::Snapshot &file, qint32 parent)
    {
        if (parent >= 0)
            m_tree.m_nodes[size_t(parent)].firstChild = qint32(m_tree.m_nodes.size());
        const QString lines = file.treeLinkLines();
        QStringView rest(lines);
        while (!rest.isEmpty()) {
            const qsizetype end = rest.indexOf(u'\n');
            const LinkLine::TreeReading parts = LinkLine::readForTree(rest.first(end));
            rest = rest.sliced(end + 1);
            const qint32 keyNumber = parts.isFolder ? m_keyCounter++ : -1;
            const qint32 node = createNode(parts, keyNumber, parent);
            if (parts.isFolder)
                m_pending.push_back({parts.pendingTarget.toString(), node});
        }
    }

    // Creates the node of one link line under parent; returns it when later folder links may hang
    // children on it, else -1. The tree's working row for a link is the node text, "%!" and a tag:
    // "F" and the key for folder links, "M" for documents. A node text that itself holds "%!" is
    // cut there, and the character after that "%!" is taken as the tag. Since a node text always
    // ends with ")", that character lies inside the text.
    qint32 createNode(const LinkLine::TreeReading &parts, qint32 keyNumber, qint32 parent)
    {
        if (parent < 0)
            return -1; // the folder node these lines belong under was never made

        IndexTree::Node node;
        node.parent = parent;
        node.kind = parts.isFolder ? NodeKind::Folder : NodeKind::Document;
        node.keyNumber = keyNumber;
        node.textStart = m_tree.m_textData.size();
        node.pathStart = qint32(parts.summary.size() + 1);
        m_tree.m_textData.append(parts.summary).append(u'(').append(parts.path).append(u')');
        node.textLength = qint32(m_tree.m_textData.size() - node.textStart);

        QString ownKey;
        QString cutAwayPath;
        const QStringView text = QStringView(m_tree.m_textData).sliced(node.textStart, node.textLength);
        const qsizetype cut = indexOfAscii(text, rowTag, 0);
        if (cut >= 0) {
            const char16_t tag = text.at(cut + rowTag.size()).unicode();
            if (tag == folderTag) {
                node.kind = NodeKind::Folder;
                // The key is the last two characters of the working row: a folder link's own key,
                // or "!M" for a document link.
                if (!parts.isFolder) {
                    ownKey = QStringLiteral("!M");
                    if (m_ownKeys.contains(ownKey)) {
                        m_tree.m_textData.truncate(node.textStart);
                        return -1; // a keyed tree refuses a second node with the same key
                    }
                }
            } else if (tag == documentTag) {
                node.kind = NodeKind::Document;
                node.keyNumber = -1;
            } else {
                m_tree.m_textData.truncate(node.textStart);
                return -1;
            }
            cutAwayPath = parts.path.toString();
            node.pathStart = -1;
            node.textLength = qint32(cut);
            m_tree.m_textData.truncate(node.textStart + cut);
        }

        const qint32 index = qint32(m_tree.m_nodes.size());
        if (node.pathStart < 0)
            m_tree.m_ownPaths.insert(index, cutAwayPath);
        if (!ownKey.isEmpty()) {
            m_ownKeys.insert(ownKey);
            m_tree.m_ownKeys.insert(index, ownKey);
        }
        m_tree.m_nodes.push_back(node);
        ++m_tree.m_nodes[size_t(parent)].childCount;
        return node.keyNumber >= 0 ? index : -1;
    }

    QString m_driveRoot;
    IndexTree m_tree;
    QSet<QString> m_visited;
    QSet<QString> m_ownKeys;
    std::vector<Pending> m_pending;
    qint32 m_keyCounter = 0;
};

std::optional<IndexTree> buildIndexTree(const QString &folder, const QString &driveRoot, QString *unreadable)
{
    if (!management_file::exists(folder))
        return std::nullopt;
    return TreeBuilder(folder, driveRoot).run(unreadable);
}

} // namespace kanameda::tree
