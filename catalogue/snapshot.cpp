#include "catalogue/snapshot.h"

#include "catalogue/bytes_in_flight.h"
#include "catalogue/cp932.h"
#include "catalogue/file_replace.h"
#include "catalogue/paths.h"

#include <QByteArrayMatcher>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kanameda::management_file {

namespace {

QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// An open file descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            file_replace::current().close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads up to `size` bytes into data; the number read (less at the end of the file), or -1.
qint64 readFully(int fd, char *data, qint64 size)
{
    file_replace::SystemCalls &calls = file_replace::current();
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = calls.read(fd, data + got, size_t(size - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

// Opens a file for reading without ever waiting: a pipe opened for reading would wait for a
// writer, so the open does not block, and only an ordinary file gets past fstat.
struct OpenedFile
{
    ReadStatus status = ReadStatus::Read;
    int error = 0;
    qint64 size = 0;
    struct stat info = {};
};

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileIdentity identityOf(const struct stat &info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim)};
}

qint64 now()
{
    timespec time;
    ::clock_gettime(CLOCK_REALTIME, &time);
    return nanoseconds(time);
}

// File times of some file systems (FAT on USB sticks) tick every two seconds: a file whose times
// lie this close to a reading may have been written again within the same tick.
constexpr qint64 coarsestClockTick = qint64(2) * 1000000000;

OpenedFile openOrdinaryFile(const QString &filePath, std::optional<Descriptor> &descriptor)
{
    OpenedFile opened;
    file_replace::SystemCalls &calls = file_replace::current();
    const int fd = calls.open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) {
        opened.error = errno;
        opened.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Unreadable;
        return opened;
    }
    descriptor.emplace(fd);
    struct stat &info = opened.info;
    if (calls.fstat(fd, &info) != 0) {
        opened.error = errno;
        opened.status = ReadStatus::Unreadable;
        return opened;
    }
    if (!S_ISREG(info.st_mode)) {
        opened.status = ReadStatus::NotAFile;
        return opened;
    }
    if (info.st_size > maxFileBytes) {
        opened.status = ReadStatus::TooLarge;
        return opened;
    }
    opened.size = info.st_size;
    return opened;
}

struct FileBytes
{
    ReadStatus status = ReadStatus::Read;
    QString error;
    QByteArray bytes;
    struct stat info = {};
};

FileBytes readOrdinaryFile(const QString &filePath)
{
    FileBytes read;
    std::optional<Descriptor> descriptor;
    const OpenedFile opened = openOrdinaryFile(filePath, descriptor);
    read.status = opened.status;
    read.info = opened.info;
    if (opened.error != 0)
        read.error = systemMessage(opened.error);
    if (opened.status != ReadStatus::Read)
        return read;
    // A reader of a walk waits here while its fellow readers hold as many bytes as they may.
    web::BytesInFlight::takeForRead(opened.size);
    try {
        // The size the system tells and a byte more, which finds the end of a file that kept its
        // size without growing the buffer; then whatever the file has grown by meanwhile, in
        // chunks, never past the bound.
        read.bytes.resize(opened.size + 1);
        qint64 got = readFully(descriptor->get(), read.bytes.data(), opened.size + 1);
        while (got == read.bytes.size() && got >= 0) {
            const qint64 chunk = std::min<qint64>(qint64(1) << 16, maxFileBytes + 1 - got);
            if (chunk <= 0) {
                read.status = ReadStatus::TooLarge;
                read.bytes.clear();
                return read;
            }
            read.bytes.resize(got + chunk);
            const qint64 more = readFully(descriptor->get(), read.bytes.data() + got, chunk);
            if (more < 0) {
                got = -1;
                break;
            }
            got += more;
        }
        if (got < 0) {
            read.status = ReadStatus::Unreadable;
            read.error = systemMessage(errno);
            read.bytes.clear();
            return read;
        }
        read.bytes.truncate(got);
    } catch (const std::bad_alloc &) {
        read.status = ReadStatus::TooLarge;
        read.bytes = QByteArray();
    }
    return read;
}

// Whether "REF" or "ref" begins at `at` (three bytes there at least).
inline bool isReferenceMark(const char *at)
{
    return (at[0] == 'R' && at[1] == 'E' && at[2] == 'F') || (at[0] == 'r' && at[1] == 'e' && at[2] == 'f');
}

// Where "REF" or "ref" first begins in bytes at or after from; bytes.size() when nowhere. Sixteen
// places are tried at once on their first and last letters, and only those that match both are
// looked at again: a general substring search costs several instructions a byte, and a reading
// scans every byte of the file.
qsizetype findReferenceMark(QByteArrayView bytes, qsizetype from)
{
    const char *data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i upperFirst = _mm_set1_epi8('R');
    const __m128i upperLast = _mm_set1_epi8('F');
    const __m128i lowerFirst = _mm_set1_epi8('r');
    const __m128i lowerLast = _mm_set1_epi8('f');
    // Each block looks at the sixteen bytes from `at` and the sixteen two bytes later.
    while (n - at >= 18) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
        const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at + 2));
        const __m128i upper =
            _mm_and_si128(_mm_cmpeq_epi8(first, upperFirst), _mm_cmpeq_epi8(last, upperLast));
        const __m128i lower =
            _mm_and_si128(_mm_cmpeq_epi8(first, lowerFirst), _mm_cmpeq_epi8(last, lowerLast));
        for (auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(upper, lower))); found != 0;
             found &= found - 1) {
            const qsizetype place = at + std::countr_zero(found);
            if (isReferenceMark(data + place))
                return place;
        }
        at += 16;
    }
