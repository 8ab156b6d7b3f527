/*
 * Tests reading and writing the two 32-byte memo fields of a .jwc document, the first at byte 40
 * and the second at byte 72, as code page 932 text. Each test builds a document of 0xAA bytes with
 * document() and padded(), writes it into a TempFolder, calls document_memo and compares the
 * file's bytes with readBytes. Writing is refused for files shorter than 104 bytes, names without
 * the JWC ending, folders, pipes and missing files, and the file is never created. A SystemCalls
 * subclass makes pwrite or fsync fail, to check how disk errors are worded.
 */
#include "catalogue/document_memo.h"
#include "catalogue/file_replace.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <tuple>

#include <sys/stat.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace memo = document_memo;

// A 200-byte document whose every byte is 0xAA apart from the given fields.
QByteArray document(const QByteArray &field1 = {}, const QByteArray &field2 = {}, qsizetype size = 200)
{
    // Filling with 0xAA makes any byte a write touches outside the two fields show up as a
    // difference; each replace swaps exactly field.size() bytes, so a field shorter than 32 bytes
    // leaves the rest of its 32 as 0xAA.
    QByteArray bytes(size, '\xaa');
    bytes.replace(40, field1.size(), field1);
    bytes.replace(72, field2.size(), field2);
    return bytes.left(size);
}

TEST(DocumentMemo, WritesBothFieldsAndNothingElse)
{
    TempFolder dir;
    const QString path = dir.write("plan.JWC", document());
    ASSERT_TRUE(memo::write(path, u(u"設計図"), "abc").ok());
    QByteArray expected = document();
    // The three characters take two bytes each, 6 in all, so 26 NULs fill the field to 32 bytes.
    expected.replace(40, 32, sjis::sekkeizu + QByteArray(26, '\0'));
    // 3 bytes of "abc" and 29 NULs make the 32-byte field.
    expected.replace(72, 32, QByteArray("abc") + QByteArray(29, '\0'));
    EXPECT_EQ(readBytes(path), expected);
    const memo::Memos m = memo::read(path);
    EXPECT_EQ(m.memo1, u(u"設計図"));
    EXPECT_EQ(m.memo2, "abc");
}

TEST(DocumentMemo, RefusesWhatIsNoDocument)
{
    TempFolder dir;
    // 103 bytes is one short of 104, where the second field ends (72 + 32), so the file is refused
    // and left as it was.
    const QString shortFile = dir.write("short.jwc", QByteArray(103, 'x'));
    EXPECT_EQ(memo::write(shortFile, "a", "b").status, Outcome::Status::NotADocument);
    EXPECT_EQ(readBytes(shortFile), QByteArray(103, 'x'));
    // The content would pass, but the name lacks the JWC ending, so the name alone decides the
    // refusal.
    const QString text = dir.write("notes.txt", document());
    EXPECT_EQ(memo::write(text, "a", "b").status, Outcome::Status::NotADocument);
    EXPECT_EQ(readBytes(text), document());
    const QString folder = dir.makeFolder("folder.JWC");
    EXPECT_EQ(memo::write(folder, "a", "b").status, Outcome::Status::NotADocument);
}

} // namespace
} // namespace kanameda

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace memo = document_memo;

QByteArray padded(const QByteArray &text)
{
    // Pads to a full 32-byte field; every text given here is at most 32 bytes.
    return text + QByteArray(32 - text.size(), '\0');
}

