// The editor window around real scene views (QPainter back end): scroll
// bars in step with the view, the wheel (Ctrl zooms, anything else
// scrolls), the reset buttons, the view buttons and the window toolbar.

#include "XRV_SceneEditors.h"

#include "GUT_CmdUI.h"
#include "RM_ActionDefinitions.h"
#include "UI_Accelerators.h"
#include "UI_CarbonToolBar.h"
#include "VL_View.h"

#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Works the editor window the way a person does, with wheel events sent to the carrier widget and
// clicks on buttons found by their tooltips. The window asks the application for things through
// m_link, whose calls list records each request as a short word such as "side", so tests can see
// what was asked for without the request being carried out.
class EditorWindowTest : public XRV_SceneEditors
{
protected:
    // A wheel turn over the carrier, as the window system delivers it.
    void Wheel(Editor editor, QPoint angle, Qt::KeyboardModifiers modifiers)
    {
        QWidget* carrier = Window(editor)->GetWidget();
        QPointF const at(10, 10);
        // The angle uses Qt's unit of an eighth of a degree, so 120 is one notch of an ordinary
        // wheel. The pixel delta stays empty, leaving the angle as the only measure.
        QWheelEvent event(at, carrier->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        canvastest::Deliver(carrier, &event);
        // The person lets go of the keys: the application's modifier state
        // would stay held into the next case otherwise.
        if (modifiers != Qt::NoModifier) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
            canvastest::Deliver(carrier, &release);
        }
    }
    QToolButton* Button(Editor editor, UT_String const& tip)
    {
        // Searches all descendants and compares tooltips in the loaded language, so the caller has
        // to pass the localized text and not its id. Returns null if nothing matches, so a test
        // should check the result before using it.
        for (QToolButton* button : Window(editor)->findChildren<QToolButton*>())
            if (button->toolTip() == tip.ToQString())
                return button;
        return nullptr;
    }
    QToolButton* ResetButton(Editor editor, char const* id)
    {
        // Reset buttons take their tips from the help strings, whereas view buttons reuse the
        // window names, which are loaded without naming a table.
        return Button(editor, UT_LoadString(UT_String(id), "UI_HelpStrings"));
    }
    QToolButton* ViewButton(Editor editor, char const* id)
    {
        return Button(editor, UT_LoadString(UT_String(id), nullptr));
    }
    int ZoomStep(Editor editor) { return View(editor)->GetViewParameters()->GetZoomStep(); }
};

TEST_F(EditorWindowTest, adopting_an_editor_sets_the_scroll_bars_buttons_and_title_from_its_view)
{
    ASSERT_TRUE(ShowAndPaint(kTop));
    CScrollDrawView* window = Window(kTop);
    QScrollBar* h = window->GetHorizontalScrollBar();
    QScrollBar* v = window->GetVerticalScrollBar();
    EXPECT_EQ(h->objectName(), QStringLiteral("hscrollbar"));
    EXPECT_EQ(v->objectName(), QStringLiteral("vscrollbar"));
    // The range is symmetric, from -56100 to 56100, so a scroll bar value can be negative, with 0
    // in the middle.
    EXPECT_EQ(h->minimum(), -56100);
    EXPECT_EQ(v->maximum(), 56100);
    int width = 0, height = 0;
    View(kTop)->GetCanvasDimension(width, height);
    // The page step is the canvas size the view reports, which keeps the size of the bar's handle
    // in step with the visible part.
    EXPECT_EQ(h->pageStep(), width);
    EXPECT_EQ(v->pageStep(), height);
    EXPECT_EQ(h->singleStep(), View(kTop)->GetHorizontalUnitIncrement());
    EXPECT_EQ(window->windowTitle(), UT_LoadString("IDS_WINDOWNAME_TOPVIEW").ToQString());
    EXPECT_TRUE(ViewButton(kTop, "IDS_WINDOWNAME_TOPVIEW")->isChecked());
    EXPECT_FALSE(ViewButton(kTop, "IDS_WINDOWNAME_CAMERAVIEW")->isChecked());
    EXPECT_EQ(ViewButton(kTop, "IDS_WINDOWNAME_SIDEVIEW")->size(), QSize(17, 17));
    // Searches the whole list, because other calls may be recorded after the title.
    EXPECT_NE(std::find(m_link.calls.begin(), m_link.calls.end(), "title"), m_link.calls.end());
}

