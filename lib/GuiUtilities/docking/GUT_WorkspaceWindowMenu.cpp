/*
 * Keeps one unowned pointer for the whole process; each Install replaces the previous one, null
 * included.
 */
#include "GUT_WorkspaceWindowMenu.h"

namespace {
GUT_DropDownButtonHandler* g_layoutManager = nullptr;
}

GUT_DropDownButtonHandler* GUT_WorkspaceWindowMenu::Get()
{
    return g_layoutManager;
}

void GUT_WorkspaceWindowMenu::Install(GUT_DropDownButtonHandler* layoutManager)
{
    g_layoutManager = layoutManager;
}
