/*
 * Loads the menu definitions into a local map and hands back only the menus, keyed by their UTF-8
 * names.
 */
#include "XRV_CanvasPopupMenus.h"

#include "GUT_PopupMenu.h"
#include "RM_ActionDefinitions.h"
#include "UI_Accelerators.h"
#include "XRVApplicationLink.h"

#include <exception>

std::map<std::string, QMenu*> XRV_LoadCanvasPopupMenus()
{
    std::map<std::string, QMenu*> result;
    UI_Accelerators const* table = UI_Accelerators::GetApplicationTable();
    if (!table)
        return result;
    std::map<UT_String, tMenuBarElem> menus;
    try {
        RM_LoadMenus(UT_String("canvas_popup_menus.xml"), *table, XRVApplicationLink::MainWindow(), &menus);
    } catch (std::exception const& error) {
        // The error is only logged, so the loop below still runs over whatever the map holds by
        // then.
        qWarning("%s", error.what());
    }
    for (auto const& [name, entry] : menus)
        result[name.utf8()] = entry.menu;
    return result;
}
