// The drawing tool manager driven as the views drive it: toolkit input on a
// canvas view, the override keys held on the keyboard, the pen's eraser end,
// locked drawings, element kinds, tool groups, cursors, and the drawing an
// edit creates in an empty cell.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DT_SceneFixture.h"
#include "DT_TestTools.h"
#include "DT_ToolContext.h"
#include "DT_ToolsSettings.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_VectorDrawingObj.h"
#include "GUT_CmdUI.h"
#include "PL_Keyboard.h"
#include "PR_TestStore.h"
#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"
#include "UT_UndoRedoManager.h"
#include "VectorModelTestUtil.h"

#include <QTest>

#include <algorithm>

namespace {

using Tool = DT_ToolEnum;
using Kind = DT_DrawingToolManager::ToolType;

// Keeps the texts of the messages shown.
class RecordingHandler : public UT_MessageHandler
{
public:
    // Only the message text is kept. The fixed answer 1 lets the code that reported the message go
    // on without anyone at the screen.
    int HandleMessage(MessageType, const UT_String&, const UT_String& text, const UT_String&,
                      const UT_String&, const UT_String&) override
    {
        shown.push_back(text.ToQString().toStdString());
        return 1;
    }
    std::vector<std::string> shown;
};

// The manager over fake tools, paired with a twin, serving a test view.
class ManagerTest : public DT_SceneFixture
{
protected:
    // The two managers are made known to each other before one becomes current, and the view is
    // shown before any input is sent. The log is cleared last, so tests see only the calls they
    // cause themselves.
    void SetUp() override
    {
        DT_SceneFixture::SetUp();
        m_manager = std::make_unique<DT_DrawingToolManager>(&m_project, &m_maker);
        m_manager->SetTwinToolManager(&m_twin);
        m_twin.SetTwinToolManager(m_manager.get());
        m_manager->SetCurrentToolManager(true);
        m_view = std::make_unique<DT_TestView>(*m_manager);
        m_manager->SetDrawingView(m_view.get());
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        m_log.clear();
    }
    // The keys are let go while the view still exists, because Window() reads it. The view goes
    // before the manager, to which it was given a reference.
    void TearDown() override
    {
        Release();
        m_view.reset();
        m_manager.reset();
        PR_TestStore::TearDown();
    }

    QWindow* Window() const override { return m_view->windowHandle(); }
    // Each hover moves a little: the toolkit drops a move to where the pointer is.
    void Hover()
    {
        // The counter runs from 0 to 19, so x stays between 50 and 69 and two hovers in a row
        // never land on the same point.
        m_hovers = (m_hovers + 1) % 20;
        QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, m_held, QPoint(50 + m_hovers, 50));
    }

    // kNone stands for no active tool, which is the normal state on elements that do not offer the
    // chosen tool.
    Tool Active() const
    {
        auto* tool = dynamic_cast<DT_FakeTool*>(m_manager->GetDrawingTool());
        return tool ? tool->m_id : Tool::kNone;
    }
    // The numbers are those of ToolType as the log writes them: 1 for vector tools, 0 here when no
    // tool is active.
    int ActiveKind() const
    {
        auto* tool = dynamic_cast<DT_FakeTool*>(m_manager->GetDrawingTool());
        return tool ? tool->Kind() : 0;
    }
    // The tool must exist in the table of that kind, since the pointer is followed directly; a
    // tool of another class would throw std::bad_cast.
    DT_FakeTool& Fake(Tool id, Kind kind = Kind::kVectorKind) const
    {
        return dynamic_cast<DT_FakeTool&>(*m_manager->GetTool(kind, id));
    }
    // The whole line has to match. Tool lines start with kind and tool id, so "1:7" is the vector
    // brush and "1:6" the vector eraser.
    bool Logged(std::string const& line) const
    {
        return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
    }

    DT_ToolLog m_log;
    DT_FakeMaker m_maker{m_log};
    DT_ToolManager m_twin{"ScenePlanningToolManager"};
    std::unique_ptr<DT_DrawingToolManager> m_manager;
    std::unique_ptr<DT_TestView> m_view;
    int m_hovers = 0;
};

