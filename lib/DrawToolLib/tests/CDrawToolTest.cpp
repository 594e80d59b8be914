// The tool base: neutral defaults, the drag threshold, the 15-degree
// constraint, the one cursor object of a tool, and the canvas it needs.

#include "CDrawTool.h"
#include "CGraphicOps.h"
#include "DT_DrawingToolManager.h"
#include "DT_ToolContext.h"
#include "DT_ToolsSettings.h"
#include "PR_TestStore.h"

#include <stdexcept>
#include <vector>

namespace {

// A tool that overrides only what it must.
class PlainTool : public CDrawTool
{
public:
    using CDrawTool::CDrawTool;
    void ResetTool() override {}
    void Draw(CGraphicOps&) override {}
};

// Gives each test a manager and a plain tool on its bitmap context. The manager is made with a
// null argument, and the first test expects GetCanvas to throw in this setting.
class ToolTest : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_manager = std::make_unique<DT_DrawingToolManager>(nullptr);
        m_tool = std::make_unique<PlainTool>(*m_manager->GetToolContext(DT_DrawingToolManager::kBitmapKind));
    }
    void TearDown() override
    {
        // The tool was built on a context obtained from the manager, so it goes first and the
        // manager after it.
        m_tool.reset();
        m_manager.reset();
        PR_TestStore::TearDown();
    }
    std::unique_ptr<DT_DrawingToolManager> m_manager;
    std::unique_ptr<PlainTool> m_tool;
};

TEST_F(ToolTest, a_plain_tool_supports_nothing_shows_the_arrow_and_pastes_nothing)
{
    EXPECT_TRUE(m_tool->IsSupportingFeature(CDrawTool::kNoFeature));
    // Tries the single bits 1, 2, 4, 8, 16 and 32 one by one, so a failure names the bit.
    for (unsigned bit = 1; bit <= 32; bit <<= 1)
        EXPECT_FALSE(m_tool->IsSupportingFeature(static_cast<CDrawTool::Feature>(bit))) << bit;
    EXPECT_EQ(m_tool->GetCursor(UT_Point()), 1);
    EXPECT_FALSE(m_tool->LockedDrawingAware());
    EXPECT_FALSE(m_tool->SelectionExist());
    EXPECT_FALSE(m_tool->SelectAll());
    EXPECT_FALSE(m_tool->OnKeyDown(PL_Keyboard::Key(Qt::Key_A), false));
    EXPECT_EQ(m_tool->GetClipboardFormat(), UT_String("Celvane Vector 3.5"));
    EXPECT_THROW(m_tool->GetCanvas(), std::runtime_error);
}

TEST_F(ToolTest, a_move_within_two_units_of_the_anchor_is_no_drag)
{
    m_tool->SetAnchor(UT_Point(10, 10));
    struct Case
    {
        int x, y;
        bool drag;
    };
    // Each axis is measured by itself: (12, 12) is about 2.8 units away but only 2 on either axis,
    // so it is no drag, while (13, 10) is 3 on one axis and is.
    for (Case c : {Case{12, 12, false}, Case{8, 8, false}, Case{10, 10, false}, Case{13, 10, true},
                   Case{10, 7, true}, Case{13, 13, true}})
        EXPECT_EQ(m_tool->TestDelta(UT_Point(c.x, c.y)), c.drag) << c.x << "," << c.y;
}

TEST_F(ToolTest, lines_are_turned_to_the_nearest_15_degrees_keeping_their_length)
{
    struct Case
    {
        UT_Point from, to, expected;
    };
    // The second case lies at about 11.3 degrees with a length of 101.98. Turned to 15 degrees it
    // gives 98.5 and 26.4, and the fractions are dropped, hence (98, 26). The others snap to an
    // axis.
    for (Case c : {Case{{0, 0}, {100, 10}, {100, 0}}, Case{{0, 0}, {100, 20}, {98, 26}},
                   Case{{10, 10}, {10, 110}, {10, 110}}, Case{{0, 0}, {-100, -10}, {-100, 0}},
                   Case{{0, 0}, {10, 100}, {0, 100}}}) {
        const UT_Point got = m_tool->ConstraintLineAt15degrees(c.from, c.to);
        EXPECT_EQ(got, c.expected) << c.to.x << "," << c.to.y << " gave " << got.x << "," << got.y;
    }
}

TEST_F(ToolTest, a_tool_keeps_one_cursor_object_holding_the_latest_id)
{
    class SwitchingTool : public PlainTool
    {
    public:
        using PlainTool::PlainTool;
        // Chooses the id by the sign of x, so the two calls below ask for different cursors.
        RM_CursorManager::Cursor GetCursor(UT_Point const& p) override { return p.x > 0 ? 44 : 43; }
    };
    SwitchingTool tool(*m_manager->GetToolContext(DT_DrawingToolManager::kVectorKind));
    UT_SharedPtr<DT_Cursor> first = tool.GetToolCursor(UT_Point(-1, 0));
    EXPECT_EQ(first->GetWindowsCursor(), 43);
    UT_SharedPtr<DT_Cursor> second = tool.GetToolCursor(UT_Point(1, 0));
    EXPECT_EQ(first.get(), second.get());
    // Read through the first pointer on purpose: the second call changed the shared object instead
    // of making another.
    EXPECT_EQ(first->GetWindowsCursor(), 44);
}

TEST_F(ToolTest, a_tool_takes_its_context_pen_when_it_is_made_current)
{
    CPenStyle pen;
    pen.SetColor(CM_ColorId_t(77));
    m_tool->GetCurrentToolContext().SetPenStyle(pen);
    // Changing the context's pen alone must not reach the tool; it takes the pen over only in
    // SetToolContext.
    EXPECT_NE(m_tool->GetToolPenStyle().GetColor(), CM_ColorId_t(77));
    m_tool->SetToolContext();
    EXPECT_EQ(m_tool->GetToolPenStyle().GetColor(), CM_ColorId_t(77));
}

} // namespace
