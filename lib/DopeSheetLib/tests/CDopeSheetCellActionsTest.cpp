// The exposure-sheet window's cell, timing and clipboard items on one
// drawing element: what each does to the cells, how many undo steps it
// files, and the items' enabled states and texts.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CDopeSheetView.h"
#include "DC_ClipBoardInfo.h"
#include "DC_RemoveLevelCommand.h"
#include "DC_StartUpLinks.h"
#include "DS_DopeSheetGrid.h"
#include "DS_DopeSheetViewImpl.h"
#include "DS_NameTyping.h"
#include "DS_TestElements.h"
#include "GUT_CmdUI.h"
#include "GUT_RecordingHandler.h"
#include "PR_TestStore.h"
#include "UI_OKCancelButtons.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr AS_COVisIdx::eVisGroup kCells = AS_COVisIdx::eDopeSheet;

// Each test starts from a scene whose only element shows "1112....", with no undo steps and an
// empty clipboard. The tests call the view's slots as the menus would and read the outcome from
// the cells, the undo manager and the update handlers.
class DopeSheetCellActions : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        // The clipboard is shared by the whole process, so a copy left by another test would
        // enable the paste item.
        QApplication::clipboard()->clear();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&m_project);
        m_scene = m_project.GetCurrentDopeSheet();
        AS_SPCompositionOrder& order = *m_scene->GetSPCompositionOrder();
        // The ids are gathered first, because removing elements while walking the order would
        // shift the nodes still to come.
        std::vector<DopeSheetLevelId> first;
        for (int node = 0; node < order.GetSize(); ++node)
            first.push_back(order.GetLevelId(node));
        // The object Execute returns is deleted instead of filed, so clearing the scene adds no
        // undo step and the counts start at 0.
        delete DC_RemoveLevelCommand(&m_project, false, m_scene->GetDopeSheetId(), first).Execute();
        // Drawing 1 for three frames, then drawing 2 for one.
        m_level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("A"), m_scene->GetNextLevelId());
        m_scene->AddLevel(m_level);
        m_drawings.push_back(m_level->CreateDrawing(UT_String("walk")));
        m_drawings.push_back(m_level->CreateDrawing(UT_String("run")));
        // The last two arguments are the first frame and the number of frames: drawing 1 fills
        // frames 0 to 2 and drawing 2 frame 3.
        m_level->SetCellDrawingId(m_drawings[0], 0, 3);
        m_level->SetCellDrawingId(m_drawings[1], 3, 1);
        m_project.SetCurrentDopeSheet(m_scene->GetDopeSheetId());
        // The view and its actions work through this global iterator, so it must point at the
        // scene before the view is built.
        AS_GlobalCellIteratorObservable.Initialize(m_scene, m_scene->GetSPCompositionOrder());
        m_boxes = std::make_unique<GUT_RecordingHandler>();
        m_view = std::make_unique<CDopeSheetView>(nullptr);
        m_view->resize(600, 400);
        Select(0, 0);
    }
    void TearDown() override
    {
        // The view goes first, while the project and scene it shows still exist. The current
        // project is reset before m_project is destroyed, so no pointer to it is left behind.
        m_view.reset();
        m_boxes.reset();
        CAnimationSetObj::MakeCurrent(nullptr);
        QApplication::clipboard()->clear();
        PR_TestStore::TearDown();
    }
    // Selects rows top to bottom, counted from 0, in the single column. The current position is
    // set as well, because some items act on the current cell and others on the selection.
    static void Select(int top, int bottom)
    {
        AS_GlobalCellIteratorObservable.SetSelection(kCells, top, 0, bottom, 0);
        AS_GlobalCellIteratorObservable.SetCurrentPos(top, AS_COVisIdx(kCells, 0));
    }
    // The first eight frames: the drawing's number, "." for an empty cell.
    std::string Cells() const
    {
        std::string cells;
        for (unsigned frame = 0; frame < 8; ++frame) {
            const DopeSheetDrawingId id = m_level->GetCellDrawingId(frame);
            char mark = '.';
            for (std::size_t n = 0; n < m_drawings.size(); ++n)
                if (id.GetValue() >= 0 && id == m_drawings[n])
                    mark = static_cast<char>('1' + n);
            if (id.GetValue() >= 0 && mark == '.')
                mark = '+'; // a drawing made by the action
            cells += mark;
        }
        return cells;
    }
    UT_UndoRedoManager& Undo() { return *m_project.GetUndoRedoManager(); }
    // The item starts enabled, so a disabled result proves that the handler switched it off. An
    // enabled one shows only that the handler did not.
    GUT_CmdUI Update(void (CDopeSheetView::*handler)(GUT_CmdUI*)) const
    {
        GUT_CmdUI ui;
        ui.SetEnabled(true);
        (m_view.get()->*handler)(&ui);
        return ui;
    }
    // Expected texts come from the same string table as the program's, so the tests do not depend
    // on the wording.
    static std::string Text(const char* id) { return UT_LoadString(UT_String(id), "DS_Strings").utf8(); }

    // The program's links of the dope-sheet commands (the undo of drops).
    DC_StartUpLinks m_links;
    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    // Handed to the scene by AddLevel; the fixture keeps the pointer just to look at the cells and
    // never deletes it.
    AS_VectorGraphicLevelObj* m_level = nullptr;
    std::vector<DopeSheetDrawingId> m_drawings;
    std::unique_ptr<GUT_RecordingHandler> m_boxes;
    std::unique_ptr<CDopeSheetView> m_view;
};

