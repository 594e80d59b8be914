#pragma once
// How cells are numbered on rulers and in the dope sheet: plain frames, or feet
// and frames at 16 frames a foot. Cells are numbered from 0, frames from 1.

#include <cstddef>
#include <string>

class UT_TimeUnits
{
public:
    enum eTimeUnits : int { eFrames = 1, eFeetAndFrames = 2 };
    // Enough for any label ("-134217728:-15" and a NUL).
    static constexpr std::size_t kLabelBufferSize = 32;

    static UT_TimeUnits& GetInstance();

    void SetNumberingSystem(eTimeUnits system) { m_system = system; }
    eTimeUnits GetNumberingSystem() const { return m_system; }

    // Cells between two labels.
    int GetLabelDelta() const;
    bool ShouldLabelCell(int cell) const;
    std::string GetFrameLabel(int cell) const;
    // Writes the label, cut to fit, into a buffer of the given size.
    void GetFrameLabel(int cell, char* buffer, std::size_t size) const;
    template <std::size_t N> void GetFrameLabel(int cell, char (&buffer)[N]) const
    {
        static_assert(N >= kLabelBufferSize, "frame label buffer too small");
        GetFrameLabel(cell, buffer, N);
    }
    // 1 for cells drawn in the marked colour, else 0.
    int GetCellColorIndex(int cell) const;

private:
    UT_TimeUnits() = default;
    UT_TimeUnits(const UT_TimeUnits&) = delete;
    UT_TimeUnits& operator=(const UT_TimeUnits&) = delete;

    eTimeUnits m_system = eFrames;
};
