#include "CColorList.h"

unsigned int CColorList::AddColor(UT_SharedPtr<GR_Color> const& colour)
{
    std::int64_t const key = colour ? colour->GetColorID().AsInt64() : -1;
    auto const found = m_index.find(key);
    if (found != m_index.end())
        return found->second;
    m_colors.push_back(colour);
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
    m_colors.clear();
    m_index.clear();
}
