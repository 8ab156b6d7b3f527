/*
 * Tests that a catalogue of management files on a scripted drive is read into a CatalogueIndex and
 * searched. The Catalogue helper writes each f_index.htm under a temporary folder that acts as the
 * volume root, then reads the index twice, on the calling thread and with three readers, and
 * requires the same listing from both. found() asks the index directly and sees only what was
 * read, while foundChecked() drives a SearchRun a file at a time, which reads a management file
 * again when it has changed on disk before giving its hits. The cases cover walk order and cycles,
 * files that are missing or unreadable, words spread over fields, the choice of fields, memos
 * taken once from .jwc documents, texts shown as written, changes on disk and hit order in a large
 * tree.
 */
#include "pages/search/catalogue_index.h"

#include "catalogue/file_replace.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"
#include "fixtures/unreadable_files.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>

using namespace kanameda;
using namespace kanameda::test;
using search::CatalogueIndex;
using search::Field;
using search::Fields;

namespace {

// A catalogue on a scripted drive: the temporary folder plays the volume root, so links are
// written drive-less ("/idx/f_index.htm") as on a mounted stick.
class Catalogue
{
public:
    // Passed to every read as the root, so a drive-less link such as "/idx/f_index.htm" resolves
    // under this folder.
    QString drive() const { return m_drive.path(); }
    QString folder(const QString &relative) const { return m_drive.makeFolder(relative); }
    QString file(const QString &relative) const { return m_drive.file(relative); }
    // The blocks go between the fixture's five-line header and its closing line, which together
    // make a whole management file.
    void index(const QString &relative, const QByteArray &blocks) const
    {
        m_drive.write(relative + "/f_index.htm", fiveLineHeader() + blocks + closingLine());
    }
    void raw(const QString &relative, const QByteArray &bytes) const { m_drive.write(relative, bytes); }

    // Read on the calling thread alone; read again with several readers, it must come out the same.
    CatalogueIndex read(const QString &relative) const
    {
        // The braces hold the reader count and the progress: -1 reads on the calling thread, and
        // nullptr gives no progress to report or cancel.
        auto read = CatalogueIndex::read(folder(relative), drive(), {-1, nullptr});
        EXPECT_TRUE(read.ok());
        auto threaded = CatalogueIndex::read(folder(relative), drive(), {3, nullptr});
        EXPECT_TRUE(threaded.ok());
        if (read.ok() && threaded.ok()) {
            // The whole listing is compared, so the order of files and entries must not depend on
            // how the three readers happen to interleave.
            EXPECT_EQ(everything(*read), everything(*threaded));
        }
        return std::move(*read);
    }

    // Every entry of the index: its management file, then its texts.
    static QStringList everything(const CatalogueIndex &index)
    {
        QStringList out;
        // A hit is the pair of a file index and an entry index within that file, so walking both
        // counts names every entry.
        for (qsizetype file = 0; file < index.fileCount(); ++file) {
            for (qsizetype entry = 0; entry < index.entryCount(file); ++entry)
                out << describe(index, {qint32(file), qint32(entry)});
        }
        return out;
    }

    static QString describe(const CatalogueIndex &index, search::Hit hit)
    {
        const search::EntryTexts t = index.texts(hit);
        // Empty fields still get their separator: an entry with only a summary "D1" comes out as
        // "/idx/f_index.htm|/doc/D1.txt|D1||".
        return QStringList({index.fileLink(hit.file), t.target, t.summary, t.classification, t.remarks})
            .join(u'|');
    }

private:
    TempFolder m_drive;
};

// The summaries of the hits of a search, as read.
QStringList found(const CatalogueIndex &index, const QString &query, Fields fields = Fields::all())
{
    QStringList out;
    // Search uses only what was read, without looking at the disk again.
    for (const search::Hit &hit : index.search(search::Query(query), fields))
        out << index.texts(hit).summary;
    return out;
}

// The same through a run as the page makes it, a file at a time.
QStringList foundChecked(CatalogueIndex &index, const QString &query, Fields fields = Fields::all())
{
    search::SearchRun run(index, search::Query(query), fields);
    // Each call handles one file; the empty loop repeats until the run reports that it is done.
    while (!run.run(1)) {
    }
    QStringList out;
    for (const search::Hit &hit : run.hits())
        out << index.texts(hit).summary;
    return out;
}

} // namespace

