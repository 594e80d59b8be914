#pragma once
// The id of a scene: a signed 32-bit number handed out by the project, -1 for
// none. It lives here, below the scene model, because every object stream
// carries one in its colour context.

#include <compare>

class CPersistentStore;

class AS_DopeSheetId
{
public:
    constexpr AS_DopeSheetId() = default;
    constexpr AS_DopeSheetId(int id) : m_id(id) {}

    constexpr int GetValue() const { return m_id; }
    constexpr bool IsValid() const { return m_id != -1; }

    friend constexpr bool operator==(AS_DopeSheetId a, AS_DopeSheetId b) { return a.m_id == b.m_id; }
    friend constexpr auto operator<=>(AS_DopeSheetId a, AS_DopeSheetId b) { return a.m_id <=> b.m_id; }

private:
    int m_id = -1;
};

// One signed 32-bit integer.
CPersistentStore& operator<<(CPersistentStore& store, const AS_DopeSheetId& id);
CPersistentStore& operator>>(CPersistentStore& store, AS_DopeSheetId& id);