TEST_F(DopeSheetCellActions, copy_files_no_step_and_paste_writes_the_cells_at_the_selection)
{
    ASSERT_EQ(Cells(), "1112....");
    EXPECT_FALSE(Update(&CDopeSheetView::updatePaste).IsEnabled()) << "nothing to paste yet";
    EXPECT_EQ(Update(&CDopeSheetView::updatePaste).GetText().utf8(), Text("IDS_EDIT_PASTE"));
    // Rows 2 and 3 hold the last frame of drawing 1 and the only frame of drawing 2, so the
    // clipboard carries "12".
    Select(2, 3);
    const GUT_CmdUI copy = Update(&CDopeSheetView::updateCopy);
    EXPECT_TRUE(copy.IsEnabled());
    EXPECT_EQ(copy.GetText().utf8(), Text("IDS_DS_COPY_CELLS"));
    m_view->copy();
    EXPECT_EQ(Undo().GetUndoCount(), 0u) << "a copy is no change";
    ASSERT_TRUE(DC_ClipBoardInfo::IsClipboardDataAvailable());
    EXPECT_TRUE(Update(&CDopeSheetView::updatePaste).IsEnabled());
    EXPECT_EQ(Update(&CDopeSheetView::updatePaste).GetText().utf8(), Text("IDS_DS_PASTE_CELLS"));
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateEditPasteNewObject).IsEnabled());

    // One selected cell is enough: the copied length decides how much is written, so frames 5 and
    // 6 are filled and frame 4 stays empty.
    Select(5, 5);
    m_view->paste();
    EXPECT_EQ(Cells(), "1112.12.");
    EXPECT_EQ(Undo().GetUndoCount(), 1u) << "the paste is one step";
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), UT_LoadString(UT_String("IDS_DC_PASTE"), "DC_Strings").utf8());
    Undo().Undo();
    EXPECT_EQ(Cells(), "1112....");
    // Redo must give the same cells as the first paste, which shows that the step keeps what it
    // needs by itself.
    Undo().Redo();
    EXPECT_EQ(Cells(), "1112.12.");
}

TEST_F(DopeSheetCellActions, cut_leaves_empty_cells_and_clear_closes_the_gap)
{
    // Cutting frame 1 leaves a hole and the cells below stay in place.
    Select(1, 1);
    m_view->cut();
    EXPECT_EQ(Cells(), "1.12....");
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_EDIT_CUT"));
    Undo().Undo();
    EXPECT_EQ(Cells(), "1112....");

    // Clearing takes the two frames out instead, so the remaining "12" moves up to frame 0.
    Select(0, 1);
    EXPECT_EQ(Update(&CDopeSheetView::OnUpdateClear).GetText().utf8(), Text("IDS_DELETE_CELLS"));
    m_view->OnClear();
    EXPECT_EQ(Cells(), "12......");
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_DELETE_CELLS"));
    Undo().Undo();
    EXPECT_EQ(Cells(), "1112....");
}

