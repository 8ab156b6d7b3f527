#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <mutex>

namespace kanameda::web {

// The most bytes of management files that the readers of one walk hold at once, whatever the
// number of readers. A larger file (up to management_file::maxFileBytes) is read alone.
inline constexpr qint64 maxBytesInFlight = qint64(256) << 20;

// The bytes of files that the reader threads of one walk hold, kept under a bound: a reader takes
// a file's size before the file is read into memory and gives it back once it is done with the
// bytes. A reader waits while what it asks would lift the total over the bound, unless no other
// reader holds anything: a file larger than the bound is then read, alone.
class BytesInFlight
{
public:
    explicit BytesInFlight(qint64 bound = maxBytesInFlight) : m_bound(bound) {}
    BytesInFlight(const BytesInFlight &) = delete;
    BytesInFlight &operator=(const BytesInFlight &) = delete;

    // Takes `bytes` for the calling thread, waiting for room as said above.
    void take(qint64 bytes);
    // Gives back everything the calling thread took.
    void giveBack();

    qint64 bound() const { return m_bound; }
    // What all threads hold now.
    qint64 held() const;
    // How many threads wait for room now.
    int waiting() const;

    // While a Reading lives, every management file read in full on the calling thread takes its
    // size from `budget`; all of it is given back when the Reading ends.
    class Reading
    {
    public:
        explicit Reading(BytesInFlight &budget);
        ~Reading();
        Reading(const Reading &) = delete;
        Reading &operator=(const Reading &) = delete;

    private:
        BytesInFlight *m_previous;
        qint64 m_previousHeld;
    };

    // Takes the size of a file about to be read from the budget of the calling thread's Reading;
    // nothing without one (a walk without reader threads reads one file at a time).
    static void takeForRead(qint64 bytes);
    // The budget of the calling thread's Reading, or null.
    static BytesInFlight *ofThisThread();
    // What the calling thread holds of it.
    static qint64 heldByThisThread();

private:
    const qint64 m_bound;
    mutable std::mutex m_mutex;
    std::condition_variable m_room;
    qint64 m_held = 0;
    int m_waiting = 0;
};

} // namespace kanameda::web
