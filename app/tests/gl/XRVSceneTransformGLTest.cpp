// The transform, static transform, zoom and grabber tools in the real camera
// view on a display (a virtual X server), driven with mouse input:
// a click selects the element, a drag from it moves it live as one undo
// step, a corner handle scales it about the pivot, the zoom tool zooms a
// step at a click and the grabber pans, neither recording anything; the
// rotate tool's arm square dragged round the pivot turns the element as one
// undo step, and the skew tool's top handle dragged sideways skews it.

#include "XRV_SceneEditorsGL.h"

#include "CDRect.h"
#include "CGraphicOps.h"
#include "CM_Color.h"
#include "DC_InteractiveRotateCommand.h"
#include "DC_SceneCommandTarget.h"
#include "SP_CanvasRotateTool.h"
#include "SP_CanvasSkewTool.h"
#include "SP_CanvasTransformTool.h"
#include "SP_ToolEnum.h"
#include "SP_ToolPickableMaker.h"
#include "SP_Utils.h"
#include "UT_UndoRedoManager.h"
#include "VL_View.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives the scene tools in the camera view with synthetic mouse input and checks the element's
// values and the undo list afterwards. Each case shows the view, waits for the picking image and
// sends the mouse to points in widget pixels. Handles are found by projecting world points through
// the view's graphic ops, so those must be set up from the view parameters first. The undo list is
// cleared before the gesture under test, which makes its count afterwards the number of steps that
// gesture recorded. Frame 0 is the one whose values are read.
class SceneTransform : public XRV_SceneEditorsGL
{
protected:
    void SetUpEditors() override
    {
        PaintSquareUnderTheView(CM_ColorId_t(900021));
        AS_GlobalCellIteratorObservable.SetEmptySelection();
        m_sceneTools->SetCurrentToolManager(true);
    }

    // A failed paint is only recorded here, because a fatal assertion cannot be used in a function
    // that returns a value. Callers check the widget for null themselves.
    QWidget* Show(Editor editor)
    {
        EXPECT_TRUE(ShowAndPaint(editor));
        // The picking image follows the first paint.
        QTest::qWait(50);
        return Window(editor)->GetWidget();
    }
    // Sends the press, two moves at one and two thirds of the way, a move to the end and the
    // release there, so a tool sees a drag and not one jump. From (60, 50) to (120, 90) the moves
    // are at (80, 63), (100, 77) and (120, 90).
    void Drag(QWidget* widget, QPoint from, QPoint to)
    {
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(widget, from + (to - from) / 3);
        QTest::mouseMove(widget, from + (to - from) * 2 / 3);
        QTest::mouseMove(widget, to);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Looks the tool up at each call, so it follows a tool change. The cast to a reference throws
    // std::bad_cast when the current tool is of another kind.
    SP_CanvasTransformTool& Transform()
    {
        return dynamic_cast<SP_CanvasTransformTool&>(*m_sceneTools->GetCurrentTool());
    }
    UT_UndoRedoManager& Undo() { return *m_project.GetUndoRedoManager(); }
    // The camera view with the tool chosen and the element clicked (null when
    // the click did not select it), its widgets painted and picked from the
    // next picking image.
    QWidget* SelectWith(SP_Tool::Id id)
    {
        m_sceneTools->SelectTool(id);
        AS_GlobalCellIteratorObservable.SetEmptySelection();
        QWidget* widget = Show(kCamera);
        if (!widget)
            return nullptr;
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                          QPoint(widget->width() / 2, widget->height() / 2));
        if (!AS_GlobalCellIteratorObservable.IsLevelSelected(m_drawing->GetLevelId()))
            return nullptr;
        widget->repaint();
        QTest::qWait(100);
        return widget;
    }

    // Not used by name: it has to exist while the views paint and pick, so that drawn objects
    // become pick targets.
    SP_ToolPickableMaker m_pickables;
};

