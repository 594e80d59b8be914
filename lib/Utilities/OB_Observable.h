#pragma once
// Tells registered observers about changes. Each instance names an observer
// interface, its update record and the interface's one update operation.
// Observers are not owned; one may be registered more than once and is then
// told as often.
//
// Observers may be added and removed while the observable notifies: an
// observer added during a notification is told in the same pass, one removed is
// not told any more.

#include <algorithm>
#include <cstddef>
#include <vector>

template <class Interface, class Data, void (Interface::*Method)(const Data&)> class OB_Observable
{
public:
    OB_Observable() = default;
    // Copies the registrations, never a notification in progress.
    OB_Observable(const OB_Observable& other) : m_observers(other.Registered()) {}
    OB_Observable& operator=(const OB_Observable& other)
    {
        if (this != &other)
            Replace(other.Registered());
        return *this;
    }
    virtual ~OB_Observable() = default;

    // Notifies every observer but the sender, in registration order; a null
    // sender notifies everyone.
    virtual void UpdateAllObserver(Interface* sender, const Data& data)
    {
        ++m_notifying;
        for (std::size_t i = 0; i < m_observers.size(); ++i) {
            Interface* observer = m_observers[i];
            if (observer && observer != sender)
                (observer->*Method)(data);
        }
        if (--m_notifying == 0)
            std::erase(m_observers, nullptr);
    }

    // Appends without testing for duplicates.
    void AddObserver(Interface* observer)
    {
        if (observer)
            m_observers.push_back(observer);
    }

    // Removes the first registration, if any.
    void RemoveObserver(Interface* observer)
    {
        const auto it = std::find(m_observers.begin(), m_observers.end(), observer);
        if (it == m_observers.end() || !observer)
            return;
        // A running notification walks the vector by index: leave a hole.
        if (m_notifying > 0)
            *it = nullptr;
        else
            m_observers.erase(it);
    }

    std::size_t CountObservers() const
    {
        return static_cast<std::size_t>(
            std::count_if(m_observers.begin(), m_observers.end(), [](Interface* o) { return o != nullptr; }));
    }

private:
    std::vector<Interface*> Registered() const
    {
        std::vector<Interface*> list = m_observers;
        std::erase(list, nullptr);
        return list;
    }

    void Replace(std::vector<Interface*> list)
    {
        if (m_notifying == 0) {
            m_observers = std::move(list);
            return;
        }
        // Keep the walk of the running notification on valid indexes.
        std::fill(m_observers.begin(), m_observers.end(), nullptr);
        m_observers.insert(m_observers.end(), list.begin(), list.end());
    }

    std::vector<Interface*> m_observers;
    unsigned m_notifying = 0;
};