TEST_F(DopeSheetCellActions, exposure_items_set_lengthen_and_shorten_and_refuse_below_one_frame)
{
    struct Case
    {
        void (CDopeSheetView::*slot)();
        int top, bottom;
        const char* after;
    };
    // One selected cell stands for its whole exposure. Starting from three frames of drawing 1,
    // adding gives four and removing gives two, and drawing 2 follows directly after. The last row
    // works on drawing 2, which has nothing behind it to push.
    const Case cases[] = {
        {&CDopeSheetView::OnSetExposureTo1, 0, 0, "12......"},
        {&CDopeSheetView::OnSetExposureTo2, 0, 0, "112....."},
        {&CDopeSheetView::OnAddExposure, 0, 0, "11112..."},
        {&CDopeSheetView::OnRemoveExposure, 0, 0, "112....."},
        {&CDopeSheetView::OnSetExposureTo3, 3, 3, "111222.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Select(c.top, c.bottom);
        ASSERT_TRUE(Update(&CDopeSheetView::OnUpdateSetExposureTo1).IsEnabled());
        (m_view.get()->*c.slot)();
        EXPECT_EQ(Cells(), c.after);
        EXPECT_EQ(Undo().GetUndoCount(), 1u);
        Undo().Undo();
        EXPECT_EQ(Cells(), "1112....");
        // Drops the redo step as well, so that each case starts with an empty history and a count
        // of 1 means its own step.
        Undo().ClearAll();
    }
    // Drawing 2 shows one frame: shortening is disabled and does nothing.
    Select(3, 3);
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateRemoveExposure).IsEnabled());
    // The slot is called although its item is disabled, to show that it guards itself and does not
    // rely on the menu.
    m_view->OnRemoveExposure();
    EXPECT_EQ(Cells(), "1112....");
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    // Empty cells have no timing to change.
    Select(6, 6);
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateSetExposureTo1).IsEnabled());
}

TEST_F(DopeSheetCellActions, a_blank_frame_goes_in_before_the_current_cell_and_frames_go_in_every_column)
{
    // The new frame splits the exposure: frame 0 keeps drawing 1, frame 1 is empty and the other
    // cells move down by one.
    Select(1, 1);
    ASSERT_TRUE(Update(&CDopeSheetView::OnUpdateInsertBlankFrame).IsEnabled());
    m_view->OnInsertBlankFrame();
    EXPECT_EQ(Cells(), "1.112...");
    Undo().Undo();
    EXPECT_EQ(Cells(), "1112....");

    Select(3, 3);
    // The grid's current index is put on the same cell as the iterator's position, so both agree
    // on the row where the frames go in.
    m_view->GetController()->GetGrid()->setCurrentIndex(
        m_view->GetController()->GetGrid()->model()->index(3, 0));
    // Two frames go in before row 3, which moves drawing 2 from frame 3 to frame 5.
    m_view->OnDopeSheetAddFrame(2, 0);
    EXPECT_EQ(Cells(), "111..2..");
    Undo().Undo();
    m_view->OnDopeSheetAddFrame(1, 1);
    EXPECT_EQ(Cells(), "1112....");
    EXPECT_EQ(Undo().GetUndoCount(), 1u) << "frames after the last one still file their step";
}

TEST_F(DopeSheetCellActions, lock_toggles_the_selected_drawings_and_its_text_follows)
{
    // The selection covers both drawings, so one call has to lock the two of them.
    Select(0, 3);
    GUT_CmdUI lock = Update(&CDopeSheetView::OnUpdateLockDrawing);
    ASSERT_TRUE(lock.IsEnabled());
    EXPECT_EQ(lock.GetText().utf8(), Text("IDS_DS_LOCK"));
    m_view->OnLockDrawing();
    EXPECT_TRUE(m_level->GetDrawing(m_drawings[0])->IsDrawingLocked());
    EXPECT_TRUE(m_level->GetDrawing(m_drawings[1])->IsDrawingLocked());
    EXPECT_EQ(Update(&CDopeSheetView::OnUpdateLockDrawing).GetText().utf8(), Text("IDS_DS_UNLOCK"));
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateDopeSheetEmptyCell).IsEnabled()) << "locked drawings";
    m_view->OnLockDrawing();
    EXPECT_FALSE(m_level->GetDrawing(m_drawings[0])->IsDrawingLocked());

    // A selection mixing locked and unlocked drawings is left alone.
    m_level->GetDrawing(m_drawings[1])->LockDrawing(true);
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateLockDrawing).IsEnabled());
    // Compared with the count just before, as the two toggles above may have filed steps of their
    // own.
    const std::size_t steps = Undo().GetUndoCount();
    m_view->OnLockDrawing();
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_FALSE(m_level->GetDrawing(m_drawings[0])->IsDrawingLocked());
}