#endif
    for (; n - at >= 3; ++at) {
        if (isReferenceMark(data + at))
            return at;
    }
    return n;
}

// Calls f with the start of every line that holds "REF" or "ref": all link lines and a few more.
// The letters are single bytes in code page 932, so no link line is missed; the caller tests each
// line again on its characters (the letters can also be second bytes of a character). Lines
// without the letters are never looked at, which keeps reading large files cheap.
template <typename F> void forEachPossibleLinkLine(QByteArrayView bytes, F f)
{
    const char *data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype hit = findReferenceMark(bytes, pos);
        if (hit >= n)
            break;
        const void *previousEnd = ::memrchr(data + pos, '\n', static_cast<size_t>(hit - pos));
        const qsizetype begin = previousEnd ? static_cast<const char *>(previousEnd) - data + 1 : pos;
        const void *ending = std::memchr(data + hit, '\n', static_cast<size_t>(n - hit));
        const qsizetype lf = ending ? static_cast<const char *>(ending) - data : n;
        f(begin);
        pos = lf + 1;
    }
}

} // namespace

Snapshot Snapshot::read(const QString &folder)
{
    Snapshot snapshot = readFile(path(folder));
    snapshot.m_folder = folder;
    return snapshot;
}

Snapshot Snapshot::missing(const QString &folder)
{
    Snapshot snapshot;
    snapshot.m_filePath = path(folder);
    snapshot.m_folder = folder;
    return snapshot;
}

Snapshot Snapshot::readFile(const QString &filePath)
{
    const qint64 readAt = now();
    FileBytes read = readOrdinaryFile(filePath);
    Snapshot snapshot;
    snapshot.m_filePath = filePath;
    // The folder part of the path, without QFileInfo: the tree reads thousands of files.
    const qsizetype slash = filePath.lastIndexOf(u'/');
    snapshot.m_folder = slash < 0 ? QString() : slash == 0 ? QStringLiteral("/") : filePath.left(slash);
    snapshot.m_status = read.status;
    snapshot.m_error = std::move(read.error);
    snapshot.m_bytes = std::move(read.bytes);
    snapshot.m_readAt = readAt;
    if (snapshot.m_status == ReadStatus::Read) {
        const struct stat &info = read.info;
        snapshot.m_identity = identityOf(info);
    }
    return snapshot;
}