TEST_P(SceneTransform, a_click_selects_and_a_drag_from_the_element_moves_it_as_one_undo_step)
{
    // Both tools go through the same checks. The undo that ends a pass puts the element back under
    // the centre, where the next pass clicks.
    for (SP_Tool::Id id : {SP_Tool::kStaticTransform, SP_Tool::kTransform}) {
        m_sceneTools->SelectTool(id);
        AS_GlobalCellIteratorObservable.SetEmptySelection();
        QWidget* widget = Show(kCamera);
        ASSERT_NE(widget, nullptr);
        Undo().ClearAll();
        QPoint const centre(widget->width() / 2, widget->height() / 2);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
        ASSERT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(m_drawing->GetLevelId())) << id;
        EXPECT_TRUE(Undo().IsUndoListEmpty());
        EXPECT_FALSE(Transform().GetBoundingBox().IsEmpty());
        // The element's place, static offsets or the key of the frame.
        auto x = [&] { return m_drawing->GetOffsetEW() + m_drawing->GetPegMotionPathValueAt(0).GetX(); };
        auto y = [&] { return m_drawing->GetOffsetNS() + m_drawing->GetPegMotionPathValueAt(0).GetY(); };
        double const x0 = x();
        double const y0 = y();
        // Sent event by event instead of through Drag, so that the element and the undo list can
        // be checked while the button is still down.
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_TRUE(Transform().InInteractiveMode());
        QTest::mouseMove(widget, centre + QPoint(10, 0));
        QTest::mouseMove(widget, centre + QPoint(30, 0));
        EXPECT_GT(x(), x0) << "live while the button is held";
        EXPECT_TRUE(Undo().IsUndoListEmpty());
        // Screen y grows downwards, so -20 is a move up and the north-south value must grow.
        QTest::mouseMove(widget, centre + QPoint(40, -20));
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, centre + QPoint(40, -20));
        EXPECT_GT(x(), x0) << id;
        EXPECT_GT(y(), y0) << id;
        ASSERT_EQ(Undo().GetUndoCount(), 1u) << id;
        EXPECT_EQ(Undo().GetUndoLabel(), DC_SceneCommandTarget::Label("IDS_SC_TRANSFORM"));
        ASSERT_TRUE(Undo().Undo());
        EXPECT_NEAR(x(), x0, 1e-3);
        EXPECT_NEAR(y(), y0, 1e-3);
    }
}

TEST_P(SceneTransform, a_corner_handle_scales_the_element_about_its_pivot)
{
    // Selects no tool: the one that SetUpEditors leaves current has to be a transform tool for
    // Transform() to work.
    QWidget* widget = Show(kCamera);
    ASSERT_NE(widget, nullptr);
    QPoint const centre(widget->width() / 2, widget->height() / 2);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(m_drawing->GetLevelId()));
    // The picking image of the picture with the handles.
    QTest::qWait(100);
    // The upper right corner of the box on the screen.
    CGraphicOps& ops = *View(kCamera)->GetGrOps();
    // Loads the view's current projection into the ops; WorldToDevice then gives widget pixels.
    View(kCamera)->GetViewParameters()->SetupGraphicOps(ops, 0);
    GR_Box2d const box = Transform().GetBoundingBox();
    VS_Vector corner;
    ops.WorldToDevice(
        VS_Vector(float(box.GetMax().x), float(box.GetMax().y), float(Transform().GetBoxDepth())), corner);
    QPoint const handle(int(std::lround(corner.x)), int(std::lround(corner.y)));
    ASSERT_TRUE(widget->rect().contains(handle));
    double const scale = m_drawing->GetPegStaticScaleEW();
    Undo().ClearAll();
    // Ends half as far again from the centre. With the centre at (80, 60) and the handle at (120,
    // 30), the offset (40, -30) becomes (60, -45) and the drag ends at (140, 15). The limit of 1.2
    // below leaves room under that factor of 1.5.
    Drag(widget, handle, centre + (handle - centre) * 3 / 2);
    EXPECT_GT(m_drawing->GetPegStaticScaleEW(), scale * 1.2);
    EXPECT_GT(m_drawing->GetPegStaticScaleNS(), 1.2);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
}

TEST_P(SceneTransform, the_rotate_tools_arm_square_dragged_round_the_pivot_turns_the_element)
{
    QWidget* widget = SelectWith(SP_Tool::kRotate);
    ASSERT_NE(widget, nullptr);
    auto& rotate = dynamic_cast<SP_CanvasRotateTool&>(*m_sceneTools->GetCurrentTool());
    DC_InteractiveRotateCommand* command = rotate.RotateCommand();
    ASSERT_NE(command, nullptr);
    CGraphicOps& ops = *View(kCamera)->GetGrOps();
    View(kCamera)->GetViewParameters()->SetupGraphicOps(ops, 0);
    VS_Vector arm;
    VS_Vector pivot;
    ops.WorldToDevice(command->GetArmEnd(), arm);
    ops.WorldToDevice(command->GetWorldPivot(), pivot);
    QPoint const square(int(std::lround(arm.x)), int(std::lround(arm.y)));
    QPoint const around(int(std::lround(pivot.x)), int(std::lround(pivot.y)));
    ASSERT_TRUE(widget->rect().contains(square));
    // With the square almost on the pivot, a quarter turn would hardly move the mouse and the
    // angle would mean little.
    ASSERT_GT((square - around).manhattanLength(), 20);
    double const before = m_drawing->GetPegRotationAngleValueAt(0);
    Undo().ClearAll();
    // A quarter turn on screen.
    QPoint const d = square - around;
    // Turns the offset by swapping its parts: (50, 0), right of the pivot, becomes (0, 50), below
    // it. The mouse takes the straight line between the two, not the arc.
    Drag(widget, square, around + QPoint(-d.y(), d.x()));
    double const after = m_drawing->GetPegRotationAngleValueAt(0);
    // The size of the turn is checked, not its sign, and 45 degrees is well under the quarter turn
    // dragged.
    EXPECT_GT(std::fabs(after - before), 45.0);
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), DC_SceneCommandTarget::Label("IDS_SC_ROTATE_PEG"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_NEAR(m_drawing->GetPegRotationAngleValueAt(0), before, 1e-6);
}

