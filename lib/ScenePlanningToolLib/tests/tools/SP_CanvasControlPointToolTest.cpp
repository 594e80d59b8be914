// The motion tool driven through the tool manager in scene views of real
// view geometry: points added on the drawn path (Option at whole frames,
// Shift at the exact place, nothing without a modifier), the camera view's
// depth limit, deleting and cutting all but the ends, dragging an element
// below the peg, and leaving the tool.

#include "SP_CanvasControlPointTool.h"
#include "C3DFunctionPoint.h"
#include "CDiscretized3DCurve.h"
#include "DC_SelectDragScene.h"
#include "GUT_CmdUI.h"
#include "PL_Keyboard.h"
#include "SPO_SettingsMgr.h"
#include "SP_PickableBaseLevelObj.h"
#include "SP_PickablePegLevelObj.h"
#include "SP_PointPasteSpecialAsker.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_SceneToolViews.h"
#include "SP_SplinePointClipboard.h"
#include "SP_ToolTestKit.h"
#include "UT_LoadString.h"
#include "VL_CameraView.h"
#include "VL_SideView.h"
#include "VL_TopView.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Bits = PL_Keyboard::Flags;

// Answers a special paste with the parts it was given, or refuses.
class ChosenParts : public SP_PointPasteSpecialAsker
{
public:
    // The parts are written to the spec even when the answer is a refusal. A refused paste that
    // changes nothing thus shows that the caller goes by the returned value and not by an empty
    // spec.
    bool AskPointPasteSpecial(SP_SplinePointPasteSpec& spec, AS_PegLevelBase*, bool keyPoint) override
    {
        ++asked;
        askedForKeyPoint = keyPoint;
        spec = parts;
        return accept;
    }
    SP_SplinePointPasteSpec parts;
    bool accept = true;
    int asked = 0;
    bool askedForKeyPoint = false;
};

class MotionTool : public SP_SceneToolViews
{
protected:
    // The tool is shown before the assertion, which stops a test early if the manager's current
    // tool is not the motion tool. The side view is added here, and each test starts in the top
    // view unless it calls Use again.
    void SetUp() override
    {
        ShowTool(SP_Tool::kMotion, false);
        m_side.SetCamera(s.camera);
        m_manager->SetSideView(&m_sideView);
        ASSERT_NE(dynamic_cast<SP_CanvasControlPointTool*>(m_manager->GetCurrentTool()), nullptr);
        Use(m_topView, m_top);
    }

    // Asks the manager for the tool by its kind and not for the current one, so it does not depend
    // on which tool is active. A tool of another class would make the reference cast throw.
    SP_CanvasControlPointTool& Tool()
    {
        return dynamic_cast<SP_CanvasControlPointTool&>(*m_manager->GetTool(SP_Tool::kMotion));
    }
    C3DFunction& Path() { return *s.peg->GetPegMotionPath(); }
    int PointCount() { return int(Path().GetPointList().size()); }
    // Sends one point with one pressure value, hence the count of 1, to the window of the view in
    // use.
    void Send(Msg msg, UT_Point const& point, std::uint32_t bits)
    {
        float pressure = 1.0f;
        m_manager->HandleToolMessage(msg, Bits::FromBits(bits), &point, &pressure, 1, PL_Window(m_view));
    }
    void Click(UT_Point const& point, std::uint32_t bits)
    {
        Send(Msg::kLButtonDown, point, bits);
        Send(Msg::kLButtonUp, point, bits);
    }
    // Where the drawn path passes at about the relative frame in the current
    // view (the middle of the sampled segment holding it), and the parameter
    // there.
    UT_Point OnPath(double frame, double& parameter)
    {
        // The samples are rebuilt on each call, because the tests add and remove keys between
        // calls and old samples would describe the earlier path.
        Path().DiscretizeCurve(false);
        CDiscretized3DCurve const& curve = Path().GetDiscretizedCurve();
        for (int i = 0; i + 1 < curve.GetCurvePointCount(); ++i) {
            C3DCurvePoint a, b;
            curve.GetCurvePoint(i, a);
            curve.GetCurvePoint(i + 1, b);
            // The interval is half open, so a frame lying exactly on a sample belongs to the
            // segment that starts there. The time of the last sample lies in no segment and ends
            // in the failure below.
            if (!(a.time <= frame && frame < b.time))
                continue;
            // The middle of the segment is used, not the asked frame: for 13.4 between samples at
            // 13.25 and 13.5, the parameter would be 13.375.
            parameter = (a.time + b.time) / 2.0;
            // Path values do not include the peg's offsets, so these are added to reach the world
            // position that the view projects.
            VS_Vector const world((a.position.GetX() + b.position.GetX()) / 2.f + float(s.peg->GetOffsetEW()),
                                  (a.position.GetY() + b.position.GetY()) / 2.f + float(s.peg->GetOffsetNS()),
                                  (a.position.GetZ() + b.position.GetZ()) / 2.f +
                                      float(s.peg->GetOffsetFB()));
            VS_Vector device;
            m_view->ops.WorldToDevice(world, device);
            // Rounding to whole pixels can move the place slightly off the curve, one reason why
            // the tests compare frames with a tolerance.
            return UT_Point(int(std::lround(device.x)), int(std::lround(device.y)));
        }
        // ADD_FAILURE records the failure without leaving the function, so a point is still
        // returned; the parameter is left as the caller set it.
        ADD_FAILURE() << "no sampled segment holds frame " << frame;
        return UT_Point(0, 0);
    }
    void PickPath() { m_view->picked = std::make_unique<SP_PickablePegLevelObj>(s.peg, false); }
    // Changing the selection alone is not enough here: the manager is told of it explicitly, so
    // that its tools act on the new point.
    void SelectPoint(int index)
    {
        AS_GlobalCellIteratorObservable.SelectSplinePoint(s.peg, index);
        m_manager->NotifyForNewSelection();
    }