TEST_F(ManagerTest, the_brush_is_chosen_at_start_and_every_table_holds_its_kind_of_tools)
{
    EXPECT_EQ(m_manager->GetDrawingToolID(), Tool::kBrush);
    EXPECT_EQ(Active(), Tool::kBrush);
    EXPECT_EQ(m_manager->GetTool(Kind::kVectorKind, Tool::kText) != nullptr, true);
    // All ids from 1 to 25 are tried in the three other kinds. A tool must be there for 1, 23 and
    // 24, and the table must give null for the rest.
    for (Kind kind : {Kind::kBitmapKind, Kind::kSoundKind, Kind::kMediaKind}) {
        for (int id = 1; id <= 25; ++id) {
            const bool canvasTool = id == 1 || id == 23 || id == 24;
            EXPECT_EQ(m_manager->GetTool(kind, static_cast<Tool>(id)) != nullptr, canvasTool)
                << kind << " " << id;
        }
    }
    EXPECT_EQ(m_manager->objectName(), QString("DrawingToolManager"));
}

TEST_F(ManagerTest, held_keys_put_a_tool_in_place_of_the_chosen_one_while_they_are_held)
{
    // One row: the tool chosen, the modifiers and space bar held, and the tool that must then be
    // active. Rows where the last equals the first check that the keys change nothing.
    struct Case
    {
        Tool chosen;
        Qt::KeyboardModifiers keys;
        bool space;
        Tool active;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Option is Alt, Command is Ctrl, Control is the Super (Meta) key.
    for (Case c : {Case{Tool::kBrush, Qt::AltModifier, false, Tool::kDropper},
                   Case{Tool::kPaint, Qt::ShiftModifier, false, Tool::kUnpaint},
                   Case{Tool::kUnpaint, Qt::ShiftModifier, false, Tool::kPaint},
                   Case{Tool::kBrush, Qt::ShiftModifier, false, Tool::kBrush},
                   Case{Tool::kBrush, Qt::MetaModifier, true, Tool::kZoom},
                   Case{Tool::kBrush, Qt::MetaModifier | Qt::AltModifier, true, Tool::kZoom},
                   Case{Tool::kBrush, Qt::MetaModifier | Qt::ControlModifier, false, Tool::kRotateView},
                   Case{Tool::kBrush, none, true, Tool::kGrabber},
                   Case{Tool::kBrush, Qt::ControlModifier, false, Tool::kSelect},
                   Case{Tool::kBrush, Qt::ControlModifier | Qt::ShiftModifier, false, Tool::kSelect},
                   Case{Tool::kContourEditor, Qt::ControlModifier, false, Tool::kContourEditor},
                   Case{Tool::kScissor, Qt::ControlModifier, false, Tool::kScissor}}) {
        // The text names the row in a failure message, since all rows run through the same checks.
        const std::string what =
            std::to_string(static_cast<int>(c.chosen)) + " -> " + std::to_string(static_cast<int>(c.active));
        m_manager->SelectTool(c.chosen);
        Hold(c.keys, c.space);
        // The tool is read only after a pointer move has reached the manager, both here and after
        // the keys are let go.
        Hover();
        EXPECT_EQ(Active(), c.active) << what;
        // Override mode is expected only if the tool really changed: Shift with the brush leaves
        // the brush and must not count as an override.
        EXPECT_EQ(m_manager->IsInOverrideMode(), c.active != c.chosen) << what;
        // The held keys replace the active tool but not the choice, which is what the manager
        // returns to on release.
        EXPECT_EQ(m_manager->GetDrawingToolID(), c.chosen) << what;
        Release();
        Hover();
        EXPECT_EQ(Active(), c.chosen) << what;
        EXPECT_FALSE(m_manager->IsInOverrideMode()) << what;
    }
}

TEST_F(ManagerTest, a_key_pressed_during_a_drag_takes_effect_at_the_button_up)
{
    // The press puts the brush in use, and from then on the active tool must not change until the
    // button is up, or the stroke would end in a tool that never saw it begin.
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(m_manager->ToolInUse());
    Hold(Qt::AltModifier);
    QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, m_held, QPoint(20, 20));
    EXPECT_EQ(Active(), Tool::kBrush);
    // The brush still receives this release, as its "up" line below shows; only then does the held
    // Alt key bring in the dropper.
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::AltModifier, QPoint(20, 20));
    EXPECT_FALSE(m_manager->ToolInUse());
    EXPECT_EQ(Active(), Tool::kDropper);
    EXPECT_EQ(m_manager->GetDrawingToolID(), Tool::kBrush);
    // A mouse press through the test view arrives with pressure 0.5, unlike a message without
    // pressures, which reads as 1.
    EXPECT_TRUE(Logged("1:7 down 10,10 0.500000"));
    EXPECT_TRUE(Logged("1:7 move 20,20"));
    EXPECT_TRUE(Logged("1:7 up 20,20"));
}