TEST(DocumentMemoRead, FieldsEndAtNulOrAtTheFieldsEnd)
{
    struct Case
    {
        const char *name;
        QByteArray field1;
        QByteArray field2;
        const char16_t *memo1;
        const char16_t *memo2;
    };
    // A 4-byte pair repeated 8 times fills all 32 bytes with 16 two-byte characters and no NUL.
    const QByteArray sixteenWide = sjis::sekkei.repeated(8);
    const Case cases[] = {
        {"NUL at the start", QByteArray(32, '\0'), padded("b"), u"", u"b"},
        {"32 one-byte characters, no NUL", QByteArray(32, 'a'), padded("b"),
         u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", u"b"},
        {"16 two-byte characters", sixteenWide, sixteenWide, u"設計設計設計設計設計設計設計設計",
         u"設計設計設計設計設計設計設計設計"},
        {"a lead byte in the last place stands alone", QByteArray(31, 'a') + '\x90', padded("b"),
         u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xDC90", u"b"},
        {"a lead byte that makes no character stands alone", padded("\x85@"), padded(""), u"\xDC85@", u""},
        {"text after the NUL is not read", padded("ab").replace(5, 2, "zz"), padded(""), u"ab", u""},
        {"a stray byte is kept",
         padded("a\x80"
                "b"),
         padded(sjis::hyo),
         u"a\xDC80"
         "b",
         u"表"},
        {"a lead byte before NUL", padded("a\x90"), padded(""), u"a\xDC90", u""},
    };
    for (const Case &c : cases) {
        // A fresh folder for each case, so no case sees another's file.
        TempFolder dir;
        const QString path = dir.write("doc.jwc", document(c.field1, c.field2));
        const memo::Memos m = memo::read(path);
        EXPECT_EQ(m.memo1, QString::fromUtf16(c.memo1)) << c.name;
        EXPECT_EQ(m.memo2, QString::fromUtf16(c.memo2)) << c.name;
    }
}

TEST(DocumentMemoRead, ShortMissingAndFolderGiveWhatTheirBytesGive)
{
    TempFolder dir;
    // Cut at 43, the file keeps only bytes 40 to 42 of the first field, which read as "abc"; the
    // second field at 72 lies past the end and reads as empty.
    EXPECT_EQ(memo::read(dir.write("short.jwc", document("abcdef", {}).left(43))).memo1, "abc");
    EXPECT_EQ(memo::read(dir.write("short.jwc", document("abcdef", {}).left(43))).memo2, "");
    // A 1-byte file reaches neither field, so both memos are empty rather than an error.
    EXPECT_EQ(memo::read(dir.write("tiny.jwc", "x")).memo1, "");
    // Cut at 75, only 3 bytes of the second field remain and they are read as far as they go.
    EXPECT_EQ(memo::read(dir.write("cut.jwc", document(padded("a"), "xyz").left(75))).memo2, "xyz");
    EXPECT_EQ(memo::read(dir.file("missing.jwc")).memo1, "");
    EXPECT_EQ(memo::read(dir.makeFolder("folder.jwc")).memo2, "");
}

TEST(DocumentMemoWrite, FillsFromTheFirstByteAndDropsWhatDoesNotFit)
{
    struct Case
    {
        const char *name;
        QString memo;
        QByteArray field;
    };
    const Case cases[] = {
        {"empty", "", QByteArray(32, '\0')},
        {"three two-byte characters", QString::fromUtf16(u"設計図"), padded(sjis::sekkeizu)},
        {"40 one-byte characters keep 32", QString(40, 'x'), QByteArray(32, 'x')},
        {"a two-byte character at the last byte is dropped", QString(31, 'x') + QString::fromUtf16(u"表"),
         QByteArray(31, 'x') + '\0'},
        {"17 two-byte characters keep 16",
         QString::fromUtf16(u"設計").repeated(8) + QString::fromUtf16(u"表"), sjis::sekkei.repeated(8)},
        {"a kept lead byte fits in the last place, where reading takes it alone",
         QString(31, 'x') + QChar(0xDC81), QByteArray(31, 'x') + '\x81'},
        {"a stray byte that is no lead byte fits", QString(31, 'x') + QChar(0xDCA0),
         QByteArray(31, 'x') + '\xa0'},
        {"half-width katakana take one byte", QString::fromUtf16(u"ｱｲｳ"), padded("\xb1\xb2\xb3")},
        {"a wave dash typed on Linux", QString::fromUtf16(u"a\u301Cb"),
         padded("a\x81\x60"
                "b")},
    };
    for (const Case &c : cases) {
        TempFolder dir;
        const QString path = dir.write("doc.JWC", document());
        // The same memo goes to both fields, so both fields must come out as c.field.
        ASSERT_TRUE(memo::write(path, c.memo, c.memo).ok()) << c.name;
        EXPECT_EQ(readBytes(path), document(c.field, c.field)) << c.name;
    }
}

TEST(DocumentMemoWrite, WhatWasReadIsWrittenBackByteExact)
{
    struct Case
    {
        const char *name;
        QByteArray field;
    };
    const Case cases[] = {
        {"a stray byte and an NEC character", padded("a\x80" + sjis::necCircled1)},
        {"32 lead bytes that make no character", QByteArray(32, '\x85')},
        {"a lead byte in the last place", QByteArray(31, 'a') + '\x90'},
        {"an unassigned pair", padded("\x85\x40\x85")},
        {"an IBM code with a preferred NEC spelling", padded(sjis::ibmDuplicate + "x")},
        // EE FC reads as a character whose preferred spelling starts with a byte that would join the
        // kept EE before it.
        {"a kept lead byte before a character spelt otherwise", padded("\xee\xee\xfc")},
        {"bytes after the NUL", padded("ab").replace(5, 2, "zz")},
        {"sixteen two-byte characters", sjis::sekkei.repeated(8)},
    };
    for (const Case &c : cases) {
        TempFolder dir;
        const QString path = dir.write("doc.jwc", document(c.field, c.field));
        const memo::Memos m = memo::read(path);
        // Rewriting the memos just read must give the original bytes back, even bytes after a NUL,
        // a lead byte that stood alone, or an IBM code that has an NEC spelling.
        ASSERT_TRUE(memo::write(path, m.memo1, m.memo2).ok()) << c.name;
        EXPECT_EQ(readBytes(path), document(c.field, c.field)) << c.name;
        // A new text in the same field replaces it whole.
        ASSERT_TRUE(memo::write(path, "new", m.memo2).ok()) << c.name;
        // A new text rewrites the first field as padded bytes, so its old bytes, including any
        // after the NUL, are gone, while the second field keeps its own.
        EXPECT_EQ(readBytes(path), document(padded("new"), c.field)) << c.name;
    }
}

TEST(DocumentMemoWrite, ClearsBothFieldsAndKeepsTheLength)
{
    TempFolder dir;
    // A 104-byte file ends exactly where the second field ends: the smallest file that write
    // accepts.
    const QString path = dir.write("exact.jwc", document(padded("old"), padded("old"), 104));
    ASSERT_TRUE(memo::write(path, "", "").ok());
    // Empty memos write 32 NULs into each field, and the file stays 104 bytes long.
    EXPECT_EQ(readBytes(path), document(QByteArray(32, '\0'), QByteArray(32, '\0'), 104));
}

TEST(DocumentMemoWrite, RefusesCharactersItCannotWrite)
{
    TempFolder dir;
    const QString path = dir.write("doc.jwc", document());
    const Outcome r = memo::write(path, QString::fromUtf16(u"caf\u00E9"), QString::fromUtf16(u"\U0001F600"));
    EXPECT_EQ(r.status, Outcome::Status::Unencodable);
    // Both memos are checked before anything is written, and each character that cannot be written
    // is named once, in order.
    EXPECT_EQ(r.unencodable, QString::fromUtf16(u"\u00E9\U0001F600"));
    EXPECT_EQ(readBytes(path), document());

    // Written as "\" and "~", they would not read back as typed.
    const Outcome lookalikes =
        memo::write(path, QString::fromUtf16(u"\u00A5100"), QString::fromUtf16(u"\u203E"));
    EXPECT_EQ(lookalikes.status, Outcome::Status::Unencodable);
    EXPECT_EQ(lookalikes.unencodable, QString::fromUtf16(u"\u00A5\u203E"));
    // After a refusal the document is still byte for byte as written by the test.
    EXPECT_EQ(readBytes(path), document());
}

TEST(DocumentMemoWrite, NeverCreatesAFile)
{
    TempFolder dir;
    // A missing file counts as no document, and write must not create it.
    EXPECT_EQ(memo::write(dir.file("missing.jwc"), "a", "b").status, Outcome::Status::NotADocument);
    EXPECT_FALSE(QFile::exists(dir.file("missing.jwc")));
}

TEST(DocumentMemo, JwcEnding)
{
    // Only the last three characters are compared, ignoring case: "JWC" alone and "/x/planjwc"
    // without a dot pass, while a trailing space fails.
    for (const char *name : {"a.JWC", "a.jwc", "a.Jwc", "JWC", "/x/planjwc"})
        EXPECT_TRUE(memo::hasJwcEnding(name)) << name;
    for (const char *name : {"a.jw", "a.jwcx", "wc", "", "a.JWC "})
        EXPECT_FALSE(memo::hasJwcEnding(name)) << name;
}

} // namespace
} // namespace kanameda