    // Declared before the view below, which is given its address.
    VL_SideView m_side;
    SP_TestSceneView m_sideView{&m_side};
};

TEST_F(MotionTool, a_click_on_the_path_adds_a_point_only_with_a_modifier_as_one_undo_step)
{
    struct Case
    {
        char const* what;
        double near; // relative frame clicked at
        std::uint32_t bits;
        std::vector<int> keys; // extra keys
        double expectedFrame;  // negative: nothing added
        bool locked;
    };
    // Option takes the nearest whole frame without a key: 13.4 gives 13, and 13.2 with 13 already
    // keyed gives 14. With both neighbours keyed there is no free frame, so neither a point nor an
    // undo step may appear.
    for (Case const& c :
         {Case{"no modifier", 13.4, 0, {}, -1.0, false},
          Case{"shift: the exact parameter", 13.4, Bits::kShift, {}, 13.4, false},
          Case{"option: the nearest whole frame", 13.4, Bits::kOption, {}, 13.0, true},
          Case{"option on a keyed frame: the next one", 13.2, Bits::kOption, {13}, 14.0, true},
          Case{"option with both keyed: nothing", 13.2, Bits::kOption, {13, 14}, -1.0, false}}) {
        SCOPED_TRACE(c.what);
        // Each extra key takes the value the path already has at that frame. The counts below are
        // read after this, so they include the extra keys.
        for (int k : c.keys)
            DC_SetPathKey(Path(), k, Path().ValueAt(k));
        AS_GlobalCellIteratorObservable.SetSelection(s.peg);
        int const before = PointCount();
        std::size_t const steps = s.Undo().GetUndoCount();
        double parameter = 0.0;
        UT_Point const at = OnPath(c.near, parameter);
        PickPath();
        Click(at, c.bits);
        if (c.expectedFrame < 0.0) {
            EXPECT_EQ(PointCount(), before);
            EXPECT_EQ(s.Undo().GetUndoCount(), steps);
        } else {
            ASSERT_EQ(PointCount(), before + 1);
            EXPECT_EQ(s.Undo().GetUndoCount(), steps + 1);
            ASSERT_EQ(AS_GlobalCellIteratorObservable.GetSelectionType(), AS_CellIterator::kSplinePointBit);
            C3DFunctionPoint* added = AS_GlobalCellIteratorObservable.GetSelectedSplinePoint();
            ASSERT_NE(added, nullptr);
            // The tolerance covers the segment's middle and the pixel rounding. For Option, the
            // whole-frame check that follows narrows it to one answer: within 0.25 of 13 the only
            // whole frame is 13.
            EXPECT_NEAR(added->GetFrame(), c.expectedFrame, 0.25);
            if (c.locked)
                EXPECT_EQ(added->GetFrame(), std::floor(added->GetFrame())) << "a whole frame";
            else
                EXPECT_NE(added->GetFrame(), std::floor(added->GetFrame())) << "the exact parameter";
            EXPECT_EQ(added->GetLockedInTime(), c.locked);
            ASSERT_TRUE(s.Undo().Undo());
            EXPECT_EQ(PointCount(), before);
        }
        // The undo above takes back the clicked point but not these keys, so they are removed by
        // hand to give the next case the path it expects.
        for (int k : c.keys)
            Path().RemovePoint(Path().GetKeyPointNumber(k));
        s.Undo().ClearAll();
    }
}