TEST_F(ManagerTest, the_eraser_end_of_the_pen_erases_until_the_tip_comes_back_or_300_ms_pass)
{
    // Proximity only notes which end of the pen is near; the tool is checked after the next move.
    m_manager->HandlerProximity(DT_ToolManager::kEntering, DT_ToolManager::kEraserEnd);
    Hover();
    EXPECT_EQ(Active(), Tool::kEraser);
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    EXPECT_TRUE(Logged("1:6 down 30,30 0.500000"));
    // Here a message naming the pen tip ends the erasing at once, with no waiting time.
    m_manager->HandlerProximity(DT_ToolManager::kLeaving, DT_ToolManager::kPenTip);
    Hover();
    EXPECT_EQ(Active(), Tool::kBrush);

    m_manager->HandlerProximity(DT_ToolManager::kEntering, DT_ToolManager::kEraserEnd);
    Hover();
    EXPECT_EQ(Active(), Tool::kEraser);
    // No further pen message is sent, so only the time limit can end the eraser state; 450 ms
    // leaves a margin over the 300.
    QTest::qWait(450);
    EXPECT_FALSE(m_manager->IsEraserNear());
    Hover();
    EXPECT_EQ(Active(), Tool::kBrush);
    // The eraser end works like a held key: the chosen tool has been the brush throughout.
    EXPECT_EQ(m_manager->GetDrawingToolID(), Tool::kBrush);
}

TEST_F(ManagerTest, a_locked_drawing_refuses_the_tools_that_are_not_aware_of_locks)
{
    // The brush is chosen and is not aware of locks, so the click must be stopped before it
    // reaches the tool: the view hears that it was not handled and the log has no "down" line.
    m_drawing->GetDrawing(0u)->LockDrawing(true);
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    EXPECT_FALSE(m_view->lastHandled);
    EXPECT_FALSE(m_manager->ToolInUse());
    EXPECT_FALSE(Logged("1:7 down 30,30 0.500000"));
    EXPECT_FALSE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Left), false, UT_String()));

    // These three accept the click on the same locked drawing, so the refusal depends on the tool
    // and not on the lock alone.
    for (Tool aware : {Tool::kSelect, Tool::kZoom, Tool::kDropper}) {
        m_manager->SelectTool(aware);
        QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        EXPECT_TRUE(m_view->lastHandled) << static_cast<int>(aware);
    }
    // Keys reach only the zoom tool on a locked drawing.
    EXPECT_FALSE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Left), false, UT_String())); // dropper
    m_manager->SelectTool(Tool::kZoom);
    EXPECT_TRUE(m_manager->OnKeyDown(PL_Keyboard::Key(Qt::Key_Left), false, UT_String()));
}

TEST_F(ManagerTest, bitmap_sound_and_media_elements_offer_only_the_canvas_tools)
{
    for (std::size_t i = 0; i < m_others.size(); ++i) {
        // The other elements are in the order of their kinds, so index 0 is kind 2, the vector
        // kind being 1.
        const int kind = static_cast<int>(i) + 2;
        Select(m_others[i], 0);
        // The brush chosen at the start does not exist for this kind, so no tool is active and the
        // twin manager becomes the current one.
        EXPECT_EQ(Active(), Tool::kNone) << kind;
        EXPECT_FALSE(m_manager->IsCurrentToolManager()) << kind;
        EXPECT_TRUE(m_twin.IsCurrentToolManager()) << kind;
        // Zoom is among the tools this kind has, so choosing it makes the drawing manager current
        // again, with the zoom tool from this kind's own table.
        m_manager->OnZoomTool();
        EXPECT_EQ(Active(), Tool::kZoom);
        EXPECT_EQ(ActiveKind(), kind);
        EXPECT_TRUE(m_manager->IsCurrentToolManager());
        // Held keys work here too, as the grabber that the space bar brings in is also offered.
        Hold(Qt::NoModifier, true);
        Hover();
        EXPECT_EQ(Active(), Tool::kGrabber) << kind;
        Release();
        Hover();
        for (Tool id : {Tool::kSelect, Tool::kPaint, Tool::kText})
            EXPECT_FALSE(m_manager->ToolShouldBeEnabled(id)) << kind;
        // Asking for a tool the kind lacks hands control back to the twin, just as selecting the
        // element did.
        m_manager->OnBrushTool();
        EXPECT_EQ(Active(), Tool::kNone);
        EXPECT_TRUE(m_twin.IsCurrentToolManager());
        // Back on the vector element the brush is active with kind 1, so each round of the loop
        // starts from the same state.
        Select(m_drawing, 0);
        EXPECT_EQ(Active(), Tool::kBrush) << kind;
        EXPECT_EQ(ActiveKind(), 1);
    }
}