const QList<Snapshot::Line> &Snapshot::rows() const
{
    if (m_rows)
        return *m_rows;
    QList<Line> rows;
    forEachPossibleLinkLine(m_bytes, [&](qsizetype begin) {
        if (LinkLine::isLinkLine(lineBytes(Line(begin))))
            rows.append(Line(begin));
    });
    m_rows = std::move(rows);
    return *m_rows;
}

Snapshot::Line Snapshot::nextLine(Line line) const
{
    if (line == noLine)
        return noLine;
    const void *ending = std::memchr(m_bytes.constData() + line, '\n', size_t(m_bytes.size() - line));
    if (!ending)
        return noLine;
    const qsizetype next = static_cast<const char *>(ending) - m_bytes.constData() + 1;
    return next < m_bytes.size() ? Line(next) : noLine;
}

QByteArrayView Snapshot::lineBytes(Line line) const
{
    if (line == noLine || qsizetype(line) >= m_bytes.size())
        return {};
    const char *begin = m_bytes.constData() + line;
    const qsizetype rest = m_bytes.size() - line;
    const void *ending = std::memchr(begin, '\n', size_t(rest));
    qsizetype length = ending ? static_cast<const char *>(ending) - begin : rest;
    if (ending && length > 0 && begin[length - 1] == '\r')
        --length;
    return QByteArrayView(begin, length);
}

QString Snapshot::lineText(Line line) const
{
    return cp932::decode(lineBytes(line));
}

TextLine Snapshot::textLine(Line line) const
{
    return TextLine::fromBytes(lineBytes(line).toByteArray());
}

LinkLine Snapshot::link(qsizetype row) const
{
    return LinkLine::read(lineText(rowLine(row)));
}

QString Snapshot::displayString(qsizetype row) const
{
    return LinkLine::displayStringOf(lineText(rowLine(row)));
}

QStringList Snapshot::displayStrings() const
{
    return displayStrings(0);
}

QStringList Snapshot::displayStrings(qsizetype from) const
{
    const QList<Line> &lines = rows();
    QStringList displays;
    displays.reserve(std::max<qsizetype>(0, lines.size() - from));
    QString text;
    for (qsizetype row = std::max<qsizetype>(0, from); row < lines.size(); ++row) {
        cp932::decodeInto(lineBytes(lines.at(row)), text);
        displays.append(LinkLine::displayStringOf(text));
    }
    return displays;
}

qsizetype Snapshot::rowsSharedWith(const Snapshot &earlier) const
{
    if (earlier.m_filePath != m_filePath || !isRead() || !earlier.isRead())
        return 0;
    const QByteArrayView mine(m_bytes);
    const QByteArrayView theirs(earlier.m_bytes);
    const qsizetype length = std::min(mine.size(), theirs.size());
    // The length of the bytes both begin with, compared in large pieces.
    constexpr qsizetype piece = qsizetype(1) << 16;
    qsizetype common = 0;
    while (common < length) {
        const qsizetype size = std::min(piece, length - common);
        if (std::memcmp(mine.data() + common, theirs.data() + common, size_t(size)) != 0) {
            while (mine[common] == theirs[common])
                ++common;
            break;
        }
        common += size;
    }
    // A line is the same in both when its line feed lies in the common bytes.
    const QList<Line> &lines = rows();
    const QList<Line> &earlierLines = earlier.rows();
    qsizetype shared = 0;
    while (shared < lines.size() && shared < earlierLines.size() &&
           lines.at(shared) == earlierLines.at(shared) && qsizetype(lines.at(shared)) < common) {
        const void *ending =
            std::memchr(mine.data() + lines.at(shared), '\n', size_t(common - qsizetype(lines.at(shared))));
        if (!ending)
            break;
        ++shared;
    }
    return shared;
}

Snapshot::Entry Snapshot::fixedEntry(qint32 row, Line *next) const
{
    Entry entry;
    entry.row = row;
    entry.link = rowLine(row);
    entry.classification = nextLine(nextLine(entry.link));
    entry.remarks = nextLine(nextLine(entry.classification));
    *next = nextLine(entry.remarks);
    return entry;
}

