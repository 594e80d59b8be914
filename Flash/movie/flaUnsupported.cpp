/*
 * Adding searches the whole vector and appends only on a miss, so the list can't outgrow the set
 * of kinds.
 */
#include "flaUnsupported.h"

#include <algorithm>

void flaUnsupported::AddUnsupportedElement(UnsupportedElement const& element)
{
    if (!UnsupportedElementAlreadyInserted(element))
        m_elements.push_back(element);
}

bool flaUnsupported::UnsupportedElementAlreadyInserted(UnsupportedElement const& element) const
{
    return std::find(m_elements.begin(), m_elements.end(), element) != m_elements.end();
}
