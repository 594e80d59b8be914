#pragma once
// Texts of the function editor's widgets.

#include "PR_Config.h"
#include "UT_LoadString.h"

#include <QString>

// The text of a string id of the editor's table.
inline QString SUI_String(char const* id)
{
    return QString::fromStdU16String(UT_LoadString(UT_String(id), "SceneUI_Strings"));
}

// The context help (What's This) of a string id.
inline QString SUI_HelpString(char const* id)
{
    const std::string table = QString::fromStdU16String(config::GetContextHelpName()).toStdString();
    return QString::fromStdU16String(UT_LoadString(UT_String(id), table.c_str()));
}
