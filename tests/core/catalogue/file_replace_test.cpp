/*
 * Tests file_replace's replacement of the management file by installing a FaultyCalls object with
 * ScopedSystemCalls. FaultyCalls runs the real system calls, records each call's name and can make
 * the call at one chosen index fail in one chosen way. The main test first records the call
 * sequence of a clean rewrite. It then replays that rewrite once per step and fault kind, and
 * checks that f_index.htm holds exactly the old or the new bytes and that no temporary file is
 * left. Further tests cover the error text, partial writes that keep going, a refused access
 * check, and a real file size limit hit inside a forked child.
 */
#include "catalogue/file_replace.h"
#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"
#include "fixtures/readings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace mf = management_file;

enum class Fault
{
    Error,      // the call fails with the given errno
    ShortWrite, // a write takes half of what it was given; every later write finds the disk full
    ZeroWrite,  // a write takes nothing
};

// Real system calls, with the n-th call (counted from 0) made to fail; records what was called.
class FaultyCalls : public file_replace::SystemCalls
{
public:
    // The default failAt of -1 never equals a call index, so a FaultyCalls built without arguments
    // only records calls and changes nothing.
    FaultyCalls(int failAt = -1, Fault fault = Fault::Error, int error = EIO)
        : m_failAt(failAt), m_fault(fault), m_error(error)
    {
    }

    // Call names in the order made; each name's index is the number that failAt is compared with,
    // so a clean run's list also numbers the steps a later run can fail.
    std::vector<std::string> calls;
    // Set once the chosen call is reached; the step loop asserts it, so a step that a run no
    // longer reaches cannot pass unnoticed.
    bool faulted = false;

    int open(const char *path, int flags, mode_t mode) override
    {
        return fails("open") ? -1 : SystemCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const void *data, size_t size) override
    {
        // Checked first so that, after a short write, every later write fails with ENOSPC whatever
        // its index.
        if (m_diskFull) {
            calls.push_back("write");
            errno = ENOSPC;
            return -1;
        }
        // Half of the buffer really goes to the file, so a partly written scratch file exists on
        // disk when the writer reacts.
        if (m_failAt == int(calls.size()) && m_fault == Fault::ShortWrite) {
            calls.push_back("write");
            faulted = true;
            m_diskFull = true;
            return SystemCalls::write(fd, data, size / 2);
        }
        // Returns 0 without setting errno, and only once; later writes pass through to the real
        // call.
        if (m_failAt == int(calls.size()) && m_fault == Fault::ZeroWrite) {
            calls.push_back("write");
            faulted = true;
            return 0;
        }
        return fails("write") ? -1 : SystemCalls::write(fd, data, size);
    }
    int fsync(int fd) override { return fails("fsync") ? -1 : SystemCalls::fsync(fd); }
    int close(int fd) override
    {
        // A failed close still releases the descriptor, as on Linux.
        const bool fail = fails("close");
        // The failure is decided before the real close, so the call is recorded and the descriptor
        // is released either way.
        const int result = SystemCalls::close(fd);
        return fail ? -1 : result;
    }
    int rename(const char *from, const char *to) override
    {
        return fails("rename") ? -1 : SystemCalls::rename(from, to);
    }
    int unlink(const char *path) override { return fails("unlink") ? -1 : SystemCalls::unlink(path); }
    int access(const char *path, int mode) override
    {
        return fails("access") ? -1 : SystemCalls::access(path, mode);
    }
    int fchmod(int fd, mode_t mode) override { return fails("fchmod") ? -1 : SystemCalls::fchmod(fd, mode); }
    int fchown(int fd, uid_t owner, gid_t group) override
    {
        return fails("fchown") ? -1 : SystemCalls::fchown(fd, owner, group);
    }

private:
    // The index this call takes is calls.size() before the push; with failAt 2, the third recorded
    // call fails whatever its name, and errno is set only for that call.
    bool fails(const char *name)
    {
        const bool fail = m_failAt == int(calls.size());
        calls.push_back(name);
        if (fail) {
            faulted = true;
            errno = m_error;
        }
        return fail;
    }

    int m_failAt;
    Fault m_fault;
    int m_error;
    bool m_diskFull = false;
};

QStringList folderEntries(const QString &folder)
{
    // f_index.000 is dropped from the list, so only other names, such as a leftover temporary
    // file, make a comparison with {"f_index.htm"} fail.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll("f_index.000");
    return names;
}

QList<mf::EntryBlock> manyBlocks()
{
    QList<mf::EntryBlock> blocks;
    // Two hundred blocks with non-ASCII text give an encoded file large enough to need many writes
    // and to pass the 4096-byte limit in the size test.
    for (int i = 0; i < 200; ++i)
        blocks.append(
            mf::EntryBlock(LinkLine(QStringLiteral("/doc/%1.txt").arg(i), QStringLiteral("設計資料")),
                           QStringLiteral("分類"), QStringLiteral("備考")));
    return blocks;
}

