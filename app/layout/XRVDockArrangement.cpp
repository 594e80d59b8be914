/*
 * Places the main window's dock widgets for the two docking modes. Each arrangement sets the
 * corners first, then floats some windows hidden, then docks or splits the group heads, and sets
 * sizes last; tabs are added between heads and sizes. Widgets are looked up by name at each step,
 * and a missing one yields null, which the later steps accept, so an arrangement works with
 * whatever subset exists.
 */
#include "XRVDockArrangement.h"

#include "XRVLayout.h"

#include <QDockWidget>
#include <QMainWindow>

#include <initializer_list>

namespace {

// Finds direct children only, which includes a floating dock widget, since floating does not
// change its parent. Null when there is none of that name.
QDockWidget* Dock(QMainWindow* mainWindow, const char* name)
{
    return mainWindow->findChild<QDockWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// A dock widget of the area that floats, hidden, at a place of its own.
void FloatHidden(QMainWindow* mainWindow, Qt::DockWidgetArea area, const char* name, QRect geometry)
{
    QDockWidget* dock = Dock(mainWindow, name);
    if (!dock)
        return;
    // Added to the area before it floats, so that it has a place to return to when docked. The
    // geometry comes after floating, because the main window's layout decides the geometry of a
    // docked widget.
    mainWindow->addDockWidget(area, dock);
    dock->setFloating(true);
    dock->setGeometry(geometry);
    dock->hide();
}

// Docks the first named widget that exists in the area, or below another
// dock widget; returns it. Splitting comes before tabbing: a dock widget
// split from one in a tab group would join the group.
QDockWidget* Head(QMainWindow* mainWindow, Qt::DockWidgetArea area, std::initializer_list<const char*> names,
                  QDockWidget* above = nullptr)
{
    // List order is the order of preference: without ColorWindow, ElementPropertiesWindow heads
    // the upper group.
    for (const char* name : names) {
        QDockWidget* dock = Dock(mainWindow, name);
        if (!dock)
            continue;
        dock->setFloating(false);
        // Without a widget above, as when the whole upper group is missing, the lower group takes
        // the area itself.
        if (above)
            mainWindow->splitDockWidget(above, dock, Qt::Vertical);
        else
            mainWindow->addDockWidget(area, dock);
        dock->show();
        return dock;
    }
    return nullptr;
}

// Tabs the other named widgets onto the head, which stays in front.
void TabGroup(QMainWindow* mainWindow, QDockWidget* head, std::initializer_list<const char*> names)
{
    if (!head)
        return;
    for (const char* name : names) {
        QDockWidget* dock = Dock(mainWindow, name);
        // The head is in the same list and must not be tabbed onto itself.
        if (!dock || dock == head)
            continue;
        dock->setFloating(false);
        mainWindow->tabifyDockWidget(head, dock);
        dock->show();
    }
    head->raise();
}

void GiveCorners(QMainWindow* mainWindow, Qt::DockWidgetArea topLeft, Qt::DockWidgetArea topRight,
                 Qt::DockWidgetArea bottomLeft, Qt::DockWidgetArea bottomRight)
{
    mainWindow->setCorner(Qt::TopLeftCorner, topLeft);
    mainWindow->setCorner(Qt::TopRightCorner, topRight);
    mainWindow->setCorner(Qt::BottomLeftCorner, bottomLeft);
    mainWindow->setCorner(Qt::BottomRightCorner, bottomRight);
}

} // namespace

void XRVDockArrangement::Arrange(QMainWindow* mainWindow, int mode)
{
    if (!mainWindow)
        return;
    if (mode == XRVLayout::eDocking)
        ArrangeDocking(mainWindow);
    else if (mode == XRVLayout::eFullScreenDocking)
        ArrangeFullScreenDocking(mainWindow);
}

void XRVDockArrangement::ArrangeDocking(QMainWindow* mainWindow)
{
    // The side areas own the corners, so the right column runs the full height and the bottom
    // group gets only the width between the sides.
    GiveCorners(mainWindow, Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::LeftDockWidgetArea,
                Qt::RightDockWidgetArea);
    FloatHidden(mainWindow, Qt::LeftDockWidgetArea, "TopViewWindow", QRect(525, 279, 375, 375));
    FloatHidden(mainWindow, Qt::LeftDockWidgetArea, "SideViewWindow", QRect(507, 262, 375, 375));
    FloatHidden(mainWindow, Qt::TopDockWidgetArea, "CameraViewWindow", QRect(545, 298, 375, 375));
    FloatHidden(mainWindow, Qt::RightDockWidgetArea, "SceneListWindow", QRect(645, 467, 250, 300));

    // Each list is used twice, first to pick the head and then to tab the rest, so both calls must
    // see the same names.
    const auto upperGroup = {"ColorWindow", "ElementPropertiesWindow", "TemplateBrowserWindow"};
    const auto lowerGroup = {"PenWindow", "FontWindow", "CellsWindow"};
    const auto bottomGroup = {"TimeLineWindow", "DopeSheetWindow", "FonctionEditorWindow"};
    QDockWidget* upper = Head(mainWindow, Qt::RightDockWidgetArea, upperGroup);
    QDockWidget* lower = Head(mainWindow, Qt::RightDockWidgetArea, lowerGroup, upper);
    QDockWidget* bottom = Head(mainWindow, Qt::BottomDockWidgetArea, bottomGroup);
    TabGroup(mainWindow, upper, upperGroup);
    TabGroup(mainWindow, lower, lowerGroup);
    TabGroup(mainWindow, bottom, bottomGroup);
    if (upper) {
        // The lower group shares the column, so setting the width of the upper one is enough. In
        // height they get 319 and 306, about 51 and 49 percent of the 625 together.
        mainWindow->resizeDocks({upper}, {319}, Qt::Horizontal);
        if (lower)
            mainWindow->resizeDocks({upper, lower}, {319, 306}, Qt::Vertical);
    }
    if (bottom)
        mainWindow->resizeDocks({bottom}, {326}, Qt::Vertical);
}

void XRVDockArrangement::ArrangeFullScreenDocking(QMainWindow* mainWindow)
{
    // Here top and bottom own the corners, so a widget docked there spans the full width.
    GiveCorners(mainWindow, Qt::TopDockWidgetArea, Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea,
                Qt::BottomDockWidgetArea);
    FloatHidden(mainWindow, Qt::LeftDockWidgetArea, "TopViewWindow", QRect(614, 294, 375, 375));
    FloatHidden(mainWindow, Qt::LeftDockWidgetArea, "SideViewWindow", QRect(635, 310, 375, 375));
    FloatHidden(mainWindow, Qt::RightDockWidgetArea, "ElementPropertiesWindow", QRect(250, 361, 300, 360));
    FloatHidden(mainWindow, Qt::RightDockWidgetArea, "FontWindow", QRect(637, 442, 250, 300));
    FloatHidden(mainWindow, Qt::RightDockWidgetArea, "CellsWindow", QRect(676, 478, 250, 300));
    FloatHidden(mainWindow, Qt::RightDockWidgetArea, "SceneListWindow", QRect(269, 377, 250, 300));
    FloatHidden(mainWindow, Qt::TopDockWidgetArea, "CameraViewWindow", QRect(594, 276, 375, 375));
    FloatHidden(mainWindow, Qt::BottomDockWidgetArea, "TemplateBrowserWindow", QRect(601, 409, 550, 500));
    FloatHidden(mainWindow, Qt::BottomDockWidgetArea, "FonctionEditorWindow", QRect(215, 325, 1000, 300));
    FloatHidden(mainWindow, Qt::BottomDockWidgetArea, "TimeLineWindow", QRect(233, 342, 1000, 300));
    FloatHidden(mainWindow, Qt::BottomDockWidgetArea, "DopeSheetWindow", QRect(618, 425, 550, 500));

    QDockWidget* color = Head(mainWindow, Qt::RightDockWidgetArea, {"ColorWindow"});
    // With no ColorWindow the pen window takes the area alone, and no size is set.
    QDockWidget* pen = Head(mainWindow, Qt::RightDockWidgetArea, {"PenWindow"}, color);
    if (color) {
        mainWindow->resizeDocks({color}, {250}, Qt::Horizontal);
        if (pen)
            mainWindow->resizeDocks({color, pen}, {423, 471}, Qt::Vertical);
    }
}