TEST_F(ManagerTest, cycling_a_group_goes_round_it_and_first_brings_the_drawing_tools_back)
{
    std::vector<Tool> seen;
    // The group has six tools and the brush is chosen at the start, so six steps visit the other
    // five and end on the brush again.
    for (int i = 0; i < 6; ++i) {
        m_manager->OnCycleBrush();
        seen.push_back(m_manager->GetDrawingToolID());
    }
    EXPECT_EQ(seen, (std::vector<Tool>{Tool::kPencil, Tool::kRectangle, Tool::kEllipse, Tool::kPolyline,
                                       Tool::kLine, Tool::kBrush}));

    m_manager->OnCyclePaint();
    EXPECT_EQ(m_manager->GetDrawingToolID(), Tool::kPaint);
    // While the twin is current, the first cycle command only brings the drawing tools back: the
    // choice stays on paint, and the group moves on with the next call at the earliest.
    m_twin.SetCurrentToolManager(true);
    m_manager->OnCyclePaint();
    EXPECT_EQ(m_manager->GetDrawingToolID(), Tool::kPaint);
    EXPECT_TRUE(m_manager->IsCurrentToolManager());
    m_twin.SetCurrentToolManager(true);
    m_manager->OnCycleBrush(); // the group's last tool
    // A step onwards from the brush would have given the pencil, so this too was a return to the
    // group and not a step.
    EXPECT_EQ(m_manager->GetDrawingToolID(), Tool::kBrush);
    EXPECT_TRUE(m_manager->IsCurrentToolManager());
}

TEST_F(ManagerTest, the_command_of_the_chosen_tool_is_ticked_and_disabled_tools_are_greyed)
{
    GUT_CmdUI brush;
    m_manager->OnUpdateBrushTool(&brush);
    EXPECT_TRUE(brush.IsEnabled());
    EXPECT_TRUE(brush.IsChecked());
    GUT_CmdUI pencil;
    m_manager->OnUpdatePencilTool(&pencil);
    EXPECT_TRUE(pencil.IsEnabled());
    EXPECT_FALSE(pencil.IsChecked());
    // On the first of the other elements the paint tool does not exist, so its command is greyed.
    Select(m_others[0], 0);
    GUT_CmdUI paint;
    m_manager->OnUpdatePaintTool(&paint);
    EXPECT_FALSE(paint.IsEnabled());
}

TEST_F(ManagerTest, the_cursor_follows_the_active_tool)
{
    // The numbers are cursor ids the fake tools report; the manager turns them into the toolkit's
    // shapes on the next move.
    Fake(Tool::kBrush).cursor = 15;  // the cross
    Fake(Tool::kDropper).cursor = 9; // vertical resize
    Hover();
    EXPECT_EQ(m_view->cursor().shape(), Qt::CrossCursor);
    Hold(Qt::AltModifier);
    Hover();
    EXPECT_EQ(m_view->cursor().shape(), Qt::SizeVerCursor);
    Release();
    // The brush cannot work on a locked drawing, so the plain arrow takes the place of its cross
    // until the lock is gone and the pointer moves again.
    m_drawing->GetDrawing(0u)->LockDrawing(true);
    Hover();
    EXPECT_EQ(m_view->cursor().shape(), Qt::ArrowCursor);
    m_drawing->GetDrawing(0u)->LockDrawing(false);
    Hover();
    EXPECT_EQ(m_view->cursor().shape(), Qt::CrossCursor);
}

