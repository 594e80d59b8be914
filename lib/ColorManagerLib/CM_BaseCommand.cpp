/*
 * Restores a command's scene through the project link, if there is one.
 */
#include "CM_BaseCommand.h"

#include "DB_ProjectLink.h"

void CM_BaseCommand::RestoreSceneContext() const
{
    if (DB_ProjectLink* link = UT_Link<DB_ProjectLink>::Get())
        link->RestoreScene(m_commandScene);
}
