// The canvas move, zoom and rotate tools in a real drawing editor window on
// a display (a virtual X server), through both back ends, driven with mouse
// and key input: each changes the view only at the release (the picture
// follows while dragging), works through its override key, and records no
// undo step.

#include "XRV_SceneEditorsGL.h"

#include "CGraphicOps.h"
#include "GR_Point2d.h"
#include "PL_Keyboard.h"
#include "UT_UndoRedoManager.h"
#include "VL_View.h"
#include "VS_Canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Tool = DT_ToolEnum;

class CanvasToolsWindow : public XRV_SceneEditorsGL
{
protected:
    void SetUpEditors() override
    {
        PL_Keyboard::IsSpacePressed(); // the key monitor follows the keys from here on
        DrawingView(200, 150);
        ASSERT_TRUE(ShowAndPaint(kDrawing));
        m_carrier = Window(kDrawing)->GetWidget();
    }

    VL_View& Geometry() { return *DrawingView()->GetViewParameters(); }
    int Draws()
    {
        QApplication::processEvents();
        return Window(kDrawing)->GetVisualCanvas()->GetDrawCount();
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Qt::MouseButton const button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        Qt::MouseButtons const buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        canvastest::SendMouse(m_carrier, type, at, button, buttons, modifiers);
    }
    void Drag(std::vector<QPoint> const& path)
    {
        Mouse(QEvent::MouseButtonPress, path.front());
        for (std::size_t i = 1; i < path.size(); ++i)
            Mouse(QEvent::MouseMove, path[i]);
        Mouse(QEvent::MouseButtonRelease, path.back());
    }
    // The drawing point under a carrier pixel, as the view is now.
    GR_Point2d Under(QPoint at)
    {
        CGraphicOps& ops = *DrawingView()->GetGrOps();
        Geometry().SetupGraphicOps(ops, 0);
        GR_Point2d model;
        ops.DeviceToModel(UT_Point(at.x(), at.y()), model);
        return model;
    }

    QWidget* m_carrier = nullptr;
};

TEST_P(CanvasToolsWindow, the_grabber_pans_at_the_release_and_the_picture_follows_the_drag)
{
    m_drawingTools->SelectTool(Tool::kGrabber);
    m_drawingTools->SetCurrentToolManager(true);
    GR_Point2d const before = Geometry().GetViewOffset();
    GR_Point2d const grabbed = Under(QPoint(60, 60));
    Mouse(QEvent::MouseButtonPress, QPoint(60, 60));
    int const draws = Draws();
    Mouse(QEvent::MouseMove, QPoint(110, 90));
    EXPECT_GT(Draws(), draws) << "the picture follows";
    EXPECT_EQ(Geometry().GetViewOffset().x, before.x) << "the view waits for the release";
    Mouse(QEvent::MouseButtonRelease, QPoint(110, 90));
    EXPECT_NE(Geometry().GetViewOffset().x, before.x);
    GR_Point2d const now = Under(QPoint(110, 90));
    // Within a pixel (some 50 drawing units at this zoom): what was grabbed
    // is under the pointer.
    EXPECT_NEAR(now.x, grabbed.x, 60.0);
    EXPECT_NEAR(now.y, grabbed.y, 60.0);
    EXPECT_TRUE(m_project.GetUndoRedoManager()->IsUndoListEmpty());
}

TEST_P(CanvasToolsWindow, a_zoom_click_zooms_one_level_and_stops_at_the_limit)
{
    m_drawingTools->SelectTool(Tool::kZoom);
    m_drawingTools->SetCurrentToolManager(true);
    int const start = Geometry().GetZoomStep();
    Drag({QPoint(100, 75)});
    EXPECT_EQ(Geometry().GetZoomStep(), start + 1);
    for (int i = 0; i < 40; ++i)
        Drag({QPoint(100, 75)});
    int const limit = Geometry().GetZoomStep();
    Drag({QPoint(100, 75)});
    EXPECT_EQ(Geometry().GetZoomStep(), limit) << "nothing more at the limit";
}

TEST_P(CanvasToolsWindow, the_rotate_tool_turns_about_the_centre_and_not_from_the_centre_itself)
{
    m_drawingTools->SelectTool(Tool::kRotateView);
    m_drawingTools->SetCurrentToolManager(true);
    QPoint const centre(m_carrier->width() / 2, m_carrier->height() / 2);
    Drag({centre, centre + QPoint(40, -30), centre + QPoint(40, 30)});
    EXPECT_EQ(Geometry().GetRotation(), 0.0);
    Drag({centre + QPoint(50, 0), centre + QPoint(0, 50)});
    EXPECT_NEAR(Geometry().GetRotation(), -90.0, 1e-3);
}

TEST_P(CanvasToolsWindow, space_makes_any_tool_a_grabber_while_held)
{
    m_drawingTools->SelectTool(Tool::kBrush);
    m_drawingTools->SetCurrentToolManager(true);
    GR_Point2d const before = Geometry().GetViewOffset();
    QTest::keyPress(m_carrier, Qt::Key_Space);
    Mouse(QEvent::MouseMove, QPoint(100, 75));
    Drag({QPoint(100, 75), QPoint(130, 100)});
    QTest::keyRelease(m_carrier, Qt::Key_Space);
    Mouse(QEvent::MouseMove, QPoint(101, 75));
    EXPECT_NE(Geometry().GetViewOffset().y, before.y);
    EXPECT_EQ(m_drawingTools->GetDrawingToolID(), Tool::kBrush);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, CanvasToolsWindow, testing::Values(false, true));

} // namespace
