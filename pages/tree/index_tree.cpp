#include "pages/tree/index_tree.h"

#include "catalogue/ascii_search.h"
#include "catalogue/link_line.h"
#include "catalogue/paths.h"
#include "catalogue/snapshot.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace kanameda::tree {

namespace {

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

void IndexTree::appendText(qsizetype node, QString &out) const
{
    const Node &n = m_nodes[size_t(node)];
    const QChar *data = m_texts.view(n.textStart, n.summaryLength + n.nameLength).data();
    if (n.folder < 0) {
        out.append(data, n.summaryLength);
        return;
    }
    // One resize and plain copies: searching a million nodes puts a million texts together.
    const QStringView folder = folderPart(n);
    const qsizetype at = out.size();
    out.resize(at + n.summaryLength + folder.size() + n.nameLength + 2);
    QChar *to = out.data() + at;
    to = std::copy_n(data, n.summaryLength, to);
    *to++ = u'(';
    to = std::copy_n(folder.data(), folder.size(), to);
    to = std::copy_n(data + n.summaryLength, n.nameLength, to);
    *to = u')';
}

QString IndexTree::path(qsizetype node) const
{
    const Node &n = m_nodes[size_t(node)];
    if (n.kind == NodeKind::Root)
        return m_rootFolder;
    if (n.folder < 0)
        return m_ownPaths.value(node);
    QString path = folderPart(n).toString();
    path.append(m_texts.view(n.textStart, n.summaryLength + n.nameLength).sliced(n.summaryLength));
    return path;
}

qsizetype IndexTree::findText(QStringView text) const
{
    const Texts all = texts();
    for (qsizetype node = 0; node < size(); ++node) {
        if (all.at(node) == text)
            return node;
    }
    return -1;
}

namespace {

// One management file read and its link lines taken apart, ready for its nodes to be made.
struct FileScan
{
    bool read = false;
    QString unreadable;                          // why, when the file could not be read
    QString lines;                               // the link lines, decoded
    std::vector<LinkLine::TreeReading> readings; // views into `lines`
};

FileScan scanFile(const QString &path)
{
    FileScan scan;
    const management_file::Snapshot file = management_file::Snapshot::readFile(path);
    scan.read = file.isRead();
    if (!scan.read)
        scan.unreadable = management_file::unreadableMessage(file);
    scan.lines = file.treeLinkLines();
    LinkLine::forEachTreeReading(
        scan.lines, [&](const LinkLine::TreeReading &reading) { scan.readings.push_back(reading); });
    return scan;
}

} // namespace

class TreeBuilder
{
public:
    TreeBuilder(const QString &folder, const QString &driveRoot, const web::WalkOptions &options)
        : m_driveRoot(driveRoot), m_options(options)
    {
        m_tree.m_rootFolder = folder;
    }

    // The tree, or why there is none: the root's management file cannot be read, or the build was
    // cancelled.
    Result<IndexTree> run()
    {
        const QString &folder = m_tree.m_rootFolder;
        const QString rootFile = paths::join(folder, management_file::fileName);

        IndexTree::Node root;
        root.kind = NodeKind::Root;
        root.summaryLength = quint32(folder.size());
        m_tree.m_nodes.push_back(root);
        m_tree.m_nodes.back().textStart = m_tree.m_texts.add(folder);

        // The root file is the walk's first; each folder node's token is the node, -1 for a link
        // that made no node to hang children on.
        bool atRoot = true;
        std::optional<QString> rootUnreadable; // set when the root file cannot be read
        const bool whole = web::walk(
            rootFile, m_driveRoot, m_options, scanFile,
            [&](const QString &, qint64 parent, const FileScan &scan, std::vector<web::Link> &follow) {
                if (std::exchange(atRoot, false) && !scan.read) {
                    rootUnreadable = scan.unreadable;
                    return;
                }
                createNodes(scan, qint32(parent), follow);
            },
            &m_tree.m_visited);
        if (rootUnreadable)
            return Outcome::failed(*rootUnreadable);
        if (!whole)
            return Outcome::declined();
        // The buffers grew by doubling; give back what they do not use.
        m_tree.m_texts.squeeze();
        m_tree.m_folderData.squeeze();
        m_tree.m_nodes.squeeze();
        return std::move(m_tree);
    }

private:
    // The nodes of one management file's link lines under parent. A file that cannot be read (or
    // is not an ordinary file) gives none.
    void createNodes(const FileScan &scan, qint32 parent, std::vector<web::Link> &follow)
    {
        if (parent >= 0)
            m_tree.m_nodes[size_t(parent)].firstChild = qint32(m_tree.m_nodes.size());
        for (const LinkLine::TreeReading &parts : scan.readings) {
            const qint32 keyNumber = parts.isFolder ? m_keyCounter++ : -1;
            const qint32 node = createNode(parts, keyNumber, parent);
            if (parts.isFolder)
                follow.push_back({parts.pendingTarget.toString(), node});
        }
        if (m_options.progress)
            m_options.progress->setItemsFound(qint64(m_tree.m_nodes.size()));
    }

