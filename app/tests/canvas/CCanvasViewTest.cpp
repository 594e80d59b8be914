// The canvas view base in a real editor window (QPainter back end): first
// paint and readiness, view commands and their listeners, forwarded edit
// commands, overlay requests, window scale, and the carriers and editor
// environments around the view.

#include "CAnimationSetObj.h"
#include "CCanvas.h"
#include "CCanvasListener.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DT_OverlayWindow.h"
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "VL_View.h"
#include "VS_Canvas.h"
#include "XRVCanvasWidget.h"
#include "XRV_CanvasTestKit.h"

#include <QCursor>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using namespace canvastest;

// Counts notifications. Views are handed a plain pointer to it, and in these tests it is declared
// after the editor and so destroyed first; that is why each test removes it before ending.
class CountingListener : public CCanvasListener
{
public:
    void OnZoomChanged() override { ++calls; }
    int calls = 0;
};

// Installs the back end before any test builds an editor. The editors are left to the tests, since
// they differ in name, size and project.
class CanvasViewTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(UseBackEnd(false)); }
};

// Input that comes too early is dropped, not kept for later.
TEST_F(CanvasViewTest, ViewIgnoresInputUntilItsFirstPaint)
{
    Editor editor;
    EXPECT_FALSE(editor.view->IsReady());
    SendMouse(editor.Carrier(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    SendMouse(editor.Carrier(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(editor.manager.messages.empty());

    ASSERT_TRUE(editor.ShowAndPaint());
    // The window system may ask for more than one paint while showing the window, so only a lower
    // limit can be checked.
    EXPECT_GE(editor.view->draws, 1);
    SendMouse(editor.Carrier(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    // Exactly one press: the click sent before the paint must not reappear now that the view is
    // ready.
    EXPECT_EQ(editor.manager.MessageKinds(), std::vector<int>{0});
}

TEST_F(CanvasViewTest, SeveralInvalidationsBeforeAPaintGiveOnePaint)
{
    Editor editor;
    ASSERT_TRUE(editor.ShowAndPaint());
    // Lets paints left over from showing the window finish, so that they are not counted below.
    QApplication::processEvents();
    int const before = editor.view->draws;
    for (int i = 0; i < 5; ++i)
        editor.view->InvalidateCanvas();
    EXPECT_EQ(editor.view->draws, before) << "invalidating never draws at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.view->draws > before; }, 2000));
    // The wait above stops at the first new paint. Running the remaining events gives a second one
    // the chance to show up, so the exact count after this means something.
    QApplication::processEvents();
    EXPECT_EQ(editor.view->draws, before + 1);
}

// Commands go through the view, while some starting values are set straight on the geometry to
// give the resets something to undo.
TEST_F(CanvasViewTest, ViewCommandsChangeTheGeometryRepaintAndTellListeners)
{
    Editor editor;
    ASSERT_TRUE(editor.ShowAndPaint());
    CountingListener listener;
    editor.view->AddListener(&listener);
    VL_View& geometry = *editor.view->GetViewParameters();

    editor.view->OnCanvasZoomIn();
    editor.view->OnCanvasZoomIn();
    EXPECT_EQ(geometry.GetZoomStep(), 2);
    editor.view->OnCanvasZoomOut();
    EXPECT_EQ(geometry.GetZoomStep(), 1);
    geometry.SetViewOffset(0.25, -0.5);
    editor.view->OnCanvasRotateCounterClockwise();
    // One counterclockwise step adds 30 degrees.
    EXPECT_DOUBLE_EQ(geometry.GetRotation(), 30.0);
    editor.view->OnResetCanvasCenter();
    EXPECT_DOUBLE_EQ(geometry.GetViewOffset().x, 0.0);
    EXPECT_DOUBLE_EQ(geometry.GetViewOffset().y, 0.0);
    editor.view->OnResetCanvasRotation();
    EXPECT_DOUBLE_EQ(geometry.GetRotation(), 0.0);
    geometry.SetViewOffset(0.25, 0.25);
    geometry.SetRotation(45.0);
    editor.view->OnResetCanvasTransform();
    EXPECT_EQ(geometry.GetZoomStep(), 0);
    EXPECT_DOUBLE_EQ(geometry.GetRotation(), 0.0);
    EXPECT_DOUBLE_EQ(geometry.GetViewOffset().x, 0.0);
    // Seven commands have run: zoom in twice, zoom out, rotate, and the resets of centre, rotation
    // and transform. The direct calls on the geometry do not notify, and the full transform reset
    // does so once, not once for each value it clears.
    EXPECT_EQ(listener.calls, 7);

    // No events have been processed since the first command, so this count is from before any
    // repaint the commands ask for; the wait below is where painting can happen.
    int const before = editor.view->draws;
    editor.view->OnResetCanvasZoom();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.view->draws > before; }, 2000));
    editor.view->RemoveListener(&listener);
}

// An editor name with the rotation and the number of notifications expected after two clockwise
// steps.
struct RotationCase
{
    char const* editorName;
    // Clockwise steps count down by 30, so two of them give -60 where rotation is allowed and 0
    // where it is not.
    double afterTwoClockwise;
    int notifications;
};

class CanvasRotationTest : public CanvasViewTest, public testing::WithParamInterface<RotationCase>
{
};

// The editor is never shown: the commands change the geometry and notify without a painted window.
TEST_P(CanvasRotationTest, RotationTurnsOnlyTheDrawingAndCameraEditors)
{
    RotationCase const& c = GetParam();
    Editor editor(c.editorName);
    CountingListener listener;
    editor.view->AddListener(&listener);
    editor.view->OnCanvasRotateClockwise();
    editor.view->OnCanvasRotateClockwise();
    EXPECT_DOUBLE_EQ(editor.view->GetViewParameters()->GetRotation(), c.afterTwoClockwise);
    EXPECT_EQ(listener.calls, c.notifications);
    editor.view->RemoveListener(&listener);
}

// Where rotation is refused the listener must stay silent too, so the top and side views expect 0
// notifications as well as 0 degrees.
INSTANTIATE_TEST_SUITE_P(Editors, CanvasRotationTest,
                         testing::Values(RotationCase{"IDS_WINDOWNAME_DRAWINGVIEW", -60.0, 2},
                                         RotationCase{"IDS_WINDOWNAME_CAMERAVIEW", -60.0, 2},
                                         RotationCase{"IDS_WINDOWNAME_TOPVIEW", 0.0, 0},
                                         RotationCase{"IDS_WINDOWNAME_SIDEVIEW", 0.0, 0}));

// Registrations are counted, not merged. The first round adds 2, and after one removal the second
// round adds 1, which makes 3.
TEST_F(CanvasViewTest, AListenerAddedTwiceIsToldTwiceAndRemovedOnceAtATime)
{
    Editor editor;
    CountingListener listener;
    editor.view->AddListener(&listener);
    editor.view->AddListener(&listener);
    editor.view->NotifyListenersOfZoomChanged();
    EXPECT_EQ(listener.calls, 2);
    editor.view->RemoveListener(&listener);
    editor.view->NotifyListenersOfZoomChanged();
    EXPECT_EQ(listener.calls, 3);
    // Takes out the second registration, which would otherwise point to a destroyed listener.
    editor.view->RemoveListener(&listener);
}

TEST_F(CanvasViewTest, EditCommandsReachTheToolManagerAndAreDisabledWithoutOne)
{
    Editor editor;
    editor.view->cut();
    editor.view->deselect();
    EXPECT_EQ(editor.manager.edits, (std::vector<std::string>{"cut", "deselect"}));
    GUT_CmdUI withManager;
    editor.view->updateCut(&withManager);
    EXPECT_TRUE(withManager.IsEnabled());

    // From here the view has no tool manager, so each command must cope with null and each update
    // must disable its menu item.
    editor.view->manager = nullptr;
    editor.view->cut();
    EXPECT_EQ(editor.manager.edits.size(), 2u);
    GUT_CmdUI without;
    // Switched on first, so that finding it off proves the update handler wrote to it.
    without.SetEnabled(true);
    editor.view->updateCut(&without);
    EXPECT_FALSE(without.IsEnabled());
    GUT_CmdUI paste;
    paste.SetEnabled(true);
    editor.view->updatePaste(&paste);
    EXPECT_FALSE(paste.IsEnabled());
}

// An overlay can be wanted for two reasons, a drag in progress and an explicit hold. It goes when
// neither is left, and the three parts below try each reason alone and then both together.
TEST_F(CanvasViewTest, TemporaryOverlayGoesAtTheReleaseUnlessHeld)
{
    Editor editor;
    ASSERT_TRUE(editor.ShowAndPaint());
    QWidget* carrier = editor.Carrier();

    // A drag's rubber band: gone at the release.
    SendMouse(carrier, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    // Asked for after the press, because a temporary overlay lasts until the release of the drag
    // that wanted it.
    ASSERT_NE(editor.view->CreateTemporaryOverlayWindow(), nullptr);
    SendMouse(carrier, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(editor.view->GetOverlayWindow(), nullptr);

    // Held (the text caret): kept through releases until given back.
    DT_OverlayWindow* held = editor.view->CreateOverlayWindow();
    ASSERT_NE(held, nullptr);
    SendMouse(carrier, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(editor.view->CreateTemporaryOverlayWindow(), held) << "one overlay per view";
    // The drag asked for the overlay as well, but its release must not take away what
    // CreateOverlayWindow still holds.
    SendMouse(carrier, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(editor.view->GetOverlayWindow(), held);
    editor.view->ReleaseOverlayWindow();
    EXPECT_EQ(editor.view->GetOverlayWindow(), nullptr);

    // Given back during a drag that asked for it: kept until the release.
    editor.view->CreateOverlayWindow();
    SendMouse(carrier, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    editor.view->CreateTemporaryOverlayWindow();
    // The hold ends here while the drag's request stands, so the overlay stays until the mouse
    // release.
    editor.view->ReleaseOverlayWindow();
    EXPECT_NE(editor.view->GetOverlayWindow(), nullptr);
    SendMouse(carrier, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(editor.view->GetOverlayWindow(), nullptr);
}

// Expected sizes are read from the carrier instead of the 300 by 100 asked for, because the
// window's layout or the window system may give it another size.
TEST_F(CanvasViewTest, WindowScaleFollowsTheCarrierAndIgnoresAnEmptyOne)
{
    Editor editor("IDS_WINDOWNAME_DRAWINGVIEW", 300, 100);
    ASSERT_TRUE(editor.ShowAndPaint());
    QWidget* carrier = editor.Carrier();
    UT_Rect const window = editor.view->GetGrOps()->GetWindowCoord();
    EXPECT_EQ(window.right - window.left, carrier->width());
    EXPECT_EQ(window.bottom - window.top, carrier->height());
    double const aspect = editor.view->GetViewParameters()->GetAspectRatio();
    EXPECT_DOUBLE_EQ(aspect, double(carrier->width()) / carrier->height());

    CountingListener listener;
    editor.view->AddListener(&listener);
    // A height of 0 would make the aspect ratio a division by zero, so the view has to keep its
    // last window rectangle and ratio.
    carrier->setFixedHeight(0);
    editor.view->SetWindowScale();
    EXPECT_EQ(editor.view->GetGrOps()->GetWindowCoord(), window);
    EXPECT_DOUBLE_EQ(editor.view->GetViewParameters()->GetAspectRatio(), aspect);
    // A scale that was left alone must not be announced either.
    EXPECT_EQ(listener.calls, 0);
    editor.view->RemoveListener(&listener);
}

// The offset starts away from zero, so that both centring on the mouse and resetting the centre
// would be noticed.
TEST_F(CanvasViewTest, CentringOnAMouseOutsideTheEditorChangesNothing)
{
    Editor editor;
    ASSERT_TRUE(editor.ShowAndPaint());
    VL_View& geometry = *editor.view->GetViewParameters();
    geometry.SetViewOffset(0.125, 0.25);
    CountingListener listener;
    editor.view->AddListener(&listener);
    // Puts the pointer 50 pixels left of and above the carrier's corner; the command has no
    // position argument and goes by where the pointer is.
    QCursor::setPos(editor.Carrier()->mapToGlobal(QPoint(-50, -50)));
    editor.view->OnCenterOnMouse();
    EXPECT_DOUBLE_EQ(geometry.GetViewOffset().x, 0.125);
    EXPECT_DOUBLE_EQ(geometry.GetViewOffset().y, 0.25);
    EXPECT_EQ(listener.calls, 0);
    editor.view->RemoveListener(&listener);
}

TEST_F(CanvasViewTest, ACarrierAnswersItsDelegateForTheChainOfCommand)
{
    XRVCanvasWidget carrier(nullptr);
    // Set to something other than null, so that the null found afterwards must have been written
    // by GetDelegate.
    QObject* delegate = &carrier;
    carrier.GetDelegate(&delegate);
    EXPECT_EQ(delegate, nullptr) << "no editor adopted yet";

    Editor editor;
    QObject* adopted = nullptr;
    // The call is looked up by name at run time, so GetDelegate must stay invokable through Qt's
    // meta-object and keep its QObject** parameter. Renaming it still compiles but makes
    // invokeMethod return false here.
    ASSERT_TRUE(QMetaObject::invokeMethod(editor.Carrier(), "GetDelegate", Q_ARG(QObject**, &adopted)));
    EXPECT_EQ(adopted, editor.view);
}

// Covers the time before an editor is put into a window, when the view has neither a carrier nor a
// canvas.
TEST_F(CanvasViewTest, AnEditorWithoutWindowOnlyForgetsItsOverlay)
{
    // The view's destructor writes to this flag, so it is declared before the environment and
    // outlives it.
    bool destroyed = false;
    auto* view = new TestCanvasView(&destroyed);
    auto environment = std::make_unique<XRVEditorEnvironment>(
        UT_String("Drawing"), SmPtr<DT_DrawingToolManager>(), new VL_DrawingView, view);
    view->SetEnvironment(environment.get());
    EXPECT_EQ(view->GetWidget(), nullptr);
    EXPECT_EQ(view->GetVisualCanvas(), nullptr);
    EXPECT_EQ(view->CreateOverlayWindow(), nullptr);
    // These three calls have no result to compare; coming back from them without a carrier or
    // canvas is the check.
    view->InvalidateCanvas();
    view->SetWindowScale();
    view->UpdateCanvasBackgroundColor();
    // The graphics state knows the environment's geometry as soon as SetEnvironment has run, even
    // without a window.
    EXPECT_EQ(view->GetGrOps()->GetCurrentView(), environment->m_viewGeometry);
    environment.reset();
    EXPECT_TRUE(destroyed) << "the environment owns its view";
}

// An environment belongs to one window at a time. When the first window adopts the second
// environment, its former environment must lose its window pointer.
TEST_F(CanvasViewTest, AdoptingAnotherEditorMovesTheFilterListenerAndDelegate)
{
    Editor first;
    Editor second("IDS_WINDOWNAME_CAMERAVIEW");
    first.window->SetEditorEnvironment(second.environment.get());
    EXPECT_EQ(second.environment->m_editorWindow, first.window.get());
    EXPECT_EQ(first.environment->m_editorWindow, nullptr);
    EXPECT_EQ(first.window->GetCarrier()->GetDelegateView(), second.view);

    first.window->SetEditorEnvironment(first.environment.get());
    // Adopting the same environment again must not install a second event filter, which would
    // record the single press below twice.
    first.window->SetEditorEnvironment(first.environment.get());
    first.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.window.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.view->IsReady(); }, 5000));
    SendMouse(first.Carrier(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(first.manager.messages.size(), 1u) << "one filter on the carrier";
    EXPECT_TRUE(second.manager.messages.empty());
    second.window.reset();
}

// An editor name, the two background preferences and whether the scene's colour should be seen.
struct BackgroundCase
{
    char const* editorName;
    bool useSceneBGColor;
    bool useSceneBGColorInSV;
    bool showsScene;
};

// The preferences are one object for the whole process, so the fixture saves the two it changes
// and puts them back after each row.
class CanvasBackgroundTest : public PR_TestStore, public testing::WithParamInterface<BackgroundCase>
{
protected:
    void SetUp() override
    {
        // The base class is set up first and torn down last, so both preferences are saved and
        // restored while its store is in place.
        PR_TestStore::SetUp();
        ASSERT_TRUE(UseBackEnd(false));
        PR_Preferences& prefs = PR_Preferences::GetInstance();
        m_saved = {prefs.m_useSceneBGColor, prefs.m_useSceneBGColorInSV};
    }
    void TearDown() override
    {
        PR_Preferences& prefs = PR_Preferences::GetInstance();
        prefs.m_useSceneBGColor = m_saved.first;
        prefs.m_useSceneBGColorInSV = m_saved.second;
        PR_TestStore::TearDown();
    }

private:
    std::pair<bool, bool> m_saved;
};

// The project goes to the editor's constructor, which also makes the view use the scene
// background; without a project that option is off.
TEST_P(CanvasBackgroundTest, TheSceneColourShowsWhereThePreferenceAsks)
{
    BackgroundCase const& c = GetParam();
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    prefs.m_useSceneBGColor = c.useSceneBGColor;
    prefs.m_useSceneBGColorInSV = c.useSceneBGColorInSV;
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String("P"));
    // Three different channel values, so that swapped channels would be noticed.
    VS_RGBA const scene(12, 34, 56, 255);
    project.GetCurrentDopeSheet()->SetBackgroundColor(scene);
    Editor editor(c.editorName, 200, 150, &project);
    editor.view->UpdateCanvasBackgroundColor();
    VS_RGBA const expected =
        c.showsScene ? scene : VS_RGBA(editor.view->GetViewParameters()->GetBackgroundColor());
    VS_RGBA const shown = editor.view->GetVisualCanvas()->GetBackground();
    EXPECT_EQ(shown.r, expected.r);
    EXPECT_EQ(shown.g, expected.g);
    EXPECT_EQ(shown.b, expected.b);
}

// Go by the values and not the names: in the drawing and camera rows the scene colour shows when
// the flag that varies is false. The drawing rows vary the first flag, the camera rows the second
// with the first held true. The top view keeps its own colour even with both false.
INSTANTIATE_TEST_SUITE_P(Editors, CanvasBackgroundTest,
                         testing::Values(BackgroundCase{"IDS_WINDOWNAME_DRAWINGVIEW", true, false, false},
                                         BackgroundCase{"IDS_WINDOWNAME_DRAWINGVIEW", false, false, true},
                                         BackgroundCase{"IDS_WINDOWNAME_CAMERAVIEW", true, false, true},
                                         BackgroundCase{"IDS_WINDOWNAME_CAMERAVIEW", true, true, false},
                                         BackgroundCase{"IDS_WINDOWNAME_TOPVIEW", false, false, false}));

TEST_F(CanvasViewTest, TheViewWithFocusIsTheDrawingToolsViewUntilItGoes)
{
    // Created outside the block so that it outlives the editor, which allows the check after the
    // editor has gone.
    SmPtr<DT_DrawingToolManager> drawing(new DT_DrawingToolManager(nullptr));
    {
        Editor editor("IDS_WINDOWNAME_DRAWINGVIEW", 200, 150, nullptr, drawing);
        EXPECT_EQ(drawing->GetDrawingView(), editor.view) << "adopting the editor";
        ASSERT_TRUE(editor.ShowAndPaint());
        // Clears what adopting the editor has set, so the press alone must bring the view back.
        drawing->SetDrawingView(nullptr);
        SendMouse(editor.Carrier(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(drawing->GetDrawingView(), editor.view) << "a press focuses the view";

        // Shortcut keys reach the canvas while the tools take the keyboard.
        QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
        // Qt events start out accepted. Ignoring this one first makes isAccepted() tell what the
        // canvas did.
        shortcut.ignore();
        Deliver(editor.Carrier(), &shortcut);
        EXPECT_FALSE(shortcut.isAccepted());
        // With the keyboard taken, accepting the ShortcutOverride makes Qt send Ctrl+Z on as an
        // ordinary key press instead of running a shortcut.
        drawing->grabKeyboard();
        shortcut.ignore();
        Deliver(editor.Carrier(), &shortcut);
        EXPECT_TRUE(shortcut.isAccepted());
        drawing->releaseKeyboard();
    }
    // The manager holds a plain pointer to the view, so it must be cleared when the editor goes or
    // it would point to a destroyed object.
    EXPECT_EQ(drawing->GetDrawingView(), nullptr);
}

} // namespace
