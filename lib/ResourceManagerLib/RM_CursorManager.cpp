/*
 * Maps numeric ids to cursors and sets them on widgets. The constructor fills the table from two
 * static lists, one of toolkit shapes and one of image files; ChangeCursor builds an image cursor
 * when its id is first asked for and keeps it in the entry. Instance creates the one manager and
 * registers Destroy to run as the application object goes. The choice of a resize cursor by angle
 * is static and needs no manager.
 */
#include "RM_CursorManager.h"

#include "PL_Window.h"
#include "RM_Image.h"

#include <QCoreApplication>
#include <QWidget>

#include <cmath>

namespace {

// Holds the manager for both Instance and Destroy. After Destroy the holder is empty, and a later
// Instance call would make a new manager.
std::unique_ptr<RM_CursorManager>& TheInstance()
{
    static std::unique_ptr<RM_CursorManager> instance;
    return instance;
}

struct Shape
{
    RM_CursorManager::Cursor id;
    Qt::CursorShape shape;
};

// These ids must not appear in kImages as well: an entry that already has a cursor never loads its
// file.
const Shape kShapes[] = {
    {1, Qt::ArrowCursor},   {6, Qt::SizeFDiagCursor}, {7, Qt::SizeHorCursor},       {8, Qt::SizeBDiagCursor},
    {9, Qt::SizeVerCursor}, {15, Qt::CrossCursor},    {68, Qt::PointingHandCursor},
};

// The hot spot is in pixels from the image's top left corner.
struct Image
{
    RM_CursorManager::Cursor id;
    const char* file;
    int hotX, hotY;
};

const Image kImages[] = {
    {2, "select.png", 1, 1},
    {3, "drag.png", 7, 7},
    {4, "drag_copy.png", 7, 7},
    {5, "rotate_c.png", 4, 7},
    {11, "handclose.png", 7, 6},
    {12, "handopen.png", 8, 8},
    {13, "rectangl.png", 6, 7},
    {14, "line.png", 7, 7},
    {16, "ellipse.png", 6, 6},
    {17, "cutter.png", 1, 11},
    {18, "stroke.png", 8, 7},
    {19, "poly_drag.png", 1, 1},
    {20, "poly_end.png", 4, 1},
    {21, "poly_snap.png", 4, 1},
    {22, "poly_del.png", 4, 1},
    {23, "poly_add.png", 4, 1},
    {24, "poly.png", 4, 1},
    {25, "pick_col.png", 1, 14},
    {26, "paint_un.png", 3, 3},
    {27, "persp.png", 0, 0},
    {28, "pers_rst.png", 0, 0},
    {29, "pers_act.png", 2, 1},
    {30, "persp_on.png", 0, 0},
    {31, "paint_cu.png", 12, 14},
    {32, "auto_paint.png", 11, 14},
    {33, "auto_unpaint.png", 12, 15},
    {34, "unpaint.png", 12, 14},
    {35, "contour.png", 2, 1},
    {36, "contour_action.png", 2, 1},
    {37, "contour_reset.png", 2, 1},
    {38, "handle_close.png", 2, 1},
    {39, "contour_break.png", 2, 1},
    {40, "handle_open.png", 2, 1},
    {41, "contour_plus.png", 2, 1},
    {42, "contour_on.png", 2, 1},
    {43, "zoomout.png", 6, 6},
    {44, "zoomin.png", 6, 6},
    {45, "rotate.png", 7, 8},
    {46, "eraser.png", 4, 14},
    {47, "ink_curs.png", 0, 0},
    {48, "select_lasso.png", 3, 14},
    {49, "AddKeyPoint.png", 8, 7},
    {50, "add_control_point.png", 8, 7},
    {51, "resize0.png", 8, 7},
    {52, "resize15.png", 7, 7},
    {53, "resize30.png", 8, 7},
    {54, "resize45.png", 7, 7},
    {55, "resize60.png", 8, 7},
    {56, "resize75.png", 7, 7},
    {57, "resize90.png", 7, 7},
    {58, "resizem15.png", 8, 5},
    {59, "resizem30.png", 8, 8},
    {60, "resizem45.png", 7, 7},
    {61, "resizem60.png", 8, 7},
    {62, "resizem75.png", 7, 7},
    {63, "tl_left_right.png", 9, 8},
    {64, "fe_add_control_point.png", 0, 0},
    {65, "fe_delete_control_point.png", 0, 0},
    {66, "text_add.png", 8, 8},
    {67, "text_edit.png", 8, 8},
};

// Resize cursors at 0, 15, ... 90 degrees, then -75 ... -15 degrees.
const RM_CursorManager::Cursor kDirectional[12] = {51, 52, 53, 54, 55, 56, 57, 62, 61, 60, 59, 58};

} // namespace