namespace kanameda {
namespace {

TEST(DocumentMemoWrite, MemosAreCheckedApart)
{
    // A stray lead byte ending memo 1 may stand before any memo 2: they go into separate fields.
    TempFolder dir;
    const QByteArray field1 = padded("a\x81");
    const QString path = dir.write("doc.jwc", document(field1, padded("b")));
    const document_memo::Memos m = document_memo::read(path);
    ASSERT_TRUE(document_memo::write(path, m.memo1, QStringLiteral("@")).ok());
    // The first field keeps its stray 81 exactly, even though 81 followed by "@" would read as one
    // character if the fields were joined.
    EXPECT_EQ(readBytes(path), document(field1, padded("@")));
}

// A disk that fails the memo write: the write of the fields fails (full disk) or takes only part
// of them, or the flush to the disk fails.
class FailingMemoWrite : public file_replace::SystemCalls
{
public:
    // Where the simulated disk fails: at the first pwrite, part way through it, or at the flush
    // after writing.
    enum class Fault
    {
        FullDisk,
        ShortWrite,
        FailedSync
    };
    explicit FailingMemoWrite(Fault fault) : m_fault(fault) {}

    // FullDisk fails before any byte is written; ShortWrite passes on only half the size, so the
    // real call reports fewer bytes than asked, e.g. 16 of 32.
    ssize_t pwrite(int fd, const void *data, size_t size, off_t offset) override
    {
        if (m_fault == Fault::FullDisk) {
            errno = ENOSPC;
            return -1;
        }
        return SystemCalls::pwrite(fd, data, m_fault == Fault::ShortWrite ? size / 2 : size, offset);
    }
    // Only FailedSync fails here, after the pwrite calls have already written the fields.
    int fsync(int fd) override
    {
        if (m_fault != Fault::FailedSync)
            return SystemCalls::fsync(fd);
        errno = EIO;
        return -1;
    }

private:
    Fault m_fault;
};

TEST(DocumentMemoWrite, AFailingDiskIsReportedInTheSystemsWords)
{
    using Fault = FailingMemoWrite::Fault;
    struct Case
    {
        Fault fault;
        int error;
        bool documentUnchanged;
    };
    // A short write reports a full disk, as the system would on writing the rest.
    for (const Case &c : {Case{Fault::FullDisk, ENOSPC, true}, Case{Fault::ShortWrite, ENOSPC, false},
                          Case{Fault::FailedSync, EIO, false}}) {
        SCOPED_TRACE(int(c.fault));
        TempFolder dir;
        const QString path = dir.write("plan.JWC", document());
        FailingMemoWrite calls(c.fault);
        // The faulty calls are installed for as long as seam lives, and the test expects
        // document_memo::write to use them.
        const file_replace::ScopedSystemCalls seam(calls);
        const Outcome result = document_memo::write(path, "a", "b");
        EXPECT_EQ(result.status, Outcome::Status::IoError);
        // The detail is the path, ": ", then the system's own message for the errno, decoded with
        // the local 8-bit encoding.
        EXPECT_EQ(result.detail,
                  path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(c.error)));
        // Only FullDisk is sure to leave the bytes untouched; after a short write or a failed
        // flush the fields may have changed, so only the length is checked.
        if (c.documentUnchanged) {
            EXPECT_EQ(readBytes(path), document());
        }
        EXPECT_EQ(readBytes(path).size(), document().size());
    }
}

TEST(DocumentMemoRead, APipeIsNotOpened)
{
    TempFolder dir;
    // Opening a FIFO to read blocks until something opens it to write, so the test would hang if
    // read opened the pipe.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("pipe.jwc")).constData(), 0644), 0);
    EXPECT_EQ(document_memo::read(dir.file("pipe.jwc")).memo1, "");
    EXPECT_EQ(document_memo::write(dir.file("pipe.jwc"), "a", "b").status, Outcome::Status::NotADocument);
}

} // namespace
} // namespace kanameda

