/*
 * Tests the file operations of a work-folder page: recognising document names, copying, moving and
 * deleting files, making and removing folders, protecting read-only files, and the asked variants
 * that check before a question is put. Each test builds a TempFolder, writes files holding
 * original, calls one operation and checks the Outcome's status and message together with the
 * exact entries left on disk, read through entriesOf. FailingCopy and FailingRemove are installed
 * for one scope through ScopedFileSteps so that a single step fails while the rest run for real.
 * RecordedAnswers and AnswersInTurn give the user's answers, and one test forks a child process
 * under a file-size limit so that a copy runs out of room.
 */
#include "pages/auxiliary/file_operations.h"

#include "catalogue/file_replace.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"
#include "fixtures/recorded_answers.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kanameda;
using namespace kanameda::auxiliary;
using namespace kanameda::test;

namespace {

// The contents holds a CR LF pair and the bytes of sjis::hyo, so any newline or encoding
// conversion during a copy would show as a byte mismatch.
const QByteArray original = "original bytes\r\n" + sjis::hyo;

QStringList entriesOf(const QString &folder)
{
    // Hidden and system entries are listed so that a leftover temporary file starting with a dot
    // still shows; sorting by name keeps comparisons with literal lists stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Steps whose copy or removal fails as a read-only or locked target would.
class FailingCopy : public FileSteps
{
public:
    // Returns a failure without touching either path, so a move built on this step must stop
    // before removing its source.
    Outcome copyReplacing(const QString &, const QString &) override
    {
        return Outcome::failed({}, QStringLiteral("Permission denied"));
    }
};

class FailingRemove : public FileSteps
{
public:
    // Fails every removal; used to check that a move keeps its copy and reports the kept source,
    // and that a delete reports failure.
    Outcome remove(const QString &) override
    {
        return Outcome::failed({}, QStringLiteral("Device or resource busy"));
    }
};

} // namespace

TEST(IsDocument, EndingJwcInAnyLetterCaseAfterTrailingBlanks)
{
    struct Case
    {
        QString name;
        bool expected;
    };
    // Trailing spaces are accepted but a trailing tab is not, the suffix may be the whole name,
    // and an empty name is not a document.
    const Case cases[] = {
        {QStringLiteral("plan.JWC"), true},    {QStringLiteral("plan.jwc"), true},
        {QStringLiteral("plan.JwC"), true},    {QStringLiteral("設計.jwc  "), true},
        {QStringLiteral("plan.jwc\t"), false}, {QStringLiteral(".jwc"), true},
        {QStringLiteral("planjwc"), false},    {QStringLiteral("plan.jwc.txt"), false},
        {QStringLiteral("plan.jw"), false},    {QString(), false},
        {QStringLiteral("plan.txt"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isDocument(c.name), c.expected) << c.name.toStdString();
}

TEST(CopyFile, ReplacesADifferentFileOfTheSameNameWithoutLeavingTemporaries)
{
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    const QString target = tmp.makeFolder(QStringLiteral("target"));
    tmp.write(QStringLiteral("work/a.txt"), original);
    tmp.write(QStringLiteral("target/a.txt"), "an older, longer file of the same name");

    // A time three days back with a fractional second; the check below compares whole seconds, so
    // only the carried-over modification time is tested and not sub-second precision.
    const QDateTime stamp = QDateTime::currentDateTimeUtc().addDays(-3).addMSecs(-250);
    {
        QFile source(tmp.file(QStringLiteral("work/a.txt")));
        ASSERT_TRUE(source.open(QIODevice::ReadWrite));
        ASSERT_TRUE(source.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    const Outcome result = copyFile(work, target, QStringLiteral("a.txt"));
    // The detail text is printed on failure to show why the copy did not happen.
    ASSERT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(readBytes(tmp.file(QStringLiteral("target/a.txt"))), original);
    EXPECT_EQ(QFileInfo(tmp.file(QStringLiteral("target/a.txt"))).lastModified().toUTC().toSecsSinceEpoch(),
              stamp.toSecsSinceEpoch());
    EXPECT_EQ(readBytes(tmp.file(QStringLiteral("work/a.txt"))), original);
    // Only a.txt may remain in the target, which proves no temporary file was left behind after
    // the replacement.
    EXPECT_EQ(entriesOf(target), QStringList{QStringLiteral("a.txt")});
}

TEST(CopyFile, ToADriveRootStyleFolderEndingInASeparator)
{
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    tmp.write(QStringLiteral("work/a.txt"), original);
    ASSERT_TRUE(
        copyFile(work + QLatin1Char('/'), tmp.path() + QLatin1Char('/'), QStringLiteral("a.txt")).ok());
    EXPECT_EQ(readBytes(tmp.file(QStringLiteral("a.txt"))), original);
}

TEST(CopyFile, OntoItselfIsRefusedAndTheFileStaysWhole)
{
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    tmp.write(QStringLiteral("work/a.txt"), original);
    // The same folder by its own path, with a trailing separator, and through a symbolic link.
    ASSERT_TRUE(QFile::link(work, tmp.file(QStringLiteral("alias"))));
    // Three spellings of the same folder; the link case means the refusal must compare the files
    // themselves, not the path text.
    const QString sameFolders[] = {work, work + QLatin1Char('/'), tmp.file(QStringLiteral("alias"))};
    for (const QString &target : sameFolders) {
        for (const bool move : {false, true}) {
            // Copy and move are both tried against each spelling, and each attempt must leave the
            // single source file intact.
            const Outcome result = move ? moveFile(work, target, QStringLiteral("a.txt"))
                                        : copyFile(work, target, QStringLiteral("a.txt"));
            EXPECT_EQ(result.status, Outcome::Status::Refused) << target.toStdString();
            EXPECT_EQ(result.message, messages::sameFile);
            EXPECT_EQ(readBytes(tmp.file(QStringLiteral("work/a.txt"))), original) << target.toStdString();
            EXPECT_EQ(entriesOf(work), QStringList{QStringLiteral("a.txt")});
        }
    }
}

TEST(CopyFile, HardLinkOfTheSourceIsTheSameFile)
{
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    const QString target = tmp.makeFolder(QStringLiteral("target"));
    const QString source = tmp.write(QStringLiteral("work/a.txt"), original);
    // A hard link gives the target path the same file as the source, so the paths differ but
    // writing the target would overwrite the source.
    ASSERT_EQ(::link(QFile::encodeName(source).constData(),
                     QFile::encodeName(tmp.file(QStringLiteral("target/a.txt"))).constData()),
              0);
    EXPECT_EQ(copyFile(work, target, QStringLiteral("a.txt")).status, Outcome::Status::Refused);
    EXPECT_EQ(readBytes(source), original);
}

TEST(CopyFile, FailuresAreReportedAndTouchNothing)
{
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    const QString target = tmp.makeFolder(QStringLiteral("target"));
    tmp.write(QStringLiteral("work/a.txt"), original);
    // target/sub.txt is a folder, so a copy of work/sub.txt must fail rather than replace or enter
    // it.
    tmp.makeFolder(QStringLiteral("target/sub.txt"));
    tmp.write(QStringLiteral("work/sub.txt"), original);

    struct Case
    {
        const char *what;
        QString targetFolder;
        QString name;
    };
    const Case cases[] = {
        {"missing source", target, QStringLiteral("gone.txt")},
        {"missing target folder", tmp.file(QStringLiteral("nowhere")), QStringLiteral("a.txt")},
        {"a folder holds the name", target, QStringLiteral("sub.txt")},
        {"no name", target, QString()},
    };
    // Every case fails with IoError and the copy-failed message; none creates the missing folder
    // or disturbs the folder in the way.
    for (const Case &c : cases) {
        const Outcome result = copyFile(work, c.targetFolder, c.name);
        EXPECT_EQ(result.status, Outcome::Status::IoError) << c.what;
        EXPECT_EQ(result.message, messages::copyFailed) << c.what;
    }
    EXPECT_TRUE(QFileInfo(tmp.file(QStringLiteral("target/sub.txt"))).isDir());
    EXPECT_EQ(entriesOf(target), QStringList{QStringLiteral("sub.txt")});
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("nowhere"))));
}

TEST(MoveFile, MovesTheFile)
{
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    const QString target = tmp.makeFolder(QStringLiteral("target"));
    tmp.write(QStringLiteral("work/a.txt"), original);
    tmp.write(QStringLiteral("work/b.txt"), "b");
    ASSERT_TRUE(moveFile(work, target, QStringLiteral("a.txt")).ok());
    EXPECT_EQ(entriesOf(work), QStringList{QStringLiteral("b.txt")});
    EXPECT_EQ(readBytes(tmp.file(QStringLiteral("target/a.txt"))), original);
}

TEST(MoveFile, FailedCopyKeepsTheSource)
{
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    const QString target = tmp.makeFolder(QStringLiteral("target"));
    tmp.write(QStringLiteral("work/a.txt"), original);

    // A folder the copy cannot write into, and a target folder that does not exist.
    {
        FailingCopy failingCopy;
        const ScopedFileSteps seam(failingCopy);
        // The seam makes the copy step fail, so the move must report moveFailed and never reach
        // the removal of the source.
        const Outcome readOnly = moveFile(work, target, QStringLiteral("a.txt"));
        EXPECT_EQ(readOnly.status, Outcome::Status::IoError);
        EXPECT_EQ(readOnly.message, messages::moveFailed);
    }
    // Without a seam, a target folder that does not exist also fails the copy step.
    const Outcome missing = moveFile(work, tmp.file(QStringLiteral("nowhere")), QStringLiteral("a.txt"));
    EXPECT_EQ(missing.message, messages::moveFailed);

    EXPECT_EQ(readBytes(tmp.file(QStringLiteral("work/a.txt"))), original);
    EXPECT_TRUE(entriesOf(target).isEmpty());
}

TEST(MoveFile, IntoAReallyReadOnlyFolderKeepsTheSource)
{
    // Folder permissions do not stop root, so this test would not fail the copy there.
    if (::geteuid() == 0)
        GTEST_SKIP()
            << "root ignores folder permissions; FailedCopyKeepsTheSource covers this through a seam";
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    const QString target = tmp.makeFolder(QStringLiteral("target"));
    tmp.write(QStringLiteral("work/a.txt"), original);
    // Owner may read and enter the folder but not write in it; the permissions are restored right
    // after the call so TempFolder can delete the folder.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const Outcome result = moveFile(work, target, QStringLiteral("a.txt"));
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(result.message, messages::moveFailed);
    EXPECT_EQ(readBytes(tmp.file(QStringLiteral("work/a.txt"))), original);
}

TEST(MoveFile, SourceThatCannotBeDeletedIsReportedWithTheCopyInPlace)
{
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    const QString target = tmp.makeFolder(QStringLiteral("target"));
    tmp.write(QStringLiteral("work/a.txt"), original);
    FailingRemove failingRemove;
    const ScopedFileSteps seam(failingRemove);
    // The copy succeeds and only the removal fails, so both the source and the new copy exist and
    // the message says the source was kept.
    const Outcome result = moveFile(work, target, QStringLiteral("a.txt"));
    EXPECT_EQ(result.status, Outcome::Status::IoError);
    EXPECT_EQ(result.message, messages::moveSourceKept);
    EXPECT_EQ(readBytes(tmp.file(QStringLiteral("work/a.txt"))), original);
    EXPECT_EQ(readBytes(tmp.file(QStringLiteral("target/a.txt"))), original);
}

TEST(DeleteFile, DeletesOnlyTheNamedFileAndReportsFailures)
{
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    tmp.write(QStringLiteral("work/a.txt"), original);
    tmp.write(QStringLiteral("work/b.txt"), original);
    tmp.makeFolder(QStringLiteral("work/sub"));

    EXPECT_TRUE(deleteFile(work, QStringLiteral("a.txt")).ok());
    const Outcome gone = deleteFile(work, QStringLiteral("a.txt"));
    EXPECT_EQ(gone.message, messages::deleteFailed);
    // A second delete of the same name fails, and the detail joins noSuchFile with the work folder
    // and the name using a single slash.
    EXPECT_EQ(gone.detail, messages::noSuchFile + work + QStringLiteral("/a.txt"));
    // A folder of that name is not deleted as a file, and an empty name is not treated as the
    // folder itself.
    EXPECT_EQ(deleteFile(work, QStringLiteral("sub")).message, messages::deleteFailed);
    EXPECT_EQ(deleteFile(work, QString()).message, messages::deleteFailed);
    {
        FailingRemove failingRemove;
        const ScopedFileSteps seam(failingRemove);
        EXPECT_EQ(deleteFile(work, QStringLiteral("b.txt")).message, messages::deleteFailed);
    }
    // b.txt survives the failed removal and the folder sub is untouched, so only a.txt was
    // deleted.
    EXPECT_EQ(entriesOf(work), QStringList({QStringLiteral("b.txt"), QStringLiteral("sub")}));
}

TEST(MakeFolder, NamesThatCouldLeaveTheWorkFolderAreRefused)
{
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    // Empty and blank names are refused, the ideographic space counting as blank, as are the dot
    // names and any name holding a forward or backward slash.
    const QString refused[] = {QString(),
                               QStringLiteral("   "),
                               QStringLiteral("\u3000"),
                               QStringLiteral("."),
                               QStringLiteral(".."),
                               QStringLiteral("/"),
                               QStringLiteral("a/b"),
                               QStringLiteral("../escape"),
                               QStringLiteral("/tmp/abs"),
                               QStringLiteral("a\\b")};
    for (const QString &name : refused) {
        const Outcome result = makeFolder(work, name);
        EXPECT_EQ(result.status, Outcome::Status::Refused) << name.toStdString();
        EXPECT_EQ(result.message, messages::folderNameRefused);
    }
    // Nothing appears in the work folder or beside it, so no refused name created anything
    // anywhere.
    EXPECT_TRUE(entriesOf(work).isEmpty());
    EXPECT_EQ(entriesOf(tmp.path()), QStringList{QStringLiteral("work")});
}

TEST(MakeFolder, MakesTheFolderInsideTheWorkFolder)
{
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    ASSERT_TRUE(makeFolder(work, QStringLiteral("設計 資料")).ok());
    // Only the names "." and ".." themselves are refused; a name that merely starts with two dots
    // is accepted.
    ASSERT_TRUE(makeFolder(work, QStringLiteral("..hidden-looking")).ok());
    EXPECT_TRUE(QFileInfo(tmp.file(QStringLiteral("work/設計 資料"))).isDir());
    // Making an existing folder again is an IoError, not a refusal, since the name itself is
    // acceptable.
    const Outcome again = makeFolder(work, QStringLiteral("設計 資料"));
    EXPECT_EQ(again.status, Outcome::Status::IoError);
    EXPECT_EQ(again.message, messages::makeFolderFailed);
}

TEST(RemoveFolder, OnlyAnEmptyFolderIsRemoved)
{
    struct Case
    {
        const char *what;
        QString relative; // made inside the folder; empty: nothing
        bool isFolder;
    };
    const Case cases[] = {
        {"only a subfolder", QStringLiteral("sub"), true},
        {"only a hidden file", QStringLiteral(".hidden"), false},
        {"only a hidden folder", QStringLiteral(".git"), true},
        {"an ordinary file", QStringLiteral("a.txt"), false},
    };
    // Each case uses its own TempFolder so that one victim folder holds exactly one entry.
    for (const Case &c : cases) {
        TempFolder tmp;
        const QString folder = tmp.makeFolder(QStringLiteral("victim"));
        if (c.isFolder)
            tmp.makeFolder(QStringLiteral("victim/") + c.relative);
        else
            tmp.write(QStringLiteral("victim/") + c.relative, original);
        EXPECT_FALSE(isEmptyFolder(folder)) << c.what;
        const Outcome result = removeEmptyFolder(folder);
        EXPECT_EQ(result.status, Outcome::Status::Refused) << c.what;
        EXPECT_EQ(result.message, messages::folderNotEmpty) << c.what;
        // The single entry is still there, so the refusal deleted nothing.
        EXPECT_EQ(entriesOf(folder), QStringList{c.relative}) << c.what;
    }

    TempFolder tmp;
    const QString empty = tmp.makeFolder(QStringLiteral("empty"));
    EXPECT_TRUE(isEmptyFolder(empty));
    EXPECT_TRUE(removeEmptyFolder(empty).ok());
    EXPECT_FALSE(QFileInfo::exists(empty));
    // Removing a folder that no longer exists is an IoError rather than a refusal.
    EXPECT_EQ(removeEmptyFolder(empty).status, Outcome::Status::IoError);
}

// A file without write permission for its owner is protected, whoever runs the program (root
// included, as the check is on the mode bits): every operation that would replace or remove it is
// refused naming it, and nothing changes on either side.
TEST(ReadOnlyFiles, AreNeitherReplacedNorMovedNorDeleted)
{
    TempFolder tmp;
    const QString work = tmp.makeFolder(QStringLiteral("work"));
    const QString target = tmp.makeFolder(QStringLiteral("target"));
    const QString writable = tmp.write(QStringLiteral("work/a.txt"), original);
    const QString readOnlySource = tmp.write(QStringLiteral("work/locked.txt"), "locked");
    const QString readOnlyTarget = tmp.write(QStringLiteral("target/a.txt"), "kept");
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther; // 0444
    ASSERT_TRUE(QFile::setPermissions(readOnlySource, readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnlyTarget, readOnly));
    EXPECT_TRUE(isReadOnlyFile(readOnlySource));
    EXPECT_FALSE(isReadOnlyFile(writable));
    // A folder is not counted as a read-only file.
    EXPECT_FALSE(isReadOnlyFile(work));

    // Each action captures the folders by reference and runs against the same files in turn, so
    // every refusal must leave the state the next case relies on.
    const struct
    {
        const char *what;
        std::function<Outcome()> act;
        QString message;
    } cases[] = {
        {"delete", [&] { return deleteFile(work, QStringLiteral("locked.txt")); },
         messages::readOnlyNotDeleted + readOnlySource},
        {"copy onto", [&] { return copyFile(work, target, QStringLiteral("a.txt")); },
         messages::readOnlyNotReplaced + readOnlyTarget},
        {"move onto", [&] { return moveFile(work, target, QStringLiteral("a.txt")); },
         messages::readOnlyNotReplaced + readOnlyTarget},
        {"move away", [&] { return moveFile(work, tmp.path(), QStringLiteral("locked.txt")); },
         messages::readOnlyNotMoved + readOnlySource},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Refusals carry their message followed by the protected file's full path.
        const Outcome refused = c.act();
        EXPECT_EQ(refused.status, Outcome::Status::Refused);
        EXPECT_EQ(refused.message, c.message);
        EXPECT_EQ(readBytes(writable), original);
        EXPECT_EQ(readBytes(readOnlySource), "locked");
        EXPECT_EQ(readBytes(readOnlyTarget), "kept");
        // Both folders must hold exactly the same names after every case, so no partial copy or
        // removal happened.
        EXPECT_EQ(entriesOf(work), QStringList({QStringLiteral("a.txt"), QStringLiteral("locked.txt")}));
        EXPECT_EQ(entriesOf(target), QStringList{QStringLiteral("a.txt")});
    }

    // A read-only file may still be copied elsewhere.
    EXPECT_TRUE(copyFile(work, target, QStringLiteral("locked.txt")).ok());
    // Copying a read-only file elsewhere is allowed, and the copy holds the same bytes.
    EXPECT_EQ(readBytes(tmp.file(QStringLiteral("target/locked.txt"))), "locked");
}

namespace kanameda::auxiliary {
namespace {

// A copy that runs out of room part way (here the file-size limit, which fails a write as a full
// disk does, in a child process so that the limit stays there) is reported with the system's
// message and leaves neither the target nor a temporary file.
TEST(CopyFile, RunningOutOfRoomIsReportedWithTheSystemsMessage)
{
    test::TempFolder tmp;
    const QString from = tmp.makeFolder("from");
    const QString to = tmp.makeFolder("to");
    // A file of 1 << 20 = 1048576 bytes, far above the 200000-byte limit set below, so the copy
    // must fail part way.
    tmp.write("from/big.dat", QByteArray(1 << 20, 'x'));

    // The pipe carries the child's failure detail back to the parent, since the limit and the copy
    // live in the child process.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        // Passing RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; the test needs
        // the write to fail with EFBIG and be reported instead.
        file_replace::ignoreFileSizeSignal();
        const rlimit limit{200000, 200000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const Outcome r = copyFile(from, to, "big.dat");
        const QByteArray detail = r.detail.toUtf8();
        // The child exits 0 only when the copy was reported as an IoError and the whole detail
        // reached the pipe; _exit skips the test framework's exit handling in the child.
        const bool sent = ::write(report[1], detail.constData(), size_t(detail.size())) == detail.size();
        ::_exit(r.status == Outcome::Status::IoError && sent ? 0 : 1);
    }
    ::close(report[1]);
    QByteArray detail;
    char buffer[256];
    // Reads until end of file or an error, appending each chunk to the detail.
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        detail.append(buffer, n);
    ::close(report[0]);
    int status = 0;
    // Reaps the child and then requires a normal exit before reading its exit code.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy was not reported as failed";
    // The detail must contain the system's text for EFBIG, decoded from the local 8-bit encoding
    // as strerror returns it.
    EXPECT_TRUE(QString::fromUtf8(detail).contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << detail.toStdString();
    // The target folder must be empty: no partial big.dat and no temporary.
    EXPECT_EQ(QDir(to).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// The operations as the page asks them: what is checked before the question, and what No leaves.

// A work folder holding a.txt and locked.txt, a file its owner may not write (0444), both holding
// original.
QString makeWorkFolder(const test::TempFolder &tmp)
{
    const QString work = tmp.makeFolder("work");
    tmp.write("work/a.txt", original);
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(QFile::setPermissions(tmp.write("work/locked.txt", original), readOnly));
    return work;
}

// Whether folder holds exactly names, each holding original.
void expectOriginals(const QString &folder, const QStringList &names)
{
    EXPECT_EQ(entriesOf(folder), names);
    for (const QString &name : names)
        EXPECT_EQ(test::readBytes(folder + "/" + name), original);
}

// The message of an outcome of an operation on makeWorkFolder(): a refusal names locked.txt after it.
QString messageFor(const test::TempFolder &tmp, Outcome::Status status, const QString &message)
{
    // Only refusals append the path of locked.txt; every other status compares the message as
    // given.
    return status == Outcome::Status::Refused ? message + tmp.file("work/locked.txt") : message;
}

TEST(DeleteFileAsked, ChecksBeforeTheQuestionAndDeletesOnYesOnly)
{
    // The single question a delete may ask, of the risky kind.
    const Question question{messages::deleteQuestion, messages::deleteQuestionTitle, Question::Kind::Risky};
    struct Case
    {
        const char *name;
        QString chosen;
        bool agree;
        Outcome::Status status;
        QString message; // with a read-only file, followed by its path
        bool asked;
        QStringList left;
    };
    using Status = Outcome::Status;
    const QStringList both = {"a.txt", "locked.txt"};
    // Nothing chosen and a read-only file end before the question, No asks and keeps both files,
    // and Yes asks and deletes a.txt only.
    const Case cases[] = {
        {"nothing chosen", {}, true, Status::Incomplete, messages::chooseFileToDelete, false, both},
        {"a read-only file", "locked.txt", true, Status::Refused, messages::readOnlyNotDeleted, false, both},
        {"No", "a.txt", false, Status::Declined, {}, true, both},
        {"Yes", "a.txt", true, Status::Ok, {}, true, {"locked.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder tmp;
        const QString work = makeWorkFolder(tmp);
        // The recorded answers give c.agree to each question and record what was asked.
        test::RecordedAnswers answers(c.agree);

        const Outcome outcome = deleteFileAsked(work, c.chosen, answers);

        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.message, messageFor(tmp, c.status, c.message));
        // Checks the question was asked exactly once or, for the early endings, not at all.
        EXPECT_TRUE(test::askedExactly(answers, c.asked ? QList<Question>{question} : QList<Question>{}));
        expectOriginals(work, c.left);
    }
}

TEST(TransferFile, NothingChosenIsIncompleteAndAReadOnlyFileStaysWhereItIs)
{
    struct Case
    {
        const char *name;
        Transfer transfer;
        QString chosen;
        Outcome::Status status;
        QString message;
        QStringList leftInWork;
        QStringList inTarget;
    };
    using Status = Outcome::Status;
    const QStringList both = {"a.txt", "locked.txt"};
    const QString locked = "locked.txt";
    // No question is involved here: nothing chosen is Incomplete, moving a read-only file is
    // refused, but copying it succeeds.
    const Case cases[] = {
        {"copy nothing", Transfer::Copy, {}, Status::Incomplete, messages::chooseFileToCopy, both, {}},
        {"move nothing", Transfer::Move, {}, Status::Incomplete, messages::chooseFileToMove, both, {}},
        {"move read-only", Transfer::Move, locked, Status::Refused, messages::readOnlyNotMoved, both, {}},
        {"copy read-only", Transfer::Copy, locked, Status::Ok, {}, both, {locked}},
        {"move", Transfer::Move, "a.txt", Status::Ok, {}, {locked}, {"a.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder tmp;
        const QString work = makeWorkFolder(tmp);
        const QString target = tmp.makeFolder("target");

        const Outcome outcome = transferFile(c.transfer, work, target, c.chosen);

        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.message, messageFor(tmp, c.status, c.message));
        expectOriginals(work, c.leftInWork);
        expectOriginals(target, c.inTarget);
    }
}

TEST(MakeFolderAsked, MakesTheFolderTypedAndNothingWhenNothingIsTyped)
{
    struct Case
    {
        const char *name;
        QStringList typed;
        Outcome::Status status;
        QString message;
        QStringList made;
    };
    // An empty list of typed answers stands for no name given, which ends as Declined with no
    // message and nothing made.
    const Case cases[] = {
        {"nothing typed", {}, Outcome::Status::Declined, {}, {}},
        {"a name", {"設計 資料"}, Outcome::Status::Ok, {}, {"設計 資料"}},
        {"leaving the folder", {"../escape"}, Outcome::Status::Refused, messages::folderNameRefused, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder tmp;
        const QString work = tmp.makeFolder("work");
        test::RecordedAnswers answers(true, c.typed);

        const Outcome outcome = makeFolderAsked(work, answers);

        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.message, c.message);
        // The name prompt is shown once in every case, with its title.
        EXPECT_EQ(answers.prompts(), QStringList{messages::newFolderPrompt});
        EXPECT_EQ(answers.promptTitles(), QStringList{messages::newFolderTitle});
        // No yes/no question is put; only the text prompt is used.
        EXPECT_TRUE(answers.asked().isEmpty());
        EXPECT_EQ(entriesOf(work), c.made);
        // Nothing is made beside the work folder, even for the name leading out of it.
        EXPECT_EQ(entriesOf(tmp.path()), QStringList{"work"});
    }
}

TEST(RemoveFolderAsked, AFolderThatHoldsAnythingIsRefusedBeforeTheQuestion)
{
    struct Case
    {
        const char *name;
        QString inside; // a file made in the folder before it is chosen
        bool agree;
        bool fillsWhileAsked;
        Outcome::Status status;
        bool asked;
    };
    // A folder holding anything, hidden files included, is refused before the question; Cancel
    // declines; the last case fills the folder after the question is put.
    const Case cases[] = {
        {"a file inside", "a.txt", true, false, Outcome::Status::Refused, false},
        {"a hidden file inside", ".hidden", true, false, Outcome::Status::Refused, false},
        {"Cancel", {}, false, false, Outcome::Status::Declined, true},
        {"OK", {}, true, false, Outcome::Status::Ok, true},
        {"filled while the question is asked", {}, true, true, Outcome::Status::IoError, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder tmp;
        const QString folder = tmp.makeFolder("victim");
        if (!c.inside.isEmpty())
            tmp.write("victim/" + c.inside, original);
        // The callback writes new.txt only when fillsWhileAsked is set; the expected IoError shows
        // the folder is checked again after the answer, not only before the question.
        test::AnswersInTurn answers({c.agree}, [&] {
            if (c.fillsWhileAsked)
                tmp.write("victim/new.txt", original);
        });

        const Outcome outcome = removeFolderAsked(folder, answers);

        EXPECT_EQ(outcome.status, c.status);
        const Question question{messages::removeFolderQuestionPrefix + folder, messages::removeFolderTitle,
                                Question::Kind::Destructive};
        EXPECT_TRUE(test::askedExactly(answers, c.asked ? QList<Question>{question} : QList<Question>{}));
        // Both a refusal before asking and a failure after OK report folderNotEmpty under the
        // remove-folder title.
        if (outcome.status == Outcome::Status::Refused || outcome.status == Outcome::Status::IoError) {
            EXPECT_EQ(outcome.message, messages::folderNotEmpty);
            EXPECT_EQ(outcome.title, messages::removeFolderTitle);
        }
        // The folder remains exactly when the outcome is not Ok.
        EXPECT_EQ(QFileInfo(folder).isDir(), !outcome.ok());
        if (!c.inside.isEmpty()) {
            // A file found inside before the question is kept with its contents.
            EXPECT_EQ(test::readBytes(tmp.file("victim/" + c.inside)), original);
        }
    }
}

} // namespace
} // namespace kanameda::auxiliary
