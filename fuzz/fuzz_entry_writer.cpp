// The writer's guarantee on any texts: an entry appended either reads back as written (its target
// exactly, its summary, classification and remarks as code page 932 spells them) as the one entry
// of the file, or is refused with the file left as it was. The same for a link line edited as a
// whole, whose target must read back exactly.

#include "catalogue/cp932.h"
#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "catalogue/snapshot.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

using namespace kanameda;
namespace mf = management_file;

namespace {

// Four texts from the input, separated by NUL characters: the rest of the input read as code page
// 932 (so that bytes forming no character reach the writer as such) when the first byte is even,
// else as UTF-16.
QStringList textsOf(QByteArrayView input)
{
    const bool asCp932 = input.isEmpty() || (static_cast<unsigned char>(input.front()) % 2) == 0;
    if (!input.isEmpty())
        input = input.sliced(1);
    // Copied, so that the UTF-16 units are read from aligned memory.
    const QByteArray bytes = input.toByteArray();
    const QString text =
        asCp932 ? cp932::decode(bytes)
                : QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    QStringList texts = text.split(QChar(0));
    while (texts.size() < 4)
        texts.append(QString());
    return texts.mid(0, 4);
}

// A text as code page 932 writes it and reads it back.
QString asWritten(const QString &text)
{
    return cp932::decode(cp932::encode(text).bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList texts = textsOf(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString folder = fuzz::scratchFolder();
    const QByteArray empty = mf::encodeFile(mf::HeaderForm::FiveLines, {})->bytes();

    for (const bool wholeLine : {false, true}) {
        fuzz::writeFile(mf::path(folder), empty);
        mf::EntryBlock block(LinkLine(texts.at(0), texts.at(1)), texts.at(2), texts.at(3));
        if (wholeLine)
            block.setLinkLineText(texts.at(0) + texts.at(1));
        const Outcome appended = mf::Snapshot::read(folder).append({block});
        if (!appended.ok()) {
            FUZZ_CHECK(appended.status == Outcome::Status::Unencodable);
            FUZZ_CHECK(fuzz::readFile(mf::path(folder)) == empty);
            continue;
        }
        const mf::Snapshot back = mf::Snapshot::read(folder);
        const QList<mf::EntryLines> entries = back.tolerantEntries();
        const QString linkLine = block.linkLine().text();
        if (!wholeLine || LinkLine::isLinkLine(linkLine)) {
            FUZZ_CHECK(back.rowCount() == 1 && entries.size() == 1);
            FUZZ_CHECK(back.fixedEntries().size() == 1);
        }
        if (entries.size() != 1)
            continue;
        const mf::EntryLines &entry = entries.front();
        const LinkLine read = LinkLine::read(back.lineText(entry.link));
        if (wholeLine) {
            FUZZ_CHECK(read.target() == LinkLine::read(linkLine).target());
        } else {
            FUZZ_CHECK(read.target() == texts.at(0));
            FUZZ_CHECK(read.summary() == asWritten(texts.at(1)));
        }
        FUZZ_CHECK(back.lineText(entry.classification) == asWritten(texts.at(2)));
        FUZZ_CHECK(back.lineText(entry.remarks) == asWritten(texts.at(3)));
    }
    return 0;
}