TEST_F(MotionTool, in_the_camera_view_path_segments_behind_the_camera_are_not_hit)
{
    Use(m_cameraView, m_camera);
    // Counts the grid positions at which the tool finds the path, stepping two pixels over 200 by
    // 150, or 7500 positions. The peg and matrices are set again on each call because the peg is
    // moved between the two counts.
    auto hits = [&] {
        int found = 0;
        Tool().SetSelectedPeg(s.peg);
        Tool().SetMatrices(m_manager->GetToolContext());
        for (int y = 0; y < 150; y += 2)
            for (int x = 0; x < 200; x += 2)
                found += Tool().FindPoints(UT_Point(x, y)).empty() ? 0 : 1;
        return found;
    };
    // The camera view's type must reach the tool through a press.
    PickPath();
    Click(UT_Point(0, 0), 0);
    // This count has to be above zero first; otherwise the zero expected after the move would
    // prove nothing about depth.
    EXPECT_GT(hits(), 0) << "500 units in front of the camera";
    s.peg->SetOffsetFB(s.camera->GetOffsetFB() + 100.0);
    EXPECT_EQ(hits(), 0) << "100 units behind it";
}

TEST_F(MotionTool, the_delete_key_removes_a_middle_point_but_never_the_first_or_the_last)
{
    // Adds a key between the ends, so that there is a middle point to delete.
    DC_SetPathKey(Path(), 12, C3DPoint(150.f, 20.f, 5.f));
    int const count = PointCount();
    ASSERT_GE(count, 3);
    for (int index : {0, count - 1}) {
        SelectPoint(index);
        m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Delete), false, UT_String());
        EXPECT_EQ(PointCount(), count) << "point " << index;
    }
    // A refused deletion must not leave an empty step in the undo list either.
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
    // A negative number means that no key lies at the frame, which is how the deletion is checked
    // below. Zero would be the first point, which cannot be deleted.
    short const middle = Path().GetKeyPointNumber(12.0);
    ASSERT_GT(middle, 0);
    SelectPoint(middle);
    EXPECT_TRUE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Delete), false, UT_String()));
    EXPECT_EQ(PointCount(), count - 1);
    EXPECT_LT(Path().GetKeyPointNumber(12.0), 0);
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
    // The selected index stays the same while the points after it move down by one: with points 0,
    // 1 and 2, deleting 1 makes the old point 2 the new point 1.
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectedSplinePointIndex(), middle) << "the next point";
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(PointCount(), count);
    EXPECT_GE(Path().GetKeyPointNumber(12.0), 0);
}

TEST_F(MotionTool, cut_copies_the_point_then_deletes_it_as_a_cut_and_the_ends_cannot_be_cut)
{
    DC_SetPathKey(Path(), 12, C3DPoint(150.f, 20.f, 5.f));
    int const count = PointCount();
    SelectPoint(count - 1);
    // Whether the last point can be cut is read from the menu text: the command must not offer the
    // text for cutting a point.
    GUT_CmdUI last;
    m_manager->updateCut(&last);
    EXPECT_NE(last.GetText(), UT_LoadString(UT_String("IDS_SPT_CUT_POINT"), "SPT_Strings"))
        << "the last point";
    // A cut from another tool still goes through the motion tool.
    m_manager->SelectTool(SP_Tool::kSelect);
    short const middle = Path().GetKeyPointNumber(12.0);
    SelectPoint(middle);
    GUT_CmdUI ui;
    m_manager->updateCut(&ui);
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_EQ(ui.GetText(), UT_LoadString(UT_String("IDS_SPT_CUT_POINT"), "SPT_Strings"));
    m_manager->cut();
    EXPECT_EQ(PointCount(), count - 1);
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_SPT_CUT_POINT"), "SPT_Strings"));
    SP_SplinePointClipboardInfo copied;
    ASSERT_TRUE(SP_SplinePointClipboard::Get(copied));
    // The clipboard holds the world position, so the peg's offset is added to the path value of
    // 150 before comparing.
    EXPECT_FLOAT_EQ(copied.motionX, 150.f + float(s.peg->GetOffsetEW()));
    EXPECT_FLOAT_EQ(copied.motionY, 20.f + float(s.peg->GetOffsetNS()));
}

