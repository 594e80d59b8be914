#pragma once
// Loaders of the action file ("actions.xml") and of menu files
// ("default_menu_bar.xml", the context menus of the views). Each reads its
// whole file and raises std::runtime_error with a fixed English text at the
// first fault; what was built before the fault stays.

#include "UT_String.h"

#include <map>

class GUT_PopupMenu;
class QObject;
class QWidget;
class UI_Accelerators;

struct tMenuBarElem
{
    int id = -1; // position of the menu in its owner; -1 when not inserted
    GUT_PopupMenu* menu = nullptr;
};

// Creates the actions of the file as children of parent and enters each in
// the shortcut table.
void RM_LoadActions(const UT_String& path, UI_Accelerators& accelerators, QObject* parent);

// Builds the menus of the file, inserting each top-level menu into owner when
// it is a menu bar or a menu, and fills menus (cleared first) by text id.
// With neither owner nor menus nothing is built.
void RM_LoadMenus(const UT_String& path, const UI_Accelerators& accelerators, QWidget* owner,
                  std::map<UT_String, tMenuBarElem>* menus);

// Gives actions the icon loaders of the resources; RM_LoadActions calls it.
void RM_InstallActionIconLoaders();