TEST_F(ManagerTest, a_message_without_points_is_refused_and_missing_pressures_read_as_full)
{
    const UT_Point point(5, 6);
    float pressure = 0.25f;
    // A count of 0 and a null point array are each refused before any tool is called, which the
    // empty log proves.
    EXPECT_FALSE(m_manager->HandleToolMessage(DT_ToolManager::kLButtonDown, PL_Keyboard::Flags(false), &point,
                                              &pressure, 0, PL_Window(m_view.get())));
    EXPECT_FALSE(m_manager->HandleToolMessage(DT_ToolManager::kLButtonDown, PL_Keyboard::Flags(false),
                                              nullptr, &pressure, 1, PL_Window(m_view.get())));
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(m_manager->HandleToolMessage(DT_ToolManager::kLButtonDown, PL_Keyboard::Flags(false), &point,
                                             nullptr, 1, PL_Window(m_view.get())));
    EXPECT_TRUE(Logged("1:7 down 5,6 1.000000"));
    // Three points travel in one message; the line checked is that of the last one, 11,12.
    const UT_Point moves[] = {{7, 8}, {9, 10}, {11, 12}};
    EXPECT_TRUE(m_manager->HandleToolMessage(DT_ToolManager::kMouseMove, PL_Keyboard::Flags(false), moves,
                                             nullptr, 3, PL_Window(m_view.get())));
    EXPECT_TRUE(Logged("1:7 move 11,12"));
    // The release of the right button goes to the active tool as a call of its own, logged as
    // "right".
    EXPECT_TRUE(m_manager->HandleToolMessage(DT_ToolManager::kRButtonUp, PL_Keyboard::Flags(false), &point,
                                             nullptr, 1, PL_Window(m_view.get())));
    EXPECT_TRUE(Logged("1:7 right 5,6"));
}

TEST_F(ManagerTest, a_tool_message_marks_the_graphics_context_of_the_current_kind_as_interacting)
{
    CGraphicOps ops(nullptr);
    DT_ToolContext* context = m_manager->GetCurrentToolContext();
    ASSERT_NE(context, nullptr);
    // The context gets a graphics object to mark, and the mark is expected on exactly that object
    // after the button press.
    context->SetGrOps(&ops);
    const UT_Point point(5, 6);
    EXPECT_TRUE(m_manager->HandleToolMessage(DT_ToolManager::kLButtonDown, PL_Keyboard::Flags(false), &point,
                                             nullptr, 1, PL_Window(m_view.get())));
    EXPECT_EQ(ops.m_interactionState, 1);
    // The object lives on this test's stack while the manager lasts until TearDown, so the context
    // must let go of it before the function returns.
    context->SetGrOps(nullptr);
}

TEST_F(ManagerTest, an_exception_out_of_a_tool_is_reported_and_ends_the_interaction)
{
    // The handler is declared before the setter that installs it, so it is still there when the
    // setter is destroyed.
    RecordingHandler handler;
    UT_MsgHandlerSetter setter(&handler);
    Fake(Tool::kBrush).throwOnDown = true;
    // The tool asks its context for a canvas it does not have.
    m_manager->GetVectorToolContext().SetCanvas(nullptr);
    // The exception must not get past the manager into the toolkit's event handling. The view is
    // told the press was not handled, one message is shown, and the tool is reset so that no drag
    // stays open.
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    EXPECT_FALSE(m_view->lastHandled);
    EXPECT_FALSE(m_manager->ToolInUse());
    ASSERT_EQ(handler.shown.size(), 1u);
    EXPECT_NE(handler.shown[0].find("Invalid canvas abort"), std::string::npos);
    EXPECT_TRUE(Logged("1:7 reset"));
    // The press is matched with a release so that the toolkit does not go on believing the button
    // is down.
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
}

