// The pick targets of the scene views: the selection setter and hover cursor
// each asks of the tool, their priorities, and what the maker of the
// drawing objects makes for each kind of level.

#include "AS_CameraLevelObj.h"
#include "AS_EffectLevel.h"
#include "AS_PegLevelObj.h"
#include "AS_TestRenderScene.h"
#include "SP_PickableBaseLevelObj.h"
#include "SP_PickableCameraLevelObj.h"
#include "SP_PickableEffectLevelObj.h"
#include "SP_PickableFramePointObj.h"
#include "SP_PickableGhostSpline.h"
#include "SP_PickableHandle.h"
#include "SP_PickablePegLevelObj.h"
#include "SP_PickableSplinePointObj.h"
#include "SP_PlainCanvasTool.h"
#include "SP_ToolPickableMaker.h"
#include "SP_ToolTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Both recording tools write to the one log, each entry opening with the tool's number, so "7:peg"
// came through m_other and "1:ghost" through m_select. The log is declared before the tools
// because members are built in declaration order and the tools are given a reference to it.
class PickablesTest : public ::testing::Test
{
protected:
    AS_TestElement m_element{DopeSheetLevelId(3001)};
    std::unique_ptr<AS_PegLevelObj> m_peg{
        AS_PegLevelObj::BuildPeg(UT_String("Peg"), DopeSheetLevelId(3002), 10)};
    std::unique_ptr<AS_EffectLevel> m_effect{AS_EffectLevel::BuildLevel(
        UT_String("E"), DopeSheetLevelId(3003), new AS_TestEffect(FX_Base::kDropShadowType))};
    AS_CameraLevelObj m_camera;
    SP_ToolLog m_log;
    SP_RecordingTool<SP_CanvasSelectTool> m_select{1, m_log};
    SP_RecordingTool<SP_PlainCanvasTool> m_other{7, m_log};
};

TEST_F(PickablesTest, each_target_calls_its_own_setter_and_hover_query_with_its_priority)
{
    // The targets are described by makers instead of being built in the table, so each exists just
    // for its own turn in the loop, where a unique_ptr takes ownership of it.
    struct Case
    {
        std::function<SP_PickableObject*()> make;
        std::string selection; // what the motion tool is asked to select
        int cursor;
        int priority;
    };
    AS_DopeSheetLevelObj* peg = m_peg.get();
    AS_BaseLevelElement* element = &m_element;
    // The expected cursors differ by query and by argument: handle 4 gives 104, frame 6 gives 606
    // and spline point 2 gives 702. The two peg paths select alike but differ in cursor, 301
    // against 302. A frame point with an element selects the ghost yet keeps the cursor of the
    // plain frame point.
    for (Case const& c :
         {Case{[] { return new SP_PickableHandle(4, 0.5); }, "7:handle 4", 104, 1},
          Case{[this] { return new SP_PickableCameraLevelObj(&m_camera); }, "7:camera", 201, 1},
          Case{[peg] { return new SP_PickablePegLevelObj(peg, false); }, "7:peg", 301, 2},
          Case{[peg] { return new SP_PickablePegLevelObj(peg, true); }, "7:peg", 302, 2},
          Case{[element] { return new SP_PickableBaseLevelObj(element); }, "7:element", 401, 1},
          Case{[this] { return new SP_PickableEffectLevelObj(m_effect.get()); }, "7:effect", 501, 1},
          Case{[peg] { return new SP_PickableFramePointObj(peg, 6, nullptr); }, "7:frame point 6", 606, 3},
          Case{[peg, element] { return new SP_PickableFramePointObj(peg, 6, element); }, "7:ghost", 606, 3},
          Case{[peg] { return new SP_PickableSplinePointObj(peg, 2); }, "7:spline point 2", 702, 3},
          Case{[peg, element] { return new SP_PickableGhostSpline(peg, element); }, "", 1, 1}}) {
        std::unique_ptr<SP_PickableObject> target(c.make());
        m_log.clear();
        target->PerformSelection(&m_other);
        // An empty log is read as an empty string, which is what the ghost path case expects of
        // this tool. Checking for emptiness first also keeps front() from being called on an empty
        // log.
        EXPECT_EQ(m_log.empty() ? std::string() : m_log.front(), c.selection) << c.selection;
        EXPECT_EQ(target->GetHoverCursor(&m_other), c.cursor) << c.selection;
        EXPECT_EQ(target->GetPickingPriority(), c.priority) << c.selection;
        // Given no tool: nothing selected, the arrow shown.
        m_log.clear();
        target->PerformSelection(nullptr);
        EXPECT_TRUE(m_log.empty());
        EXPECT_EQ(target->GetHoverCursor(nullptr), 1);
    }
}

