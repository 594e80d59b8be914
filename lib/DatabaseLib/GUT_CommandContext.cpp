/*
 * Switches the linked project back to the command's scene, if one is linked.
 */
#include "GUT_CommandContext.h"

#include "DB_ProjectLink.h"

void GUT_CommandContext::Restore() const
{
    DB_ProjectLink* project = UT_Link<DB_ProjectLink>::Get();
    if (project && project->GetCurrentSceneId() != m_sceneId)
        project->RestoreScene(m_sceneId);
}
