#include "pages/check/web_check.h"

#include "catalogue/cp932.h"
#include "catalogue/file_replace.h"
#include "catalogue/folder_listing.h"
#include "catalogue/link_line.h"
#include "catalogue/paths.h"
#include "pages/check/folder_names.h"
#include "pages/check/target_spelling.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

namespace kanameda::check {

namespace mf = management_file;

namespace {

// Where a file lies: the same file under two paths (a link through a symbolic link, a "//" in a
// path) is one file.
struct FileId
{
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileId &, const FileId &) = default;
};

size_t qHash(const FileId &id, size_t seed = 0)
{
    return qHashMulti(seed, id.device, id.inode);
}

// What the system says of a path: 0 when something is there, else why not.
int statError(const QString &path, struct stat *info)
{
    return file_replace::current().stat(QFile::encodeName(path).constData(), info) == 0 ? 0 : errno;
}

std::optional<FileId> idOf(const QString &path)
{
    struct stat info;
    if (statError(path, &info) != 0)
        return std::nullopt;
    return FileId{quint64(info.st_dev), quint64(info.st_ino)};
}

bool isWhole(const mf::Snapshot &file, const mf::EntryLines &fixed, const mf::EntryLines &tolerant)
{
    using mf::markup::blockClosing;
    using mf::markup::blockSeparator;
    if (fixed.classification != tolerant.classification || fixed.remarks != tolerant.remarks)
        return false;
    if (fixed.remarks == mf::noLine)
        return false; // the file ends inside the block
    return file.lineBytes(file.nextLine(fixed.link)) == blockSeparator &&
           file.lineBytes(file.nextLine(fixed.classification)) == blockSeparator &&
           file.lineBytes(file.nextLine(fixed.remarks)) == blockClosing;
}

QSet<qint32> brokenRows(const mf::Snapshot &file, const QList<mf::EntryLines> &fixed)
{
    const QList<mf::EntryLines> tolerant = file.tolerantEntries();
    QSet<qint32> broken;
    qsizetype f = 0;
    qsizetype t = 0;
    while (f < fixed.size() || t < tolerant.size()) {
        const qint32 fixedRow = f < fixed.size() ? fixed.at(f).row : INT_MAX;
        const qint32 tolerantRow = t < tolerant.size() ? tolerant.at(t).row : INT_MAX;
        if (fixedRow != tolerantRow) {
            // One reading takes this link line for an entry, the other for a line of a block.
            broken.insert(std::min(fixedRow, tolerantRow));
            ++(fixedRow < tolerantRow ? f : t);
            continue;
        }
        if (!isWhole(file, fixed.at(f), tolerant.at(t)))
            broken.insert(fixedRow);
        ++f;
        ++t;
    }
    return broken;
}

// A target that names no file of a disk: "http://…", "mailto:…" (a scheme of two letters or more;
// "C:" is a drive, and a path).
bool hasUrlScheme(QStringView target)
{
    const qsizetype colon = target.indexOf(u':');
    if (colon < 2)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const char16_t c = target[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        if (!letter && !(i > 0 && other))
            return false;
    }
    return true;
}

bool isAbsent(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

enum class Presence
{
    There,
    Missing,
    FolderWithoutIndex,
    Unknown, // the system would not say (a folder on the way that cannot be searched)
};

// Whether what a link target names is there. A folder entry (its target, cut after "f_index.htm",
// ends in "/f_index.htm") is there when its management file is; a target with a URL scheme is
// not looked for. `beside` answers for targets in the managed folder where it can, from the
// target's bytes (targetBytes) first.
Presence presenceOf(const QString &target, QByteArrayView targetBytes, const QString &driveRoot,
                    const FolderNames &beside)
{
    if (target.isEmpty())
        return Presence::Missing;
    if (hasUrlScheme(target))
        return Presence::There;
    struct stat info;
    const qsizetype name = target.indexOf(mf::fileName);
    if (name >= 0 && (name == 0 || target.at(name - 1) == paths::separator)) {
        const QString file = paths::resolveOnDrive(driveRoot, target.left(name + mf::fileName.size()));
        const QString folder = paths::withoutTrailingSeparator(file.chopped(mf::fileName.size()));
        if (beside.lookup(folder) == FolderNames::Answer::Missing)
            return Presence::Missing;
        const int error = statError(file, &info);
        if (error == 0)
            return Presence::There;
        if (!isAbsent(error))
            return Presence::Unknown;
        const int folderError = statError(folder, &info);
        if (folderError == 0)
            return S_ISDIR(info.st_mode) ? Presence::FolderWithoutIndex : Presence::Missing;
        return isAbsent(folderError) ? Presence::Missing : Presence::Unknown;
    }
    switch (beside.lookupTarget(targetBytes)) {
    case FolderNames::Answer::There:
        return Presence::There;
    case FolderNames::Answer::Missing:
        return Presence::Missing;
    case FolderNames::Answer::AskTheSystem:
        break;
    }
    const QString path = paths::resolveOnDrive(driveRoot, target);
    switch (beside.lookup(path)) {
    case FolderNames::Answer::There:
        return Presence::There;
    case FolderNames::Answer::Missing:
        return Presence::Missing;
    case FolderNames::Answer::AskTheSystem:
        break;
    }
    const int error = statError(path, &info);
    if (error == 0)
        return Presence::There;
    return isAbsent(error) ? Presence::Missing : Presence::Unknown;
}

// What the check finds in one management file, found on a reader thread.
struct FileFindings
{
    struct Finding
    {
        Kind kind;
        bool isFolder;
        qint32 row;
        qsizetype textStart, textLength, entryFrom, entryLength, targetFrom, targetLength;
    };

    QString path; // absolute
    mf::FileStamp stamp;
    QString texts; // every finding's text, one after another
    std::vector<Finding> findings;
    std::vector<QString> follow; // the folder links the Tree page follows
    std::optional<FileId> id;

    // An entry's problem: its text is the display string, whose target follows the "【".
    void addEntry(Kind kind, qint32 row, const LinkLine &link)
    {
        const qsizetype start = texts.size();
        texts += link.displayString();
        const qsizetype length = texts.size() - start;
        const LinkLine::Span target = link.targetInDisplayString();
        findings.push_back({kind, false, row, start, length, 0, length, target.from, target.length});
    }
    // A problem about a path: the target, then what is said of it.
    void addPath(Kind kind, bool isFolder, const QString &target, const QString &said = {})
    {
        const qsizetype start = texts.size();
        texts += target;
        texts += said;
        findings.push_back({kind, isFolder, -1, start, target.size() + said.size(), target.size(),
                            said.size(), 0, target.size()});
    }
};

// The files and folders of a managed folder (from its listing) that no link row of its management
// file names.
void findUnregistered(const mf::Snapshot &file, const folder_listing::Listing &listing,
                      const std::vector<LinkLine> &links, const QString &driveRoot, FileFindings &out)
{
    QSet<QString> named;
    named.reserve(qsizetype(links.size()));
    for (const LinkLine &link : links)
        named.insert(link.target());
    const QString &folder = file.folder();
    for (const folder_listing::Item &item : folder_listing::filesAndFolders(folder, listing)) {
        if (item.name == mf::fileName || item.name == mf::scratchFileName)
            continue;
        const QString path = paths::join(folder, item.name);
        const QString target = paths::linkTarget(path, driveRoot);
        const bool isNamed =
            named.contains(target) ||
            (item.isFolder && named.contains(paths::linkTarget(paths::join(path, mf::fileName), driveRoot)));
        if (!isNamed)
            out.addPath(Kind::Unregistered, item.isFolder, target);
    }
}

FileFindings inspectFile(const QString &path, const QString &driveRoot, bool identify)
{
    FileFindings out;
    out.path = path;
    if (identify)
        out.id = idOf(path);
    const mf::Snapshot file = mf::Snapshot::readFile(path);
    if (file.status() == mf::ReadStatus::Missing)
        return out; // the entry that links here says so
    if (!file.isRead()) {
        out.addPath(Kind::UnreadableIndex, false, paths::linkTarget(path, driveRoot),
                    mf::unreadableReason(file));
        return out;
    }

    // Every link line decoded once: its standard reading, and the folder link the tree follows.
    std::vector<LinkLine> links;
    links.reserve(size_t(file.rowCount()));
    QString line;
    for (qsizetype row = 0; row < file.rowCount(); ++row) {
        cp932::decodeInto(file.lineBytes(file.rowLine(row)), line);
        links.push_back(LinkLine::read(line));
        if (line.contains(LinkLine::treeOpening)) {
            const LinkLine::TreeReading reading = LinkLine::readForTree(line);
            if (reading.isFolder)
                out.follow.push_back(reading.pendingTarget.toString());
        }
    }

    // The entries are those of the fixed reading, as the deletion page lists them; a link line
    // that only the tolerant reading takes for an entry is looked at for its block alone.
    const QList<mf::EntryLines> fixed = file.fixedEntries();
    const QSet<qint32> broken = brokenRows(file, fixed);
    QList<qint32> rows;
    rows.reserve(fixed.size() + broken.size());
    QSet<qint32> entryRows;
    for (const mf::EntryLines &entry : fixed) {
        rows.append(entry.row);
        entryRows.insert(entry.row);
    }
    for (const qint32 row : broken) {
        if (!entryRows.contains(row))
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());

    // The managed folder is listed once, for the entries that name files beside the management
    // file and for the names no entry registers.
    const folder_listing::Listing listing = folder_listing::readListing(file.folder());
    const FolderNames beside(file.folder(), listing, driveRoot);
    // Targets by their bytes: two spellings of the same characters name the same file, so they
    // are compared in one spelling (see spellingOf()). The keys are views into the file's bytes,
    // or into `respelt` for the few that another spelling changed.
    QHash<QByteArrayView, qint32> firstWithTarget;
    firstWithTarget.reserve(rows.size());
    std::vector<QByteArray> respelt;
    QByteArray spellingBuffer;
    for (const qint32 row : std::as_const(rows)) {
        const LinkLine &link = links[size_t(row)];
        const QByteArrayView targetBytes = LinkLine::targetBytes(file.lineBytes(file.rowLine(row)));
        const bool isEntry = entryRows.contains(row);
        if (isEntry) {
            switch (presenceOf(link.target(), targetBytes, driveRoot, beside)) {
            case Presence::Missing:
                out.addEntry(Kind::MissingTarget, row, link);
                break;
            case Presence::FolderWithoutIndex:
                out.addEntry(Kind::MissingIndex, row, link);
                break;
            case Presence::There:
            case Presence::Unknown:
                break;
            }
        }
        if (broken.contains(row))
            out.addEntry(Kind::BrokenBlock, row, link);
        if (isEntry && !targetBytes.isEmpty()) {
            QByteArrayView key = spellingOf(targetBytes, spellingBuffer).bytes;
            if (key.data() == spellingBuffer.constData())
                key = respelt.emplace_back(std::exchange(spellingBuffer, {}));
            const auto first = firstWithTarget.constFind(key);
            if (first != firstWithTarget.cend())
                out.addEntry(Kind::Duplicate, row, link);
            else
                firstWithTarget.insert(key, row);
        }
    }
    findUnregistered(file, listing, links, driveRoot, out);

    if (!out.findings.empty())
        out.stamp = file.stamp();
    return out;
}

// The management files below root (hidden folders, other volumes and folders behind symbolic links
// aside) that are none of `reached`, in path order. False when cancelled.
bool findUnlinked(const QString &root, const QString &driveRoot, const QSet<FileId> &reached,
                  web::WalkProgress *progress, Report &report)
{
    struct stat rootInfo;
    if (statError(root, &rootInfo) != 0)
        return true;
    const QByteArray fileName = QFile::encodeName(mf::fileName);
    QStringList found;
    std::vector<QString> pending{root};
    while (!pending.empty()) {
        if (progress && progress->isCancelled())
            return false;
        const QString folder = std::move(pending.back());
        pending.pop_back();
        if (progress)
            progress->showFile(folder);
        folder_listing::FolderReader reader(folder);
        while (const dirent *entry = reader.next()) {
            if (entry->d_name[0] == '.')
                continue;
            struct stat info;
            if (fileName == entry->d_name) {
                if (reader.statAt(entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode) &&
                    !reached.contains({quint64(info.st_dev), quint64(info.st_ino)}))
                    found.append(paths::join(folder, mf::fileName));
                continue;
            }
            if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
                continue;
            if (reader.statAt(entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode) &&
                info.st_dev == rootInfo.st_dev)
                pending.push_back(paths::join(folder, QFile::decodeName(entry->d_name)));
        }
    }
    std::sort(found.begin(), found.end());
    for (const QString &path : std::as_const(found)) {
        const QString target = paths::linkTarget(path, driveRoot);
        report.add(Kind::UnlinkedIndex, report.addFile({path}), -1, false, target, 0, 0, 0, target.size());
    }
    return true;
}

} // namespace

QSet<qint32> brokenRows(const mf::Snapshot &file)
{
    return brokenRows(file, file.fixedEntries());
}

std::optional<Report> checkWeb(const QString &folder, const QString &driveRoot, const CheckOptions &options)
{
    if (!mf::exists(folder))
        return std::nullopt;
    Report report(folder, driveRoot);
    QSet<FileId> reached;
    web::WalkProgress *progress = options.walk.progress;
    const bool identify = options.findUnlinked;
    const auto read = [driveRoot, identify](const QString &path) {
        return inspectFile(path, driveRoot, identify);
    };
    const bool whole =
        web::walk(paths::join(folder, mf::fileName), driveRoot, options.walk, read,
                  [&](const QString &, qint64, const FileFindings &found, std::vector<web::Link> &follow) {
                      if (found.id)
                          reached.insert(*found.id);
                      for (const QString &target : found.follow)
                          follow.push_back({target, 0});
                      if (found.findings.empty())
                          return;
                      const qint32 file = report.addFile({found.path, found.stamp});
                      for (const FileFindings::Finding &f : found.findings)
                          report.add(f.kind, file, f.row, f.isFolder,
                                     QStringView(found.texts).sliced(f.textStart, f.textLength), f.entryFrom,
                                     f.entryLength, f.targetFrom, f.targetLength);
                      if (progress)
                          progress->setItemsFound(report.size());
                  });
    if (!whole)
        return std::nullopt;
    if (options.findUnlinked && !findUnlinked(folder, driveRoot, reached, progress, report))
        return std::nullopt;
    report.squeeze();
    return report;
}

Outcome checkRoot(const QString &folder)
{
    return mf::exists(folder) ? Outcome::success() : Outcome::incomplete(noManagementFileMessage);
}

} // namespace kanameda::check
