/*
 * Keeps the user's "don't show again" choices as integer entries and consults them before a
 * message reaches the current handler.
 */
#include "PR_AnnoyingMessages.h"

#include "PR_Preferences.h"
#include "UT_LoadString.h"
#include "UT_MessageHandler.h"

namespace {
const UT_String kSection("AnnoyingMessage");
} // namespace

bool UT_ShouldShowThisAnnoyingMessage(const char* id)
{
    // A missing entry reads as 0, so a message shows until it is silenced.
    return PR_Preferences::GetInstance().LoadUserPref(kSection, UT_String(id), 0) == 0;
}

void UT_DontShowThisAnnoyingMessageAgain(const char* id)
{
    PR_Preferences::GetInstance().StoreUserPref(kSection, UT_String(id), 1);
}

void ShowMeAllAnnoyingMessageAgain()
{
    PR_Preferences::GetInstance().DeleteUserPref(kSection);
}

void UT_AnnoyingInfoMessage(const UT_String& id, const char* table)
{
    // Kept as a local so that the pointers from c_str() stay valid for both calls.
    const std::string key = id.utf8();
    if (!UT_ShouldShowThisAnnoyingMessage(key.c_str()))
        return;
    const UT_String text = UT_LoadString(id, table);
    UT_MessageHandler* handler = UT_MessageHandler::GetCurrent();
    if (!handler)
        return;
    bool dontShowAgain = false;
    handler->HandleAnnoyingMessage(UT_MessageHandler::Information, text, dontShowAgain);
    if (dontShowAgain)
        UT_DontShowThisAnnoyingMessageAgain(key.c_str());
}
