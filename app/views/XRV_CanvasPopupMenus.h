#pragma once
// The context menus of the canvas views, from "canvas_popup_menus.xml",
// built with the application's shortcut table under the application's main
// window. The caller owns the menus; without a shortcut table, or when the
// file cannot be read, there are none.

#include <map>
#include <string>

class QMenu;

std::map<std::string, QMenu*> XRV_LoadCanvasPopupMenus();
