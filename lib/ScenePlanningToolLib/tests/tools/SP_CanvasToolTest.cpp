// The tool base: the drag constraints, what its selection setters do with
// the global selection (peg-only mode included), and its cursors.

#include "SP_CanvasTool.h"
#include "AS_CellIteratorObservable.h"
#include "AS_TestRenderScene.h"
#include "SPO_SettingsMgr.h"
#include "SP_PlainCanvasTool.h"
#include "SP_ToolContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kTestPi = 3.14159265358979323846;

// Angles run from the x axis towards the y axis and the depth is zero, so an expected point at
// another depth is made by adding the origin.
VS_Vector Direction(double degrees, double length)
{
    double const r = degrees * kTestPi / 180.0;
    return VS_Vector(float(std::cos(r) * length), float(std::sin(r) * length), 0.0f);
}

void ExpectNear(VS_Vector const& a, VS_Vector const& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(CanvasToolConstraints, a_drag_snaps_to_the_nearest_15_degrees_keeping_its_length_and_the_origins_depth)
{
    SP_PlainCanvasTool tool;
    VS_Vector const origin(0.0f, 0.0f, 5.0f);
    // The pointer is at atan(3 / 10), about 16.7 degrees, so 15 is nearest. The length is sqrt(100
    // + 9), taken in the plane: the pointer's depth of 7 adds nothing to it, and the result takes
    // the origin's depth of 5.
    ExpectNear(tool.ConstraintLineAt15degrees(origin, VS_Vector(10.0f, 3.0f, 7.0f)),
               Direction(15.0, std::sqrt(109.0)) + origin);
    struct Case
    {
        double degrees;
        double snapped;
    };
    // The switch lies halfway between steps, at 7.5 degrees: 7.0 falls back to 0 and 7.6 goes up
    // to 15. Negative angles mirror this, and 100 is nearer to 105 than to 90.
    for (Case c : {Case{8.0, 15.0}, Case{7.0, 0.0}, Case{7.6, 15.0}, Case{-8.0, -15.0}, Case{100.0, 105.0},
                   Case{179.0, 180.0}}) {
        ExpectNear(tool.ConstraintLineAt15degrees(VS_Vector(), Direction(c.degrees, 4.0)),
                   Direction(c.snapped, 4.0));
    }
    // A drag that has not moved stays where it is.
    ExpectNear(tool.ConstraintLineAt15degrees(origin, VS_Vector(0.0f, 0.0f, 9.0f)), origin);
}

TEST(CanvasToolConstraints, a_drag_snaps_onto_the_nearer_way_of_an_axis)
{
    SP_PlainCanvasTool tool;
    VS_Vector const x(1.0f, 0.0f, 0.0f);
    VS_Vector const y(0.0f, 1.0f, 0.0f);
    VS_Vector const origin(1.0f, 1.0f, 2.0f);
    // The snapped drag keeps its whole length, hypot(10, 1) or about 10.05, and is not projected
    // on the axis, which would give 10.
    double const length = std::hypot(10.0, 1.0);
    ExpectNear(tool.ConstraintLineOnAxis(x, VS_Vector(), VS_Vector(-10.0f, -1.0f, 0.0f)),
               VS_Vector(float(-length), 0.0f, 0.0f));
    ExpectNear(tool.ConstraintLineOnAxis(x, VS_Vector(), VS_Vector(10.0f, -1.0f, 0.0f)),
               VS_Vector(float(length), 0.0f, 0.0f));
    // Square to the axis: the opposite way.
    ExpectNear(tool.ConstraintLineOnAxis(x, VS_Vector(), VS_Vector(0.0f, 3.0f, 0.0f)),
               VS_Vector(-3.0f, 0.0f, 0.0f));
    // Two axes: the nearer one, the second on a tie; the origin's depth kept.
    ExpectNear(tool.ConstraintLineOnAxes(x, y, origin, VS_Vector(4.0f, 2.0f, 9.0f)),
               VS_Vector(1.0f + float(std::hypot(3.0, 1.0)), 1.0f, 2.0f));
    // Measured from the origin (1, 1) the drag is (-1, -4), so y is nearer and its negative way is
    // taken: 1 - sqrt(17), about -3.12.
    ExpectNear(tool.ConstraintLineOnAxes(x, y, origin, VS_Vector(0.0f, -3.0f, 0.0f)),
               VS_Vector(1.0f, 1.0f - float(std::hypot(1.0, 4.0)), 2.0f));
    // (2, 2) is as near to x as to y, and the second axis passed wins.
    ExpectNear(tool.ConstraintLineOnAxes(x, y, VS_Vector(), VS_Vector(2.0f, 2.0f, 0.0f)),
               VS_Vector(0.0f, float(std::hypot(2.0, 2.0)), 0.0f));
}

// A scene with an element under a peg and one at the root; the settings in
// peg-only mode when asked.
class CanvasToolSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_peg = m_scene.Peg();
        m_under = m_scene.Element(m_peg);
        m_alone = m_scene.Element();
        // The selection lives in a global object that outlasts each test, so it is pointed at this
        // fixture's scene here and has to be detached again in TearDown.
        AS_GlobalCellIteratorObservable.Initialize(&m_scene.m_scene, &m_scene.Order());
        AS_GlobalCellIteratorObservable.AddObserver(&m_counter);
        m_tool.SetSettingsMgr(&m_settings);
    }
    void TearDown() override
    {
        // The observer and the scene are members of the fixture. Both must be taken out of the
        // global object before they are destroyed, or it would be left with dangling pointers for
        // the next test.
        AS_GlobalCellIteratorObservable.RemoveObserver(&m_counter);
        AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
    }
    bool Selected(AS_DopeSheetLevelObj* level) const
    {
        return AS_GlobalCellIteratorObservable.IsLevelSelected(level->GetLevelId());
    }

    struct Counter : AS_CellIteratorObserverInterface
    {
        void OnUpdateCellIterator(AS_CellIteratorObserverData const& data) override
        {
            kinds.push_back(data.kind);
        }
        // One entry per notification in order of arrival, so the size tells how often observers
        // were told.
        std::vector<int> kinds;
    } m_counter;
    // Notes which peg its own setter was asked for.
    struct PegTool : SP_PlainCanvasTool
    {
        // Being virtual, this is also reached when the base tool selects a peg from its other
        // setters, which is how the tests see that route. It forwards to the base, so the
        // selection still changes.
        void SetSelectedPeg(AS_DopeSheetLevelObj* level) override
        {
            asked = level;
            SP_PlainCanvasTool::SetSelectedPeg(level);
        }
        AS_DopeSheetLevelObj* asked = nullptr;
    } m_tool;
    AS_TestRenderScene m_scene;
    SPO_SettingsMgr m_settings{nullptr};
    AS_PegLevelObj* m_peg = nullptr;
    AS_DrawnElement* m_under = nullptr;
    AS_DrawnElement* m_alone = nullptr;
};