TEST(CatalogueIndex, ReadsTheFilesOfTheTreeInItsOrderAndEveryEntryOfEach)
{
    Catalogue c;
    c.index("idx", entryBlock("/w/F1/f_index.htm", "F1", "c1", "r1") + entryBlock("/doc/D1.txt", "D1") +
                       entryBlock("/w/F2/f_index.htm", "F2"));
    // A block without its classification line, a link in another letter case (an entry, but not
    // followed), a link back to the root (a cycle) and one to a folder without a management file.
    c.index("w/F1", crlfLines({"<TR><TD>", "<A HREF=/w/F1/a.txt>A</A>", "</TD><TD>", "</TD><TD>", "ra",
                               "</TD></TR>"}) +
                        crlfLines({"<TR><TD>", "<a href=/w/F3/f_index.htm>F3</a>", "</TD><TD>", "",
                                   "</TD><TD>", "", "</TD></TR>"}) +
                        entryBlock("/idx/f_index.htm", "back") + entryBlock("/none/f_index.htm", "none"));
    // F3 gets a management file even though its only link is written with a lower-case tag, which
    // yields an entry but is not followed.
    c.index("w/F2", entryBlock("/w/F2/b.txt", "B"));
    c.index("w/F3", entryBlock("/w/F3/c.txt", "C"));

    CatalogueIndex index = c.read("idx");
    // The missing file is kept, without entries, so that a search notices when it appears.
    QStringList files;
    for (qsizetype file = 0; file < index.fileCount(); ++file)
        files << index.fileLink(file);
    // F2, linked from the root, comes before /none, linked from F1; F3 is absent, and the link
    // from F1 back to /idx adds no second copy.
    EXPECT_EQ(files, QStringList({"/idx/f_index.htm", "/w/F1/f_index.htm", "/w/F2/f_index.htm",
                                  "/none/f_index.htm"}));
    // Eight entries: three in the root, four in F1 and one in F2; the missing file adds none.
    EXPECT_EQ(index.entryCount(), 8);
    EXPECT_EQ(Catalogue::everything(index), QStringList({
                                                "/idx/f_index.htm|/w/F1/f_index.htm|F1|c1|r1",
                                                "/idx/f_index.htm|/doc/D1.txt|D1||",
                                                "/idx/f_index.htm|/w/F2/f_index.htm|F2||",
                                                "/w/F1/f_index.htm|/w/F1/a.txt|A||ra",
                                                "/w/F1/f_index.htm|/w/F3/f_index.htm|F3||",
                                                "/w/F1/f_index.htm|/idx/f_index.htm|back||",
                                                "/w/F1/f_index.htm|/none/f_index.htm|none||",
                                                "/w/F2/f_index.htm|/w/F2/b.txt|B||",
                                            }));

    c.index("none", entryBlock("/none/n.txt", "newcomer"));
    // The management file that was missing now exists, so exactly one file is read again.
    EXPECT_EQ(index.readChangedFiles(), 1);
    EXPECT_EQ(foundChecked(index, "newcomer"), QStringList({"newcomer"}));
}

TEST(CatalogueIndex, WhatCannotBeReadIsSaidAndTheRestIsRead)
{
    Catalogue c;
    c.folder("empty");
    // "empty" exists without a management file and "missing" does not exist at all; both must give
    // the same notice.
    for (const QString folder : {"empty", "missing"}) {
        const Outcome none = CatalogueIndex::read(c.drive() + "/" + folder, c.drive()).outcome();
        EXPECT_EQ(none, Outcome::incomplete(search::messages::noManagementFile))
            << "a folder without a management file is no error, only a notice";
    }

    c.index("idx", entryBlock("/sub/f_index.htm", "sub") + entryBlock("/a.txt", "a"));
    // A folder in place of the linked management file yields no entries, yet the root's own
    // entries are still read and searched.
    c.folder("sub/f_index.htm"); // a folder under the name: no entries from it
    EXPECT_EQ(found(c.read("idx"), "a"), QStringList({"a"}));

    {
        UnreadableManagementFiles calls;
        // The replaced system calls hold only inside this block, so the reads after it use the
        // real ones.
        const file_replace::ScopedSystemCalls seam(calls);
        const Outcome unreadable = CatalogueIndex::read(c.folder("idx"), c.drive()).outcome();
        EXPECT_EQ(unreadable.status, Outcome::Status::IoError);
        // The error message has to name the path of the file that failed.
        EXPECT_TRUE(unreadable.message.contains(c.file("idx/f_index.htm")))
            << unreadable.message.toStdString();
    }

    web::WalkProgress progress;
    // Cancelled before the read starts, so the read is declined rather than left partly done.
    progress.cancel();
    EXPECT_EQ(CatalogueIndex::read(c.folder("idx"), c.drive(), {-1, &progress}).outcome().status,
              Outcome::Status::Declined);
}

