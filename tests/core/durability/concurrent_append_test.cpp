// Two processes appending to one folder's management file at the same time, each entry as a user
// would register it: read the file, append, and on a file changed meanwhile read it again and press
// once more. No entry that a writer was told is written may be missing.

#include "catalogue/file_replace.h"
#include "catalogue/management_file.h"
#include "catalogue/snapshot.h"
#include "fixtures/fixtures.h"
#include "fixtures/readings.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace mf = management_file;

constexpr int entriesPerWriter = 150;
constexpr int attemptsPerEntry = 1000;

QString targetOf(int writer, int entry)
{
    return QStringLiteral("/writer%1/%2.txt").arg(writer).arg(entry);
}

// Exit codes of a writer.
enum WriterExit
{
    Done = 0,
    WriteFailed = 10,
    NeverGotThrough = 11,
};

[[noreturn]] void appendAll(const QString &folder, int writer, int start)
{
    char go;
    if (::read(start, &go, 1) != 1)
        ::_exit(WriteFailed);
    for (int entry = 0; entry < entriesPerWriter; ++entry) {
        const mf::EntryBlock added = block(targetOf(writer, entry), QStringLiteral("登録 %1").arg(entry));
        int attempt = 0;
        for (;; ++attempt) {
            if (attempt == attemptsPerEntry)
                ::_exit(NeverGotThrough);
            const Outcome r = mf::Snapshot::read(folder).append({added});
            if (r.ok())
                break;
            if (r.status != Outcome::Status::ChangedOnDisk)
                ::_exit(WriteFailed);
        }
    }
    ::_exit(Done);
}

TEST(ConcurrentAppend, TwoProcessesAppendingToOneFolderLoseNoEntry)
{
    TempFolder dir;
    dir.write("f_index.htm", QByteArray());
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t writers[2];
    for (int writer = 0; writer < 2; ++writer) {
        writers[writer] = ::fork();
        ASSERT_GE(writers[writer], 0);
        if (writers[writer] == 0) {
            ::close(start[1]);
            appendAll(dir.path(), writer, start[0]);
        }
    }
    ::close(start[0]);
    ASSERT_EQ(::write(start[1], "gg", 2), 2); // both at once
    ::close(start[1]);
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), Done);
    }

    // Every entry once, each writer's in the order it wrote them.
    const std::optional<QStringList> rows = readDisplayStrings(dir.path());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2 * entriesPerWriter);
    int next[2] = {0, 0};
    for (const QString &row : *rows) {
        const LinkLine link = LinkLine::fromDisplayString(row);
        const int writer = link.target().startsWith("/writer0/") ? 0 : 1;
        EXPECT_EQ(link.target(), targetOf(writer, next[writer])) << row.toStdString();
        ++next[writer];
    }
    EXPECT_EQ(next[0], entriesPerWriter);
    EXPECT_EQ(next[1], entriesPerWriter);
    EXPECT_TRUE(
        QDir(dir.path())
            .entryList({file_replace::temporaryPrefix(mf::fileName) + "*"}, QDir::Files | QDir::Hidden)
            .isEmpty());
}

} // namespace
} // namespace kanameda