// The replacement of f_index.htm with `bytes` through its scratch copy, without any reading first.
Outcome replace(const QString &folder, const QByteArray &bytes)
{
    return file_replace::replaceThroughScratch(folder, mf::fileName, mf::scratchFileName, bytes);
}

// A one-entry file whose bytes differ from any rewrite here, so "old" and "new" can be told apart
// byte for byte.
const QByteArray oldBytes = fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine();

// Fails every call of a whole rewrite in turn, with each kind of fault, and checks that
// f_index.htm holds exactly its old or its new bytes, that no temporary file is left behind and
// that no failure before the rename is reported as success.
TEST(FileReplace, EveryFailingStepLeavesOldOrNewBytesAndNoTemporaryFile)
{
    const QList<mf::EntryBlock> blocks = manyBlocks();
    const QByteArray newBytes = mf::encodeFile(mf::HeaderForm::FiveLines, blocks)->bytes();

    // This first run has no fault; its recorded names become the list of steps that each later run
    // fails in turn.
    FaultyCalls recorder;
    {
        TempFolder dir;
        dir.write("f_index.htm", oldBytes);
        file_replace::ScopedSystemCalls seam(recorder);
        ASSERT_TRUE(replace(dir.path(), newBytes).ok());
        ASSERT_EQ(readBytes(dir.file("f_index.htm")), newBytes);
    }
    const std::vector<std::string> sequence = recorder.calls;
    // This is the index of the first rename. Every failure at or before it must leave the old
    // bytes and report IoError; a failure after it only has to be told honestly.
    const auto renameAt = std::find(sequence.begin(), sequence.end(), "rename") - sequence.begin();
    ASSERT_LT(renameAt, qsizetype(sequence.size()));

    struct Kind
    {
        Fault fault;
        int error;
        const char *name;
    };
    // ShortWrite and ZeroWrite carry error 0 because they set no errno of their own; they are
    // tried only at steps whose recorded call is a write.
    const Kind kinds[] = {{Fault::Error, EIO, "EIO"},
                          {Fault::Error, ENOSPC, "ENOSPC"},
                          {Fault::ShortWrite, 0, "short write"},
                          {Fault::ZeroWrite, 0, "zero write"}};
    int tried = 0;
    for (int step = 0; step < int(sequence.size()); ++step) {
        for (const Kind &kind : kinds) {
            if (kind.fault != Fault::Error && sequence[step] != "write")
                continue;
            const std::string what = sequence[step] + " #" + std::to_string(step) + " " + kind.name;
            TempFolder dir;
            dir.write("f_index.htm", oldBytes);
            FaultyCalls faulty(step, kind.fault, kind.error);
            Outcome result;
            {
                file_replace::ScopedSystemCalls seam(faulty);
                result = replace(dir.path(), newBytes);
            }
            ASSERT_TRUE(faulty.faulted) << what;
            ++tried;
            const QByteArray now = readBytes(dir.file("f_index.htm"));
            EXPECT_TRUE(now == oldBytes || now == newBytes) << what;
            EXPECT_EQ(folderEntries(dir.path()), QStringList({"f_index.htm"})) << what;
            // Failures to copy mode or owner onto the new file are expected to be passed over, so
            // the rewrite still reports success.
            const bool bestEffort = sequence[step] == "fchmod" || sequence[step] == "fchown";
            if (bestEffort) {
                EXPECT_TRUE(result.ok()) << what;
            } else if (step <= renameAt) {
                EXPECT_EQ(result.status, Outcome::Status::IoError) << what;
                EXPECT_EQ(now, oldBytes) << what;
            }
            if (result.ok())
                EXPECT_EQ(now, newBytes) << what;
            else
                EXPECT_FALSE(result.detail.isEmpty()) << what;
        }
    }
    // This guards against a call sequence that has shrunk to a few calls and would make the loop
    // prove little.
    EXPECT_GT(tried, 15);
}

