#pragma once

#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "catalogue/outcome.h"
#include "catalogue/result.h"
#include "catalogue/text_line.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kanameda::management_file {

// The largest management file that is read. A larger one is refused before anything is allocated
// for it: no catalogue grows that large, and a name pointing at a huge or endless file (a link to
// a disk image, a sparse file) must not take the program's memory.
inline constexpr qint64 maxFileBytes = qint64(1) << 30;

enum class ReadStatus
{
    Read,       // the bytes were read
    Missing,    // nothing stands under that name
    NotAFile,   // a folder, pipe, device or socket stands there: it is never opened for reading
    TooLarge,   // larger than maxFileBytes
    Unreadable, // the system refused to open or read it
};

// What the system tells of a file: which file it is, its size and its times.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modified = 0; // nanoseconds since the epoch
    qint64 changed = 0;  // nanoseconds since the epoch
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// What a reading of a file leaves behind to tell later whether the file still holds what was read,
// without keeping its bytes: the rule of Snapshot::isCurrent(), with the size and a hash of the bytes
// compared in place of the bytes. For readers that keep what they made of many files, not the files.
class FileStamp
{
public:
    // A stamp of nothing read: never current.
    FileStamp() = default;

    const QString &filePath() const { return m_filePath; }

    // Whether the file still holds what was read (a missing file: whether there is still nothing).
    // A file found unchanged only by comparing its content counts as read again at that moment, so
    // that the next check can rest on its times.
    bool isCurrent();

    // The first, cheap step of isCurrent(): whether one look at the system vouches that the file
    // still holds what was read. False does not say it changed. Changes nothing, so readers may
    // ask it from several threads at once.
    bool isVouchedFor() const;

private:
    friend class Snapshot;
    QString m_filePath;
    ReadStatus m_status = ReadStatus::Missing;
    FileIdentity m_identity;
    qint64 m_readAt = 0; // nanoseconds since the epoch
    qint64 m_size = 0;
    size_t m_hash = 0;
};

// One management file as read at one moment: its bytes, read once, and indexes over them. Every
// reading the pages use is a view over those bytes, decoded only where asked. A write that rests on
// the reading first makes sure the file still holds exactly those bytes; when it does not, nothing
// is written and the write says ChangedOnDisk, so a change made by another program since is never
// overwritten.
//
// A snapshot is a value: copies share the bytes. It is meant for one thread at a time.
class Snapshot
{
public:
    using Line = LineStart;
    using Entry = EntryLines;

    // A snapshot of nothing read (status Missing, no path); writes through it are refused.
    Snapshot() = default;
    // What a folder that holds no management file looks like: a write through it goes ahead only
    // while there is still none.
    static Snapshot missing(const QString &folder);

    // Reads folder's f_index.htm. Only an ordinary file is read: a pipe, device or folder under that
    // name is refused at once without waiting, as is a file larger than maxFileBytes.
    static Snapshot read(const QString &folder);
    // The same for a management file named by its path (the index tree follows links to files).
    static Snapshot readFile(const QString &filePath);

    ReadStatus status() const { return m_status; }
    bool isRead() const { return m_status == ReadStatus::Read; }
    const QString &filePath() const { return m_filePath; }
    // The folder the file lies in.
    const QString &folder() const { return m_folder; }
    // Why the file could not be read, as the system put it; empty when it was read.
    const QString &error() const { return m_error; }
    const QByteArray &bytes() const { return m_bytes; }

    // The rows: every line that passes the link-line test, in file order. Row i belongs to the
    // (i+1)-th such line; the entry lists show one display string per row.
    qsizetype rowCount() const { return rows().size(); }
    Line rowLine(qsizetype row) const { return rows().at(row); }
    LinkLine link(qsizetype row) const;
    QString displayString(qsizetype row) const;
    QStringList displayStrings() const;
    // The display strings of the rows from `from` on.
    QStringList displayStrings(qsizetype from) const;
    // How many first rows this reading has in common with an earlier reading of the file: rows
    // whose lines lie wholly in the bytes both readings begin with, and so are the same lines with
    // the same display strings. A page that shows earlier's rows keeps that many and decodes only
    // the rest (after an append, only the entries added).
    qsizetype rowsSharedWith(const Snapshot &earlier) const;

