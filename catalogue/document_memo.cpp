#include "catalogue/document_memo.h"

#include "catalogue/cp932.h"
#include "catalogue/file_replace.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace kanameda::document_memo {

namespace {

// The text of one field: its bytes from the first up to a NUL or the field's end, split into
// characters exactly as the decoder splits them. So a lead byte that makes no character with the
// byte after it, or that stands in the field's last place, is a character of its own (kept as an
// escape), and reading never takes a byte of the next field.
QString readField(QByteArrayView header, int offset)
{
    if (header.size() <= offset)
        return {};
    QByteArrayView field = header.sliced(offset, std::min<qsizetype>(header.size() - offset, fieldLength));
    if (const qsizetype nul = field.indexOf('\0'); nul >= 0)
        field = field.first(nul);
    return cp932::decode(field);
}

// The 32 bytes of a field holding memo: characters while they fit, NUL after them. A two-byte
// character that would start in the last place is dropped. A kept byte (an escape) is written as
// it was read, in the last place too: readField() takes it alone there as well.
QByteArray fieldBytes(const QString &memo)
{
    QByteArray field;
    field.reserve(fieldLength);
    for (qsizetype i = 0; i < memo.size(); ++i) {
        const QByteArray character = cp932::encode(QStringView(memo).sliced(i, 1)).bytes;
        if (field.size() + character.size() > fieldLength)
            break;
        field += character;
    }
    field.append(fieldLength - field.size(), '\0');
    return field;
}

// Whether the field already reads as memo, so that it is left as it is and a memo written back
// unchanged keeps every byte (codes with a preferred spelling, kept bytes that encoding would
// refuse next to their neighbours, bytes after the NUL). An empty memo always clears its field.
bool alreadyHolds(QByteArrayView header, int offset, const QString &memo)
{
    return !memo.isEmpty() && readField(header, offset) == memo;
}

// Up to the first headerLength bytes of the open file: fewer when the file is shorter or a read
// fails.
QByteArray readHeader(file_replace::SystemCalls &calls, int fd)
{
    QByteArray header(headerLength, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < headerLength) {
        const ssize_t n = calls.pread(fd, header.data() + got, size_t(headerLength - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    header.truncate(got);
    return header;
}

} // namespace

bool hasJwcEnding(const QString &name, JwcEnding ending)
{
    qsizetype end = name.size();
    while (ending.afterTrailingBlanks && end > 0 && name.at(end - 1) == QLatin1Char(' '))
        --end;
    const QLatin1String wanted = ending.withDot ? QLatin1String(".JWC") : QLatin1String("JWC");
    return end >= wanted.size() &&
           QStringView(name).first(end).last(wanted.size()).compare(wanted, Qt::CaseInsensitive) == 0;
}

Memos read(const QString &documentPath)
{
    file_replace::SystemCalls &calls = file_replace::current();
    // Opened without waiting, and read only when it is an ordinary file: opening a pipe for
    // reading would otherwise wait for a writer.
    const int fd =
        calls.open(QFile::encodeName(documentPath).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0)
        return {};
    struct stat info;
    const bool ordinary = calls.fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const QByteArray header = ordinary ? readHeader(calls, fd) : QByteArray();
    calls.close(fd);
    return {readField(header, memo1Offset), readField(header, memo2Offset)};
}

namespace {

QString withoutUndecodableBytes(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!cp932::isUndecodableByte(c.unicode()))
            kept += c;
    }
    return kept;
}

} // namespace

bool holdsMemos(const QString &documentPath)
{
    const QFileInfo info(documentPath);
    return info.isFile() && info.size() >= headerLength && hasJwcEnding(info.fileName());
}

Memos readForEntry(const QString &documentPath)
{
    const Memos memos = read(documentPath);
    return {withoutUndecodableBytes(memos.memo1), withoutUndecodableBytes(memos.memo2)};
}

Outcome write(const QString &documentPath, const QString &memo1, const QString &memo2)
{
    if (!hasJwcEnding(documentPath))
        return Outcome::failure(Outcome::Status::NotADocument);

    file_replace::SystemCalls &calls = file_replace::current();
    const QByteArray native = QFile::encodeName(documentPath);
    // Opened without O_CREAT and O_TRUNC, and checked once open, so nothing is made, emptied or
    // lengthened.
    const int fd = calls.open(native.constData(), O_RDWR, 0);
    if (fd < 0) {
        if (errno == EISDIR || errno == ENOENT)
            return Outcome::failure(Outcome::Status::NotADocument);
        return Outcome::systemError(documentPath, errno);
    }
    struct stat info;
    if (calls.fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < headerLength) {
        calls.close(fd);
        return Outcome::failure(Outcome::Status::NotADocument);
    }
    QByteArray header(headerLength, Qt::Uninitialized);
    if (calls.pread(fd, header.data(), headerLength, 0) != headerLength) {
        const int error = errno;
        calls.close(fd);
        return Outcome::systemError(documentPath, error);
    }
    const bool keeps1 = alreadyHolds(header, memo1Offset, memo1);
    const bool keeps2 = alreadyHolds(header, memo2Offset, memo2);
    // Checked as two lines: a line feed can end no character, so neither memo joins the other. "¥"
    // and "‾" would read back as "\" and "~": they are not written either.
    const QString changed = (keeps1 ? QString() : memo1) + QLatin1Char('\n') + (keeps2 ? QString() : memo2);
    const QString unencodable = cp932::unencodableCharacters(changed) + cp932::asciiLookalikes(changed);
    if (!unencodable.isEmpty()) {
        calls.close(fd);
        return Outcome::cannotEncode(unencodable);
    }
    const QByteArray fields = (keeps1 ? header.sliced(memo1Offset, fieldLength) : fieldBytes(memo1)) +
                              (keeps2 ? header.sliced(memo2Offset, fieldLength) : fieldBytes(memo2));
    const ssize_t written = calls.pwrite(fd, fields.constData(), fields.size(), memo1Offset);
    const int writeError = errno;
    if (written != fields.size()) {
        calls.close(fd);
        return Outcome::systemError(documentPath, written < 0 ? writeError : ENOSPC);
    }
    if (calls.fsync(fd) != 0) {
        const int error = errno;
        calls.close(fd);
        return Outcome::systemError(documentPath, error);
    }
    if (calls.close(fd) != 0)
        return Outcome::systemError(documentPath, errno);
    return Outcome::success();
}

} // namespace kanameda::document_memo