RM_CursorManager* RM_CursorManager::Instance()
{
    std::unique_ptr<RM_CursorManager>& instance = TheInstance();
    if (!instance) {
        // The constructor is private, so std::make_unique could not call it.
        instance.reset(new RM_CursorManager);
        // The cursors' pixmaps must go before the application object does.
        if (QCoreApplication::instance())
            qAddPostRoutine(&RM_CursorManager::Destroy);
    }
    return instance.get();
}

void RM_CursorManager::Destroy()
{
    TheInstance().reset();
}

RM_CursorManager::RM_CursorManager()
{
    for (const Shape& s : kShapes)
        m_cursors[s.id].cursor = std::make_unique<QCursor>(s.shape);
    for (const Image& i : kImages) {
        CursorDef& def = m_cursors[i.id];
        def.fileName = UT_String(i.file);
        def.hotX = i.hotX;
        def.hotY = i.hotY;
    }
}

RM_CursorManager::~RM_CursorManager() = default;

// Entries are never erased, so the pointer stays valid until the manager is destroyed. The entry's
// cursor is null while an image has not been shown yet.
const RM_CursorManager::CursorDef* RM_CursorManager::GetCursorDef(Cursor id) const
{
    const auto found = m_cursors.find(id);
    return found == m_cursors.end() ? nullptr : &found->second;
}

void RM_CursorManager::ChangeCursor(Cursor id, QWidget* widget)
{
    if (id == 0)
        return;
    const auto found = m_cursors.find(id);
    if (found == m_cursors.end())
        return;
    CursorDef& def = found->second;
    // Built before the widget is looked at, so a call with a null widget still loads the cursor
    // and keeps it for later.
    if (!def.cursor)
        def.cursor = std::make_unique<QCursor>(RM_LoadCursor(def.fileName, def.hotX, def.hotY));
    if (widget)
        widget->setCursor(*def.cursor);
}

void RM_CursorManager::ChangeCursor(Cursor id, const PL_Window& window)
{
    ChangeCursor(id, window.GetQWidget());
}

// A direction and its opposite share a cursor, so twelve entries 15 degrees apart cover the half
// turn. For 50 degrees n is 7 and k is 3, which gives 54, the 45 degree cursor; for 200 degrees n
// is 27 and k is 13 % 12 = 1, which gives 52.
RM_CursorManager::Cursor RM_CursorManager::GetClosestDirectionnalCursor(double degrees)
{
    // Infinity and NaN have no direction and could not be converted to int below; they get the 0
    // degree cursor.
    if (!std::isfinite(degrees))
        return kDirectional[0];
    // Whole turns keep the sign and move n by a multiple of 48, which changes
    // nothing below; they only keep the conversion to int in range.
    degrees = std::fmod(degrees, 360.0);
    const int n = int(std::floor(degrees / 7.5 + 0.5));
    // Division and remainder round toward zero, so k can be negative and needs the shift below.
    // For -50 degrees n is -7 and k is -3, which becomes 9 and gives 60, the -45 degree cursor.
    int k = (n / 2) % 12;
    if (k < 0)
        k += 12;
    return kDirectional[k];
}
