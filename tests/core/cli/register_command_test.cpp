/*
 * Tests the register command. It must write the same bytes the registration page writes, and fill
 * an empty summary and remarks from a document's memos. It must refuse bad input with the page's
 * messages and leave the management file and f_index.000 untouched. It must also report failures
 * of the file system. Failures are made by subclassing file_replace::SystemCalls and installing
 * the subclass with a ScopedSystemCalls object, and only the calls made while that object exists
 * go through it. The fixture's file holds one entry, and withBlocks adds new blocks after it,
 * before the closing line.
 */
#include "cli_run.h"

#include "catalogue/file_replace.h"
#include "fixtures/register_cases.h"
#include "pages/registration/registration.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>

namespace kanameda::test {
namespace {

namespace messages = registration::messages;

// The refusal the registration page gives for one box holding one unwritable item.
QString refusalFor(const QString &box, const QString &item)
{
    // unwritableRefusal takes a list of boxes, each with its items. One box with one item is
    // enough here, and only the message is kept.
    return registration::unwritableRefusal({{box, {item}}}).message;
}

// A managed folder "index" whose management file holds one entry another machine wrote.
class RegisterCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        managed = tmp.makeFolder("index");
        before = fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine();
        tmp.write("index/f_index.htm", before);
    }

    QByteArray managementFile() const { return readBytes(tmp.file("index/f_index.htm")); }
    QByteArray withBlocks(const QByteArray &blocks) const
    {
        // Removes the closing line, adds the blocks and puts the closing line back. For example,
        // withBlocks(x) is the header, /old.txt's block, x, then the closing line.
        return before.chopped(closingLine().size()) + blocks + closingLine();
    }

    TempFolder tmp;
    QString managed;
    QByteArray before;
};

TEST_F(RegisterCommand, WritesTheBytesThePageWritesForTheSameTexts)
{
    QByteArray blocks;
    // Registrations add up: each case's block follows the blocks of the earlier cases, and the
    // whole file is compared after each run.
    for (const RegisterCase &c : registerCases()) {
        SCOPED_TRACE(c.name);
        const QString target = makeRegisterTarget(tmp, c);
        const CliRun run = runCli({"register", managed, target, "--summary", c.summary, "--classification",
                                   c.classification, "--remarks", c.remarks});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out + run.err, QByteArray());
        blocks += expectedRegisterBlock(tmp, c);
        EXPECT_EQ(managementFile(), withBlocks(blocks));
    }
    // After all the registrations, f_index.000 holds the same bytes as the management file.
    EXPECT_EQ(readBytes(tmp.file("index/f_index.000")), managementFile());
}