// The same ghost target is given to two tools, so any difference in log or cursor comes from the
// tool and not from the target.
TEST_F(PickablesTest, only_the_select_tool_takes_up_a_ghost_path_and_shows_the_drag_cursor_over_it)
{
    SP_PickableGhostSpline ghost(m_peg.get(), &m_element);
    ghost.PerformSelection(&m_select);
    EXPECT_EQ(m_log, (SP_ToolLog{"1:ghost"}));
    EXPECT_EQ(ghost.GetHoverCursor(&m_select), 3);
    EXPECT_EQ(ghost.GetHoverCursor(&m_other), 1);
    // The base tool ignores a ghost path.
    SP_PlainCanvasTool plain;
    // A tool without the recorder around it runs its own response to the ghost selection. The call
    // has to return quietly, and the target must still name its peg and element afterwards.
    SP_PickableFramePointObj tick(m_peg.get(), 2, &m_element);
    tick.PerformSelection(&plain);
    EXPECT_EQ(tick.GetPeg(), m_peg.get());
    EXPECT_EQ(tick.GetElement(), &m_element);
}

// The targets are temporaries that end with each statement, while the levels belong to the
// fixture. What is compared is therefore the very pointer passed in, not a copy of the level.
TEST_F(PickablesTest, the_level_targets_name_their_level)
{
    EXPECT_EQ(SP_PickableCameraLevelObj(&m_camera).GetLevelObj(), &m_camera);
    EXPECT_EQ(SP_PickablePegLevelObj(m_peg.get(), true).GetLevelObj(), m_peg.get());
    EXPECT_EQ(SP_PickableBaseLevelObj(&m_element).GetLevelObj(), &m_element);
    EXPECT_EQ(SP_PickableEffectLevelObj(m_effect.get()).GetLevelObj(), m_effect.get());
}

TEST_F(PickablesTest, the_maker_makes_each_kind_of_target_while_installed_and_a_level_by_its_kind)
{
    {
        // The maker links itself in when built and is unlinked when this block ends, so the
        // block's end is part of the test.
        SP_ToolPickableMaker maker;
        ASSERT_EQ(UT_Link<SP_PickableMaker>::Get(), &maker);
        // Goes through the static Make, which hands the linked maker to the callback, and takes
        // ownership of the result.
        auto level = [&](AS_DopeSheetLevelObj* l) {
            return std::unique_ptr<GR_PickableObj>(
                SP_PickableMaker::Make([l](SP_PickableMaker const& m) { return m.MakeLevel(l); }));
        };
        EXPECT_NE(dynamic_cast<SP_PickableBaseLevelObj*>(level(&m_element).get()), nullptr);
        EXPECT_NE(dynamic_cast<SP_PickableEffectLevelObj*>(level(m_effect.get()).get()), nullptr);
        auto camera = level(&m_camera);
        // A failed ASSERT leaves the test here, so the static_cast below is reached only with an
        // object of the right type.
        ASSERT_NE(dynamic_cast<SP_PickableCameraLevelObj*>(camera.get()), nullptr);
        EXPECT_EQ(static_cast<SP_PickableCameraLevelObj&>(*camera).GetCamera(), &m_camera);
        // Any other level stands as a camera target that names none.
        auto other = level(m_peg.get());
        ASSERT_NE(dynamic_cast<SP_PickableCameraLevelObj*>(other.get()), nullptr);
        EXPECT_EQ(static_cast<SP_PickableCameraLevelObj&>(*other).GetCamera(), nullptr);

        std::unique_ptr<GR_PickableObj> pivot(maker.MakePegPath(m_peg.get(), true));
        // A dynamic_cast to a reference throws on a wrong type, so these lines check the kind of
        // target as well as the value it carries.
        EXPECT_TRUE(dynamic_cast<SP_PickablePegLevelObj&>(*pivot).IsPivotPath());
        std::unique_ptr<GR_PickableObj> key(maker.MakeSplinePoint(m_peg.get(), 3));
        EXPECT_EQ(dynamic_cast<SP_PickableSplinePointObj&>(*key).GetPointNumber(), 3);
        // The frame is relative and may be negative; -2 has to come back unchanged, not clamped to
        // zero.
        std::unique_ptr<GR_PickableObj> ring(maker.MakeFramePoint(m_peg.get(), -2, &m_element));
        EXPECT_EQ(dynamic_cast<SP_PickableFramePointObj&>(*ring).GetFrame(), -2);
        EXPECT_EQ(dynamic_cast<SP_PickableFramePointObj&>(*ring).GetElement(), &m_element);
        std::unique_ptr<GR_PickableObj> ghost(maker.MakeGhostSpline(m_peg.get(), &m_element));
        EXPECT_EQ(dynamic_cast<SP_PickableGhostSpline&>(*ghost).GetLevel(), m_peg.get());
        std::unique_ptr<GR_PickableObj> handle(maker.MakeHandle(0, 0.0));
        EXPECT_EQ(dynamic_cast<SP_PickableHandle&>(*handle).GetHandle(), 0);
    }
    EXPECT_EQ(UT_Link<SP_PickableMaker>::Get(), nullptr);
    std::unique_ptr<GR_PickableObj> bare(
        SP_PickableMaker::Make([&](SP_PickableMaker const& m) { return m.MakeLevel(&m_element); }));
    // With no maker linked, the result must not be a tool target. The cast gives null for an empty
    // result as well as for an object of another type, so either one meets this.
    EXPECT_EQ(dynamic_cast<SP_PickableObject*>(bare.get()), nullptr);
}

} // namespace
