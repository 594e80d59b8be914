#pragma once
// Base of objects shared through UT_SharedPtr: an intrusive reference count,
// 0 when constructed. Counts are plain integers (GUI thread only).

#include <cstdint>

class UT_ShareBase
{
public:
    UT_ShareBase() = default;
    // A copy is a new object: nothing refers to it yet.
    UT_ShareBase(const UT_ShareBase&) {}
    UT_ShareBase& operator=(const UT_ShareBase&) { return *this; }
    virtual ~UT_ShareBase() = default;

    void AddReference() const { ++m_shareCount; }
    // True when the last reference has gone; the caller then deletes the object.
    bool RemoveReference() const { return --m_shareCount == 0; }
    std::uint32_t GetShareCount() const { return m_shareCount; }

private:
    mutable std::uint32_t m_shareCount = 0;
};