TEST(CatalogueIndex, AHitHoldsEveryWordOfTheQueryInAnyOfItsFields)
{
    Catalogue c;
    c.index("idx", entryBlock("/doc/plan.txt", "plan", "design", "first draft") +
                       entryBlock("/doc/design.txt", "design notes", "", "") +
                       entryBlock("/doc/other.txt", "other", "draft", "") +
                       entryBlock("/doc/first.txt", "first", "", ""));
    const CatalogueIndex index = c.read("idx");
    struct Case
    {
        const char *query;
        QStringList summaries;
    };
    // Every word of a query must occur, possibly as part of a word, in one entry's chosen fields;
    // a query with no words finds nothing.
    const Case cases[] = {
        {"design", {"plan", "design notes"}},
        {"design draft", {"plan"}}, // in two fields of one entry
        {"draft design", {"plan"}}, // whichever word comes first
        {"notes other", {}},        // never across entries
        {"first plan", {"plan"}},   // a word in the target only
        {"PLAN  Draft", {"plan"}},  // blanks and letter case
        {"desig raft", {"plan"}},   // parts of words
        {"design first draft", {"plan"}},
        {"raft first", {"plan"}},
        {"xyz", {}},
        {"", {}},
    };
    for (const Case &query : cases)
        EXPECT_EQ(found(index, query.query), query.summaries) << query.query;
}

TEST(CatalogueIndex, EachFieldChoiceLooksInThatFieldAlone)
{
    Catalogue c;
    // The memo document holds "word", and only entry "e" links to it, so the Memo field alone
    // finds "e".
    c.raw("doc/memo.jwc", jwcDocument("word", "other"));
    c.index("idx", entryBlock("/doc/a.txt", "word in summary") + entryBlock("/doc/b.txt", "b", "word") +
                       entryBlock("/doc/c.txt", "c", "", "word") + entryBlock("/doc/word.txt", "d") +
                       entryBlock("/doc/memo.jwc", "e") + entryBlock("/doc/f.txt", "f"));
    CatalogueIndex index = c.read("idx");
    struct Case
    {
        Fields fields;
        QStringList summaries;
    };
    // An empty choice of fields finds nothing, even for a word found in every single field.
    const Case cases[] = {
        {Fields().set(Field::Summary), {"word in summary"}},
        {Fields().set(Field::Classification), {"b"}},
        {Fields().set(Field::Remarks), {"c"}},
        {Fields().set(Field::Target), {"d"}},
        {Fields().set(Field::Memo), {"e"}},
        {Fields().set(Field::Summary).set(Field::Memo), {"word in summary", "e"}},
        {Fields::all(), {"word in summary", "b", "c", "d", "e"}},
        {Fields(), {}},
    };
    for (const Case &query : cases) {
        EXPECT_EQ(found(index, "word", query.fields), query.summaries);
        EXPECT_EQ(foundChecked(index, "word", query.fields), query.summaries);
    }
    // Two words, each in a field of its own: both fields must be chosen.
    EXPECT_EQ(found(index, "e other", Fields().set(Field::Summary).set(Field::Memo)), QStringList({"e"}));
    // With the summary alone, "other" is in no chosen field, so entry "e" is not found.
    EXPECT_EQ(found(index, "e other", Fields().set(Field::Summary)), QStringList());
}

TEST(CatalogueIndex, MemosAreReadOncePerDocumentAndSearchedAsWritten)
{
    Catalogue c;
    c.raw("doc/plan.JWC", jwcDocument(sjis::sekkei, "\xb1\xb2\xb3")); // 設計, ｱｲｳ
    c.raw("doc/fake.txt", jwcDocument("fake", ""));
    // The upper-case extension still counts as a document, a .txt holding document bytes does not,
    // and a missing document just gives no memo.
    c.index("idx", entryBlock("/doc/plan.JWC", "plan") + entryBlock("/doc/plan.JWC", "plan again") +
                       entryBlock("/doc/fake.txt", "not a document") + entryBlock("/doc/gone.jwc", "gone"));
    CatalogueIndex index = c.read("idx");
    const Fields memo = Fields().set(Field::Memo);
    // Both entries that link to the same document take its memos.
    EXPECT_EQ(found(index, u(u"設計"), memo), QStringList({"plan", "plan again"}));
    EXPECT_EQ(found(index, u(u"アイウ"), memo), QStringList({"plan", "plan again"}));
    // One query word cannot span the end of one memo and the start of the next.
    EXPECT_EQ(found(index, u(u"設計アイウ"), memo), QStringList()) << "the two memos are two texts";
    EXPECT_EQ(found(index, "fake", memo), QStringList());

    // Changed later, the memo is not read again: what was read stands.
    c.raw("doc/plan.JWC", jwcDocument("new", ""));
    // Even a run that checks management files for changes takes the memos as first read.
    EXPECT_EQ(foundChecked(index, u(u"設計"), memo), QStringList({"plan", "plan again"}));
}

