/*
 * Holds the pointer to the current project link; a link being destroyed clears it only if it is
 * still the current one.
 */
#include "CM_ProjectLink.h"

namespace {
CM_ProjectLink* s_current = nullptr;
}

CM_ProjectLink::~CM_ProjectLink()
{
    if (s_current == this)
        s_current = nullptr;
}

CM_ProjectLink* CM_ProjectLink::GetCurrent()
{
    return s_current;
}

void CM_ProjectLink::SetCurrent(CM_ProjectLink* link)
{
    s_current = link;
}

AS_DopeSheetId CM_ProjectLink::CurrentSceneId()
{
    return s_current ? s_current->GetCurrentSceneId() : AS_DopeSheetId();
}
