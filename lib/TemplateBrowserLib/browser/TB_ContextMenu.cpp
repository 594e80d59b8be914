/*
 * Reads a menu file into a map that lives only for the call and hands out the menu pointer stored
 * under "context"; a file without that entry gives null, as a missing action table does.
 */
#include "TB_ContextMenu.h"

#include "GUT_PopupMenu.h"
#include "RM_ActionDefinitions.h"
#include "UI_Accelerators.h"
#include "UT_String.h"

#include <QMenu>

#include <map>

QMenu* TB_LoadContextMenu(const char* fileName, QWidget* owner)
{
    const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
    if (!table)
        return nullptr;
    std::map<UT_String, tMenuBarElem> menus;
    try {
        RM_LoadMenus(UT_String(fileName), *table, owner, &menus);
    } catch (const std::exception& error) {
        qWarning("%s", error.what()); // the menus read before the fault stay
    }
    const auto context = menus.find(UT_String("context"));
    return context != menus.end() ? context->second.menu : nullptr;
}