TEST_F(EditorWindowTest, every_view_and_reset_button_shows_its_picture)
{
    ASSERT_TRUE(ShowAndPaint(kCamera));
    for (char const* view : {"IDS_WINDOWNAME_DRAWINGVIEW", "IDS_WINDOWNAME_CAMERAVIEW",
                             "IDS_WINDOWNAME_SIDEVIEW", "IDS_WINDOWNAME_TOPVIEW"}) {
        ASSERT_NE(ViewButton(kCamera, view), nullptr) << view;
        // A button can exist with an empty icon, so finding it is not enough: the icon has to
        // yield a real pixmap.
        EXPECT_FALSE(ViewButton(kCamera, view)->icon().pixmap(QSize(16, 16)).isNull()) << view;
    }
    for (char const* reset :
         {"IDS_LDESC_SCENE_SWITCHVIEWS", "IDS_LDESC_RESET_CANVAS_TRANSFORM", "IDS_LDESC_RESET_CANVAS_CENTER",
          "IDS_LDESC_RESET_CANVAS_ROTATION", "IDS_LDESC_RESET_CANVAS_ZOOM"}) {
        ASSERT_NE(ResetButton(kCamera, reset), nullptr) << reset;
        EXPECT_FALSE(ResetButton(kCamera, reset)->icon().pixmap(QSize(16, 16)).isNull()) << reset;
    }
}

TEST_F(EditorWindowTest, ctrl_and_the_wheel_zoom_one_level_per_event_whatever_the_delta)
{
    ASSERT_TRUE(ShowAndPaint(kTop));
    int const start = ZoomStep(kTop);
    Wheel(kTop, QPoint(0, 120), Qt::ControlModifier);
    EXPECT_EQ(ZoomStep(kTop), start + 1);
    // 480 is four notches in one event, yet the zoom must rise by one level only, from start + 1
    // to start + 2; just the sign of the delta counts.
    Wheel(kTop, QPoint(0, 480), Qt::ControlModifier);
    EXPECT_EQ(ZoomStep(kTop), start + 2);
    Wheel(kTop, QPoint(0, -120), Qt::ControlModifier);
    EXPECT_EQ(ZoomStep(kTop), start + 1);
    int width = 0, height = 0;
    // Read again after zooming, since the bar has to match the dimension at the new zoom and not
    // the one from the start.
    View(kTop)->GetCanvasDimension(width, height);
    EXPECT_EQ(Window(kTop)->GetHorizontalScrollBar()->pageStep(), width) << "the bars follow the zoom";
}

TEST_F(EditorWindowTest, ctrl_shift_and_the_wheel_scroll_instead_and_stop_at_the_end_of_the_range)
{
    ASSERT_TRUE(ShowAndPaint(kTop));
    int const zoom = ZoomStep(kTop);
    QScrollBar* v = Window(kTop)->GetVerticalScrollBar();
    QScrollBar* h = Window(kTop)->GetHorizontalScrollBar();
    int const before = v->value();
    Wheel(kTop, QPoint(0, 120), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ZoomStep(kTop), zoom);
    // The bar moves against the delta, one unit for each unit of angle: +120 lowers the value by
    // 120, and the -120 sent sideways below raises the horizontal one by 120.
    EXPECT_EQ(v->value(), before - 120);
    int x = 0, y = 0;
    View(kTop)->GetCanvasPosition(x, y);
    // The canvas position is handed out as whole numbers, so a difference of one is allowed for
    // rounding.
    EXPECT_NEAR(y, before - 120, 1) << "the bar moved the view";

    int const hBefore = h->value();
    Wheel(kTop, QPoint(-120, 0), Qt::NoModifier);
    EXPECT_EQ(h->value(), hBefore + 120);

    // At the minimum of -56100, a further +120 would lead to -56220. Both the bar and the view
    // must stay put, so the view's position is read before the turn and compared after it.
    v->setValue(v->minimum());
    View(kTop)->GetCanvasPosition(x, y);
    Wheel(kTop, QPoint(0, 120), Qt::NoModifier);
    EXPECT_EQ(v->value(), v->minimum());
    int x2 = 0, y2 = 0;
    View(kTop)->GetCanvasPosition(x2, y2);
    EXPECT_EQ(y2, y);
}

TEST_F(EditorWindowTest, the_reset_buttons_perform_the_views_commands)
{
    ASSERT_TRUE(ShowAndPaint(kCamera));
    // The same pointer is read after every click, so the buttons must change these view parameters
    // in place.
    VL_View* geometry = View(kCamera)->GetViewParameters();
    // Zoom, rotation and offset all leave their defaults first, so that each button has something
    // to reset and a zero afterwards means something.
    View(kCamera)->OnCanvasZoomIn();
    View(kCamera)->OnCanvasRotateClockwise();
    geometry->SetViewOffset(0.5, 0.25);
    ASSERT_NE(ResetButton(kCamera, "IDS_LDESC_RESET_CANVAS_ZOOM"), nullptr);
    ResetButton(kCamera, "IDS_LDESC_RESET_CANVAS_ZOOM")->click();
    EXPECT_EQ(geometry->GetZoomStep(), 0);
    ResetButton(kCamera, "IDS_LDESC_RESET_CANVAS_ROTATION")->click();
    EXPECT_EQ(geometry->GetRotation(), 0.0);
    ResetButton(kCamera, "IDS_LDESC_RESET_CANVAS_CENTER")->click();
    EXPECT_EQ(geometry->GetViewOffset().x, 0.0);
    // The single resets have already cleared everything, so zoom and offset are disturbed again
    // before trying the button that resets them together.
    View(kCamera)->OnCanvasZoomIn();
    geometry->SetViewOffset(0.5, 0.25);
    ResetButton(kCamera, "IDS_LDESC_RESET_CANVAS_TRANSFORM")->click();
    EXPECT_EQ(geometry->GetZoomStep(), 0);
    EXPECT_EQ(geometry->GetViewOffset().y, 0.0);
    // A non-zero offset is set before the switch, so that the zero read afterwards shows that the
    // view point really changed.
    geometry->SetViewOffset(0.5, 0.25);
    ResetButton(kCamera, "IDS_LDESC_SCENE_SWITCHVIEWS")->click();
    EXPECT_EQ(geometry->GetViewOffset().x, 0.0) << "the other view point";
}

