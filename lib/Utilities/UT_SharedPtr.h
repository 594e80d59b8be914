#pragma once
// An intrusively counted pointer to a T that carries its own count
// (UT_ShareBase or a class with the same AddReference/RemoveReference pair).
// The object is deleted through its virtual destructor when the last pointer
// lets go. The stream operators belong to the object stream.

#include <cstddef>
#include <type_traits>
#include <utility>

template <class T> class UT_SharedPtr
{
public:
    using element_type = T;

    UT_SharedPtr() = default;
    UT_SharedPtr(std::nullptr_t) {}
    UT_SharedPtr(T* object) : m_object(object) { Acquire(m_object); }
    UT_SharedPtr(const UT_SharedPtr& other) : m_object(other.m_object) { Acquire(m_object); }
    UT_SharedPtr(UT_SharedPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> UT_SharedPtr(const UT_SharedPtr<U>& other)
        : UT_SharedPtr(other.get())
    {
    }
    ~UT_SharedPtr() { Release(m_object); }

    // The new object is counted before the old one is released, so assigning
    // an object to its own pointer keeps it alive.
    UT_SharedPtr& operator=(T* object)
    {
        Acquire(object);
        T* old = std::exchange(m_object, object);
        Release(old);
        return *this;
    }
    UT_SharedPtr& operator=(const UT_SharedPtr& other) { return *this = other.m_object; }
    UT_SharedPtr& operator=(UT_SharedPtr&& other) noexcept
    {
        if (this != &other)
            Release(std::exchange(m_object, std::exchange(other.m_object, nullptr)));
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset() { *this = nullptr; }

    template <class U> bool operator==(const UT_SharedPtr<U>& other) const { return m_object == other.get(); }
    bool operator==(std::nullptr_t) const { return m_object == nullptr; }

private:
    static void Acquire(T* object)
    {
        if (object)
            object->AddReference();
    }
    static void Release(T* object)
    {
        if (object && object->RemoveReference())
            delete object;
    }

    T* m_object = nullptr;
};
