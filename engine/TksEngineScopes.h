#pragma once

#include <utility>

// Scope guards for the engine's process-wide state and for paired calls: whatever leaves a scope
// (a return, a page break deep inside, an exception) puts things back as they were.

// Restores a variable to the value it had when the guard was made; optionally sets a new value
// for the guard's lifetime.
template <class T> class TksRestore
{
public:
    explicit TksRestore(T &variable)
        : FVariable(variable)
        , FSaved(variable)
    {
    }

    TksRestore(T &variable, T value)
        : FVariable(variable)
        , FSaved(variable)
    {
        FVariable = std::move(value);
    }

    ~TksRestore() { FVariable = std::move(FSaved); }

    TksRestore(const TksRestore &) = delete;
    TksRestore &operator=(const TksRestore &) = delete;

private:
    T &FVariable;
    T FSaved;
};

// Runs a closing call when the scope ends, unless dismissed. The call must not throw: it runs
// while an exception may be on its way out.
template <class F> class TksScopeExit
{
public:
    explicit TksScopeExit(F close)
        : FClose(std::move(close))
    {
    }

    ~TksScopeExit()
    {
        if (FArmed)
            FClose();
    }

    void Dismiss() { FArmed = false; }

    TksScopeExit(const TksScopeExit &) = delete;
    TksScopeExit &operator=(const TksScopeExit &) = delete;

private:
    F FClose;
    bool FArmed = true;
};
