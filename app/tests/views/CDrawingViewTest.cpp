// The drawing view in a real editor window (QPainter back end): its list of
// canvas objects, scroll model, status bar, redraws, context menu and the
// scene background command.

#include "XRV_DrawingViewPictures.h"
#include "XRV_SceneEditors.h"

#include "AS_DopeSheetUpdateData.h"
#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CGridControl.h"
#include "CM_GlobalColorEditorObservable.h"
#include "CPenStyle.h"
#include "DS_StaticLightTableControl.h"
#include "GR_PenStyleObservable.h"
#include "GUT_CmdUI.h"
#include "PR_Preferences.h"
#include "RM_ActionDefinitions.h"
#include "UI_Accelerators.h"
#include "VL_DrawingView.h"
#include "VS_Canvas.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DrawingViewTest : public XRV_SceneEditors
{
protected:
    int DrawsAfterEvents()
    {
        // Waiting runs the event loop, so paints already requested happen before the count is
        // read. The count is a running total: tests take it before and after an action and
        // compare.
        QTest::qWait(50);
        return Window(kDrawing)->GetVisualCanvas()->GetDrawCount();
    }
};

TEST_F(DrawingViewTest, the_current_drawing_lies_between_the_underlays_and_the_overlays)
{
    CDrawingView* view = DrawingView();
    std::vector<CCanvasObj*> const& objects = view->GetCanvas()->GetObjects();
    // Slots 0 to 3 lie under the current drawing, which is slot 4; slot 5 is kept but empty, and
    // the overlays fill 6 to 8. Code that walks this list has to accept the null entry.
    ASSERT_EQ(objects.size(), 9u);
    EXPECT_EQ(objects[4], view->GetCurrentDrawingObject());
    EXPECT_EQ(objects[5], nullptr) << "the drawing tools draw no outline of their own";
    EXPECT_EQ(view->GetCanvas()->GetOverlayStartIndex(), 6);
    EXPECT_EQ(view->GetToolManager(), m_drawingTools.get());
    EXPECT_EQ(view->GetStaticLightTableControl()->GetCanvas(), view->GetCanvas());
    m_drawingTools->SetCurrentToolManager(false);
    EXPECT_EQ(view->GetToolManager(), m_drawingTools.get()) << "always the drawing tools";
}

TEST_F(DrawingViewTest, the_scroll_model_spans_the_drawings_world)
{
    CDrawingView* view = DrawingView();
    int min = 0, max = 0;
    view->GetWorldHorizontalMinMaxRange(min, max);
    EXPECT_EQ(min, -5000);
    EXPECT_EQ(max, 5000);
    // A fixed window of two to one makes the expected height half the width, whatever size the
    // real widget has.
    view->GetGrOps()->SetWindowCoord(0, 0, 800, 400);
    double const zoom = view->GetViewParameters()->GetCurrentZoomFactor();
    // The longer side gets 5000 divided by the zoom, and both sides are truncated to whole
    // numbers. At a zoom of 2 that is 2500 by 1250.
    float const d = static_cast<float>(5000.0 / zoom);
    int width = 0, height = 0;
    view->GetCanvasDimension(width, height);
    EXPECT_EQ(width, static_cast<int>(d));
    EXPECT_EQ(height, static_cast<int>(d * 400 / 800));

    // A quarter turn makes the screen's horizontal run along the world's vertical, so a mix-up of
    // the two axes would show in the round trip.
    view->GetViewParameters()->SetRotation(90.0);
    view->SetCanvasPosition(700, -300);
    int x = 0, y = 0;
    view->GetCanvasPosition(x, y);
    EXPECT_NEAR(x, 700, 1);
    EXPECT_NEAR(y, -300, 1);
    // The horizontal position 700 lands in the centre's y because of the turn, scaled by the
    // world's half range: 700 / 5000 = 0.14.
    EXPECT_NEAR(view->GetCenter().y, 700.0 / 5000.0, 1e-6);
}

