#pragma once
// The workspace layout manager as the owner of the window menu (drop-down kind
// 0), reached by the main window tab bar for its context menu. The shell
// installs its layout manager at start-up; with none installed the menu is
// empty.

class GUT_DropDownButtonHandler;

class GUT_WorkspaceWindowMenu
{
public:
    static constexpr int kWindowMenu = 0;

    static GUT_DropDownButtonHandler* Get();
    // Not owned; null when the layout manager goes away.
    static void Install(GUT_DropDownButtonHandler* layoutManager);
};
