#pragma once
// Numbers the palette colours drawn through it, so that a rendered pixel's
// index colour leads back to its colour object: the vectorization draws
// through a colour list and traces the pixels back into coloured strokes.

#include "CM_ColorId_t.h"
#include "GR_Color.h"
#include "UT_SharedPtr.h"

#include <cstdint>
#include <map>
#include <vector>

class CColorList
{
public:
    CColorList() = default;

    // The 1-based index of the colour's palette entry, appending the colour
    // the first time its id is met.
    unsigned int AddColor(UT_SharedPtr<GR_Color> const& colour);
    // The colour at a 1-based index; none for 0 or an index above the count.
    UT_SharedPtr<GR_Color> GetColorObj(unsigned int index) const;
    unsigned int GetCount() const { return static_cast<unsigned int>(m_colors.size()); }
    void clear();

private:
    std::vector<UT_SharedPtr<GR_Color>> m_colors;
    std::map<std::int64_t, unsigned int> m_index;
};
