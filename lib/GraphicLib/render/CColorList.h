#pragma once
// A colour transform that numbers the palette colours drawn through it: each
// distinct palette entry gets the next index, drawn as the index colour (red
// the low byte), so that a rendered pixel leads back to its colour object.
// The vectorization draws through a colour list and traces the pixels back
// into coloured strokes and fills. A list grows during one vectorization and
// is cleared between uses.

#include "CM_ColorId_t.h"
#include "GR_Color.h"
#include "GR_GraphicOpsColorTransform.h"
#include "UT_SharedPtr.h"

#include <cstdint>
#include <map>
#include <vector>

class CM_BaseColorObj;
class GR_Matrix2x3;

class CColorList : public GR_GraphicOpsColorTransform
{
public:
    CColorList() = default;

    // The index colour of the entry, numbering it the first time it is met.
    VS_RGBA GetColor(CM_StylizedColor const& colour) override;
    using GR_GraphicOpsColorTransform::GetColor;
    // (0, 255, 255, 255) whatever they are given.
    virtual VS_RGBA GetColor(UT_SharedPtr<GR_Color> const& colour, CM_BaseColorObj const* entry) const;
    virtual VS_RGBA GetColor(UT_SharedPtr<GR_Color> const& colour, CM_BaseColorObj const* entry,
                             float factor) const;
    // As GetColor, a new entry's fill colour placed by the matrix. Keyed by
    // the id alone: a texture met again keeps the placement of its first use.
    virtual VS_RGBA GetTexture(CM_StylizedColor const& colour, GR_Matrix2x3 const& matrix);

    // The 1-based index of the colour's palette entry, appending the colour
    // the first time its id is met.
    unsigned int AddColor(UT_SharedPtr<GR_Color> const& colour);
    // The colour at a 1-based index; none for 0 or an index above the count.
    UT_SharedPtr<GR_Color> GetColorObj(unsigned int index) const;
    using GR_GraphicOpsColorTransform::GetColorObj;
    unsigned int GetCount() const { return static_cast<unsigned int>(m_colors.size()); }
    void clear();

    // The colour of index n: red n mod 256, green the next byte, blue the
    // third, opaque. Indexes from 2^24 on repeat lower ones.
    static VS_RGBA IndexColor(unsigned int index);

private:
    template <class MakeColor> VS_RGBA Number(CM_StylizedColor const& colour, MakeColor make);

    std::vector<UT_SharedPtr<GR_Color>> m_colors;
    std::map<std::int64_t, unsigned int> m_index;
};