TEST_P(SceneTransform, the_skew_tools_top_handle_dragged_sideways_skews_the_element)
{
    QWidget* widget = SelectWith(SP_Tool::kSkew);
    ASSERT_NE(widget, nullptr);
    auto& skew = dynamic_cast<SP_CanvasSkewTool&>(*m_sceneTools->GetCurrentTool());
    AS_PegLevelBase* level = skew.GetReferenceLevel();
    ASSERT_NE(level, nullptr);
    CDRect frame;
    // Fills the frame in the level's own space. The level's matrix and then its parent's are
    // needed to bring the middle of the top edge into the world before it is projected.
    skew.SetExtendedBBox(frame, level);
    VS_Matrix own;
    level->GetMatrix(own, 0);
    VS_Matrix parent;
    SP_Utils::GetParentMatrix(parent, 0, m_drawing);
    CGraphicOps& ops = *View(kCamera)->GetGrOps();
    View(kCamera)->GetViewParameters()->SetupGraphicOps(ops, 0);
    VS_Vector top;
    ops.WorldToDevice(
        (own * parent)
            .TransformVector(VS_Vector(float((frame.left + frame.right) / 2), float(frame.top), 0.f)),
        top);
    QPoint const handle(int(std::lround(top.x)), int(std::lround(top.y)));
    ASSERT_TRUE(widget->rect().contains(handle)) << handle.x() << "," << handle.y();
    double const before = m_drawing->GetPegSkewingAngleValueAt(0);
    double const rotation = m_drawing->GetPegRotationAngleValueAt(0);
    Undo().ClearAll();
    Drag(widget, handle, handle + QPoint(40, 0));
    EXPECT_GT(std::fabs(m_drawing->GetPegSkewingAngleValueAt(0) - before), 1.0);
    // An unchanged rotation shows that the drag caught the skew handle and did not turn the
    // element.
    EXPECT_NEAR(m_drawing->GetPegRotationAngleValueAt(0), rotation, 1e-9);
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), DC_SceneCommandTarget::Label("IDS_SC_TRANSFORM"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_NEAR(m_drawing->GetPegSkewingAngleValueAt(0), before, 1e-6);
}

TEST_P(SceneTransform, the_zoom_tool_zooms_a_step_at_a_click_and_the_grabber_pans_recording_nothing)
{
    QWidget* widget = Show(kCamera);
    ASSERT_NE(widget, nullptr);
    // A reference, so later reads see what the tools did to the view; the step and the offset to
    // compare with are copied before each gesture.
    VL_View& geometry = *View(kCamera)->GetViewParameters();
    Undo().ClearAll();
    m_sceneTools->OnSceneZoomTool();
    int const step = geometry.GetZoomStep();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
    EXPECT_EQ(geometry.GetZoomStep(), step + 1);
    m_sceneTools->OnSceneGrabberTool();
    GR_Point2d const before = geometry.GetViewOffset();
    // Moves along both axes, 60 and 40 pixels, since both parts of the offset are expected to
    // change.
    Drag(widget, QPoint(60, 50), QPoint(120, 90));
    EXPECT_NE(geometry.GetViewOffset().x, before.x);
    EXPECT_NE(geometry.GetViewOffset().y, before.y);
    // The list was cleared before the zoom click, so this one check covers both tools.
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

// Runs with true only, the value for which SceneViewGolden picks its "gl" images; that suite runs
// with both values.
INSTANTIATE_TEST_SUITE_P(BackEnds, SceneTransform, testing::Values(true));

} // namespace