TEST_F(DopeSheetCellActions, extend_brings_the_exposure_above_down_and_a_dragged_end_sets_the_length)
{
    // From an empty cell below drawing 2: no dialog, drawing 2 comes down.
    Select(5, 5);
    GUT_CmdUI extend = Update(&CDopeSheetView::OnUpdateExtendExposure);
    EXPECT_TRUE(extend.IsEnabled());
    EXPECT_EQ(extend.GetText().utf8(), Text("IDS_EXTEND_EXPOSURE_NODOT"));
    m_view->OnExtendExposure();
    EXPECT_EQ(Cells(), "111222..");
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_CHANGE_EXPOSURE"));
    Undo().Undo();
    EXPECT_EQ(Cells(), "1112....");
    // On one filled cell the frame is asked.
    Select(0, 0);
    EXPECT_EQ(Update(&CDopeSheetView::OnUpdateExtendExposure).GetText().utf8(),
              Text("IDS_EXTEND_EXPOSURE_MORE_DATA"));

    // The grid's exposure drag: the end of drawing 1 pulled to frame 5, then
    // above its first frame.
    struct Case
    {
        int targetRow;
        const char* after;
    };
    // The target row becomes the exposure's last frame: row 4 gives drawing 1 five frames and
    // pushes drawing 2 to frame 5. Row -1 lies above its start and still leaves one frame. Row 2
    // is where it already ends.
    for (const Case& c : {Case{4, "111112.."}, Case{-1, "12......"}, Case{2, "1112...."}}) {
        SCOPED_TRACE(c.after);
        const std::size_t steps = Undo().GetUndoCount();
        Select(1, 1);
        // Raised straight on the grid, as its mouse handling would do, with no originator to leave
        // out. Source row 1 lies inside the exposure, not at its end.
        m_view->GetController()->GetGrid()->PXGUpdateDragExposure(nullptr, AS_COVisIdx(kCells, 0), 1,
                                                                  AS_COVisIdx(kCells, 0), c.targetRow);
        EXPECT_EQ(Cells(), c.after);
        if (std::string(c.after) == "1112....") {
            EXPECT_EQ(Undo().GetUndoCount(), steps) << "the same length is no change";
        } else {
            EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
            Undo().Undo();
        }
    }
}

TEST_F(DopeSheetCellActions,
       the_inline_label_ignores_a_case_change_and_the_drawing_rename_refuses_a_taken_name)
{
    Select(0, 2);
    AS_CellIterator& cells = AS_GlobalCellIteratorObservable;
    cells.SetCurrentPos(0, AS_COVisIdx(kCells, 0));
    // The label differs from "walk" in letter case alone and must file no step, while "jump" below
    // files one.
    m_view->GetController()->GetGrid()->PXGRenameCell(nullptr, UT_String("WALK"), false);
    EXPECT_EQ(Undo().GetUndoCount(), 0u) << "a label in other letter case changed something";
    m_view->GetController()->GetGrid()->PXGRenameCell(nullptr, UT_String("jump"), false);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_DS_CHANGE_CELL_LABEL"));
    Undo().Undo();
    Undo().ClearAll();

    // The drawing rename dialog: a name the element has is refused.
    Select(0, 0);
    ASSERT_TRUE(Update(&CDopeSheetView::OnUpdateDopeSheetRenameCell).IsEnabled());
    EXPECT_EQ(Update(&CDopeSheetView::OnUpdateDopeSheetRenameCell).GetText().utf8(),
              Text("IDS_DS_RENAME_DRAWING"));
    // The refused name comes first: the count of 1 after "jog" then also proves that "run" left no
    // step behind.
    for (const char* typed : {"run", "jog"}) {
        SCOPED_TRACE(typed);
        bool shown = false;
        // The answer is arranged before the slot is called, since shown is checked as soon as the
        // slot returns.
        DS_TypeNameWhenShown(typed, shown);
        m_boxes->boxes.clear();
        m_view->OnDopeSheetRenameCell();
        ASSERT_TRUE(shown) << "no rename dialog";
        if (std::string(typed) == "run") {
            ASSERT_EQ(m_boxes->boxes.size(), 1u);
            // The box must name the clashing drawing; the check looks for the name alone, so the
            // wording around it may change.
            EXPECT_NE(m_boxes->boxes[0].text.utf8().find("run"), std::string::npos);
            EXPECT_EQ(Undo().GetUndoCount(), 0u);
            EXPECT_EQ(m_level->GetDrawing(m_drawings[0])->GetNameSuffix().utf8(), "walk");
        } else {
            EXPECT_EQ(Undo().GetUndoCount(), 1u);
            EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_RENAME_DRAWING"));
            EXPECT_EQ(m_level->GetDrawing(m_drawings[0])->GetNameSuffix().utf8(), "jog");
        }
    }
}

