#pragma once
// Element > New Element > Add Parent Peg for the current element, as a
// person chooses it: the menu opened with a click, the submenu with the
// keys, its item clicked where it stands (keys would skip the items greyed
// for the current level). The peg becomes the current level.

#include "XRV_DesktopUser.h"

#include <QString>

// What went wrong, or empty.
inline QString XRV_AddParentPeg(const XRV_DesktopUser& user, const QRect& main)
{
    const QPoint elementMenu(189, 8);
    // From the submenu's top-left corner.
    const QPoint addParentPeg(60, 146);
    if (!user.Click(main.topLeft() + elementMenu) || user.WaitForMenus(1).isEmpty())
        return QStringLiteral("the Element menu did not open");
    if (!user.Keys({QStringLiteral("Down"), QStringLiteral("Right")}))
        return QStringLiteral("no keys reach the display");
    const QRect submenu = user.WaitForMenus(2);
    if (submenu.isEmpty())
        return QStringLiteral("no New Element submenu");
    if (!user.Click(submenu.topLeft() + addParentPeg) || !user.WaitForMenusGone()) {
        XRV_SaveShot(user.Look(), QStringLiteral(CELVANE_SCREENSHOTS "/add-parent-peg-menus-stayed.png"));
        return QStringLiteral("the menus stayed open (the screen: " CELVANE_SCREENSHOTS
                              "/add-parent-peg-menus-stayed.png)");
    }
    user.Idle(main);
    return QString();
}
