// What a folder on a shared disk can hold in place of the files a write uses or a reading reads:
// links, huge and endless files, and the leftovers and locks of another writer.

#include "catalogue/file_replace.h"
#include "catalogue/management_file.h"
#include "catalogue/snapshot.h"
#include "fixtures/fixtures.h"
#include "fixtures/readings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace mf = management_file;

const QByteArray oldBytes = fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine();
const QByteArray outsideBytes = "a file of the user's, elsewhere\r\n";

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

struct stat lstatOf(const QString &path)
{
    struct stat info = {};
    ::lstat(native(path).constData(), &info);
    return info;
}

TEST(ScratchCopy, ALinkUnderItsNameIsLeftAloneAndTheWriteRefused)
{
    struct Case
    {
        const char *name;
        std::function<void(const TempFolder &, const QString &outside)> place;
    };
    const Case cases[] = {
        {"a symbolic link",
         [](const TempFolder &d, const QString &outside) {
             ASSERT_EQ(::symlink(native(outside).constData(), native(d.file("f_index.000")).constData()), 0);
         }},
        {"a hard link",
         [](const TempFolder &d, const QString &outside) {
             ASSERT_EQ(::link(native(outside).constData(), native(d.file("f_index.000")).constData()), 0);
         }},
        {"a dangling symbolic link",
         [](const TempFolder &d, const QString &) {
             ASSERT_EQ(::symlink("created-through-the-link", native(d.file("f_index.000")).constData()), 0);
         }},
    };
    const std::function<Outcome(const QString &)> writes[] = {
        [](const QString &folder) { return appendTo(folder, {block("/b.txt", "b")}); },
        [](const QString &folder) {
            return rewrite(folder, mf::HeaderForm::FiveLines, {block("/b.txt", "b")});
        },
        [](const QString &folder) { return makeEmpty(folder); },
    };
    for (const Case &c : cases) {
        for (const auto &write : writes) {
            SCOPED_TRACE(c.name);
            TempFolder outsideFolder;
            const QString outside = outsideFolder.write("precious.txt", outsideBytes);
            TempFolder dir;
            dir.write("f_index.htm", oldBytes);
            c.place(dir, outside);
            const struct stat before = lstatOf(dir.file("f_index.000"));

            const Outcome r = write(dir.path());

            EXPECT_EQ(r.status, Outcome::Status::IoError);
            EXPECT_TRUE(r.detail.contains("f_index.000")) << r.detail.toStdString();
            EXPECT_TRUE(r.detail.contains(QStringLiteral("リンク"))) << r.detail.toStdString();
            EXPECT_EQ(readBytes(outside), outsideBytes);
            EXPECT_EQ(readBytes(dir.file("f_index.htm")), oldBytes);
            EXPECT_FALSE(QFile::exists(dir.file("created-through-the-link")));
            const struct stat after = lstatOf(dir.file("f_index.000"));
            EXPECT_EQ(after.st_ino, before.st_ino) << "the link itself stays";
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
    }
}

TEST(ScratchCopy, AnOrdinaryOneIsRewrittenWhole)
{
    TempFolder dir;
    dir.write("f_index.htm", oldBytes);
    dir.write("f_index.000", QByteArray(10000, 'x'));
    ASSERT_TRUE(rewrite(dir.path(), mf::HeaderForm::FiveLines, {}).ok());
    EXPECT_EQ(readBytes(dir.file("f_index.000")), fiveLineHeader() + closingLine());
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), fiveLineHeader() + closingLine());
}

