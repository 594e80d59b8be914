// Splitter and dock windows made in the creation order, their panes hidden
// and shown, the dock's command slots, and internal drags that are
// cancelled.

#include "GUT_ActionTargetList.h"
#include "TL_DockWindowQT.h"
#include "TL_DragScenario.h"
#include "TL_SplitterWindowQT.h"
#include "TL_TimelineCommandQT.h"

#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

// Three recording windows in one splitter inside one dock, built in full before each test. Members
// are destroyed in reverse order, so the command object goes after the splitter and dock that were
// given its address.
class Panes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each call makes the next pane, so panes[0], panes[1] and panes[2] get the indexes that
        // ShowBasicWindow and the native splitter's widget(i) use.
        for (TL_RecordingWindow& pane : panes)
            pane.SetImplementation(splitter.GetSplitterImplementation()->CreateBasicWindowImplementation());
        // The native window does not exist yet, so this hide is kept and takes effect at creation;
        // every test on this fixture therefore starts with pane 2 hidden.
        splitter.GetSplitterImplementation()->ShowBasicWindow(2, false);
        // The dock needs its reference before Create, which also creates the splitter: nothing
        // here calls Create on the splitter itself.
        dock.SetReference(&splitter);
        dock.Create();
        wnd = static_cast<TL_QTSplitterWnd*>(splitter.GetImplementation()->GetNativeWindow());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use wnd
        // without a null check.
        ASSERT_TRUE(wnd);
    }
    // isHidden() reads the pane's own state, while isVisible() would also be false as long as a
    // parent is not shown.
    bool Hidden(int index) { return panes[index].Widget()->isHidden(); }

    TL_TimelineCommandQT commands;
    TL_SplitterWindow splitter{new TL_SplitterWindowQT(&commands)};
    TL_DockWindow dock{new TL_DockWindowQT(&commands, nullptr)};
    TL_RecordingWindow panes[3];
    TL_QTSplitterWnd* wnd = nullptr;
};

TEST_F(Panes, the_dock_holds_the_splitter_whose_panes_are_the_basic_windows_in_creation_order)
{
    auto* main = static_cast<QMainWindow*>(dock.GetImplementation()->GetNativeWindow());
    ASSERT_TRUE(main);
    EXPECT_EQ(main->objectName(), "timeline");
    EXPECT_EQ(main->centralWidget(), wnd);
    ASSERT_EQ(wnd->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(wnd->widget(i), panes[i].Widget());
        EXPECT_EQ(panes[i].Widget()->objectName(), "Window");
        EXPECT_EQ(panes[i].Widget()->minimumSize(), QSize(200, 0));
    }
    EXPECT_EQ(wnd->minimumSize(), QSize(200, 10));
    EXPECT_EQ(panes[0].Widget()->sizePolicy().horizontalStretch(), 0) << "the first pane keeps its size";
    EXPECT_EQ(panes[1].Widget()->sizePolicy().horizontalStretch(), 1);
    UT_String caption("Timeline: P");
    dock.GetDockImplementation()->setCaption(caption);
    EXPECT_EQ(main->windowTitle(), "Timeline: P");

    EXPECT_EQ(commands.objectName(), "TimeLine");
    EXPECT_TRUE(GUT_ActionTargetList::GetInstance().IsRegistred(&commands));
    // indexOfSlot matches whole signatures and gives -1 for an unknown one. Commands come with
    // their update slot, except selectAll(), which is listed without one.
    for (const char* slot : {"cut()",
                             "updateCut(GUT_CmdUI*)",
                             "copy()",
                             "updateCopy(GUT_CmdUI*)",
                             "paste()",
                             "updatePaste(GUT_CmdUI*)",
                             "OnClear()",
                             "OnUpdateClear(GUT_CmdUI*)",
                             "OnDelete()",
                             "OnUpdateDelete(GUT_CmdUI*)",
                             "OnEditCutSpecial()",
                             "OnUpdateEditCutSpecial(GUT_CmdUI*)",
                             "OnEditPasteSpecial()",
                             "OnUpdateEditPasteSpecial(GUT_CmdUI*)",
                             "OnEditPasteSpecialAgain()",
                             "OnUpdateEditPasteSpecialAgain(GUT_CmdUI*)",
                             "selectAll()",
                             "deselect()",
                             "updateDeselect(GUT_CmdUI*)",
                             "OnCanvasZoomIn()",
                             "OnUpdateCanvasZoomIn(GUT_CmdUI*)",
                             "OnCanvasZoomOut()",
                             "OnUpdateCanvasZoomOut(GUT_CmdUI*)"})
        EXPECT_GE(main->metaObject()->indexOfSlot(slot), 0) << slot;
    EXPECT_TRUE(QMetaObject::invokeMethod(main, "OnEditPasteSpecial"));
}