namespace kanameda {
namespace {

// readForEntry leaves out bytes that form no character, where read keeps them as U+DC00 + byte
// escapes, and it leaves the file as it was.
TEST(DocumentMemoRead, ForAnEntryBytesThatFormNoCharacterAreLeftOutAndTheDocumentKeepsThem)
{
    // Each field is given to both memos: memo 1 ends where memo 2 begins, memo 2 before the rest of
    // the document.
    const std::tuple<const char *, QByteArray, const char16_t *> cases[] = {
        {"half a character in the field's last place", sjis::sekkei.repeated(7) + "abc\x90",
         u"設計設計設計設計設計設計設計abc"},
        {"half a character before the NUL", padded("a" + sjis::hyo + "\x95"), u"a表"},
        {"a lead byte that makes no character with the byte after it", padded("\x85@\x85"), u"@"},
        {"bytes that begin no character",
         padded("\x80"
                "a\xa0\xfd\xfe\xff"
                "b"),
         u"ab"},
        {"codes spelt otherwise elsewhere are characters", padded(sjis::necCircled1 + sjis::ibmDuplicate),
         u"①￢"},
    };
    for (const auto &[name, field, memo] : cases) {
        SCOPED_TRACE(name);
        TempFolder dir;
        // The same field goes to both places, so both memos must give the same text.
        const QByteArray bytes = document(field, field);
        const QString path = dir.write("doc.JWC", bytes);
        const document_memo::Memos memos = document_memo::readForEntry(path);
        EXPECT_EQ(memos.memo1, QString::fromUtf16(memo));
        EXPECT_EQ(memos.memo2, QString::fromUtf16(memo));
        // Reading must leave the file byte for byte as written.
        EXPECT_EQ(readBytes(path), bytes);
    }
}

} // namespace
} // namespace kanameda
