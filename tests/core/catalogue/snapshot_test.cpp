#include "catalogue/snapshot.h"
#include "fixtures/fixtures.h"
#include "fixtures/unreadable_files.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace mf = management_file;

const QByteArray oneEntryBytes = fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine();
// The same content as the writer takes it.
const mf::CheckedContent oneEntry = *mf::encodeFile(mf::HeaderForm::FiveLines, {block("/a.txt", "a")});

// What can stand in a folder under the management file's name.
enum class Stand
{
    Fifo,
    Folder,
    DanglingLink,
    LinkToFolder,
};

void make(const TempFolder &dir, Stand what)
{
    const QByteArray path = QFile::encodeName(dir.file("f_index.htm"));
    switch (what) {
    case Stand::Fifo:
        ASSERT_EQ(::mkfifo(path.constData(), 0644), 0);
        break;
    case Stand::Folder:
        dir.makeFolder("f_index.htm");
        break;
    case Stand::DanglingLink:
        ASSERT_EQ(::symlink("nowhere.htm", path.constData()), 0);
        break;
    case Stand::LinkToFolder:
        dir.makeFolder("elsewhere");
        ASSERT_EQ(::symlink("elsewhere", path.constData()), 0);
        break;
    }
}

TEST(Snapshot, WhatIsNoOrdinaryFileIsNeverReadAndNeverWaitedFor)
{
    const struct
    {
        Stand what;
        mf::ReadStatus status;
    } cases[] = {
        {Stand::Fifo, mf::ReadStatus::NotAFile},
        {Stand::Folder, mf::ReadStatus::NotAFile},
        {Stand::DanglingLink, mf::ReadStatus::Missing},
        {Stand::LinkToFolder, mf::ReadStatus::NotAFile},
    };
    for (const auto &c : cases) {
        TempFolder dir;
        make(dir, c.what);
        // A pipe opened for reading would wait for a writer: the reading must come back at once.
        const mf::Snapshot snapshot = mf::Snapshot::read(dir.path());
        EXPECT_EQ(snapshot.status(), c.status) << int(c.what);
        EXPECT_FALSE(snapshot.isRead());
        EXPECT_EQ(snapshot.rowCount(), 0);
        EXPECT_FALSE(mf::exists(dir.path())) << "not listed as a management file";
        // Nothing is written through a reading that did not succeed (a missing file aside, which a
        // rewrite may create and an append refuses).
        if (c.status != mf::ReadStatus::Missing) {
            EXPECT_FALSE(snapshot.replace(oneEntry).ok());
            EXPECT_FALSE(snapshot.append({block("/b.txt", "b")}).ok());
            EXPECT_FALSE(mf::unreadableMessage(snapshot).isEmpty());
        }
        EXPECT_FALSE(QFile::exists(dir.file("f_index.000")));
    }
}

TEST(Snapshot, AFileThatCannotBeOpenedIsUnreadableWithTheSystemsReason)
{
    TempFolder dir;
    dir.write("f_index.htm", oneEntryBytes);
    UnreadableManagementFiles calls;
    const file_replace::ScopedSystemCalls seam(calls);

    const mf::Snapshot snapshot = mf::Snapshot::read(dir.path());

    EXPECT_EQ(snapshot.status(), mf::ReadStatus::Unreadable);
    EXPECT_EQ(snapshot.error(), QString::fromLocal8Bit(std::strerror(EACCES)));
    EXPECT_TRUE(mf::unreadableMessage(snapshot).contains(dir.file("f_index.htm")));
    EXPECT_EQ(snapshot.replace(mf::CheckedContent()).status, Outcome::Status::IoError);
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), oneEntryBytes);
}