TEST_F(RegisterCommand, AnEmptyManagementFileGetsTheHeaderAndOptionsMayComeAnywhere)
{
    // An empty management file gets the five-line header before its first block.
    tmp.write("index/f_index.htm", {});
    tmp.write("docs/a.txt", "a");
    // --remarks=r comes before the folder. "-s-" is taken as the value of --summary even though it
    // starts with a dash. "--" ends the options, so what follows is an operand.
    const CliRun run =
        runCli({"register", "--remarks=r", managed, "--summary", "-s-", "--", tmp.file("docs/a.txt")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(managementFile(), fiveLineHeader() +
                                    entryBlock(QFile::encodeName(tmp.file("docs/a.txt")), "-s-", {}, "r") +
                                    closingLine());
}

TEST_F(RegisterCommand, ADocumentsMemosFillAnEmptySummaryAndRemarksAsThePageFillsItsBoxes)
{
    tmp.write("docs/plan.JWC", jwcDocument(sjis::sekkei, sjis::dai2han));
    tmp.write("docs/blank.jwc", jwcDocument({}, {}));
    const QByteArray plan = QFile::encodeName(tmp.file("docs/plan.JWC"));
    const QByteArray blank = QFile::encodeName(tmp.file("docs/blank.jwc"));
    // The memo has a byte that starts no character inside it, and ends with only the first byte of
    // sjis::sekkei. The second memo ends with "\xFF".
    const QByteArray oddMemo1 = sjis::sekkei + '\x80' + sjis::shiryo + sjis::sekkei.left(1);
    tmp.write("docs/odd.JWC", jwcDocument(oddMemo1, "a\xFF"));
    const QByteArray odd = QFile::encodeName(tmp.file("docs/odd.JWC"));
    struct Case
    {
        const char *name;
        QStringList arguments;
        QByteArray block;
    };
    // When no summary is given, it is memo 1 followed by memo 2, and empty remarks become memo 2.
    // Texts that are given are kept. When both memos are empty, the summary is the file's name.
    // The classification is never filled from a memo.
    const QList<Case> cases = {
        {"both from the memos",
         {tmp.file("docs/plan.JWC")},
         entryBlock(plan, sjis::sekkei + sjis::dai2han, {}, sjis::dai2han)},
        {"texts given stay",
         {tmp.file("docs/plan.JWC"), "--summary", "s", "--classification", "c"},
         entryBlock(plan, "s", "c", sjis::dai2han)},
        {"both memos empty: the name",
         {tmp.file("docs/blank.jwc"), "--remarks", "r"},
         entryBlock(blank, "blank.jwc", {}, "r")},
        // As on the page: bytes that form no character are left out, the document keeps them.
        {"a memo with half a character at its end and a stray byte",
         {tmp.file("docs/odd.JWC")},
         entryBlock(odd, sjis::sekkei + sjis::shiryo + "a", {}, "a")},
    };
    QByteArray blocks;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli(QStringList{"register", managed} + c.arguments);
        EXPECT_EQ(run.status, 0);
        blocks += c.block;
        EXPECT_EQ(managementFile(), withBlocks(blocks));
    }
}

TEST_F(RegisterCommand, ARefusedRegistrationChangesNothing)
{
    tmp.makeFolder("unmanaged");
    tmp.write("withFiles/a.txt", "a");
    tmp.write("docs/a.txt", "a");
    const QString file = tmp.file("docs/a.txt");
    struct Case
    {
        const char *name;
        QStringList arguments;
        int status;
        QString message;
    };
    // A summary that is missing and one that is empty both get the summaryMissing message. A
    // character outside code page 932, a line break and "<" are each refused as the item named in
    // their box's message. A missing target and a missing managed folder end the message with the
    // path as given.
    const QList<Case> cases = {
        {"no management file", {tmp.file("unmanaged"), file, "--summary", "s"}, 2, messages::cannotRegister},
        {"no summary", {managed, file, "--classification", "c"}, 2, messages::summaryMissing},
        {"an empty summary", {managed, file, "--summary="}, 2, messages::summaryMissing},
        {"a folder with files but no management file",
         {managed, tmp.file("withFiles"), "--summary", "s"},
         2,
         messages::folderNotRegistrable},
        {"a character code page 932 lacks",
         {managed, file, "--summary", "s", "--remarks", "café"},
         2,
         refusalFor(registration::boxes::remarks, "é")},
        {"a line break",
         {managed, file, "--summary", "a\nb"},
         2,
         refusalFor(registration::boxes::summary, "改行")},
        {"\"<\" in the summary",
         {managed, file, "--summary", "a<b"},
         2,
         refusalFor(registration::boxes::summary, "<")},
        {"no such target",
         {managed, tmp.file("docs/missing.txt"), "--summary", "s"},
         2,
         u(u"登録するフォルダかファイルがありません：") + tmp.file("docs/missing.txt")},
        {"no such folder",
         {tmp.file("missing"), file, "--summary", "s"},
         2,
         u(u"フォルダがありません：") + tmp.file("missing")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli(QStringList{"register"} + c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, QByteArray());
        EXPECT_EQ(run.err, toldError(c.message));
        EXPECT_EQ(managementFile(), before);
        // A refusal must not create f_index.000.
        EXPECT_FALSE(QFile::exists(tmp.file("index/f_index.000")));
    }
    // A refusal creates no management file in the folder it was pointed at, not even in a folder
    // that holds files.
    EXPECT_FALSE(QFile::exists(tmp.file("unmanaged/f_index.htm")));
    EXPECT_FALSE(QFile::exists(tmp.file("withFiles/f_index.htm")));
}

// Every write fails, as on a full disk.
class FullDisk : public file_replace::SystemCalls
{
public:
    ssize_t write(int, const void *, size_t) override
    {
        // errno is set as the real call would set it, so the code under test sees a full disk and
        // not some other error.
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(RegisterCommand, AWriteThatFailsIsSaidAndLeavesTheManagementFileAsItWas)
{
    tmp.write("docs/a.txt", "a");
    FullDisk full;
    const file_replace::ScopedSystemCalls seam(full);
    const CliRun run = runCli({"register", managed, tmp.file("docs/a.txt"), "--summary", "s"});
    // Status 2 with a message that starts with the program's name.
    EXPECT_EQ(run.status, 2) << "a file that cannot be written is no refusal of the registration";
    EXPECT_TRUE(run.err.startsWith("kanameda-cli: ")) << run.err.constData();
    // The message must say more than the program name followed by a newline.
    EXPECT_GT(run.err.size(), QByteArray("kanameda-cli: \n").size());
    EXPECT_EQ(managementFile(), before);
}

// The folder cannot be opened for its lock, as a folder of another user's that grants writing but
// not reading; or its sync fails after the change is in place.
class FolderCalls : public file_replace::SystemCalls
{
public:
    explicit FolderCalls(bool failOpen) : m_failOpen(failOpen) {}
    int open(const char *path, int flags, mode_t mode) override
    {
        // Only opens with O_DIRECTORY fail, which is how the folder is opened for its lock. Other
        // opens go through to the real call.
        if (m_failOpen && (flags & O_DIRECTORY)) {
            errno = EACCES;
            return -1;
        }
        const int fd = SystemCalls::open(path, flags, mode);
        // Keeps the descriptor of the last folder opened, so fsync can fail for that folder alone.
        // Other opens leave it unchanged.
        m_lastFolder = (flags & O_DIRECTORY) ? fd : m_lastFolder;
        return fd;
    }
    int fsync(int fd) override
    {
        // Only the folder's sync fails. Syncs of other descriptors go through to the real call.
        if (fd == m_lastFolder) {
            errno = EIO;
            return -1;
        }
        return SystemCalls::fsync(fd);
    }

private:
    bool m_failOpen;
    int m_lastFolder = -1;
};

TEST_F(RegisterCommand, AFolderThatCannotBeLockedIsUnusableAndAnUnconfirmedWriteIsDoneAndSaid)
{
    tmp.write("docs/a.txt", "a");
    {
        FolderCalls unlockable(true);
        const file_replace::ScopedSystemCalls seam(unlockable);
        const CliRun run = runCli({"register", managed, tmp.file("docs/a.txt"), "--summary", "s"});
        // The folder is unusable, so the run exits with 2 and says the folder cannot be locked,
        // and nothing is written.
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(u(u"鍵を掛けられない"))) << run.err.constData();
        EXPECT_EQ(managementFile(), before);
    }
    FolderCalls unsynced(false);
    const file_replace::ScopedSystemCalls seam(unsynced);
    const CliRun run = runCli({"register", managed, tmp.file("docs/a.txt"), "--summary", "s"});
    EXPECT_EQ(run.status, 0) << "the entry is written: a script must not register it again";
    // The message says the change was written even though the folder's sync failed.
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(u(u"変更は書き込みました"))) << run.err.constData();
    // The new block is in place even though the sync that confirms it failed.
    EXPECT_EQ(managementFile(), withBlocks(entryBlock(QFile::encodeName(tmp.file("docs/a.txt")), "s")));
}

} // namespace
} // namespace kanameda::test