TEST_F(DopeSheetCellActions, paste_as_new_gives_the_pasted_cells_drawings_of_their_own)
{
    // Drawings with content, which the clipboard carries.
    for (const DopeSheetDrawingId id : m_drawings) {
        auto* picture = new BM_PixelMap<BM_PixelBgra32>(4, 4);
        m_level->GetDrawing(id)->SetDrawingObj(new GR_BitmapDrawingObj(new BM_ZQVBitmap(picture)));
    }
    Select(2, 3);
    m_view->copy();
    Select(5, 5);
    const GUT_CmdUI item = Update(&CDopeSheetView::OnUpdateEditPasteNewObject);
    EXPECT_TRUE(item.IsEnabled());
    EXPECT_EQ(item.GetText().utf8(), Text("IDS_DS_PASTE_NEW_OBJECT"));
    // The element's drawings are counted as well as its cells, because the cells alone would not
    // show whether undo also removes the new drawings.
    const std::size_t before =
        static_cast<std::size_t>(std::distance(m_level->BeginDrawing(), m_level->EndDrawing()));
    m_view->OnEditPasteNewObject();
    // Frames 5 and 6 show two new drawings, not drawings 1 and 2.
    EXPECT_EQ(Cells(), "1112.++.");
    // The copied cells showed two different drawings, so the pasted ones must not share a single
    // new one.
    EXPECT_NE(m_level->GetCellDrawingId(5), m_level->GetCellDrawingId(6));
    EXPECT_EQ(static_cast<std::size_t>(std::distance(m_level->BeginDrawing(), m_level->EndDrawing())),
              before + 2);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    Undo().Undo();
    EXPECT_EQ(Cells(), "1112....");
    EXPECT_EQ(static_cast<std::size_t>(std::distance(m_level->BeginDrawing(), m_level->EndDrawing())),
              before);
}

TEST_F(DopeSheetCellActions, extend_on_a_filled_cell_runs_the_exposure_to_the_frame_asked)
{
    Select(0, 0);
    struct Case
    {
        int frame; // as typed: the first frame after the exposure, counted from 1
        bool accept;
        const char* after;
    };
    // Typing 6 makes drawing 1 fill six frames, rows 0 to 5, and moves drawing 2 to row 6. The
    // second case types the same number but cancels, so nothing may change.
    for (const Case& c : {Case{6, true, "1111112."}, Case{6, false, "1112...."}}) {
        SCOPED_TRACE(c.after);
        Select(0, 0);
        bool shown = false;
        // The answer is set up before the slot opens the dialog. If the spin box is not found the
        // callback returns false, and the accepted case then fails on its cells.
        DS_AnswerWhenShown(
            [c](QDialog& dialog) {
                auto* frame = dialog.findChild<QSpinBox*>(QStringLiteral("m_frameEdit"));
                if (frame)
                    frame->setValue(c.frame);
                return frame && c.accept;
            },
            shown);
        m_view->OnExtendExposure();
        EXPECT_TRUE(shown) << "no dialog";
        EXPECT_EQ(Cells(), c.after);
        // A cancelled dialog must leave no step, not even one without effect.
        EXPECT_EQ(Undo().GetUndoCount(), c.accept ? 1u : 0u);
        if (c.accept) {
            EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_CHANGE_EXPOSURE"));
            Undo().Undo();
            EXPECT_EQ(Cells(), "1112....");
            Undo().ClearAll();
        }
    }
}

} // namespace