TEST(FileReplace, ErrorNamesTheSystemsMessage)
{
    TempFolder dir;
    dir.write("f_index.htm", oldBytes);
    // makeEmpty is run once without faults only to learn where its rename falls. The file is then
    // written again because that run emptied it.
    FaultyCalls recorder;
    {
        file_replace::ScopedSystemCalls seam(recorder);
        ASSERT_TRUE(makeEmpty(dir.path()).ok());
    }
    dir.write("f_index.htm", oldBytes);
    const auto renameAt =
        std::find(recorder.calls.begin(), recorder.calls.end(), "rename") - recorder.calls.begin();
    // The rename at that index fails with ENOSPC. The detail must carry the system's own text for
    // that errno, the message must open with the fixed first line, and the file must keep its old
    // bytes.
    FaultyCalls faulty(int(renameAt), Fault::Error, ENOSPC);
    file_replace::ScopedSystemCalls seam(faulty);
    const Outcome r = makeEmpty(dir.path());
    EXPECT_EQ(r.status, Outcome::Status::IoError);
    EXPECT_TRUE(r.detail.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << r.detail.toStdString();
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("ファイルに書き込めませんでした。\n")));
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), oldBytes);
}

TEST(FileReplace, APartialWriteThatGoesOnIsNoFailure)
{
    // write() may take fewer bytes than given without any error; the rest is written next.
    class HalfWrites : public file_replace::SystemCalls
    {
    public:
        ssize_t write(int fd, const void *data, size_t size) override
        {
            // Each call passes half its buffer. A one-byte write passes whole so every call still
            // makes progress; for example, 10 bytes go as 5, 2, 1, 1, 1.
            return SystemCalls::write(fd, data, size > 1 ? size / 2 : size);
        }
    } halves;
    TempFolder dir;
    // The test starts from an empty file, so appending the blocks must give exactly the encoded
    // five-line-header file.
    dir.write("f_index.htm", "");
    file_replace::ScopedSystemCalls seam(halves);
    const QList<mf::EntryBlock> blocks = manyBlocks();
    ASSERT_TRUE(appendTo(dir.path(), blocks).ok());
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), mf::encodeFile(mf::HeaderForm::FiveLines, blocks)->bytes());
}

TEST(FileReplace, AReadOnlyFileIsNotReplaced)
{
    // As the superuser passes every permission check, the refusal is shown through the seam.
    TempFolder dir;
    dir.write("f_index.htm", oldBytes);
    // failAt 0 with EACCES fails the very first call. The assertion that this call is access shows
    // that the check comes before anything is opened or created, which is why no f_index.000 may
    // appear.
    FaultyCalls readOnly(0, Fault::Error, EACCES);
    file_replace::ScopedSystemCalls seam(readOnly);
    const Outcome r = replace(dir.path(), mf::encodeFile(mf::HeaderForm::FiveLines, manyBlocks())->bytes());
    ASSERT_EQ(readOnly.calls.front(), "access");
    EXPECT_EQ(r.status, Outcome::Status::IoError);
    EXPECT_TRUE(r.detail.startsWith(dir.file("f_index.htm"))) << r.detail.toStdString();
    EXPECT_TRUE(r.detail.contains(QStringLiteral("読み取り専用"))) << r.detail.toStdString();
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), oldBytes);
    EXPECT_FALSE(QFile::exists(dir.file("f_index.000")));
}

// A real short write: the file size limit stops the writes part way, in a child process so that
// the limit does not reach the tests.
TEST(FileReplace, FileSizeLimitLeavesTheOldFile)
{
    // The limit applies only in the forked child. The parent checks the folder after the child has
    // exited, so the bytes seen come from a finished run.
    TempFolder dir;
    dir.write("f_index.htm", oldBytes);
    const QList<mf::EntryBlock> blocks = manyBlocks();
    const qsizetype newSize = mf::encodeFile(mf::HeaderForm::FiveLines, blocks)->bytes().size();
    // The encoded file must exceed the 4096-byte limit, or the writes would never hit it and the
    // test would show nothing.
    ASSERT_GT(newSize, 4096);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As every executable does at start-up: without it the write would end the process.
        file_replace::ignoreFileSizeSignal();
        // RLIMIT_FSIZE at 4096 bytes makes a write past that size fail with EFBIG once the file
        // size signal is ignored.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child's exit code encodes the outcome: 0 for IoError naming EFBIG, 3 for IoError
        // without it, 1 for success and 2 for any other status. _exit leaves the test framework's
        // teardown to the parent.
        const Outcome r = rewrite(dir.path(), mf::HeaderForm::FiveLines, blocks);
        const bool namesTheError = r.detail.contains(QString::fromLocal8Bit(std::strerror(EFBIG)));
        ::_exit(r.status == Outcome::Status::IoError ? (namesTheError ? 0 : 3) : r.ok() ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by the signal does not exit normally, which this assertion separates from a
    // wrong exit code.
    ASSERT_TRUE(WIFEXITED(status)) << "the write past the limit ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the rewrite did not report the failed write with its error";
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), oldBytes);
    EXPECT_EQ(folderEntries(dir.path()), QStringList({"f_index.htm"}));
}

} // namespace
} // namespace kanameda
