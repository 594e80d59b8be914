#pragma once
// A project saved as the document saves it, with the save journal carried
// out: whether it was written, and the messages the error log gathered.

#include "CAnimationSetObj.h"
#include "CDatabaseManager.h"
#include "DB_ErrorLog.h"
#include "DB_SaveLog.h"

#include <vector>

inline bool AS_SaveProject(const PL_FileSpec& folder, CAnimationSetObj& project,
                           std::vector<UT_String>& messages)
{
    SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
    SmPtr<DB_ErrorLog> errors = CDatabaseManager::GetErrorLog();
    errors->SetDisplayFlag(false);
    const bool stored = CDatabaseManager::StoreAnimationSet(folder, &project);
    messages = errors->GetMessages();
    return journal->Execute() && stored;
}