TEST_F(DrawingViewTest, unit_increments_shrink_as_the_view_zooms_in_and_never_go_below_one)
{
    CDrawingView* view = DrawingView();
    int previous = view->GetHorizontalUnitIncrement();
    for (int i = 0; i < 30; ++i) {
        view->OnCanvasZoomIn();
        int const now = view->GetHorizontalUnitIncrement();
        EXPECT_LE(now, previous);
        EXPECT_GE(now, 1);
        // The increment is 200 divided by the zoom, truncated and held at 1 or more. A zoom of 8
        // gives 25; a zoom of 300 would give 0 and becomes 1, so scrolling by units still moves.
        EXPECT_EQ(now, std::max(1, static_cast<int>(1.0 / view->GetViewParameters()->GetCurrentZoomFactor() *
                                                    200.0)));
        previous = now;
    }
    EXPECT_EQ(view->GetVerticalUnitIncrement(), previous);
}

TEST_F(DrawingViewTest, the_target_aspect_ratio_is_the_grids_field)
{
    CDrawingView* view = DrawingView();
    // The grid the view starts with has a 4:3 field; choosing the normal grid makes the field
    // square, and the view's ratio follows at once.
    EXPECT_DOUBLE_EQ(view->GetTargetAspectRatio(), 4.0 / 3.0);
    view->GetGridControl()->OnNormalGrid();
    EXPECT_DOUBLE_EQ(view->GetTargetAspectRatio(), 1.0);
}

