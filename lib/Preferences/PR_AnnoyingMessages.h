#pragma once
// Messages the user may silence for good. Each silenced message is one
// integer entry of the user's preference section "AnnoyingMessage", named by
// its string id; 1 means "don't show again". The handler interface itself
// lives in the utilities (UT_MessageHandler.h); the memory lives here, beside
// the preferences that keep it.

#include "UT_String.h"

#include <algorithm>
#include <cstddef>
#include <string>

bool UT_ShouldShowThisAnnoyingMessage(const char* id);
void UT_DontShowThisAnnoyingMessageAgain(const char* id);
// Every silenced message shows again.
void ShowMeAllAnnoyingMessageAgain();

// Shows the information text of id from the table (null or empty: the default
// table) unless the user silenced it; with no handler installed nothing shows
// and nothing is remembered.
void UT_AnnoyingInfoMessage(const UT_String& id, const char* table);

// The combined literal: the id, a NUL, then the table name ("IDS_X\0DT_Strings").
// A plain id literal reads the default table; nothing is read past the literal.
template <std::size_t N> void UT_AnnoyingInfoMessage(const char (&idAndTable)[N])
{
    const auto idLength = static_cast<std::size_t>(std::find(idAndTable, idAndTable + N, '\0') - idAndTable);
    const char* table = idLength + 1 < N ? idAndTable + idLength + 1 : nullptr;
    UT_AnnoyingInfoMessage(UT_String(std::string(idAndTable, idLength)), table);
}
