#pragma once

namespace kanameda {

// How the core reaches the system where a test must be able to make any step fail. Calls is a
// class of virtual functions whose own definitions do the real work; the core goes through
// Seam<Calls>::current(), and a test puts a subclass in place for as long as a Seam<Calls>::Scoped
// lives. Scopes nest: each puts back what was in place before it.
template <typename Calls> class Seam
{
public:
    static Calls &current() { return s_replacement ? *s_replacement : real(); }

    class Scoped
    {
    public:
        explicit Scoped(Calls &calls) : m_previous(s_replacement) { s_replacement = &calls; }
        ~Scoped() { s_replacement = m_previous; }
        Scoped(const Scoped &) = delete;
        Scoped &operator=(const Scoped &) = delete;

    private:
        Calls *m_previous;
    };

private:
    static Calls &real()
    {
        static Calls calls;
        return calls;
    }

    static inline Calls *s_replacement = nullptr;
};

} // namespace kanameda