    // The fixed reading: for each link line, the second line after it as classification and the
    // fourth as remarks; those four lines are not tested for links.
    QList<Entry> fixedEntries() const;
    // The tolerant reading: for each link line, the classification unless the block lacks that line
    // (the second separator stands in its place), then the remarks unless the block's closing line
    // stands there; those lines are not tested for links.
    QList<Entry> tolerantEntries() const;
    // The tolerant reading of the one block whose link line is row's line.
    Entry tolerantEntryAt(qsizetype row) const;

    QByteArrayView lineBytes(Line line) const;
    // The line after line; noLine at the end of the file.
    Line nextLine(Line line) const;
    QString lineText(Line line) const;
    // The line with its source bytes, to be written back unchanged unless its text is edited.
    TextLine textLine(Line line) const;
    EntryBlock block(const Entry &entry) const;

    // The index tree's reading: every line holding "<A HREF=" exactly, decoded, in file order,
    // each followed by a line feed.
    QString treeLinkLines() const;

    // Whether the file on disk still holds what was read: the same bytes, or still nothing when
    // nothing was there. A file that could not be read is never current. When the system reports
    // the very file of the reading, unchanged in size and in its modification and change times,
    // and those times lie well before the reading (so that a write in the same tick of a coarse
    // clock cannot hide), the bytes are not read again; otherwise they are compared.
    bool isCurrent() const;
    // What tells later, without the bytes, whether the file still holds them.
    FileStamp stamp() const;

    // Writes. Each first checks isCurrent() and writes nothing with ChangedOnDisk when the file has
    // changed; the new content goes through the scratch copy and replaces f_index.htm atomically.
    // The folder is locked (file_replace::FolderLock) from the check to the replacement. Content
    // is only ever what FileContent checked (see there): a block that would not read back as
    // written is refused with Unencodable and nothing is written.

    // Every line but the last of the file as read (all of it dropped when it was empty, and the
    // five-line header written instead), then the blocks, then the closing line. Refuses with
    // NoManagementFile when there was no file: an append never creates one.
    Outcome append(const QList<EntryBlock> &blocks) const;
    // The content append(blocks) writes, or why it cannot be written.
    Result<CheckedContent> appendedContent(const QList<EntryBlock> &blocks) const;
    // The content in place of the file (created when there was none).
    Outcome replace(const CheckedContent &content) const;
    // A 0-byte file in place of the file; the scratch copy keeps the table with no entry left.
    Outcome makeEmpty() const;
    // A 0-byte f_index.htm where the reading found nothing, while there is still nothing under that
    // name; anything there (a file, a folder, even a hidden one) gives AlreadyExists, untouched.
    Outcome createEmpty() const;

private:
    const QList<Line> &rows() const;
    // The block whose link line is row's line; *next receives the line after it (when given).
    Entry fixedEntry(qint32 row, Line *next) const;
    Entry tolerantEntry(qint32 row, Line *next) const;
    // Every block of one reading: rows inside a block already read are passed over.
    QList<Entry> entries(Entry (Snapshot::*readBlock)(qint32, Line *) const) const;
    Outcome replaceBytes(const QByteArray &scratchBytes, const QByteArray &targetBytes) const;
    // Runs write under the folder lock once the file is known to hold what was read.
    template <typename Write> Outcome whileUnchanged(Write write) const;

    QString m_filePath;
    QString m_folder;
    ReadStatus m_status = ReadStatus::Missing;
    QString m_error;
    QByteArray m_bytes;
    // What the system said of the file when it was read, and when that was, to tell cheaply
    // that it has not been written since (see isCurrent()).
    FileIdentity m_identity;
    qint64 m_readAt = 0;                       // nanoseconds since the epoch
    mutable std::optional<QList<Line>> m_rows; // made on first use
};

// A short Japanese message saying that the management file of a snapshot could not be read, with
// the system's reason; empty when it was read or is missing.
QString unreadableMessage(const Snapshot &snapshot);
// The reason alone: why the file could not be read; empty when it was read or is missing.
QString unreadableReason(const Snapshot &snapshot);

} // namespace kanameda::management_file
