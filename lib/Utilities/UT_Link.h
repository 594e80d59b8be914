#pragma once
// A process-wide link from a lower library to an object of a higher one: the
// lower library declares the interface and asks UT_Link<Interface>::Get(); the
// higher side implements it and installs its object at start-up or in a test
// (Install, or a Scope that puts the previous object back when it ends).
// The interface's destructor calls Withdraw(this), so an object destroyed
// while installed, or while a scope would restore it, leaves no link behind.
// Objects are not owned.

#include <utility>

template <class Interface> class UT_Link
{
public:
    // The installed object, or null.
    static Interface* Get() { return s_current; }

    // Returns the object installed before.
    static Interface* Install(Interface* object) { return std::exchange(s_current, object); }

    static void Withdraw(const Interface* object)
    {
        if (!object)
            return;
        if (s_current == object)
            s_current = nullptr;
        for (Scope* scope = s_innermost; scope; scope = scope->m_outer)
            if (scope->m_previous == object)
                scope->m_previous = nullptr;
    }

    // Installs an object for its lifetime; scopes nest as a stack.
    class Scope
    {
    public:
        explicit Scope(Interface* object) : m_previous(Install(object)), m_outer(s_innermost)
        {
            s_innermost = this;
        }
        ~Scope()
        {
            Install(m_previous);
            s_innermost = m_outer;
        }

        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class UT_Link;
        Interface* m_previous;
        Scope* m_outer;
    };

private:
    static inline Interface* s_current = nullptr;
    static inline Scope* s_innermost = nullptr;
};
