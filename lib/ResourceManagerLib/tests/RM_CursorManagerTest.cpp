/*
 * Checks the cursor table of RM_CursorManager against the image files in the resources, the
 * building of its cursors, and the choice of a resize cursor for an angle. The tests that need the
 * table work on the one manager that Instance() returns and read its entries by id; widgets then
 * show which cursor was really set.
 */
#include "RM_CursorManager.h"
#include "PL_Window.h"
#include "RM_Image.h"

#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

TEST(RM_CursorManager, every_image_of_the_table_is_in_the_resources)
{
    const RM_CursorManager* manager = RM_CursorManager::Instance();
    int images = 0;
    for (int id = 0; id < 100; ++id) {
        const RM_CursorManager::CursorDef* def = manager->GetCursorDef(id);
        // An id may have no entry, and an entry without a file name has no image to check.
        if (!def || def->fileName.empty())
            continue;
        ++images;
        const QPixmap pixmap = RM_LoadPixmap(UT_String("cursors/macos/") + def->fileName);
        EXPECT_FALSE(pixmap.isNull()) << def->fileName.utf8();
        // The comparison is strict because pixels count from 0: in an image 16 wide the last valid
        // hot spot is 15.
        EXPECT_LT(def->hotX, pixmap.width()) << def->fileName.utf8();
        EXPECT_LT(def->hotY, pixmap.height()) << def->fileName.utf8();
    }
    // Without the count the loop would also pass on an empty table; it changes with each image
    // entry added or removed.
    EXPECT_EQ(images, 60);
}

TEST(RM_CursorManager, shapes_are_built_with_the_table_and_images_on_first_use)
{
    RM_CursorManager* manager = RM_CursorManager::Instance();
    EXPECT_EQ(manager, RM_CursorManager::Instance());
    struct Shape
    {
        int id;
        Qt::CursorShape shape;
    } const shapes[] = {{1, Qt::ArrowCursor},        {6, Qt::SizeFDiagCursor}, {7, Qt::SizeHorCursor},
                        {8, Qt::SizeBDiagCursor},    {9, Qt::SizeVerCursor},   {15, Qt::CrossCursor},
                        {68, Qt::PointingHandCursor}};
    for (const Shape& s : shapes) {
        const RM_CursorManager::CursorDef* def = manager->GetCursorDef(s.id);
        ASSERT_TRUE(def && def->cursor) << s.id;
        EXPECT_EQ(def->cursor->shape(), s.shape);
    }
    EXPECT_EQ(manager->GetCursorDef(0), nullptr);
    EXPECT_EQ(manager->GetCursorDef(10), nullptr);

    // The entry is fetched before its cursor exists, and the same pointer shows the cursor once
    // ChangeCursor has built it.
    const RM_CursorManager::CursorDef* drag = manager->GetCursorDef(3);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->fileName, UT_String("drag.png"));
    QWidget widget;
    manager->ChangeCursor(3, nullptr); // builds it without a widget to show it on
    ASSERT_TRUE(drag->cursor);
    manager->ChangeCursor(3, &widget);
    EXPECT_EQ(widget.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(widget.cursor().hotSpot(), QPoint(7, 7));
}

TEST(RM_CursorManager, no_cursor_and_unknown_ids_leave_the_widget_alone)
{
    RM_CursorManager* manager = RM_CursorManager::Instance();
    QWidget widget;
    PL_Window window(&widget);
    // Sets a shape other than the default arrow first, so that a reset by the ids below would
    // show.
    manager->ChangeCursor(7, window);
    EXPECT_EQ(widget.cursor().shape(), Qt::SizeHorCursor);
    for (int id : {0, 10, 69, -1}) {
        manager->ChangeCursor(id, window);
        EXPECT_EQ(widget.cursor().shape(), Qt::SizeHorCursor) << id;
    }
    manager->ChangeCursor(1, PL_Window()); // no widget: nothing to do
}

TEST(RM_CursorManager, directions_pick_the_closest_resize_cursor)
{
    // The change from 51 to 52 comes at 11.25 degrees, that angle included: 11.24 still gives 51.
    // An angle that is not a number gives 51 too.
    struct Case
    {
        double degrees;
        int cursor;
    } const cases[] = {
        {0, 51},     {180, 51}, {-5, 51},   {90, 57},
        {-20, 58},   {175, 58}, {15, 52},   {11.25, 52},
        {11.24, 51}, {45, 54},  {-45, 60},  {-90, 57},
        {-75, 62},   {360, 51}, {-725, 51}, {std::numeric_limits<double>::quiet_NaN(), 51},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RM_CursorManager::GetClosestDirectionnalCursor(c.degrees), c.cursor) << c.degrees;
    // At 1e300 neighbouring doubles lie far more than a turn apart, so no direction is meaningful;
    // only the range of ids is checked.
    for (double huge : {1e300, -1e300, std::numeric_limits<double>::infinity()}) {
        const int cursor = RM_CursorManager::GetClosestDirectionnalCursor(huge);
        EXPECT_TRUE(cursor >= 51 && cursor <= 62) << huge;
    }
}
