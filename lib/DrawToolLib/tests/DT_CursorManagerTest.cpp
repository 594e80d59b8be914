// Tool cursors and what the cursor manager draws and erases of them.

#include "DT_CursorManager.h"
#include "DT_OverlayWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its hook calls with their points.
class RecordingCursor : public DT_Cursor
{
public:
    // The log is held by reference, so it must outlive the cursor; the test below declares it
    // ahead of the manager for that reason.
    explicit RecordingCursor(std::vector<std::string>& log) : DT_Cursor(15), m_log(log) {}
    void DrawCursor(DT_OverlayWindow&, UT_Point const& p) override { m_log.push_back(Text("draw", p)); }
    void EraseCursor(DT_OverlayWindow&, UT_Point const& p) override { m_log.push_back(Text("erase", p)); }

private:
    static std::string Text(char const* what, UT_Point const& p)
    {
        return std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    std::vector<std::string>& m_log;
};

TEST(DT_CursorManager, before_the_first_cursor_there_is_no_pointer_shape_and_nothing_to_draw)
{
    DT_CursorManager manager;
    DT_OverlayWindow overlay(nullptr);
    EXPECT_EQ(manager.GetWindowsCursor(), 0);
    // With no cursor set, both calls must simply return; the test has nothing to compare and
    // passes by getting past them.
    manager.UpdateCursor(overlay, UT_Point(1, 1));
    manager.EraseCursor(overlay);
    manager.SetCursor(new DT_Cursor(44));
    EXPECT_EQ(manager.GetWindowsCursor(), 44);
    // The change is made on the cursor the manager already holds, so reading 43 shows that the
    // number 44 was not kept from SetCursor.
    manager.GetCursor()->SetWindowsCursor(43);
    EXPECT_EQ(manager.GetWindowsCursor(), 43);
}

TEST(DT_CursorManager, a_drawn_cursor_is_erased_at_its_last_position_unless_the_erase_was_flushed)
{
    std::vector<std::string> log;
    DT_CursorManager manager;
    DT_OverlayWindow overlay(nullptr);
    manager.SetCursor(new RecordingCursor(log));
    manager.UpdateCursor(overlay, UT_Point(1, 2));
    manager.UpdateCursor(overlay, UT_Point(3, 4));
    // This drops the pending erase of 3,4, so the next update goes straight to "draw 5,6".
    manager.FlushNextErase();
    manager.UpdateCursor(overlay, UT_Point(5, 6));
    manager.EraseCursor(overlay);
    // The first erase has used up the drawn position, so this one adds no entry to the log.
    manager.EraseCursor(overlay);
    EXPECT_EQ(log, (std::vector<std::string>{"draw 1,2", "erase 1,2", "draw 3,4", "draw 5,6", "erase 5,6"}));
}

} // namespace
