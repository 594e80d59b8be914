#pragma once
// A drawing's modification stamp. Stamps come from one process-wide counter,
// so each is unique for the life of the process and later ones are greater;
// caches remember the stamp they were built for.

#include <cstdint>

class GR_DrawingObjModif
{
public:
    // A fresh stamp.
    GR_DrawingObjModif() : m_value(++m_globalVal) {}

    void Renew() { m_value = ++m_globalVal; }
    std::uint64_t GetValue() const { return m_value; }

    friend bool operator==(GR_DrawingObjModif const&, GR_DrawingObjModif const&) = default;

    // Used from the GUI thread only.
    static inline std::uint64_t m_globalVal = 0;

private:
    std::uint64_t m_value;
};