QList<Snapshot::Entry> Snapshot::entries(Entry (Snapshot::*readBlock)(qint32, Line *) const) const
{
    const QList<Line> &lines = rows();
    QList<Entry> entries;
    entries.reserve(lines.size());
    qsizetype next = 0; // rows before this byte lie inside a block already read
    for (qsizetype row = 0; row < lines.size(); ++row) {
        if (qsizetype(lines.at(row)) < next)
            continue;
        Line after = noLine;
        entries.append((this->*readBlock)(qint32(row), &after));
        next = after == noLine ? m_bytes.size() : qsizetype(after);
    }
    return entries;
}

QList<Snapshot::Entry> Snapshot::fixedEntries() const
{
    return entries(&Snapshot::fixedEntry);
}

Snapshot::Entry Snapshot::tolerantEntry(qint32 row, Line *next) const
{
    using markup::blockClosing;
    using markup::blockSeparator;
    Entry entry;
    entry.row = row;
    entry.link = rowLine(row);
    Line at = nextLine(nextLine(entry.link));
    if (at != noLine && lineBytes(at) == blockSeparator) {
        at = nextLine(at); // no classification line: this was the second separator
    } else {
        entry.classification = at;
        at = nextLine(nextLine(at)); // the classification, then the second separator
    }
    if (at != noLine && lineBytes(at) != blockClosing)
        entry.remarks = at;
    if (next)
        *next = nextLine(at);
    return entry;
}

QList<Snapshot::Entry> Snapshot::tolerantEntries() const
{
    return entries(&Snapshot::tolerantEntry);
}

Snapshot::Entry Snapshot::tolerantEntryAt(qsizetype row) const
{
    return tolerantEntry(qint32(row), nullptr);
}

EntryBlock Snapshot::block(const Entry &entry) const
{
    return {textLine(entry.link), textLine(entry.classification), textLine(entry.remarks)};
}

QString Snapshot::treeLinkLines() const
{
    // In code page 932 none of the bytes of "<A HREF=" can be the second byte of a character when
    // they follow one another, so finding them among the bytes finds them among the characters.
    // The lines are decoded together, joined by line feeds; a line feed never joins a character
    // with its neighbours, so each line decodes exactly as it would alone.
    static const QByteArrayMatcher matcher(
        QByteArray(LinkLine::treeOpening.data(), LinkLine::treeOpening.size()));
    QByteArray lines;
    qsizetype from = 0;
    while (from < m_bytes.size()) {
        const qsizetype hit = matcher.indexIn(m_bytes, from);
        if (hit < 0)
            break;
        const qsizetype lineStart = hit == 0 ? 0 : m_bytes.lastIndexOf('\n', hit - 1) + 1;
        lines.append(lineBytes(Line(lineStart))).append('\n');
        const qsizetype lineEnd = m_bytes.indexOf('\n', hit);
        from = lineEnd < 0 ? m_bytes.size() : lineEnd + 1;
    }
    return cp932::decode(lines);
}

