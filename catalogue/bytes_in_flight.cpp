/*
 * Bounds the bytes held by reading threads in one shared budget. A Reading scope ties the calling
 * thread to a budget, and takeForRead charges bytes to it, waiting for room. Leaving the scope
 * gives back everything the thread took and restores any outer budget.
 */
#include "catalogue/bytes_in_flight.h"

namespace kanameda::web {

namespace {

thread_local BytesInFlight *t_budget = nullptr;
thread_local qint64 t_held = 0; // of t_budget, by this thread

} // namespace

void BytesInFlight::take(qint64 bytes)
{
    std::unique_lock lock(m_mutex);
    ++m_waiting;
    // A thread that already holds every byte taken passes even beyond the bound, so a lone reader
    // never waits on bytes only it could give back.
    m_room.wait(lock, [&] { return m_held == t_held || m_held + bytes <= m_bound; });
    --m_waiting;
    m_held += bytes;
    t_held += bytes;
}

void BytesInFlight::giveBack()
{
    {
        const std::lock_guard lock(m_mutex);
        m_held -= t_held;
        t_held = 0;
    }
    m_room.notify_all();
}

qint64 BytesInFlight::held() const
{
    const std::lock_guard lock(m_mutex);
    return m_held;
}

int BytesInFlight::waiting() const
{
    const std::lock_guard lock(m_mutex);
    return m_waiting;
}

BytesInFlight::Reading::Reading(BytesInFlight &budget) : m_previous(t_budget), m_previousHeld(t_held)
{
    t_budget = &budget;
    t_held = 0;
}

BytesInFlight::Reading::~Reading()
{
    t_budget->giveBack();
    t_budget = m_previous;
    t_held = m_previousHeld;
}

void BytesInFlight::takeForRead(qint64 bytes)
{
    if (t_budget)
        t_budget->take(bytes);
}

BytesInFlight *BytesInFlight::ofThisThread()
{
    return t_budget;
}

qint64 BytesInFlight::heldByThisThread()
{
    return t_held;
}

} // namespace kanameda::web