TEST_F(EditorWindowTest, view_buttons_ask_the_application_and_only_the_drawing_button_works_in_full_screen)
{
    ASSERT_TRUE(ShowAndPaint(kTop));
    ViewButton(kTop, "IDS_WINDOWNAME_CAMERAVIEW")->click();
    ViewButton(kTop, "IDS_WINDOWNAME_SIDEVIEW")->click();
    EXPECT_EQ(m_link.calls.back(), "side");
    // The checked state follows the editor being shown and not the click. The link only records
    // the request, so the top view stays and its button must remain checked.
    EXPECT_TRUE(ViewButton(kTop, "IDS_WINDOWNAME_TOPVIEW")->isChecked()) << "the editor shown did not change";
    EXPECT_FALSE(ViewButton(kTop, "IDS_WINDOWNAME_SIDEVIEW")->isChecked());

    Window(kTop)->showFullScreen();
    // The window system may enter full screen some time after the request, so the test waits up to
    // two seconds instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window(kTop)->isFullScreen(); }, 2000));
    // Cleared so that the requests made in the normal window are not taken for full screen ones.
    m_link.calls.clear();
    ViewButton(kTop, "IDS_WINDOWNAME_CAMERAVIEW")->click();
    ViewButton(kTop, "IDS_WINDOWNAME_SIDEVIEW")->click();
    ViewButton(kTop, "IDS_WINDOWNAME_TOPVIEW")->click();
    EXPECT_TRUE(m_link.calls.empty());
    ViewButton(kTop, "IDS_WINDOWNAME_DRAWINGVIEW")->click();
    EXPECT_EQ(m_link.calls, (std::vector<std::string>{"drawing"}));
}

TEST_F(EditorWindowTest, a_window_without_an_editor_leaves_everything_alone)
{
    // No editor is ever given to this window, so each handler called below has to cope without a
    // view.
    CScrollDrawView window(nullptr, "Empty");
    window.OnHScroll(100);
    window.OnVScroll(100);
    window.OnResetCanvasZoom();
    window.UpdateScrollBars();
    GUT_CmdUI toolbar;
    // A marker text: if the update handler touched the command at all, this would probably no
    // longer be there.
    toolbar.SetText(UT_String("as it was"));
    window.OnUpdateShowHideToolbar(&toolbar);
    EXPECT_EQ(toolbar.GetText(), UT_String("as it was"));
    EXPECT_EQ(window.GetToolBar(), nullptr);
    // Sent straight to the window with Ctrl held, so it takes the zoom path, which also has no
    // view to act on here.
    QWheelEvent event(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &event);
    EXPECT_EQ(window.GetHorizontalScrollBar()->value(), 0);
}

TEST_F(EditorWindowTest, the_window_toolbar_is_built_when_the_application_wants_one)
{
    // Has to be set before the window is made, because the toolbar is built during construction.
    m_link.toolBar = true;
    // Declared before the window, as is the table, so both are destroyed after it and the
    // toolbar's actions live as long as it does.
    QObject actionsOwner;
    UI_Accelerators table;
    RM_LoadActions(UT_String("actions.xml"), table, &actionsOwner);
    UI_Accelerators* const previous = UI_Accelerators::GetApplicationTable();
    UI_Accelerators::SetApplicationTable(&table);
    CScrollDrawView window(nullptr, "Editor");
    // The table is needed only while the window is being built. It is put back before the first
    // assertion, because a failed ASSERT returns at once and would leave the application pointing
    // at a destroyed local.
    UI_Accelerators::SetApplicationTable(previous);
    ASSERT_NE(window.GetToolBar(), nullptr);
    EXPECT_EQ(window.GetToolBar()->objectName(), QStringLiteral("Editor carbon toolbar"));
    GUT_CmdUI command;
    window.OnUpdateShowHideToolbar(&command);
    EXPECT_TRUE(command.IsEnabled());
}

} // namespace