namespace {

// Whether what the system tells of a file now vouches that it still holds what was read at readAt:
// the very file, unchanged in size and times, and those times well before the reading.
bool vouchesFor(const FileIdentity &then, const FileIdentity &now, qint64 readAt)
{
    const qint64 settled = readAt - coarsestClockTick;
    return now == then && now.modified < settled && now.changed < settled;
}

enum class Look
{
    Changed,
    Unchanged,
    CompareContent,
};

// The first step of the change rule: what the system tells of a file now against what it told
// when the file was read. The content is to be compared when the system cannot vouch for it; the
// file is then left open in `descriptor`.
Look lookAgain(const QString &filePath, ReadStatus status, const FileIdentity &identity, qint64 readAt,
               qint64 size, std::optional<Descriptor> &descriptor, FileIdentity *now)
{
    if (filePath.isEmpty())
        return Look::Changed;
    if (status == ReadStatus::Missing) {
        struct stat info;
        const bool stillNothing =
            file_replace::current().lstat(QFile::encodeName(filePath).constData(), &info) != 0 &&
            errno == ENOENT;
        return stillNothing ? Look::Unchanged : Look::Changed;
    }
    if (status != ReadStatus::Read)
        return Look::Changed;

    const OpenedFile opened = openOrdinaryFile(filePath, descriptor);
    if (opened.status != ReadStatus::Read || opened.size != size)
        return Look::Changed;
    *now = identityOf(opened.info);
    return vouchesFor(identity, *now, readAt) ? Look::Unchanged : Look::CompareContent;
}

size_t hashOf(QByteArrayView bytes)
{
    // Qt hashes with the processor's AES instructions, several times faster, only under a seed
    // other than 0.
    return qHash(bytes, size_t(0x6b616e616d656461));
}

} // namespace

bool Snapshot::isCurrent() const
{
    std::optional<Descriptor> descriptor;
    FileIdentity now;
    const Look look = lookAgain(m_filePath, m_status, m_identity, m_readAt, m_bytes.size(), descriptor, &now);
    if (look != Look::CompareContent)
        return look == Look::Unchanged;
    // Compared piece by piece, so that the check holds no second copy of a large file.
    constexpr qint64 chunk = qint64(1) << 18;
    QByteArray buffer(int(std::min<qint64>(chunk, std::max<qint64>(1, m_bytes.size()))), Qt::Uninitialized);
    qint64 at = 0;
    while (at < m_bytes.size()) {
        const qint64 wanted = std::min<qint64>(chunk, m_bytes.size() - at);
        if (readFully(descriptor->get(), buffer.data(), wanted) != wanted)
            return false;
        if (std::memcmp(buffer.constData(), m_bytes.constData() + at, size_t(wanted)) != 0)
            return false;
        at += wanted;
    }
    char extra;
    return readFully(descriptor->get(), &extra, 1) == 0;
}

FileStamp Snapshot::stamp() const
{
    FileStamp stamp;
    stamp.m_filePath = m_filePath;
    stamp.m_status = m_status;
    stamp.m_identity = m_identity;
    stamp.m_readAt = m_readAt;
    stamp.m_size = m_bytes.size();
    stamp.m_hash = hashOf(m_bytes);
    return stamp;
}

bool FileStamp::isVouchedFor() const
{
    // One call tells, without opening the file.
    struct stat info;
    return m_status == ReadStatus::Read &&
           file_replace::current().stat(QFile::encodeName(m_filePath).constData(), &info) == 0 &&
           S_ISREG(info.st_mode) && vouchesFor(m_identity, identityOf(info), m_readAt);
}

bool FileStamp::isCurrent()
{
    const qint64 lookedAt = now();
    // Mostly the system vouches for the file.
    if (isVouchedFor())
        return true;
    std::optional<Descriptor> descriptor;
    FileIdentity identity;
    const Look look = lookAgain(m_filePath, m_status, m_identity, m_readAt, m_size, descriptor, &identity);
    if (look != Look::CompareContent)
        return look == Look::Unchanged;
    QByteArray bytes(m_size, Qt::Uninitialized);
    char extra;
    if (readFully(descriptor->get(), bytes.data(), bytes.size()) != bytes.size() ||
        readFully(descriptor->get(), &extra, 1) != 0 || hashOf(bytes) != m_hash)
        return false;
    m_identity = identity;
    m_readAt = lookedAt;
    return true;
}

template <typename Write> Outcome Snapshot::whileUnchanged(Write write) const
{
    if (m_filePath.isEmpty())
        return Outcome::failure(Outcome::Status::ChangedOnDisk);
    if (m_status != ReadStatus::Read && m_status != ReadStatus::Missing)
        return Outcome::failure(Outcome::Status::IoError, unreadableMessage(*this));
    // Other instances of this program wait while the check and the write run, so that neither
    // writes over what the other has just written.
    const file_replace::FolderLock lock(m_folder);
    if (!lock.refusal().ok())
        return lock.refusal();
    if (!isCurrent())
        return Outcome::failure(Outcome::Status::ChangedOnDisk);
    return write();
}

