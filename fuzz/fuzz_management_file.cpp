// Every reading of a management file on any bytes; and the write-then-read round trip: the entries
// of the tolerant reading, written as a correction writes them, read back as the same entries.

#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "catalogue/snapshot.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

using namespace kanameda;
namespace mf = management_file;

namespace {

// The raw bytes of one entry's three lines, so the round trip compares bytes and not decoded text.
struct EntryBytes
{
    QByteArray link;
    QByteArray classification;
    QByteArray remarks;
    friend bool operator==(const EntryBytes &, const EntryBytes &) = default;
};

// Copies each entry's line bytes, in the order tolerantEntries gives, into byte arrays, so lists
// taken from two snapshots can be compared by value.
QList<EntryBytes> tolerantBytes(const mf::Snapshot &snapshot)
{
    QList<EntryBytes> entries;
    for (const mf::EntryLines &entry : snapshot.tolerantEntries())
        entries.append({snapshot.lineBytes(entry.link).toByteArray(),
                        snapshot.lineBytes(entry.classification).toByteArray(),
                        snapshot.lineBytes(entry.remarks).toByteArray()});
    return entries;
}

// Checks what every reading must agree on: one display string per row, and entries of both
// readings in strictly rising rows within the row count, so no row is claimed twice. The calls to
// block and readForTree are checked for nothing; they run the parsers so that a crash becomes a
// finding.
void checkReadings(const mf::Snapshot &snapshot)
{
    const qsizetype rows = snapshot.rowCount();
    FUZZ_CHECK(snapshot.displayStrings().size() == rows);
    for (const QList<mf::EntryLines> &entries : {snapshot.fixedEntries(), snapshot.tolerantEntries()}) {
        FUZZ_CHECK(entries.size() <= rows);
        // -1 so that the first entry may sit on row 0.
        qint32 previous = -1;
        for (const mf::EntryLines &entry : entries) {
            FUZZ_CHECK(entry.row > previous && entry.row < rows);
            previous = entry.row;
            snapshot.block(entry);
        }
    }
    for (qsizetype row = 0; row < rows; ++row) {
        const LinkLine link = snapshot.link(row);
        FUZZ_CHECK(link.displayString() == snapshot.displayString(row));
    }
    const QString treeLines = snapshot.treeLinkLines();
    for (const QStringView line : QStringView(treeLines).split(u'\n'))
        LinkLine::readForTree(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString folder = fuzz::scratchFolder();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzz::writeFile(mf::path(folder), bytes);

    const mf::Snapshot snapshot = mf::Snapshot::read(folder);
    FUZZ_CHECK(snapshot.isRead() && snapshot.bytes() == bytes);
    checkReadings(snapshot);

    // Builds what a correction writes: the five-line header, then every entry of the tolerant
    // reading added straight from the snapshot.
    mf::FileContent content(mf::HeaderForm::FiveLines);
    for (const mf::EntryLines &entry : snapshot.tolerantEntries())
        content.add(snapshot, entry);
    const Result<mf::CheckedContent> checked = content.finish();
    FUZZ_CHECK(checked.ok());
    const QByteArray &rewritten = checked->bytes();
    // replace must succeed since nothing touched the file after it was read; then the file and the
    // one at scratchPath must both hold exactly the checked bytes.
    FUZZ_CHECK(snapshot.replace(*checked).ok());
    FUZZ_CHECK(fuzz::readFile(mf::path(folder)) == rewritten);
    FUZZ_CHECK(fuzz::readFile(mf::scratchPath(folder)) == rewritten);

    const mf::Snapshot back = mf::Snapshot::read(folder);
    checkReadings(back);
    // Rereading the rewritten file must find the same entries, in the same order, with the same
    // line bytes.
    FUZZ_CHECK(tolerantBytes(back) == tolerantBytes(snapshot));
    return 0;
}