TEST_F(ManagerTest, an_edit_inside_the_undo_bracket_is_one_step_that_undo_takes_back)
{
    // The application link must exist before the edit, as it counts the refreshes checked further
    // down.
    DT_TestApplication application;
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    DT_VectorToolContext& context = m_manager->GetVectorToolContext();
    bool existed = false;
    ASSERT_NE(context.LoadDrawingObj(&existed), nullptr);
    EXPECT_TRUE(existed);
    context.BeginUndo(UT_String("IDS_DT_BRUSH_TOOL"));
    context.EndUndo();
    EXPECT_EQ(undo.GetUndoCount(), 0u); // nothing changed, no step

    // Something has to be selected here, or the empty selection after the edit would prove
    // nothing.
    m_manager->GetSelection().Select(vectortest::Position({0, 0}));
    context.BeginUndo(UT_String("IDS_DT_BRUSH_TOOL"));
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
    // The batch opens and closes inside the undo bracket, so everything it does belongs to the one
    // step counted below.
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_StrokeData square = vectortest::Data(vectortest::Square(0.0, 0.0, 10.0));
    square.m_lineStyle =
        GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(1), 0.0f); // a drawn line stays
    access.Insert(square, access.CreateLayerAbove(GR_Layer::Default, nullptr));
    access.EndOperations(true);
    context.EndUndo();
    EXPECT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_GT(application.refreshes, 0);
    EXPECT_TRUE(m_manager->GetSelection().IsEmpty()); // put aside while the drawing changed

    // The drawing is fetched from its cell on each call, as undo and redo may put another object
    // there. The result is 1 or 0 for having a top layer, not a number of layers.
    auto layers = [&] {
        auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(m_drawing->GetDrawing(0u)->GetDrawingObj());
        return drawing && drawing->GetTopLayerNode() ? 1 : 0;
    };
    EXPECT_EQ(layers(), 1);
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(layers(), 0);
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(layers(), 1);
}

TEST_F(ManagerTest, with_merging_on_a_new_top_layer_joins_the_layer_below_it)
{
    DT_VectorToolContext& context = m_manager->GetVectorToolContext();
    ASSERT_NE(context.LoadDrawingObj(nullptr), nullptr);
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
    // Each square is put in by a batch of its own into a new top layer, and they lie 100 apart so
    // they do not touch; that gives the two layers to merge.
    for (double x : {0.0, 100.0}) {
        GR_StrokeData square = vectortest::Data(vectortest::Square(x, 0.0, 10.0));
        square.m_lineStyle = GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(1), 0.0f);
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        access.Insert(square, access.CreateLayerAbove(GR_Layer::Default, nullptr));
        access.EndOperations(true);
    }
    // The walk goes from the top layer downwards until there is no previous one, so an empty
    // drawing counts 0.
    auto layers = [&] {
        auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context.GetDrawingObj());
        int count = 0;
        for (GR_LayerNode* node = drawing->GetTopLayerNode(); node; node = node->GetPreviousLayerNode())
            ++count;
        return count;
    };
    ASSERT_EQ(layers(), 2);
    context.MergeLastTwoLayersPolicy(); // merging is off
    EXPECT_EQ(layers(), 2);
    // The same call that did nothing above now turns two layers into one, so the setting alone
    // makes the difference.
    m_manager->GrabToolSettings().SetMergeWithTopLayer(true);
    context.MergeLastTwoLayersPolicy();
    EXPECT_EQ(layers(), 1);
}

TEST_F(ManagerTest, the_locked_test_warns_only_when_asked)
{
    RecordingHandler handler;
    UT_MsgHandlerSetter setter(&handler);
    // An unlocked drawing answers false and shows nothing even when a warning is asked for; the
    // check for an empty list further down covers this call too.
    EXPECT_FALSE(m_manager->CheckForLockedDrawing(true));
    m_drawing->GetDrawing(0u)->LockDrawing(true);
    EXPECT_TRUE(m_manager->CheckForLockedDrawing(false));
    EXPECT_TRUE(handler.shown.empty());
    // The answer is the same with or without the warning; the argument decides only whether the
    // message appears.
    EXPECT_TRUE(m_manager->CheckForLockedDrawing(true));
    EXPECT_EQ(handler.shown.size(), 1u);
    EXPECT_TRUE(m_manager->GetVectorToolContext().IsLocked());
}

// ---- the drawing an edit creates in an empty cell