TEST_F(DrawingViewTest, a_mouse_move_shows_the_world_point_in_the_status_bar_once_the_view_is_ready)
{
    CDrawingView* view = DrawingView(200, 150);
    // Called directly, before the window has been shown, to prove that the update is dropped and
    // not merely that no mouse event came.
    view->UpdateStatusBar(UT_Point(5, 5));
    EXPECT_TRUE(m_link.first.empty()) << "not before the first paint";
    ASSERT_TRUE(ShowAndPaint(kDrawing));
    QWidget* carrier = Window(kDrawing)->GetWidget();
    QPoint const centre(carrier->width() / 2, carrier->height() / 2);
    canvastest::SendMouse(carrier, QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
    GR_Point2d world;
    view->GetGrOps()->DeviceToWorld(UT_Point(centre.x(), centre.y()), world);
    // The casts below truncate, so a coordinate a hair under a whole number would come out one
    // lower: 2.9999 cast directly gives 2. Rounding first has to match what the view does before
    // it prints.
    world.Round(0.0009765625);
    EXPECT_EQ(m_link.first, "X = " + std::to_string(static_cast<int>(world.x)));
    EXPECT_EQ(m_link.second, "Y = " + std::to_string(static_cast<int>(world.y)));
    // Emptied so that text found after the zoom must have been written by the zoom command; no
    // mouse event is sent in between.
    m_link.first.clear();
    view->OnCanvasZoomIn();
    EXPECT_EQ(m_link.first.rfind("X = ", 0), 0u) << "the zoom commands update it with the last point";
}

TEST_F(DrawingViewTest, cell_moves_colour_changes_and_preferences_redraw_it)
{
    ASSERT_TRUE(ShowAndPaint(kDrawing));
    // Read after the events have run, so that paints left over from showing the window are not
    // taken for the effect of the selection.
    int before = DrawsAfterEvents();
    Select(m_drawing, 2);
    EXPECT_GT(DrawsAfterEvents(), before);

    before = DrawsAfterEvents();
    CM_GlobalColorEditorObservable::Instance().UpdateAllObserver(nullptr, CM_ColorUpdateData());
    EXPECT_GT(DrawsAfterEvents(), before) << "a colour change in the palette";

    before = DrawsAfterEvents();
    // The handler is called directly with a timing change, which must leave the count exactly as
    // it was; the preferences change that follows goes the same way and must raise it.
    AS_DopeSheetUpdateData ignored;
    ignored.subject = AS_DopeSheetUpdateData::eTimingSubject;
    DrawingView()->OnUpdateDopeSheetObj(ignored);
    EXPECT_EQ(DrawsAfterEvents(), before);
    AS_DopeSheetUpdateData preferences;
    preferences.subject = AS_DopeSheetUpdateData::ePreferencesSubject;
    DrawingView()->OnUpdateDopeSheetObj(preferences);
    EXPECT_GT(DrawsAfterEvents(), before);
}

TEST_F(DrawingViewTest, a_pen_change_redraws_it)
{
    // The tools' feedback (selection, text being typed, brush outline)
    // follows the pen: the view shows the new one at once.
    ASSERT_TRUE(ShowAndPaint(kDrawing));
    // This pen lives on the stack while the global observable points to it, so the previous pen
    // has to be put back before the test returns. The checks in between are EXPECTs, which don't
    // leave early.
    CPenStyle pen;
    CPenStyle* previous = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(&pen);
    // Both values of the flag must redraw, so the view may not filter on it.
    for (bool apply : {false, true}) {
        int const before = DrawsAfterEvents();
        OB_PenStyleUpdateData change;
        change.m_status = OB_PenStyleUpdateData::kColorChanged;
        change.m_flag = apply;
        GR_GlobalPenStyleObservable.UpdateAllObserver(nullptr, change);
        EXPECT_GT(DrawsAfterEvents(), before) << "apply flag " << apply;
    }
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(previous);
}

TEST_F(DrawingViewTest, the_scene_background_command_flips_its_own_preference)
{
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    // The drawing view and the scene views each have a preference of their own for the background;
    // the second one is read to show that this command leaves it alone.
    bool const start = prefs.m_useSceneBGColor;
    bool const other = prefs.m_useSceneBGColorInSV;
    DrawingView()->OnShowSceneBGColor();
    EXPECT_NE(prefs.m_useSceneBGColor, start);
    EXPECT_EQ(prefs.m_useSceneBGColorInSV, other);
    GUT_CmdUI command;
    DrawingView()->OnUpdateShowSceneBGColor(&command);
    // The check mark is the inverse of the preference: with the preference on, the command is
    // unchecked.
    EXPECT_EQ(command.IsChecked(), !prefs.m_useSceneBGColor);
    // The second call flips the preference back, which also leaves the shared preferences as the
    // test found them.
    DrawingView()->OnShowSceneBGColor();
    EXPECT_EQ(prefs.m_useSceneBGColor, start);
}

using DrawingViewPictures = XRV_DrawingViewPictures<XRV_SceneEditors>;

TEST_F(DrawingViewPictures, a_stroke_added_to_the_current_drawing_redraws_only_that_drawing)
{
    ExpectAStrokeRedrawsOnlyTheCurrentDrawing();
}

// Adds the application's action table to the drawing view's fixture, because the context menu's
// entries come from loaded actions.
class DrawingViewMenu : public DrawingViewTest
{
protected:
    // The table is filled and installed before the base set-up, so that it is already in place for
    // anything the editors look up while they are built.
    void SetUp() override
    {
        RM_LoadActions(UT_String("actions.xml"), m_table, &m_actionsOwner);
        m_previous = UI_Accelerators::GetApplicationTable();
        UI_Accelerators::SetApplicationTable(&m_table);
        DrawingViewTest::SetUp();
    }
    // Undone in reverse order: the editors go first, while the table they may refer to is still
    // installed, and then the earlier table returns.
    void TearDown() override
    {
        DrawingViewTest::TearDown();
        UI_Accelerators::SetApplicationTable(m_previous);
    }
    // Declared before the table, so it is destroyed after it.
    QObject m_actionsOwner;
    UI_Accelerators m_table;
    UI_Accelerators* m_previous = nullptr;
};

TEST_F(DrawingViewMenu, the_context_menu_is_the_drawing_menu)
{
    ASSERT_TRUE(ShowAndPaint(kDrawing));
    QMenu* menu = DrawingView()->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->actions().isEmpty());
    QWidget* carrier = Window(kDrawing)->GetWidget();
    // The event carries both the position in the widget and the global one, as a real right click
    // would.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), carrier->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(carrier, &event);
    // The menu is checked straight after sendEvent returns, so it has to open without blocking;
    // one that ran its own loop would hold the test here.
    EXPECT_TRUE(menu->isVisible());
    // An open popup would otherwise stay up while the fixture is torn down.
    menu->close();
}

} // namespace
