#include "catalogue/document_memo.h"

#include "catalogue/cp932.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kanameda::document_memo {

namespace {

// The text of one field: characters from its first byte up to a NUL or the field's end. A lead
// byte in the field's last place has no room for its second byte and is left out, so reading
// never takes a byte of the next field.
QString readField(QByteArrayView header, int offset)
{
    const qsizetype end = std::min<qsizetype>(header.size(), offset + fieldLength);
    const qsizetype fieldEnd = offset + fieldLength;
    QByteArray text;
    qsizetype p = offset;
    while (p < end) {
        const auto byte = static_cast<unsigned char>(header[p]);
        if (byte == 0)
            break;
        if (cp932::isLeadByte(byte)) {
            if (p + 1 >= fieldEnd || p + 1 >= end)
                break;
            text.append(header[p]);
            if (header[p + 1] == 0) // a stray lead byte, kept as it is; the NUL ends the text
                break;
            text.append(header[p + 1]);
            p += 2;
        } else {
            text.append(header[p]);
            ++p;
        }
    }
    return cp932::decode(text);
}

// The 32 bytes of a field holding memo: characters while they fit, NUL after them.
QByteArray fieldBytes(const QString &memo)
{
    QByteArray field;
    field.reserve(fieldLength);
    for (qsizetype i = 0; i < memo.size(); ++i) {
        const QByteArray character = cp932::encode(QStringView(memo).sliced(i, 1)).bytes;
        if (field.size() + character.size() > fieldLength)
            break;
        // A stray lead byte in the last place would read as the first half of a character
        // running into the next field: it is dropped like a two-byte character.
        if (field.size() == fieldLength - 1 && cp932::isLeadByte(static_cast<unsigned char>(character.at(0))))
            break;
        field += character;
    }
    field.append(fieldLength - field.size(), '\0');
    return field;
}

WriteResult ioError(const QString &path, int error)
{
    return WriteResult::systemError(path, error);
}

} // namespace

bool hasJwcEnding(const QString &name)
{
    return name.size() >= 3 && name.right(3).compare(QLatin1String("JWC"), Qt::CaseInsensitive) == 0;
}

Memos read(const QString &documentPath)
{
    QFile file(documentPath);
    // Only an ordinary file is opened: opening a pipe would wait for a writer.
    if (!QFileInfo(documentPath).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(headerLength);
    return {readField(header, memo1Offset), readField(header, memo2Offset)};
}

WriteResult write(const QString &documentPath, const QString &memo1, const QString &memo2)
{
    if (!hasJwcEnding(documentPath))
        return WriteResult::failure(WriteResult::Status::NotADocument);

    // Checked as two lines: a line feed can end no character, so neither memo joins the other.
    const QString unencodable = cp932::unencodableCharacters(memo1 + QLatin1Char('\n') + memo2);
    if (!unencodable.isEmpty())
        return WriteResult::cannotEncode(unencodable);
    const QByteArray fields = fieldBytes(memo1) + fieldBytes(memo2);

    const QByteArray native = QFile::encodeName(documentPath);
    // Opened without O_CREAT and O_TRUNC, and checked once open, so nothing is made, emptied or
    // lengthened.
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EISDIR || errno == ENOENT)
            return WriteResult::failure(WriteResult::Status::NotADocument);
        return ioError(documentPath, errno);
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < headerLength) {
        ::close(fd);
        return WriteResult::failure(WriteResult::Status::NotADocument);
    }
    const ssize_t written = ::pwrite(fd, fields.constData(), fields.size(), memo1Offset);
    const int writeError = errno;
    if (written != fields.size()) {
        ::close(fd);
        return ioError(documentPath, written < 0 ? writeError : ENOSPC);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return ioError(documentPath, error);
    }
    if (::close(fd) != 0)
        return ioError(documentPath, errno);
    return WriteResult::success();
}

} // namespace kanameda::document_memo
