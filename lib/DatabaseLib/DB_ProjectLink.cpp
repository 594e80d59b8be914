/*
 * Forwards the static questions to the installed link and gives neutral answers when none is
 * installed.
 */
#include "DB_ProjectLink.h"

DB_ProjectLink::~DB_ProjectLink()
{
    // A destroyed link must not remain reachable through Get.
    UT_Link<DB_ProjectLink>::Withdraw(this);
}

AS_DopeSheetId DB_ProjectLink::CurrentSceneId()
{
    const DB_ProjectLink* link = UT_Link<DB_ProjectLink>::Get();
    return link ? link->GetCurrentSceneId() : AS_DopeSheetId();
}

UT_UndoRedoManager* DB_ProjectLink::CurrentUndoManager()
{
    DB_ProjectLink* link = UT_Link<DB_ProjectLink>::Get();
    return link ? link->GetUndoRedoManager() : nullptr;
}
