#include "pages/tree/index_tree.h"

#include "catalogue/ascii_search.h"
#include "catalogue/cp932.h"
#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "catalogue/paths.h"
#include "catalogue/snapshot.h"

#include <QSet>

#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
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

// One management file read on a reader thread, its link lines taken apart and their texts decoded
// and packed as the tree keeps them, so that the walker makes a file's nodes with one copy of
// their texts.
struct FileScan
{
    // A link line: a node's texts in `texts`, or (folder < 0) a line for the general reading.
    struct Line
    {
        quint32 summaryLength = 0;
        quint32 nameLength = 0;
        qint32 folder = -1; // index of the path's folder part in folderSpans; -1: the line is in `whole`
        bool isFolder = false;
    };
    struct Span
    {
        quint32 start = 0;
        quint32 length = 0;
    };

    bool read = false;
    QString unreadable; // why, when the file could not be read
    QString texts;      // each packed line's summary, then its name
    QString folders;    // the folder parts of the packed lines' paths, once for each run of equal ones
    std::vector<Span> folderSpans;
    std::vector<Line> lines; // every link line, in file order
    QStringList targets;     // the packed folder links' targets up to "f_index.htm", in order
    QStringList whole;       // the lines for the general reading, decoded, in order
};

// The tree reading's marks as bytes, from the rules that own them (ASCII, so one byte each).
constexpr QByteArrayView openingBytes(LinkLine::treeOpening.data(), LinkLine::treeOpening.size());
constexpr QByteArrayView closingBytes("</A>");
const QByteArray folderNameBytes = management_file::fileName.toLatin1();

qsizetype findByte(const char *data, qsizetype from, qsizetype to, char byte)
{
    const void *hit = std::memchr(data + from, byte, size_t(to - from));
    return hit ? static_cast<const char *>(hit) - data : -1;
}

// The first `needle` in data[from, to), or -1: its first byte looked for, the rest compared there,
// which for the short needles and lines here beats a general search.
qsizetype find(const char *data, qsizetype from, qsizetype to, QByteArrayView needle)
{
    const qsizetype last = to - needle.size();
    for (qsizetype at = from; at <= last; ++at) {
        at = findByte(data, at, last + 1, needle.front());
        if (at < 0)
            return -1;
        if (std::memcmp(data + at + 1, needle.data() + 1, size_t(needle.size() - 1)) == 0)
            return at;
    }
    return -1;
}

// Whether "%!" stands in data[from, to).
bool holdsRowTag(const char *data, qsizetype from, qsizetype to)
{
    for (qsizetype at = findByte(data, from, to, '%'); at >= 0 && at + 1 < to;
         at = findByte(data, at + 1, to, '%')) {
        if (data[at + 1] == '!')
            return true;
    }
    return false;
}

// Where a link line (bytes [begin, end), its opening "<A HREF=" at `opening`) splits into the
// parts of its node, found among the bytes. Bytes below 0x40 are never part of a two-byte
// character in code page 932, so ">", "<", "/", "%" and "!" found among the bytes stand there
// as characters, and a piece cut beside them decodes as it does within the line. The general
// reading takes the lines where that does not settle it: "f_index.htm" after a byte that may end
// a two-byte character, or a "%!" that cuts the node's text.
struct LineParts
{
    qsizetype summaryFrom = 0, summaryTo = 0;
    qsizetype pathFrom = 0, nameFrom = 0, pathTo = 0;
    qsizetype targetTo = -1; // a folder link's target ends here
};