TEST_F(MotionTool, dragging_an_element_below_the_peg_moves_the_pegs_path_point_along_the_views_axes)
{
    struct Case
    {
        SP_TestSceneView* view;
        VL_View* geometry;
        bool x, y, z;
    };
    // Unturned and unskewed, so that the peg's axes are the views' axes.
    for (int k : {5, 19}) {
        DC_SetKey(*s.peg->GetPegRotationAngle(), k, 0.0);
        DC_SetKey(*s.peg->GetPegSkewingAngle(), k, 0.0);
    }
    int const frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    // Differences up to 0.01 count as no movement, which keeps float rounding from looking like a
    // drag along the view's depth axis.
    auto moved = [](float a, float b) { return std::abs(a - b) > 0.01f; };
    // Each view moves the two axes it shows and leaves its depth alone: top x and z, side y and z,
    // camera x and y.
    for (Case c : {Case{&m_topView, &m_top, true, false, true}, Case{&m_sideView, &m_side, false, true, true},
                   Case{&m_cameraView, &m_camera, true, true, false}}) {
        Use(*c.view, *c.geometry);
        AS_GlobalCellIteratorObservable.SetSelection(s.peg);
        C3DPoint const start = s.peg->GetPegMotionPathValueAt(frame);
        // The press lands on the element while the peg is selected. The tool keeps the element as
        // its child but moves the peg's path, and the selection must not pass to the element.
        c.view->picked = std::make_unique<SP_PickableBaseLevelObj>(s.ghosted);
        Send(Msg::kLButtonDown, UT_Point(100, 75), 0);
        EXPECT_EQ(Tool().GetChild(), s.ghosted);
        Send(Msg::kMouseMove, UT_Point(120, 95), 0);
        Send(Msg::kMouseMove, UT_Point(140, 115), 0);
        Send(Msg::kLButtonUp, UT_Point(140, 115), 0);
        C3DPoint const end = s.peg->GetPegMotionPathValueAt(frame);
        EXPECT_EQ(moved(end.GetX(), start.GetX()), c.x);
        EXPECT_EQ(moved(end.GetY(), start.GetY()), c.y);
        EXPECT_EQ(moved(end.GetZ(), start.GetZ()), c.z);
        EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(s.peg->GetLevelId())) << "the peg stays";
        EXPECT_FALSE(AS_GlobalCellIteratorObservable.IsLevelSelected(s.ghosted->GetLevelId()));
        // The press, both moves and the release together make one step. Undoing it puts the path
        // back, so the next view starts from the same place.
        EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
        ASSERT_TRUE(s.Undo().Undo());
        s.Undo().ClearAll();
    }
}

// A selected path point belongs to the motion tool's way of selecting. On a change of tool the
// selection has to fall back to the level that owns the point, not become empty.
TEST_F(MotionTool, leaving_the_tool_with_a_path_point_selected_leaves_its_level_selected)
{
    SelectPoint(1);
    ASSERT_EQ(AS_GlobalCellIteratorObservable.GetSelectionType(), AS_CellIterator::kSplinePointBit);
    m_manager->SelectTool(SP_Tool::kSelect);
    EXPECT_NE(AS_GlobalCellIteratorObservable.GetSelectionType(), AS_CellIterator::kSplinePointBit);
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(s.peg->GetLevelId()));
}

// The cursor is asked for with no button pressed, so it follows the modifiers held at that moment.
// Each one is released before the next is pressed, and none stays held after the test.
TEST_F(MotionTool, the_cursor_over_the_path_tells_which_point_a_click_would_add)
{
    SP_PickablePegLevelObj path(s.peg, false);
    EXPECT_EQ(path.GetHoverCursor(&Tool()), SP_CanvasTool::kArrowCursor);
    Shift(true);
    EXPECT_EQ(path.GetHoverCursor(&Tool()), SP_CanvasControlPointTool::kAddControlPointCursor);
    Shift(false);
    Option(true);
    EXPECT_EQ(path.GetHoverCursor(&Tool()), SP_CanvasControlPointTool::kAddKeyPointCursor);
    Option(false);
}

