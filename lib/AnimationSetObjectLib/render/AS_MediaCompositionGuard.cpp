/*
 * Keeps one static stack of media, which a guard pushes to when built and pops from when
 * destroyed, so guards must end in the reverse order of their creation.
 */
#include "AS_MediaCompositionGuard.h"

#include <algorithm>

AS_MediaCompositionGuard::AS_MediaCompositionGuard(const AS_MediaObj* media)
{
    if (!media || IsBeingComposed(media))
        return;
    Active().push_back(media);
    m_entered = true;
}

AS_MediaCompositionGuard::~AS_MediaCompositionGuard()
{
    // A guard that was refused pushed nothing; popping here would drop an outer guard's entry.
    if (m_entered)
        Active().pop_back();
}

bool AS_MediaCompositionGuard::IsBeingComposed(const AS_MediaObj* media)
{
    const std::vector<const AS_MediaObj*>& active = Active();
    return std::find(active.begin(), active.end(), media) != active.end();
}

std::vector<const AS_MediaObj*>& AS_MediaCompositionGuard::Active()
{
    static std::vector<const AS_MediaObj*> active;
    return active;
}
