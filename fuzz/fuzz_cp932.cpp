// The code page 932 codec on any bytes, and on any UTF-16 text.

#include "catalogue/cp932.h"
#include "catalogue/link_line.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

using namespace kanameda;

namespace {

bool holdsSurrogates(QStringView text)
{
    for (const QChar c : text) {
        if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Decoding loses nothing: what the text is written as reads back as the same text. (A text
    // whose kept lead byte would join its neighbour is refused, naming only kept bytes.)
    const QString text = cp932::decode(bytes);
    const cp932::EncodeResult written = cp932::encode(text);
    if (written.ok()) {
        FUZZ_CHECK(cp932::decode(written.bytes) == text);
    } else {
        for (const QChar c : written.unencodable)
            FUZZ_CHECK(c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF);
    }
    QString reused = QStringLiteral("left over from before");
    cp932::decodeInto(bytes, reused);
    FUZZ_CHECK(reused == text);
    FUZZ_CHECK(cp932::charactersReadBackAsOthers(text).isEmpty());
    FUZZ_CHECK(LinkLine::isLinkLine(bytes) == LinkLine::isLinkLine(text));

    // Any text: what encodes without refusal and holds no character that reads back as another
    // reads back as itself.
    const QStringView typed(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
    const cp932::EncodeResult encoded = cp932::encode(typed);
    if (encoded.ok() && !holdsSurrogates(typed) && cp932::charactersReadBackAsOthers(typed).isEmpty())
        FUZZ_CHECK(cp932::decode(encoded.bytes) == typed);
    QByteArray appended("x");
    cp932::encodeAppend(typed, appended);
    FUZZ_CHECK(appended.mid(1) == encoded.bytes);
    return 0;
}