TEST_F(CanvasToolSelection, an_element_is_selected_itself_and_the_selection_is_told_to_every_observer)
{
    m_tool.SetSelectedBaseLevelElement(m_under);
    EXPECT_TRUE(Selected(m_under));
    EXPECT_FALSE(Selected(m_peg));
    // Exactly one notification for one selection; a second entry would mean that observers are
    // told twice.
    EXPECT_EQ(m_counter.kinds, (std::vector<int>{AS_CellIteratorObserverData::ePositionOrSelectionChanged}));
    m_tool.SetSelectedFramePoint(m_peg, 3);
    // Selecting a frame point goes through the tool's own peg setter and does not write the
    // selection directly.
    EXPECT_EQ(m_tool.asked, m_peg);
    EXPECT_TRUE(Selected(m_peg));
    m_tool.SetEmptySelection();
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsEmptySelection());
    // Three setter calls, three notifications: emptying the selection is announced too.
    EXPECT_EQ(m_counter.kinds.size(), 3u);
}

TEST_F(CanvasToolSelection, in_peg_only_mode_a_click_on_an_element_selects_its_peg_or_nothing)
{
    m_settings.SetPegOnlyMode(true);
    m_tool.SetSelectedBaseLevelElement(m_under);
    EXPECT_EQ(m_tool.asked, m_peg);
    EXPECT_TRUE(Selected(m_peg));
    EXPECT_FALSE(Selected(m_under));
    // Cleared so that a null afterwards proves the peg setter was not called for the element
    // without a peg. The selection still holds the peg from the step before, so it has to be
    // emptied actively.
    m_tool.asked = nullptr;
    m_tool.SetSelectedBaseLevelElement(m_alone);
    EXPECT_EQ(m_tool.asked, nullptr);
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsEmptySelection());
    // Without settings the mode is off.
    m_tool.SetSettingsMgr(nullptr);
    // The settings object still has peg-only mode on, so the element being selected now comes from
    // the null pointer alone.
    m_tool.SetSelectedBaseLevelElement(m_alone);
    EXPECT_TRUE(Selected(m_alone));
}

TEST_F(CanvasToolSelection, the_base_answers_the_arrow_everywhere_and_pastes_nothing)
{
    SP_ToolContext context;
    EXPECT_EQ(m_tool.GetCursor(context, nullptr), 1);
    EXPECT_EQ(m_tool.GetHandleHoverCursor(2), 1);
    EXPECT_EQ(m_tool.GetPegHoverCursor(true), 1);
    EXPECT_FALSE(m_tool.GetDrawMotionPoints());
    SP_SplinePointPasteSpec spec;
    // Both flags start as true so that the base has to clear them; defaults of false would pass
    // even if it did nothing.
    spec.shouldPasteBias = true;
    spec.shouldPasteScaleY = true;
    m_tool.GetPasteSpecs(spec);
    EXPECT_FALSE(spec.shouldPasteBias);
    EXPECT_FALSE(spec.shouldPasteScaleY);
    EXPECT_FALSE(m_tool.CanPerformPastePoint());
    EXPECT_FALSE(m_tool.PerformPastePoint(context, SP_SplinePointClipboardInfo(), false, spec));
    EXPECT_EQ(m_tool.GetEyeDepth(), 0.0f);
}

} // namespace
