// A writer killed with SIGKILL at random moments, a few hundred times: after every kill the
// management file holds exactly its old or its new bytes, and the next write succeeds and clears
// what the killed writer left behind.

#include "catalogue/file_replace.h"
#include "catalogue/management_file.h"
#include "catalogue/snapshot.h"
#include "fixtures/fixtures.h"

#include <QDir>

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace mf = management_file;

mf::CheckedContent contentOf(int entries, const char *tag)
{
    QList<mf::EntryBlock> blocks;
    for (int i = 0; i < entries; ++i)
        blocks.append(block(QStringLiteral("/%1/%2.txt").arg(tag).arg(i),
                            QStringLiteral("設計資料 %1").arg(i), QStringLiteral("分類"),
                            QStringLiteral("備考")));
    return *mf::encodeFile(mf::HeaderForm::FiveLines, blocks);
}

// Writes the other of the two contents, over and over, until it is killed.
[[noreturn]] void writeForever(const QString &folder, const mf::CheckedContent &small,
                               const mf::CheckedContent &large)
{
    for (;;) {
        const mf::Snapshot snapshot = mf::Snapshot::read(folder);
        const Outcome r = snapshot.replace(snapshot.bytes() == small.bytes() ? large : small);
        if (!r.ok())
            ::_exit(1);
    }
}

QStringList temporaryFiles(const QString &folder)
{
    return QDir(folder).entryList({file_replace::temporaryPrefix(mf::fileName) + "*"},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

TEST(CrashDuringWrite, KilledAtRandomMomentsLeavesOldOrNewAndTheNextWriteSucceeds)
{
    TempFolder dir;
    // A small and a large file, so that kills land in every step of writing either.
    const mf::CheckedContent small = contentOf(5, "small");
    const mf::CheckedContent large = contentOf(4000, "large");
    dir.write("f_index.htm", small.bytes());

    std::mt19937 random(13);
    std::uniform_int_distribution<int> pause(0, 25000); // microseconds
    constexpr int rounds = 300;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    int kills = 0;
    for (int round = 0; round < rounds && std::chrono::steady_clock::now() < deadline; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            writeForever(dir.path(), small, large);
        ::usleep(useconds_t(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: a write failed, round " << round;
        ++kills;

        const QByteArray now = readBytes(dir.file("f_index.htm"));
        ASSERT_TRUE(now == small.bytes() || now == large.bytes())
            << "round " << round << ": " << now.size() << " bytes";

        const mf::Snapshot snapshot = mf::Snapshot::read(dir.path());
        const mf::CheckedContent &next = now == small.bytes() ? large : small;
        const Outcome r = snapshot.replace(next);
        ASSERT_TRUE(r.ok()) << "round " << round << ": " << r.message.toStdString();
        ASSERT_EQ(readBytes(dir.file("f_index.htm")), next.bytes());
        ASSERT_EQ(temporaryFiles(dir.path()), QStringList()) << "round " << round;
    }
    EXPECT_GE(kills, 100) << "too few kills in the time given";
    RecordProperty("kills", kills);
}

} // namespace
} // namespace kanameda
