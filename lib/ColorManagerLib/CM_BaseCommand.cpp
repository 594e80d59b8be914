#include "CM_BaseCommand.h"

#include "CM_ProjectLink.h"

void CM_BaseCommand::RestoreSceneContext() const
{
    if (CM_ProjectLink* link = CM_ProjectLink::GetCurrent())
        link->RestoreScene(m_commandScene);
}