TEST(Snapshot, IsCurrentWhileTheFileHoldsTheSameBytes)
{
    TempFolder dir;
    const QString file = dir.write("f_index.htm", oneEntryBytes);
    const mf::Snapshot snapshot = mf::Snapshot::read(dir.path());
    ASSERT_TRUE(snapshot.isRead());
    EXPECT_TRUE(snapshot.isCurrent());

    // Written again with the same bytes (a new file in its place): still what was read.
    QFile::remove(file);
    dir.write("f_index.htm", oneEntryBytes);
    EXPECT_TRUE(snapshot.isCurrent());

    const QByteArray sameSize = fiveLineHeader() + entryBlock("/b.txt", "b") + closingLine();
    ASSERT_EQ(sameSize.size(), oneEntryBytes.size());
    for (const QByteArray &other :
         {sameSize, oneEntryBytes + "x", oneEntryBytes.left(oneEntryBytes.size() - 1), QByteArray()}) {
        writeBytes(file, other);
        EXPECT_FALSE(snapshot.isCurrent()) << other.toStdString();
    }
    QFile::remove(file);
    EXPECT_FALSE(snapshot.isCurrent());
}

TEST(Snapshot, ASettledFileIsKnownUnchangedByItsTimesAndAnyWriteIsSeen)
{
    TempFolder dir;
    const QString file = dir.write("f_index.htm", oneEntryBytes);
    // Past the coarsest tick of file-system clocks, so that the reading can trust the file's times.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    const mf::Snapshot snapshot = mf::Snapshot::read(dir.path());
    EXPECT_TRUE(snapshot.isCurrent());

    // The same size written in place: its change time moves, so the bytes are compared.
    const QByteArray sameSize = fiveLineHeader() + entryBlock("/b.txt", "b") + closingLine();
    writeBytes(file, sameSize);
    EXPECT_FALSE(snapshot.isCurrent());
    writeBytes(file, oneEntryBytes);
    EXPECT_TRUE(snapshot.isCurrent());
}

TEST(Snapshot, AMissingFileIsCurrentUntilSomethingAppearsThere)
{
    TempFolder dir;
    const mf::Snapshot missing = mf::Snapshot::read(dir.path());
    EXPECT_EQ(missing.status(), mf::ReadStatus::Missing);
    EXPECT_TRUE(missing.isCurrent());
    EXPECT_EQ(missing.append({block("/a.txt", "a")}).status, Outcome::Status::NoManagementFile);

    dir.write("f_index.htm", QByteArray());
    EXPECT_FALSE(missing.isCurrent());
    EXPECT_EQ(missing.replace(oneEntry).status, Outcome::Status::ChangedOnDisk);
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), QByteArray());

    EXPECT_FALSE(mf::Snapshot().isCurrent()) << "a snapshot of nothing rests on no reading";
}

TEST(Snapshot, WritesThroughAStaleReadingChangeNothing)
{
    TempFolder dir;
    const QString file = dir.write("f_index.htm", oneEntryBytes);
    const mf::Snapshot snapshot = mf::Snapshot::read(dir.path());
    const QByteArray changed = fiveLineHeader() + entryBlock("/b.txt", "b") + closingLine();
    writeBytes(file, changed);

    EXPECT_EQ(snapshot.append({block("/c.txt", "c")}).status, Outcome::Status::ChangedOnDisk);
    EXPECT_EQ(snapshot.replace(oneEntry).status, Outcome::Status::ChangedOnDisk);
    EXPECT_EQ(snapshot.makeEmpty().status, Outcome::Status::ChangedOnDisk);
    EXPECT_EQ(readBytes(file), changed);
    EXPECT_FALSE(QFile::exists(dir.file("f_index.000")));
}