Outcome Snapshot::replaceBytes(const QByteArray &scratchBytes, const QByteArray &targetBytes) const
{
    return whileUnchanged([&] {
        return file_replace::replaceThroughScratch(m_folder, QFileInfo(m_filePath).fileName(),
                                                   scratchFileName, scratchBytes, targetBytes);
    });
}

Outcome Snapshot::append(const QList<EntryBlock> &blocks) const
{
    if (m_status == ReadStatus::Missing)
        return Outcome::failure(Outcome::Status::NoManagementFile);
    const Result<CheckedContent> content = appendedContent(blocks);
    if (!content.ok())
        return content.outcome();
    return replace(*content);
}

Result<CheckedContent> Snapshot::appendedContent(const QList<EntryBlock> &blocks) const
{
    // The new lines are encoded and checked before anything is written, so a text that cannot be
    // written stops the append with nothing changed. An empty file gets the five-line header first.
    FileContent added = m_bytes.isEmpty() ? FileContent(HeaderForm::FiveLines) : FileContent();
    for (const EntryBlock &block : blocks)
        added.add(block);
    Result<CheckedContent> tail = added.finish();
    if (!tail.ok())
        return tail;

    // Every line but the last, byte for byte; only line endings become CR LF.
    QByteArray bytes;
    bytes.reserve(m_bytes.size() + tail->bytes().size() + 64);
    qsizetype lastLine = 0;
    bool allCrLf = true;
    for (Line next = nextLine(0); next != noLine && !m_bytes.isEmpty(); next = nextLine(next)) {
        allCrLf = allCrLf && next >= 2 && m_bytes.at(next - 2) == '\r';
        lastLine = next;
    }
    if (allCrLf) {
        bytes.append(m_bytes.constData(), lastLine);
    } else {
        for (Line line = 0; qsizetype(line) < lastLine; line = nextLine(line))
            bytes.append(lineBytes(line)).append("\r\n");
    }
    bytes += tail->bytes();
    return CheckedContent(std::move(bytes));
}

Outcome Snapshot::replace(const CheckedContent &content) const
{
    return replaceBytes(content.bytes(), content.bytes());
}

Outcome Snapshot::makeEmpty() const
{
    // The scratch copy keeps what the emptying rewrite wrote: the header and the closing line.
    return replaceBytes(encodeFile(HeaderForm::FiveLines, {})->bytes(), QByteArray());
}

Outcome Snapshot::createEmpty() const
{
    if (m_status != ReadStatus::Missing)
        return Outcome::failure(Outcome::Status::AlreadyExists);
    const Outcome created = whileUnchanged(
        [&] { return file_replace::createEmptyFile(m_folder, QFileInfo(m_filePath).fileName()); });
    // Something has come under that name since the reading: it is left as it is.
    return created.status == Outcome::Status::ChangedOnDisk ? Outcome::failure(Outcome::Status::AlreadyExists)
                                                            : created;
}

QString unreadableReason(const Snapshot &snapshot)
{
    switch (snapshot.status()) {
    case ReadStatus::Read:
    case ReadStatus::Missing:
        return {};
    case ReadStatus::NotAFile:
        return QStringLiteral("通常のファイルではありません");
    case ReadStatus::TooLarge:
        return QStringLiteral("ファイルが大きすぎます");
    case ReadStatus::Unreadable:
        return snapshot.error();
    }
    return {};
}

QString unreadableMessage(const Snapshot &snapshot)
{
    if (snapshot.status() == ReadStatus::Read || snapshot.status() == ReadStatus::Missing)
        return {};
    return QStringLiteral("インデックス・ファイルを読み込めません。\n") + snapshot.filePath() +
           QStringLiteral("：") + unreadableReason(snapshot);
}

} // namespace kanameda::management_file
