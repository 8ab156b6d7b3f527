// The memo fields of a .JWC document on any header: what is read, written back, restores every byte
// (a field that reads as empty is cleared, as an empty memo always is); a memo of any text reads
// back as the part of it that fits.

#include "catalogue/cp932.h"
#include "catalogue/document_memo.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

using namespace kanameda;
namespace memo = document_memo;

namespace {

// The document as writing back what was read leaves it: a field that reads as empty is all NUL.
QByteArray writtenBack(QByteArray document, const memo::Memos &read)
{
    if (read.memo1.isEmpty())
        document.replace(memo::memo1Offset, memo::fieldLength, QByteArray(memo::fieldLength, '\0'));
    if (read.memo2.isEmpty())
        document.replace(memo::memo2Offset, memo::fieldLength, QByteArray(memo::fieldLength, '\0'));
    return document;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray document(reinterpret_cast<const char *>(data), qsizetype(size));
    if (document.size() < memo::headerLength)
        document.append(memo::headerLength - document.size(), '\x81');
    const QString path = fuzz::scratchFolder() + QStringLiteral("/doc.jwc");
    fuzz::writeFile(path, document);

    const memo::Memos read = memo::read(path);
    FUZZ_CHECK(memo::write(path, read.memo1, read.memo2).ok());
    const QByteArray after = fuzz::readFile(path);
    FUZZ_CHECK(after == writtenBack(document, read));

    // The input's own bytes, decoded, as new memos.
    const QString memo1 = cp932::decode(QByteArrayView(document).first(40));
    const QString memo2 = cp932::decode(QByteArrayView(document).sliced(40, 20));
    const Outcome written = memo::write(path, memo1, memo2);
    if (!written.ok()) {
        FUZZ_CHECK(written.status == Outcome::Status::Unencodable);
        FUZZ_CHECK(fuzz::readFile(path) == after);
        return 0;
    }
    const QByteArray withNew = fuzz::readFile(path);
    FUZZ_CHECK(withNew.size() == document.size());
    FUZZ_CHECK(withNew.first(memo::memo1Offset) == document.first(memo::memo1Offset));
    FUZZ_CHECK(withNew.sliced(memo::headerLength) == document.sliced(memo::headerLength));
    const memo::Memos again = memo::read(path);
    FUZZ_CHECK(memo1.startsWith(again.memo1));
    FUZZ_CHECK(memo2.startsWith(again.memo2));
    FUZZ_CHECK(memo::write(path, again.memo1, again.memo2).ok());
    FUZZ_CHECK(fuzz::readFile(path) == writtenBack(withNew, again));
    return 0;
}