TEST(Snapshot, RowsAndReadingsPointIntoTheBytes)
{
    TempFolder dir;
    // A classification naming a link is a row of its own but no entry of the readings; the last
    // block is cut short by the end of the file.
    dir.write("f_index.htm", fiveLineHeader() + entryBlock("/a.txt", "a", "see href=x>y", "ra") +
                                 crlfLines({"<TR><TD>", "<A HREF=/b.txt>b</A>", "</TD><TD>", "cb"}));
    const mf::Snapshot snapshot = mf::Snapshot::read(dir.path());
    ASSERT_EQ(snapshot.rowCount(), 3);
    EXPECT_EQ(snapshot.displayStrings(), QStringList({u(u"【/a.txt】a"), u(u"【x】y"), u(u"【/b.txt】b")}));
    EXPECT_EQ(snapshot.link(2), LinkLine("/b.txt", "b"));

    const QList<mf::EntryLines> fixed = snapshot.fixedEntries();
    ASSERT_EQ(fixed.size(), 2);
    EXPECT_EQ(fixed[0].row, 0);
    EXPECT_EQ(snapshot.lineText(fixed[0].classification), "see href=x>y");
    EXPECT_EQ(fixed[1].row, 2);
    EXPECT_EQ(snapshot.lineText(fixed[1].classification), "cb");
    EXPECT_EQ(fixed[1].remarks, mf::noLine);
    EXPECT_EQ(snapshot.lineText(fixed[1].remarks), QString());

    const QList<mf::EntryLines> tolerant = snapshot.tolerantEntries();
    ASSERT_EQ(tolerant.size(), 2);
    EXPECT_EQ(tolerant[1].row, 2);
    EXPECT_EQ(snapshot.lineText(tolerant[1].classification), "cb");
}

// The rows are found by a quick scan for the letters of the link marks: every line that passes
// the link-line test is a row, wherever its mark falls among the bytes, and no other line is.
TEST(Snapshot, RowsAreTheLinesThatPassTheLinkTestWhereverTheirMarkFalls)
{
    const QByteArray marks[] = {
        "<A HREF=/a.txt>a</A>",
        "<a href=/b.txt>b</a>",
        "Href=c>c",
        "REF only",
        "ref only",
        "ReF",
        "HRE",
        "\x83HREF=/d>d", // H is the second byte of a character: REF alone stands, no link
        "\x83"
        "Href", // the same for "Href": "ref" stands
    };
    // Marks at every place of a block of sixteen and past it, after ASCII or two-byte padding, and
    // a last line without its line end, close to the end of the file.
    QByteArray bytes;
    for (int pad = 0; pad < 36; ++pad) {
        for (const QByteArray &mark : marks) {
            bytes += QByteArray(pad, 'x') + mark + "\r\n";
            bytes += QByteArray(pad / 2 * 2, '\x88').replace("\x88\x88", "\x88\x9f") + mark + "\r\n";
        }
    }
    for (int tail = 0; tail < 20; ++tail) {
        for (const QByteArray &mark : marks) {
            TempFolder dir;
            const QByteArray file = bytes + mark + QByteArray(tail, 'y');
            dir.write("f_index.htm", file);
            const mf::Snapshot snapshot = mf::Snapshot::read(dir.path());

            QList<mf::LineStart> expected;
            for (qsizetype start = 0; start < file.size();) {
                const qsizetype end = file.indexOf('\n', start);
                const qsizetype next = end < 0 ? file.size() : end + 1;
                if (LinkLine::isLinkLine(snapshot.lineBytes(mf::LineStart(start))))
                    expected.append(mf::LineStart(start));
                start = next;
            }
            QList<mf::LineStart> rows;
            for (qsizetype row = 0; row < snapshot.rowCount(); ++row)
                rows.append(snapshot.rowLine(row));
            ASSERT_EQ(rows, expected) << "last line " << mark.constData() << " then " << tail << " letters";
        }
    }
}

