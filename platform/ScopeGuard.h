#pragma once

#include <utility>

// The general scope guards: whatever leaves a scope (a return, a break deep inside, an
// exception on its way out) puts things back as they were. Guards for one kind of object (a
// canvas clip, a view's scaled geometry, a dataset walk) live with that object.

namespace vexlin {

// Gives a variable back the value it had when the guard was made; the second form also sets a
// new value for the guard's lifetime. The variable must outlive the guard.
template <class T> class ScopedValue
{
public:
    explicit ScopedValue(T &variable)
        : m_variable(variable)
        , m_saved(variable)
    {
    }

    ScopedValue(T &variable, T value)
        : m_variable(variable)
        , m_saved(variable)
    {
        m_variable = std::move(value);
    }

    ~ScopedValue() { m_variable = std::move(m_saved); }

    ScopedValue(const ScopedValue &) = delete;
    ScopedValue &operator=(const ScopedValue &) = delete;

    // The value the variable gets back.
    const T &saved() const { return m_saved; }

private:
    T &m_variable;
    T m_saved;
};

// Runs an action when the scope ends, unless dismissed. The action must not throw: it may run
// while an exception is on its way out.
template <class F> class ScopeGuard
{
public:
    explicit ScopeGuard(F action)
        : m_action(std::move(action))
    {
    }

    ~ScopeGuard()
    {
        if (m_armed)
            m_action();
    }

    ScopeGuard(const ScopeGuard &) = delete;
    ScopeGuard &operator=(const ScopeGuard &) = delete;

    // The scope ends without the action.
    void dismiss() { m_armed = false; }

private:
    F m_action;
    bool m_armed = true;
};

} // namespace vexlin