class CreationTest : public ManagerTest
{
protected:
    // What a tool does when it edits: one undo mark around finding or
    // creating the drawing.
    bool Edit()
    {
        // The result tells whether the drawing was already there. A found drawing leaves the mark
        // empty, which makes no undo step; a created one is labelled as a creation.
        UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
        undo.OpenUndoMark();
        bool existed = true;
        GR_DrawingObj* drawing = m_manager->GetVectorToolContext().LoadDrawingObj(&existed);
        EXPECT_NE(drawing, nullptr);
        undo.CloseUndoMark(UT_String(existed ? "IDS_DT_BRUSH_TOOL" : "IDS_DT_CREATE_DRAWING"));
        return existed;
    }
    // One drawing id per frame from 0 to the last exposed one, with -1 for an empty cell, so the
    // length of the list shows how far the element reaches.
    std::vector<int> Cells() const
    {
        std::vector<int> ids;
        for (int frame = 0; frame <= m_drawing->LastFrame(); ++frame)
            ids.push_back(m_drawing->GetCellDrawingId(static_cast<unsigned>(frame)));
        return ids;
    }

    // Left as it is, the application stands for the camera view; tests set drawingViewInFocus to
    // get the drawing view.
    DT_TestApplication m_application;
};

TEST_F(CreationTest, drawing_past_the_end_in_the_camera_view_extends_the_last_exposure_in_one_undo_step)
{
    const int a = m_drawing->GetCellDrawingId(0u);
    // The element ends at frame 4, so frames 5 to 9 lie empty between the last exposure and the
    // selected cell.
    Select(m_drawing, 10);
    EXPECT_EQ(m_manager->GetCurrentDrawing(), nullptr);
    EXPECT_FALSE(Edit());
    std::vector<int> cells = Cells();
    ASSERT_EQ(cells.size(), 11u);
    // The old drawing now fills frames 0 to 9, its own five and the five of the gap, and the new
    // one sits alone at frame 10.
    EXPECT_EQ(std::count(cells.begin(), cells.begin() + 10, a), 10);
    EXPECT_NE(cells[10], a);
    EXPECT_NE(cells[10], -1);
    EXPECT_NE(m_manager->GetCurrentDrawing(), nullptr);
    EXPECT_EQ(m_project.GetUndoRedoManager()->GetUndoCount(), 1u);
    EXPECT_TRUE(Edit()); // the drawing now exists

    EXPECT_EQ(m_project.GetUndoRedoManager()->GetUndoCount(), 1u); // finding it made no step

    // One undo takes back both the new drawing and the longer exposure, leaving the five original
    // cells; redo brings both back.
    ASSERT_TRUE(m_project.GetUndoRedoManager()->Undo());
    EXPECT_EQ(Cells(), std::vector<int>(5, a));
    EXPECT_EQ(m_manager->GetCurrentDrawing(), nullptr);
    ASSERT_TRUE(m_project.GetUndoRedoManager()->Redo());
    cells = Cells();
    ASSERT_EQ(cells.size(), 11u);
    EXPECT_EQ(std::count(cells.begin(), cells.begin() + 10, a), 10);
    EXPECT_NE(cells[10], -1);
}

TEST_F(CreationTest, no_exposure_changes_next_to_the_last_cell_or_in_the_drawing_view)
{
    const int a = m_drawing->GetCellDrawingId(0u);
    // Frame 5 follows the last exposed frame directly, so there is no gap to fill and the old
    // drawing keeps its five cells.
    Select(m_drawing, 5);
    EXPECT_FALSE(Edit());
    std::vector<int> cells = Cells();
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), a), 5);

    // With the drawing view in focus a gap is left alone: drawing at frame 12 gives 13 cells, and
    // those between the last drawing at 5 and the new one remain -1.
    m_application.drawingViewInFocus = true;
    Select(m_drawing, 12);
    EXPECT_FALSE(Edit());
    cells = Cells();
    ASSERT_EQ(cells.size(), 13u);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), -1), 6); // frames 6 to 11 stay empty
}

TEST_F(CreationTest, the_drawing_a_failed_edit_created_goes_without_a_trace)
{
    Select(m_drawing, 7);
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    // In this view the exposure before the cell is not extended, so cell 7 is the one place where
    // the creation could leave a trace.
    m_application.drawingViewInFocus = true;
    undo.OpenUndoMark();
    bool existed = true;
    ASSERT_NE(m_manager->LoadDrawingObj(&existed), nullptr);
    // The mark is cancelled instead of closed, so no step is recorded, and the manager then lets
    // go of the drawing; after both, the cell must be empty again.
    undo.CancelUndoMark();
    m_manager->UnloadDrawingObj(false);
    EXPECT_EQ(m_drawing->GetCellDrawingId(7u), -1);
    EXPECT_EQ(undo.GetUndoCount(), 0u);
}

} // namespace