// A later reading shares with an earlier one the first rows whose lines lie wholly in the bytes
// both begin with: those display strings need no decoding again.
TEST(Snapshot, SharesWithAnEarlierReadingTheRowsOfTheBytesBothBeginWith)
{
    const QByteArray a = entryBlock("/a.txt", "a");
    const QByteArray b = entryBlock("/b.txt", sjis::sekkei);
    const QByteArray c = entryBlock("/c.txt", "c");
    const QByteArray start = fiveLineHeader() + a + b;
    const struct
    {
        const char *what;
        QByteArray earlier;
        QByteArray later;
        qsizetype shared;
    } cases[] = {
        {"the same file", start + closingLine(), start + closingLine(), 2},
        {"an append", start + closingLine(), start + c + closingLine(), 2},
        {"the last summary changed", start + closingLine(),
         fiveLineHeader() + a + entryBlock("/b.txt", "B") + closingLine(), 1},
        {"the first target changed", start, fiveLineHeader() + entryBlock("/A.txt", "a") + b, 0},
        {"an entry removed", start + c, fiveLineHeader() + a + c, 1},
        {"the last link line went on", start + "<A HREF=/d>d", start + "<A HREF=/d>dd</A>\r\n", 2},
        {"nothing read before", QByteArray(), start, 0},
    };
    for (const auto &c : cases) {
        TempFolder dir;
        dir.write("f_index.htm", c.earlier);
        const mf::Snapshot earlier = mf::Snapshot::read(dir.path());
        dir.write("f_index.htm", c.later);
        const mf::Snapshot later = mf::Snapshot::read(dir.path());
        const qsizetype shared = later.rowsSharedWith(earlier);
        EXPECT_EQ(shared, c.shared) << c.what;
        // What is shared shows as before, and with the rest it is the later reading's list.
        EXPECT_EQ(later.displayStrings().mid(0, shared), earlier.displayStrings().mid(0, shared)) << c.what;
        EXPECT_EQ(earlier.displayStrings().mid(0, shared) + later.displayStrings(shared),
                  later.displayStrings())
            << c.what;
    }

    // A reading of another file shares nothing, nor does a file that could not be read.
    TempFolder one;
    TempFolder two;
    one.write("f_index.htm", start);
    two.write("f_index.htm", start);
    EXPECT_EQ(mf::Snapshot::read(one.path()).rowsSharedWith(mf::Snapshot::read(two.path())), 0);
    EXPECT_EQ(mf::Snapshot::read(one.path()).rowsSharedWith(mf::Snapshot::missing(one.path())), 0);
}

TEST(FileStamp, TellsWithoutTheBytesWhetherTheFileStillHoldsThem)
{
    TempFolder dir;
    const QString file = dir.write("f_index.htm", oneEntryBytes);
    mf::FileStamp stamp = mf::Snapshot::read(dir.path()).stamp();
    EXPECT_EQ(stamp.filePath(), file);
    EXPECT_TRUE(stamp.isCurrent());

    QFile::remove(file);
    dir.write("f_index.htm", oneEntryBytes);
    EXPECT_TRUE(stamp.isCurrent()) << "another file with the same bytes";
    const QByteArray sameSize = fiveLineHeader() + entryBlock("/b.txt", "b") + closingLine();
    for (const QByteArray &other : {sameSize, oneEntryBytes + "x", QByteArray()}) {
        writeBytes(file, other);
        EXPECT_FALSE(stamp.isCurrent()) << other.toStdString();
    }
    writeBytes(file, oneEntryBytes);
    EXPECT_TRUE(stamp.isCurrent());
    QFile::remove(file);
    EXPECT_FALSE(stamp.isCurrent());

    mf::FileStamp missing = mf::Snapshot::read(dir.path()).stamp();
    EXPECT_TRUE(missing.isCurrent());
    dir.write("f_index.htm", QByteArray());
    EXPECT_FALSE(missing.isCurrent());
    EXPECT_FALSE(mf::FileStamp().isCurrent());
}

TEST(FileStamp, ASettledFileIsKnownUnchangedByItsTimesAndAnyWriteIsSeen)
{
    TempFolder dir;
    const QString file = dir.write("f_index.htm", oneEntryBytes);
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    mf::FileStamp stamp = mf::Snapshot::read(dir.path()).stamp();
    EXPECT_TRUE(stamp.isCurrent());
    writeBytes(file, fiveLineHeader() + entryBlock("/b.txt", "b") + closingLine());
    EXPECT_FALSE(stamp.isCurrent());
    writeBytes(file, oneEntryBytes);
    EXPECT_TRUE(stamp.isCurrent());
}

} // namespace
} // namespace kanameda