TEST(CatalogueIndex, MemosAsReadAreGivenForShowingWhereAHitStands)
{
    Catalogue c;
    c.raw("doc/plan.JWC", jwcDocument(sjis::sekkei, "\xb1\xb2\xb3")); // 設計, ｱｲｳ
    c.index("idx", entryBlock("/doc/plan.JWC", "plan") + entryBlock("/doc/plan.txt", "text"));
    const CatalogueIndex index = c.read("idx");
    // Memos come back joined by a space and without folding, so the half-width kana stay
    // half-width.
    const auto memosOf = [&index](qint32 entry) { return index.memos(index.texts({0, entry})); };
    EXPECT_EQ(memosOf(0), u(u"設計 ｱｲｳ")) << "as written, not folded";
    EXPECT_EQ(memosOf(1), QString()) << "no document";

    // Read again from the document, a memo changed since would not be what was searched.
    c.raw("doc/plan.JWC", jwcDocument("new", ""));
    EXPECT_EQ(memosOf(0), u(u"設計 ｱｲｳ"));

    // Every field except the memo.
    const Fields noMemo = Fields::all().set(Field::Memo, false);
    const auto without = CatalogueIndex::read(c.folder("idx"), c.drive(), {-1, nullptr}, noMemo);
    ASSERT_TRUE(without.ok());
    // An index read without memos cannot supply them later.
    EXPECT_EQ(without->memos(without->texts({0, 0})), QString()) << "memos not read are not read now";
}

// Counts the documents the reading opens.
class DocumentOpens : public file_replace::SystemCalls
{
public:
    int open(const char *path, int flags, mode_t mode) override
    {
        // Only documents with the upper-case ".JWC" name used below are counted, not the
        // management files.
        if (QByteArray(path).endsWith(".JWC"))
            ++count;
        return SystemCalls::open(path, flags, mode);
    }
    // Atomic, so the count stays exact whichever thread performs the open.
    std::atomic<int> count = 0;
};

TEST(CatalogueIndex, MemosAreReadOnlyForSearchesThatLookInThem)
{
    Catalogue c;
    c.raw("doc/plan.JWC", jwcDocument(sjis::sekkei, ""));
    c.index("idx", entryBlock("/doc/plan.JWC", "plan"));
    DocumentOpens opens;
    const file_replace::ScopedSystemCalls scope(opens);

    const Fields noMemo = Fields::all().set(Field::Memo, false);
    const auto without = CatalogueIndex::read(c.folder("idx"), c.drive(), {-1, nullptr}, noMemo);
    ASSERT_TRUE(without.ok());
    // Reading without the memo field never opens the document.
    EXPECT_EQ(opens.count, 0);
    EXPECT_EQ(found(*without, "plan", noMemo), QStringList({"plan"}));

    const auto with = CatalogueIndex::read(c.folder("idx"), c.drive(), {-1, nullptr});
    ASSERT_TRUE(with.ok());
    // The default choice of fields includes memos, so the one document is opened once.
    EXPECT_EQ(opens.count, 1);
    EXPECT_EQ(found(*with, u(u"設計"), Fields().set(Field::Memo)), QStringList({"plan"}));
}

TEST(CatalogueIndex, EntriesAreShownAsWrittenWhateverTheFolding)
{
    Catalogue c;
    c.index("idx", entryBlock("/Doc/File.TXT", "\xcc\xa7\xb2\xd9", "ABC", sjis::hyo + "\tx") +
                       entryBlock("/doc/bad.txt", "bad\x80z"));
    const CatalogueIndex index = c.read("idx");
    // The query is full-width katakana and the summary half-width; folding makes them match.
    const std::vector<search::Hit> hits = index.search(search::Query(u(u"ファイル")), Fields::all());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(index.texts(hits[0]),
              (search::EntryTexts{"/Doc/File.TXT", u(u"ﾌｧｲﾙ"), "ABC", u(u"表") + "\tx"}));
    const std::vector<search::Hit> bad = index.search(search::Query(QStringLiteral("bad")), Fields::all());
    ASSERT_EQ(bad.size(), 1u);
    // A byte that cannot be decoded is kept as a lone surrogate at U+DC80 plus the byte.
    EXPECT_EQ(index.texts(bad[0]).summary, QStringLiteral("bad") + QChar(0xDC80) + "z");
}