TEST(ReadingBound, HugeAndEndlessFilesAreRefusedBeforeAnythingIsAllocated)
{
    struct Case
    {
        const char *name;
        std::function<void(const TempFolder &)> place;
        mf::ReadStatus status;
        const char16_t *reason;
    };
    const Case cases[] = {
        {"a sparse file past the bound",
         [](const TempFolder &d) {
             QFile file(d.file("f_index.htm"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(mf::maxFileBytes + 1));
         },
         mf::ReadStatus::TooLarge, u"ファイルが大きすぎます"},
        {"a link to an endless device",
         [](const TempFolder &d) {
             ASSERT_EQ(::symlink("/dev/zero", native(d.file("f_index.htm")).constData()), 0);
         },
         mf::ReadStatus::NotAFile, u"通常のファイルではありません"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.place(dir);
        const mf::Snapshot snapshot = mf::Snapshot::read(dir.path());
        EXPECT_EQ(snapshot.status(), c.status);
        EXPECT_TRUE(snapshot.bytes().isEmpty());
        EXPECT_TRUE(mf::unreadableMessage(snapshot).endsWith(QString::fromUtf16(c.reason)));
        EXPECT_EQ(snapshot.append({block("/a.txt", "a")}).status, Outcome::Status::IoError);
        EXPECT_FALSE(QFile::exists(dir.file("f_index.000")));
    }
}

// A file that has grown past the bound since it was read is refused by the next reading, and the
// earlier reading no longer counts as current.
TEST(ReadingBound, AFileGrownPastTheBoundIsRefusedAndNoLongerCurrent)
{
    TempFolder dir;
    const QString path = dir.write("f_index.htm", oldBytes);
    const mf::Snapshot before = mf::Snapshot::read(dir.path());
    ASSERT_TRUE(before.isRead());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(mf::maxFileBytes + 1));
    file.close();
    EXPECT_EQ(mf::Snapshot::read(dir.path()).status(), mf::ReadStatus::TooLarge);
    EXPECT_FALSE(before.isCurrent());
    EXPECT_EQ(before.append({block("/a.txt", "a")}).status, Outcome::Status::ChangedOnDisk);
}

// Leftover temporary files of an interrupted replacement are removed, but not one that a writer
// at work holds (its lock is taken here through a second opening, as another process would).
TEST(Leftovers, OnlyThoseNoWriterHoldsAreRemoved)
{
    TempFolder dir;
    dir.write("f_index.htm", oldBytes);
    const QString prefix = file_replace::temporaryPrefix("f_index.htm");
    const QString held = dir.write(prefix + "Held01", "in flight");
    dir.write(prefix + "Left01", "half");
    const int holder = ::open(native(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(rewrite(dir.path(), mf::HeaderForm::FiveLines, {}).ok());
    EXPECT_TRUE(QFile::exists(held));
    EXPECT_EQ(readBytes(held), "in flight");
    EXPECT_FALSE(QFile::exists(dir.file(prefix + "Left01")));

    ::close(holder);
    ASSERT_TRUE(rewrite(dir.path(), mf::HeaderForm::FiveLines, {}).ok());
    EXPECT_FALSE(QFile::exists(held)) << "released, it is a leftover like any other";
}

// Holds an flock on folder in a child process until the returned pipe is closed.
struct LockingChild
{
    pid_t pid = -1;
    int release = -1;

    explicit LockingChild(const QString &folder, std::function<void()> whileHeld = {})
    {
        int ready[2];
        int hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                ::_exit(2);
            char byte = 1;
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(3);
            if (whileHeld)
                whileHeld();
            // Held until the parent closes its end.
            while (::read(hold[0], &byte, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        release = hold[1];
        char byte;
        if (::read(ready[0], &byte, 1) != 1)
            ADD_FAILURE() << "the child did not take the lock";
        ::close(ready[0]);
    }
    // Lets go of the lock and waits for the child; its exit status.
    int finish()
    {
        ::close(release);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST(FolderLock, IsBusyWhileAnotherProcessHoldsTheFolder)
{
    TempFolder dir;
    LockingChild child(dir.path());
    {
        const file_replace::FolderLock lock(dir.path(), std::chrono::milliseconds(50));
        EXPECT_FALSE(lock.held());
        EXPECT_TRUE(lock.busy());
        const Outcome busy = file_replace::FolderLock::busyResult(dir.path());
        EXPECT_EQ(busy.status, Outcome::Status::IoError);
        EXPECT_TRUE(busy.detail.contains(dir.path()));
    }
    EXPECT_EQ(child.finish(), 0);
    const file_replace::FolderLock lock(dir.path(), std::chrono::milliseconds(50));
    EXPECT_TRUE(lock.held());
    EXPECT_FALSE(lock.busy());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << "the lock leaves no file in the folder";
}

// A writer that holds the folder changes the file; a write that rested on the reading before waits
// for the lock and then finds the change instead of writing over it.
TEST(FolderLock, AWriteWaitsForTheHolderAndThenSeesItsChange)
{
    TempFolder dir;
    const QString file = dir.write("f_index.htm", oldBytes);
    const mf::Snapshot snapshot = mf::Snapshot::read(dir.path());
    const QByteArray theirs = fiveLineHeader() + entryBlock("/theirs.txt", "theirs") + closingLine();
    LockingChild child(dir.path(), [&] {
        ::usleep(300 * 1000);
        writeBytes(file, theirs);
    });
    ::close(child.release); // the child lets go once it has written
    child.release = -1;
    EXPECT_EQ(snapshot.append({block("/mine.txt", "mine")}).status, Outcome::Status::ChangedOnDisk);
    EXPECT_EQ(readBytes(file), theirs);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
}

// Creating a management file takes the folder's turn too: a creation that found nothing waits for
// a writer that holds the folder, then finds that writer's file and leaves it alone.
TEST(FolderLock, ACreationWaitsForTheHolderAndLeavesItsFileAlone)
{
    TempFolder dir;
    const mf::Snapshot nothing = mf::Snapshot::read(dir.path());
    ASSERT_EQ(nothing.status(), mf::ReadStatus::Missing);
    LockingChild child(dir.path(), [&] {
        ::usleep(300 * 1000);
        writeBytes(dir.file("f_index.htm"), oldBytes);
    });
    ::close(child.release);
    child.release = -1;
    EXPECT_EQ(nothing.createEmpty().status, Outcome::Status::AlreadyExists);
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), oldBytes);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
}

// Where no lock can be had, the change check alone still refuses a write over a changed file.
TEST(FolderLock, WithoutLocksTheChangeCheckStillGuards)
{
    class NoLocks : public file_replace::SystemCalls
    {
    public:
        int flock(int, int) override
        {
            errno = ENOLCK;
            return -1;
        }
    } noLocks;
    const file_replace::ScopedSystemCalls seam(noLocks);
    TempFolder dir;
    const QString file = dir.write("f_index.htm", oldBytes);
    const file_replace::FolderLock lock(dir.path());
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.busy());

    const mf::Snapshot snapshot = mf::Snapshot::read(dir.path());
    const QByteArray changed = fiveLineHeader() + entryBlock("/other.txt", "other") + closingLine();
    writeBytes(file, changed);
    EXPECT_EQ(snapshot.append({block("/a.txt", "a")}).status, Outcome::Status::ChangedOnDisk);
    EXPECT_EQ(readBytes(file), changed);
    EXPECT_TRUE(appendTo(dir.path(), {block("/a.txt", "a")}).ok()) << "and a current reading is written";
}

} // namespace
} // namespace kanameda