TEST_F(MotionTool, a_special_paste_writes_the_chosen_parts_as_one_step_and_a_refusal_writes_nothing)
{
    DC_SetPathKey(Path(), 12, C3DPoint(150.f, 20.f, 5.f));
    // Path keys count frames from the peg's start, while the peg's value queries take scene
    // frames. With a start of 10, the key at 12 is read at frame 22.
    int const start = s.peg->GetStartFrame();
    SelectPoint(Path().GetKeyPointNumber(19.0));
    m_manager->copy();
    SP_SplinePointClipboardInfo copied;
    ASSERT_TRUE(SP_SplinePointClipboard::Get(copied));
    ChosenParts asker;
    // The scope links the asker for the rest of the test. Being declared after the asker, it is
    // destroyed first, so the link does not outlive the object.
    UT_Link<SP_PointPasteSpecialAsker>::Scope link(&asker);
    struct Case
    {
        char const* what;
        bool accept, motion, rotation, scaleEW, scaleNS;
    };
    // The refused case asks for all parts, so an unchanged peg can only come from the refusal. The
    // last case picks a single scale to show that the parts are written independently.
    for (Case const c :
         {Case{"refused", false, true, true, true, true}, Case{"all", true, true, true, true, true},
          Case{"only the east-west scale", true, false, false, true, false}}) {
        SCOPED_TRACE(c.what);
        SelectPoint(Path().GetKeyPointNumber(12.0));
        asker.accept = c.accept;
        asker.parts.Clear();
        asker.parts.shouldPasteMotionX = asker.parts.shouldPasteMotionY = asker.parts.shouldPasteMotionZ =
            c.motion;
        asker.parts.shouldPasteRotation = c.rotation;
        asker.parts.shouldPasteScaleX = c.scaleEW;
        asker.parts.shouldPasteScaleY = c.scaleNS;
        // The values before the paste are kept for two uses: the expected result for each part not
        // chosen, and the state that the undo must restore.
        double const rotation = s.peg->GetPegRotationAngleValueAt(start + 12);
        double const scaleEW = s.peg->GetPegScaleEWValueAt(start + 12);
        double const scaleNS = s.peg->GetPegScaleNSValueAt(start + 12);
        C3DPoint const position = Path().GetFunctionPoint(Path().GetKeyPointNumber(12.0))->GetPosition();
        int const asked = asker.asked;
        m_manager->OnEditPasteSpecial();
        EXPECT_EQ(asker.asked, asked + 1);
        EXPECT_TRUE(asker.askedForKeyPoint);
        if (!c.accept) {
            EXPECT_TRUE(s.Undo().IsUndoListEmpty());
            continue;
        }
        ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
        EXPECT_EQ(s.Undo().GetUndoLabel(),
                  UT_LoadString(UT_String("IDS_SPT_PASTE_SPECIAL_COMMAND"), "SPT_Strings"));
        C3DPoint const now = Path().GetFunctionPoint(Path().GetKeyPointNumber(12.0))->GetPosition();
        // The pasted value is the copied world position less this peg's offset. The comparison
        // itself is matched against the flag, so the line also checks that x does not take the
        // copied value when motion is left out.
        EXPECT_EQ(now.GetX() == copied.motionX - float(s.peg->GetOffsetEW()), c.motion);
        EXPECT_EQ(now.GetX() == position.GetX(), !c.motion);
        EXPECT_NEAR(s.peg->GetPegRotationAngleValueAt(start + 12), c.rotation ? copied.rotation : rotation,
                    1e-4);
        EXPECT_NEAR(s.peg->GetPegScaleEWValueAt(start + 12), c.scaleEW ? copied.scaleEW : scaleEW, 1e-4);
        EXPECT_NEAR(s.peg->GetPegScaleNSValueAt(start + 12), c.scaleNS ? copied.scaleNS : scaleNS, 1e-4);
        // One undo has to bring back rotation, both scales and position together, though the paste
        // writes to several functions of the peg.
        ASSERT_TRUE(s.Undo().Undo());
        EXPECT_NEAR(s.peg->GetPegRotationAngleValueAt(start + 12), rotation, 1e-4);
        EXPECT_NEAR(s.peg->GetPegScaleEWValueAt(start + 12), scaleEW, 1e-4);
        EXPECT_EQ(Path().GetFunctionPoint(Path().GetKeyPointNumber(12.0))->GetPosition().GetX(),
                  position.GetX());
        s.Undo().ClearAll();
    }
}

} // namespace
