#pragma once

#include "catalogue/outcome.h"

#include <QtGlobal>

#include <optional>
#include <utility>

namespace kanameda {

// What an operation of the core gives back when it has something to give: the value, or the
// Outcome that says why there is none. An operation with nothing to give returns a plain Outcome.
template <typename T> class Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    // A failure: never an Ok outcome, which would be a result without its value.
    Result(Outcome failure) : m_outcome(std::move(failure))
    {
        Q_ASSERT(!m_outcome.ok());
        if (m_outcome.ok())
            m_outcome = Outcome::failed(QStringLiteral("内部エラー：結果がありません。"));
    }

    // value when outcome is Ok, otherwise outcome: for a step whose success gives a known value.
    static Result ifOk(const Outcome &outcome, T value)
    {
        return outcome.ok() ? Result(std::move(value)) : Result(outcome);
    }

    bool ok() const { return m_value.has_value(); }
    // Ok when there is a value.
    const Outcome &outcome() const { return m_outcome; }

    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const T &operator*() const & { return *m_value; }
    T &operator*() & { return *m_value; }
    T &&operator*() && { return std::move(*m_value); }
    const T *operator->() const { return &*m_value; }
    T *operator->() { return &*m_value; }

private:
    std::optional<T> m_value;
    Outcome m_outcome;
};

} // namespace kanameda
