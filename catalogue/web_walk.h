#pragma once

#include "catalogue/ascii_search.h"
#include "catalogue/bytes_in_flight.h"
#include "catalogue/paths.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The web of management files: every file reachable from one root file through folder links.
namespace kanameda::web {

// What a running walk has done so far, and the way to stop it. The walk updates it from the
// thread it runs on; any other thread may read it and cancel.
class WalkProgress
{
public:
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    // Management files read so far.
    qint64 filesRead() const { return m_files.load(std::memory_order_relaxed); }
    // What the walker has found so far (tree nodes, entries, problems: the walker says).
    qint64 itemsFound() const { return m_items.load(std::memory_order_relaxed); }
    void setItemsFound(qint64 items) { m_items.store(items, std::memory_order_relaxed); }
    // The management file being read, drive-less, as its link gives it.
    QString currentFile() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_file;
    }
    void startFile(const QString &file)
    {
        m_files.fetch_add(1, std::memory_order_relaxed);
        showFile(file);
    }
    // Shows what is being looked at without counting it as a file read (a folder searched, say).
    void showFile(const QString &file)
    {
        const QMutexLocker lock(&m_mutex);
        m_file = file;
    }

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<qint64> m_files{0};
    std::atomic<qint64> m_items{0};
    mutable QMutex m_mutex;
    QString m_file;
};

struct WalkOptions
{
    // How many threads read management files beside the walking one: 0 for one per processor core
    // beyond the first, -1 for none (everything on the calling thread).
    int readers = 0;
    WalkProgress *progress = nullptr;
    // The most bytes of management files the reader threads hold at once (see BytesInFlight).
    qint64 maxBytesInFlight = web::maxBytesInFlight;
};

// A folder link to follow: its target as the link line writes it (the first ".htm" and what
// follows it are cut away when the file is looked up), and a token of the walker's own that comes
// back with the file the link leads to.
struct Link
{
    QString target;
    qint64 token = 0;
};

// The target of a folder link as the files read are compared: cut after its first ".htm".
inline QString fileOfLink(QString target)
{
    static constexpr QLatin1StringView htm(".htm");
    target.truncate(indexOfAscii(target, htm) + htm.size());
    return target;
}

inline int readerThreads(int wanted)
{
    if (wanted > 0)
        return wanted;
    if (wanted < 0)
        return 0;
    return std::max(0, QThread::idealThreadCount() - 1);
}

// Reads a list of files on worker threads, a bounded number ahead of the one who takes them,
// which takes them in order. `read` turns a path into what the walker wants of the file; it runs
// on the workers, so it must not touch the walker's state. The management files the workers read
// in full take their sizes from one budget while `read` runs, so the bytes the workers hold stay
// under `maxBytesInFlight` however many they are. Without workers each file is read when it is
// taken.
template <typename Read> class AheadReader
{
public:
    using Result = std::invoke_result_t<Read &, const QString &>;

    AheadReader(QStringList paths, Read &read, int workers, const WalkProgress *progress,
                qint64 maxBytesInFlight = web::maxBytesInFlight)
        : m_paths(std::move(paths)), m_read(read), m_results(size_t(m_paths.size())), m_progress(progress),
          m_window(std::max(8, workers * 8)), m_bytes(maxBytesInFlight)
    {
        for (int i = 0; i < workers; ++i)
            m_threads.emplace_back([this] { work(); });
    }

    ~AheadReader()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

    AheadReader(const AheadReader &) = delete;
    AheadReader &operator=(const AheadReader &) = delete;

    Result take(qsizetype i)
    {
        if (m_threads.empty())
            return m_read(m_paths.at(i));
        std::unique_lock lock(m_mutex);
        m_taken = i;
        m_wake.notify_all();
        m_ready.wait(lock, [&] { return m_results[size_t(i)].has_value(); });
        Result result = std::move(*m_results[size_t(i)]);
        m_results[size_t(i)].reset();
        return result;
    }

private:
    void work()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [&] {
                return m_stopping || (m_next < m_paths.size() && m_next <= m_taken + m_window);
            });
            if (m_stopping)
                return;
            const qsizetype i = m_next++;
            lock.unlock();
            // A cancelled walk takes nothing more: the files still asked for are not read.
            Result result;
            if (!m_progress || !m_progress->isCancelled()) {
                const BytesInFlight::Reading reading(m_bytes);
                result = m_read(m_paths.at(i));
            }
            lock.lock();
            m_results[size_t(i)] = std::move(result);
            m_ready.notify_all();
        }
    }

    const QStringList m_paths;
    Read &m_read;
    std::vector<std::optional<Result>> m_results;
    const WalkProgress *m_progress;
    const qsizetype m_window;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_ready;
    BytesInFlight m_bytes;
    qsizetype m_next = 0;
    qsizetype m_taken = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

// Walks the web breadth first from the root file, as the index tree reads it: the root's file,
// then the files of the root's folder links in link order, then those of their folder links, and
// so on. Each file is read once: a link to a file read already (a repeat, or one closing a cycle)
// is passed over. Drive-less targets are looked for on driveRoot.
//
// `read(path)` reads one file into whatever the walker wants of it, on reader threads; `visit(file,
// token, read result, follow)` gets the files in walk order on the calling thread and appends the
// folder links to follow to `follow`. The files of one level are read side by side, but which ones
// are read is settled in link order before they are read, so the walk is the same whatever the
// number of readers. Returns false when cancelled through the progress.
template <typename Read, typename Visit>
bool walk(const QString &rootFile, const QString &driveRoot, const WalkOptions &options, Read read,
          Visit visit, QStringList *visited = nullptr)
{
    const int readers = readerThreads(options.readers);
    WalkProgress *progress = options.progress;
    const auto cancelled = [&] { return progress && progress->isCancelled(); };
    QSet<QString> seen;
    const auto markSeen = [&](const QString &file) {
        seen.insert(file);
        if (visited)
            visited->append(file);
    };

    const QString rootLink = paths::linkTarget(rootFile, driveRoot);
    markSeen(rootLink);
    if (progress)
        progress->startFile(rootLink);
    std::vector<Link> pending;
    {
        auto root = read(rootFile);
        visit(rootLink, qint64(0), root, pending);
    }
    while (!pending.empty()) {
        if (cancelled())
            return false;
        const std::vector<Link> level = std::exchange(pending, {});
        QStringList files;
        QStringList links;
        std::vector<qint64> tokens;
        for (const Link &link : level) {
            QString file = fileOfLink(link.target);
            if (seen.contains(file))
                continue;
            markSeen(file);
            files.append(paths::resolveOnDrive(driveRoot, file));
            links.append(std::move(file));
            tokens.push_back(link.token);
        }
        AheadReader reader(files, read, readers, progress, options.maxBytesInFlight);
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (cancelled())
                return false;
            if (progress)
                progress->startFile(links.at(i));
            auto result = reader.take(i);
            visit(links.at(i), tokens[size_t(i)], result, pending);
        }
    }
    return !cancelled();
}

} // namespace kanameda::web