std::optional<LineParts> partsOf(const char *data, qsizetype opening, qsizetype end)
{
    LineParts parts;
    const qsizetype start = opening + openingBytes.size();
    const qsizetype folderName = find(data, start, end, folderNameBytes);
    if (folderName > start && static_cast<unsigned char>(data[folderName - 1]) >= 0x40)
        return std::nullopt;
    const qsizetype close = findByte(data, start, end, '>');
    if (close >= 0) {
        // "</A>" holds a ">", so the first one cannot begin before the first ">" less three.
        const qsizetype closing = find(data, std::max(start, close - 3), end, closingBytes);
        parts.summaryFrom = close + 1;
        parts.summaryTo = closing < 0 ? end : std::max(closing, parts.summaryFrom);
    }
    parts.pathFrom = start;
    if (folderName >= 0) {
        parts.pathTo = std::max(start, folderName - 1);
        parts.targetTo = folderName + folderNameBytes.size();
    } else {
        parts.pathTo = close < 0 ? end : close;
    }
    if (holdsRowTag(data, parts.summaryFrom, parts.summaryTo) ||
        holdsRowTag(data, parts.pathFrom, parts.pathTo))
        return std::nullopt;
    const void *slash = ::memrchr(data + parts.pathFrom, '/', size_t(parts.pathTo - parts.pathFrom));
    parts.nameFrom = slash ? static_cast<const char *>(slash) - data + 1 : parts.pathFrom;
    return parts;
}

// The first "<A HREF=" in data[from, to), or -1. Its "<", "A" and "=" are looked for side by side
// in sixteen places at once; the few places where all three stand are compared in full.
qsizetype findOpening(const char *data, qsizetype from, qsizetype to)
{
    constexpr qsizetype width = qsizetype(openingBytes.size());
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('<');
    const __m128i letter = _mm_set1_epi8('A');
    const __m128i equals = _mm_set1_epi8('=');
    while (to - at >= 16 + width - 1) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at + 1));
        const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at + width - 1));
        auto candidates = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(first, open), _mm_cmpeq_epi8(second, letter)),
                          _mm_cmpeq_epi8(last, equals))));
        while (candidates != 0) {
            const qsizetype hit = at + std::countr_zero(candidates);
            if (std::memcmp(data + hit, openingBytes.data(), size_t(width)) == 0)
                return hit;
            candidates &= candidates - 1;
        }
        at += 16;
    }
#endif
    return find(data, at, to, openingBytes);
}