TEST(CatalogueIndex, AFileChangedOnDiskIsReadAgainBeforeItsHitsAreGiven)
{
    Catalogue c;
    c.index("idx", entryBlock("/sub/f_index.htm", "sub") + entryBlock("/a.txt", "apple"));
    c.index("sub", entryBlock("/b.txt", "apple pie", "", "old") + entryBlock("/c.txt", "cherry"));
    CatalogueIndex index = c.read("idx");
    EXPECT_EQ(foundChecked(index, "apple"), QStringList({"apple", "apple pie"}));

    // The same size, written at once (in the same tick of the file's clock): its bytes tell.
    c.index("sub", entryBlock("/b.txt", "apple tea", "", "new") + entryBlock("/c.txt", "cherry"));
    // Searching the index directly still gives the old text.
    EXPECT_EQ(found(index, "apple"), QStringList({"apple", "apple pie"})) << "what was read, as read";
    // The size and the clock tick are unchanged, so comparing the bytes is what shows that sub
    // changed.
    EXPECT_EQ(foundChecked(index, "apple"), QStringList({"apple", "apple tea"}));
    const std::vector<search::Hit> hits = index.search(search::Query(QStringLiteral("tea")), Fields::all());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(index.texts(hits[0]).remarks, "new");

    // A file that held no hit is read again with the changed files: then new words (characters
    // never met before) are found, and entries gone are not.
    c.index("sub", entryBlock("/d.txt", sjis::shiryo));
    // A character the index has never met cannot be found yet.
    EXPECT_EQ(foundChecked(index, u(u"資料")), QStringList());
    // The second call finds nothing more to read, because sub was already read again by the first.
    EXPECT_EQ(index.readChangedFiles(), 1);
    EXPECT_EQ(index.readChangedFiles(), 0);
    EXPECT_EQ(foundChecked(index, u(u"資料")), QStringList({u(u"資料")}));
    EXPECT_EQ(foundChecked(index, "apple"), QStringList({"apple"}));
    // Entries dropped from sub are no longer found.
    EXPECT_EQ(foundChecked(index, "cherry"), QStringList());

    QFile::remove(c.file("sub/f_index.htm"));
    EXPECT_EQ(foundChecked(index, u(u"資料")), QStringList());
    // With sub's management file deleted, only the root's two entries remain.
    EXPECT_EQ(index.entryCount(), 2);
}

TEST(CatalogueIndex, HitsComeInWalkOrderAndFileOrderHoweverMany)
{
    Catalogue c;
    QByteArray root;
    // Thirty folders of 2000 entries each; an entry gets the classification "third" when its
    // number is divisible by 3, which is 667 entries per folder (0, 3, ..., 1999 excluded, 1998
    // included).
    for (int f = 0; f < 30; ++f) {
        const QByteArray name = "f" + QByteArray::number(f);
        root += entryBlock("/" + name + "/f_index.htm", "folder " + name);
        QByteArray blocks;
        for (int e = 0; e < 2000; ++e)
            blocks += entryBlock("/" + name + "/" + QByteArray::number(e) + ".txt",
                                 "doc " + name + "-" + QByteArray::number(e), e % 3 ? "" : "third");
        c.index(QString::fromLatin1(name), blocks);
    }
    c.index("idx", root);
    CatalogueIndex index = c.read("idx");
    // The root holds 30 entries that link to the folders, and the folders hold 60000 between them.
    ASSERT_EQ(index.entryCount(), 30 + 30 * 2000);
    // "-19" finds entries numbered 19 and 190 to 199, among others, in every folder.
    for (const char *query : {"doc", "third", "doc third", "-19"}) {
        const std::vector<search::Hit> hits =
            index.search(search::Query(QString::fromLatin1(query)), Fields::all());
        // Hits are ordered by file, then by entry within the file.
        EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(), [](const search::Hit &a, const search::Hit &b) {
            return a.file != b.file ? a.file < b.file : a.entry < b.entry;
        })) << query;
        search::SearchRun run(index, search::Query(QString::fromLatin1(query)), Fields::all());
        run.run(0);
        // The hits from the run must be identical to the direct search, in order as well.
        EXPECT_EQ(run.hits(), hits) << query;
    }
    // Only the folder entries have "doc" in their summary: 30 times 2000.
    EXPECT_EQ(index.search(search::Query(QStringLiteral("doc")), Fields::all()).size(), 60000u);
    // 30 folders times the 667 entries in each that carry "third".
    EXPECT_EQ(index.search(search::Query(QStringLiteral("third")), Fields::all()).size(), 30u * 667);
}