TEST_F(Panes, one_pane_at_a_time_hides_and_showing_brings_it_back)
{
    EXPECT_TRUE(Hidden(2)) << "recorded before creation";
    splitter.GetSplitterImplementation()->ShowBasicWindow(1, false);
    EXPECT_FALSE(Hidden(1)) << "pane 2 is hidden already";
    EXPECT_EQ(wnd->GetHiddenColumn(), 2);
    // Index 0 is passed but pane 2 returns: showing restores the hidden column, and -1 then means
    // that none is hidden.
    splitter.GetSplitterImplementation()->ShowBasicWindow(0, true);
    EXPECT_FALSE(Hidden(2));
    EXPECT_EQ(wnd->GetHiddenColumn(), -1);
    splitter.GetSplitterImplementation()->ShowBasicWindow(1, false);
    EXPECT_TRUE(Hidden(1));
    // Column 7 is outside the three panes, so the request is dropped and column 1 stays the hidden
    // one.
    wnd->HideColumn(7);
    EXPECT_EQ(wnd->GetHiddenColumn(), 1);
    splitter.SetVisible(false);
    EXPECT_TRUE(wnd->isHidden());
}

using InternalDrag = TL_DragScenario;

// The platform here ends every drag at once, as a cancel.
TEST_F(InternalDrag, a_cancelled_drag_drops_its_undo_mark_and_reports_no_drop_kind)
{
    bool markOpen = false;
    bool sawObject = false;
    // StartDrag returns after the drag is over, so what holds during it has to be captured in this
    // callback.
    source.onExternal = [&] {
        markOpen = Undo().IsUndoMarkOpen();
        sawObject = source.GetDragObject() != nullptr;
        // A step added inside the mark; if the cancel kept it, the undo count would be one above
        // before.
        Undo().AddUndo(new TL_NoChange, UT_String("inner"));
    };
    // The press gives the window a capture control, without which the later null check would prove
    // nothing.
    TL_SendMouse(source.Widget(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(source.GetCaptureControl());
    const std::size_t before = Undo().GetUndoCount();
    TL_DDDragObject* dragged = FirstElement();
    ASSERT_TRUE(dragged->GetNativeDragObject() && dragged->GetNativeDragObject()->GetDragObjectDescriptor());
    source.StartDrag(dragged);
    EXPECT_TRUE(markOpen) << "the drag runs inside an undo mark";
    EXPECT_TRUE(sawObject) << "the window's own callbacks see what is dragged";
    EXPECT_FALSE(Undo().IsUndoMarkOpen());
    EXPECT_EQ(Undo().GetUndoCount(), before) << "what the cancelled drag did is not a step";
    EXPECT_EQ(source.Calls("external"), (QStringList{"external 0"}));
    EXPECT_EQ(source.GetDragObject(), nullptr);
    EXPECT_EQ(source.GetCaptureControl(), nullptr) << "the drag ends the mouse operation";
    EXPECT_TRUE(target.calls.isEmpty());
}

} // namespace
