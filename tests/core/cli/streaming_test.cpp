#include "cli_run.h"

#include "catalogue/file_replace.h"
#include "support/slow_management_files.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace kanameda::test {
namespace {

// One management file whose opening waits until the test lets it go, as a file on a share that
// does not answer: everything written before it is let go was written while the walk still had
// that file to read.
class HeldFile : public file_replace::SystemCalls
{
public:
    explicit HeldFile(QByteArray suffix) : m_suffix(std::move(suffix)) {}

    int open(const char *path, int flags, mode_t mode) override
    {
        if (QByteArray(path).endsWith(m_suffix)) {
            std::unique_lock lock(m_mutex);
            m_released.wait(lock, [&] { return m_free; });
            m_opened = true;
        }
        return SystemCalls::open(path, flags, mode);
    }
    void release()
    {
        const std::lock_guard lock(m_mutex);
        m_free = true;
        m_released.notify_all();
    }
    bool opened()
    {
        const std::lock_guard lock(m_mutex);
        return m_opened;
    }

private:
    const QByteArray m_suffix;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_free = false;
    bool m_opened = false;
};

// Standard output that tells when its first line has come.
class WatchedOutput : public cli::ByteSink
{
public:
    bool write(QByteArrayView bytes) override
    {
        const std::lock_guard lock(m_mutex);
        m_bytes += bytes;
        m_changed.notify_all();
        return true;
    }
    // Waits for a first whole line; false when none came (a broken build would otherwise hang).
    bool waitForFirstLine()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::minutes(1), [&] { return m_bytes.contains('\n'); });
    }
    QByteArray bytes()
    {
        const std::lock_guard lock(m_mutex);
        return m_bytes;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_bytes;
};

TEST(Streaming, TheFirstJsonLineOfAFindComesBeforeTheLastFileIsRead)
{
    TempFolder tmp;
    writeSlowWeb(tmp, "needle");
    HeldFile held("/s19/f_index.htm");
    const file_replace::ScopedSystemCalls scope(held);
    WatchedOutput watched;
    cli::CapturedBytes errBytes;
    int status = -1;
    std::thread run([&] {
        cli::TextOutput out(watched);
        cli::TextOutput err(errBytes);
        status = cli::run({"find", tmp.file("slow"), "needle", "--jsonl"}, out, err);
    });

    const bool lineCame = watched.waitForFirstLine();
    const bool heldFileRead = held.opened();
    const QByteArray first = watched.bytes();
    held.release();
    run.join();

    EXPECT_TRUE(lineCame);
    EXPECT_FALSE(heldFileRead);
    EXPECT_TRUE(first.startsWith("{\"file\":\"" + QFile::encodeName(tmp.path()) + "/s0/f_index.htm\""))
        << first.constData();
    EXPECT_EQ(status, 0) << errBytes.bytes().constData();
    EXPECT_EQ(watched.bytes().count('\n'), 20) << "every file's entry, the held one's last";
    EXPECT_TRUE(
        watched.bytes().endsWith("\"summary\":\"needle\",\"classification\":\"\",\"remarks\":\"\"}\n"));
}

} // namespace
} // namespace kanameda::test