    // Where the link's path is split between its shared folder part and its name: just after the
    // last "/".
    static qsizetype nameStart(QStringView path) { return path.lastIndexOf(u'/') + 1; }

    qint32 folderOf(QStringView folderPart)
    {
        // The links of one file mostly lie in one folder: the last one is tried first, without
        // making a key.
        if (m_lastFolder >= 0) {
            const IndexTree::Span &last = m_tree.m_folders[size_t(m_lastFolder)];
            if (QStringView(m_tree.m_folderData).sliced(last.start, last.length) == folderPart)
                return m_lastFolder;
        }
        const auto found = m_folderIds.constFind(folderPart.toString());
        if (found != m_folderIds.cend())
            return m_lastFolder = found.value();
        const qint32 id = qint32(m_tree.m_folders.size());
        const quint32 start = quint32(m_tree.m_folderData.size());
        m_tree.m_folderData.append(folderPart);
        m_tree.m_folders.push_back({start, quint32(folderPart.size())});
        m_folderIds.insert(folderPart.toString(), id);
        return m_lastFolder = id;
    }

    // Creates the node of one link line under parent; returns it when later folder links may hang
    // children on it, else -1. The tree's working row for a link is the node text, "%!" and a tag:
    // "F" and the key for folder links, "M" for documents. A node text that itself holds "%!" is
    // cut there, and the character after that "%!" is taken as the tag. Since a node text always
    // ends with ")", that character lies inside the text. "%!" cannot stand across the "(" or
    // the ")" of the text, so the summary and the path are searched for it one after the other.
    qint32 createNode(const LinkLine::TreeReading &parts, qint32 keyNumber, qint32 parent)
    {
        if (parent < 0)
            return -1; // the folder node these lines belong under was never made

        IndexTree::Node node;
        node.parent = parent;
        node.kind = parts.isFolder ? NodeKind::Folder : NodeKind::Document;
        node.keyNumber = keyNumber;

        QString ownKey;
        const qsizetype cutInSummary = indexOfAscii(parts.summary, rowTag, 0);
        const qsizetype cutInPath = cutInSummary >= 0 ? -1 : indexOfAscii(parts.path, rowTag, 0);
        if (cutInSummary >= 0 || cutInPath >= 0) {
            // The text up to the cut, and the character after "%!" (the "(" or ")" around the path
            // where the summary or the path ends there).
            QString text;
            char16_t tag;
            if (cutInSummary >= 0) {
                text = parts.summary.first(cutInSummary).toString();
                const qsizetype after = cutInSummary + rowTag.size();
                tag = after < parts.summary.size() ? parts.summary[after].unicode() : u'(';
            } else {
                text = parts.summary.toString();
                text.append(u'(').append(parts.path.first(cutInPath));
                const qsizetype after = cutInPath + rowTag.size();
                tag = after < parts.path.size() ? parts.path[after].unicode() : u')';
            }
            if (tag == folderTag) {
                node.kind = NodeKind::Folder;
                // The key is the last two characters of the working row: a folder link's own key,
                // or "!M" for a document link.
                if (!parts.isFolder) {
                    ownKey = QStringLiteral("!M");
                    if (m_ownKeys.contains(ownKey))
                        return -1; // a keyed tree refuses a second node with the same key
                }
            } else if (tag == documentTag) {
                node.kind = NodeKind::Document;
                node.keyNumber = -1;
            } else {
                return -1;
            }
            node.summaryLength = quint32(text.size());
            node.textStart = m_tree.m_texts.add(text);
            m_tree.m_ownPaths.insert(qsizetype(m_tree.m_nodes.size()), parts.path.toString());
        } else {
            const qsizetype split = nameStart(parts.path);
            node.folder = folderOf(parts.path.first(split));
            node.summaryLength = quint32(parts.summary.size());
            node.nameLength = quint32(parts.path.size() - split);
            node.textStart = m_tree.m_texts.add(parts.summary, parts.path.sliced(split));
        }

        const qint32 index = qint32(m_tree.m_nodes.size());
        if (!ownKey.isEmpty()) {
            m_ownKeys.insert(ownKey);
            m_tree.m_ownKeys.insert(index, ownKey);
        }
        m_tree.m_nodes.push_back(node);
        ++m_tree.m_nodes[size_t(parent)].childCount;
        return node.keyNumber >= 0 ? index : -1;
    }

    QString m_driveRoot;
    const web::WalkOptions m_options;
    IndexTree m_tree;
    QSet<QString> m_ownKeys;
    QHash<QString, qint32> m_folderIds;
    qint32 m_lastFolder = -1;
    qint32 m_keyCounter = 0;
};

Outcome checkRoot(const QString &folder)
{
    return management_file::exists(folder) ? Outcome::success()
                                           : Outcome::incomplete(messages::noManagementFile);
}

Result<IndexTree> buildIndexTree(const QString &folder, const QString &driveRoot,
                                 const web::WalkOptions &options)
{
    if (const Outcome root = checkRoot(folder); !root.ok())
        return root;
    return TreeBuilder(folder, driveRoot, options).run();
}

} // namespace kanameda::tree