FileScan scanFile(const QString &path)
{
    FileScan scan;
    const management_file::Snapshot file = management_file::Snapshot::readFile(path);
    scan.read = file.isRead();
    if (!scan.read) {
        scan.unreadable = management_file::unreadableMessage(file);
        return scan;
    }
    const QByteArray &bytes = file.bytes();
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();

    // The link lines: every line holding "<A HREF=" exactly. In code page 932 none of its bytes
    // can be the second byte of a character when they follow one another, so finding them among
    // the bytes finds them among the characters.
    struct Found
    {
        qsizetype opening, end;
    };
    std::vector<Found> found;
    qsizetype room = 0; // characters the texts may take: one per byte at most
    for (qsizetype from = 0; from < size;) {
        const qsizetype opening = findOpening(data, from, size);
        if (opening < 0)
            break;
        const qsizetype lineFeed = findByte(data, opening, size, '\n');
        qsizetype end = lineFeed < 0 ? size : lineFeed;
        if (lineFeed >= 0 && data[end - 1] == '\r')
            --end;
        found.push_back({opening, end});
        room += end - opening;
        from = lineFeed < 0 ? size : lineFeed + 1;
    }

    scan.lines.reserve(found.size());
    scan.texts = QString(room, Qt::Uninitialized);
    scan.folders = QString(room, Qt::Uninitialized);
    auto *const texts = reinterpret_cast<char16_t *>(scan.texts.data());
    auto *const folders = reinterpret_cast<char16_t *>(scan.folders.data());
    char16_t *text = texts;
    char16_t *folder = folders;
    QByteArrayView lastFolder;
    bool anyFolder = false;
    for (const Found &line : found) {
        const std::optional<LineParts> parts = partsOf(data, line.opening, line.end);
        if (!parts) {
            const qsizetype begin = line.opening == 0 ? 0 : bytes.lastIndexOf('\n', line.opening - 1) + 1;
            scan.whole.append(cp932::decode(QByteArrayView(data + begin, line.end - begin)));
            scan.lines.push_back({0, 0, -1, false});
            continue;
        }
        FileScan::Line &made = scan.lines.emplace_back();
        char16_t *const summary = text;
        text = cp932::decodeTo(
            QByteArrayView(data + parts->summaryFrom, parts->summaryTo - parts->summaryFrom), text);
        made.summaryLength = quint32(text - summary);
        char16_t *const name = text;
        text = cp932::decodeTo(QByteArrayView(data + parts->nameFrom, parts->pathTo - parts->nameFrom), text);
        made.nameLength = quint32(text - name);
        const QByteArrayView folderPart(data + parts->pathFrom, parts->nameFrom - parts->pathFrom);
        if (!anyFolder || folderPart != lastFolder) {
            char16_t *const begin = folder;
            folder = cp932::decodeTo(folderPart, folder);
            scan.folderSpans.push_back({quint32(begin - folders), quint32(folder - begin)});
            lastFolder = folderPart;
            anyFolder = true;
        }
        made.folder = qint32(scan.folderSpans.size() - 1);
        if (parts->targetTo >= 0) {
            made.isFolder = true;
            scan.targets.append(
                cp932::decode(QByteArrayView(data + parts->pathFrom, parts->targetTo - parts->pathFrom)));
        }
    }
    scan.texts.truncate(text - texts);
    scan.folders.truncate(folder - folders);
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
            [&](const QString &, qint64 parent, FileScan &scan, std::vector<web::Link> &follow) {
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
        return std::move(m_tree);
    }

private:
    // The nodes of one management file's link lines under parent. A file that cannot be read (or
    // is not an ordinary file) gives none. The texts of the file's nodes go into the store in one
    // piece where it has room for them together.
    void createNodes(FileScan &scan, qint32 parent, std::vector<web::Link> &follow)
    {
        std::optional<quint32> textsAt;
        if (parent >= 0) {
            m_tree.m_nodes[size_t(parent)].firstChild = qint32(m_tree.m_nodes.size());
            textsAt = m_tree.m_texts.addRun(scan.texts);
        }
        m_folderOfSpan.assign(scan.folderSpans.size(), -1);
        quint32 offset = 0;
        qsizetype whole = 0;
        qsizetype target = 0;
        for (const FileScan::Line &line : scan.lines) {
            if (line.folder < 0) {
                const LinkLine::TreeReading parts = LinkLine::readForTree(scan.whole.at(whole++));
                const qint32 keyNumber = parts.isFolder ? m_keyCounter++ : -1;
                const qint32 node = createNode(parts, keyNumber, parent);
                if (parts.isFolder)
                    follow.push_back({parts.pendingTarget.toString(), node});
                continue;
            }
            const qint32 keyNumber = line.isFolder ? m_keyCounter++ : -1;
            const quint32 length = line.summaryLength + line.nameLength;
            qint32 node = -1;
            if (parent >= 0) {
                IndexTree::Node made;
                made.parent = parent;
                made.kind = line.isFolder ? NodeKind::Folder : NodeKind::Document;
                made.keyNumber = keyNumber;
                made.summaryLength = line.summaryLength;
                made.nameLength = line.nameLength;
                made.folder = folderOfSpan(scan, line.folder);
                made.textStart = textsAt ? *textsAt + offset
                                         : m_tree.m_texts.add(QStringView(scan.texts).sliced(offset, length));
                const qint32 index = qint32(m_tree.m_nodes.size());
                m_tree.m_nodes.push_back(made);
                ++m_tree.m_nodes[size_t(parent)].childCount;
                node = keyNumber >= 0 ? index : -1;
            }
            offset += length;
            if (line.isFolder)
                follow.push_back({std::move(scan.targets[target++]), node});
        }
        if (m_options.progress)
            m_options.progress->setItemsFound(qint64(m_tree.m_nodes.size()));
    }

    // The tree's folder part for a folder part of the file being made into nodes.
    qint32 folderOfSpan(const FileScan &scan, qint32 span)
    {
        qint32 &folder = m_folderOfSpan[size_t(span)];
        if (folder < 0) {
            const FileScan::Span &part = scan.folderSpans[size_t(span)];
            folder = folderOf(QStringView(scan.folders).sliced(part.start, part.length));
        }
        return folder;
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
    std::vector<qint32> m_folderOfSpan; // of the file being made into nodes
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
