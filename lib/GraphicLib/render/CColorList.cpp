/*
 * Colours get 1-based numbers in the order their ids are first met, and those numbers are then
 * painted as colours. A drawing call looks its palette entry up in the id map and, on a miss,
 * builds a GR_Color and hands it to AddColor, which extends the vector and the map together.
 * GetColorObj goes the other way, from number to object.
 */
#include "CColorList.h"

#include "CM_BaseColorObj.h"

namespace {

// A null entry shares the key of id -1, so both get the same number.
std::int64_t KeyOf(CM_BaseColorObj const* entry)
{
    return entry ? entry->m_id.AsInt64() : CM_ColorId_t(-1).AsInt64();
}

} // namespace

VS_RGBA CColorList::IndexColor(unsigned int index)
{
    return VS_RGBA(static_cast<unsigned long>(index) & 0xFFFFFFul);
}

template <class MakeColor> VS_RGBA CColorList::Number(CM_StylizedColor const& colour, MakeColor make)
{
    auto const found = m_index.find(KeyOf(colour.m_color));
    if (found != m_index.end())
        return IndexColor(found->second);
    // The colour object is built on a miss alone; a known id costs one map lookup.
    return IndexColor(AddColor(make(colour.m_color)));
}

VS_RGBA CColorList::GetColor(CM_StylizedColor const& colour)
{
    return Number(colour,
                  [](CM_BaseColorObj const* entry) { return UT_SharedPtr<GR_Color>(new GR_Color(entry)); });
}

VS_RGBA CColorList::GetTexture(CM_StylizedColor const& colour, GR_Matrix2x3 const& matrix)
{
    return Number(colour, [&matrix](CM_BaseColorObj const* entry) {
        return UT_SharedPtr<GR_Color>(new GR_Color(entry, matrix));
    });
}

VS_RGBA CColorList::GetColor(UT_SharedPtr<GR_Color> const&, CM_BaseColorObj const*) const
{
    return VS_RGBA(0, 255, 255, 255);
}

VS_RGBA CColorList::GetColor(UT_SharedPtr<GR_Color> const&, CM_BaseColorObj const*, float) const
{
    return VS_RGBA(0, 255, 255, 255);
}

unsigned int CColorList::AddColor(UT_SharedPtr<GR_Color> const& colour)
{
    std::int64_t const key = colour ? colour->GetColorID().AsInt64() : CM_ColorId_t(-1).AsInt64();
    auto const found = m_index.find(key);
    if (found != m_index.end())
        return found->second;
    m_colors.push_back(colour);
    // Taken after the push, so the first colour gets 1 and 0 stays free to mean no colour.
    unsigned int const index = GetCount();
    m_index.emplace(key, index);
    return index;
}

UT_SharedPtr<GR_Color> CColorList::GetColorObj(unsigned int index) const
{
    if (index == 0 || index > m_colors.size())
        return nullptr;
    return m_colors[index - 1];
}

void CColorList::clear()
{
    // Both containers must be emptied together, or a kept id would return a number whose colour is
    // gone.
    m_colors.clear();
    m_index.clear();
}
