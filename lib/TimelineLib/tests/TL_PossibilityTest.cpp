// Whether the timeline's commands may run: every test answered from the
// selected rows and the program's cell iterator, over a table of selections
// of a scene with C, a peg P holding A and B, and the first element; A shows drawings at
// frames 10-14 with an empty cell at 13.

#include "AS_CellIteratorObservable.h"
#include "AS_EffectLevel.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_ClipBoardInfo.h"
#include "DC_StartUpLinks.h"
#include "DS_StartUpLinks.h"
#include "FX_ColorTransform.h"
#include "GUT_CmdUI.h"
#include "IM_GeneralFileImporter.h"
#include "PR_TestStore.h"
#include "TL_PallixLayerList.h"
#include "TL_PallixTimeline.h"
#include "TL_SplitterWindowQT.h"
#include "TL_TimelineCommandQT.h"
#include "TL_TracksView.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Base of the fixtures below: one small scene, a row list connected to it, and the program's
// global cell iterator. Tests set up a state with Select, run a command on m_rows, then read the
// result through CellsOfA, Order and Undo.
class PossibleCommands : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        // The new project already holds one element, named "Drawing". With P, A, B and C added
        // below, the scene has five.
        m_project.InitializeEmptyAnim(UT_String("P"));
        CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
        scene->AddLevel(AS_PegLevelObj::BuildLevel(UT_String("P"), scene->GetNextLevelId()));
        for (const char* name : {"A", "B", "C"})
            scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId()));
        // Reparenting moves elements within the order, so both positions are looked up again for
        // the second call instead of being kept from the first.
        ASSERT_TRUE(Order()->ChangeParent(Node("A"), Node("P")));
        ASSERT_TRUE(Order()->ChangeParent(Node("B"), Node("P")));
        // The cast holds because A was built as a vector drawing level above. The same cast is
        // used in A().
        auto* a = static_cast<AS_DrawingLevelObj*>(Order()->GetLevelPtr(unsigned(Node("A"))));
        const DopeSheetDrawingId one = a->CreateDrawing(UT_String("1"));
        const DopeSheetDrawingId two = a->CreateDrawing(UT_String("2"));
        const DopeSheetDrawingId three = a->CreateDrawing(UT_String("3"));
        m_one = one;
        m_two = two;
        m_three = three;
        // Laid out from frame 10 on, this gives drawing 1 for two frames, drawing 2 for one, an
        // empty cell at 13 (id -1) and drawing 3 at 14. CellsOfA writes it as "1120300", the
        // string most cell tests start from and return to.
        const DopeSheetDrawingId drawings[] = {one, one, two, DopeSheetDrawingId(-1), three};
        for (int k = 0; k < 5; ++k)
            a->SetCellDrawingId(drawings[k], unsigned(10 + k));
        // Guards the layout the tests rely on: a drawn cell at 12 and a real gap at 13.
        ASSERT_TRUE(a->GetDrawing(12u));
        ASSERT_FALSE(a->GetDrawing(13u));
        m_project.SetCurrentDopeSheet(scene->GetDopeSheetId());
        // The iterator is global and outlives each test, so a selection left by the test before
        // has to be dropped before the rows connect to it.
        AS_GlobalCellIteratorObservable.SetEmptySelection();
        m_rows.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, nullptr);
    }
    void TearDown() override
    {
        // The clipboard is shared by the whole process. Cells left on it would make paste possible
        // in a later test that expects it not to be.
        QGuiApplication::clipboard()->clear();
        // The rows let go of the project and the iterator before the base fixture is torn down.
        // Tests that used MenuTimeline have already disconnected them, and this then repeats it.
        m_rows.ConnectToDataSet(nullptr, nullptr, nullptr);
        PR_TestStore::TearDown();
    }
    AS_SPCompositionOrder* Order() { return m_project.GetCurrentDopeSheet()->GetSPCompositionOrder(); }
    // Gives the position in the composition order of the first element with this name, or -1 when
    // there is none. Positions shift when elements are added, removed or reparented, so callers
    // ask again each time instead of keeping the number.
    int Node(const char* name)
    {
        for (int i = 0; i < Order()->GetSize(); ++i)
            if (Order()->GetLevelPtr(unsigned(i))->GetLevelName() == UT_String(name))
                return i;
        return -1;
    }
    // Rows selected in the timeline and told to the program, which then
    // stands at `frame`.
    void Select(const std::vector<std::pair<std::string, TL_CellsSelection>>& rows, int frame)
    {
        // Builds the selection from name and cell-range pairs; a default TL_CellsSelection stands
        // for the whole row. The first pair also becomes the current layer, so the order of the
        // list matters even though the selection itself is a set of rows.
        TL_Selection selection;
        for (const auto& [name, cells] : rows)
            selection.AddLayer(Node(name.c_str()), cells);
        if (!rows.empty())
            selection.SetCurrentSelectedLayer(Node(rows.front().first.c_str()));
        // Setting the internal selection changes the row list, and notifying passes it on to the
        // program. The current position is set last, so the frame given by the caller is the one
        // the program ends up on.
        m_rows.SetInternalSelection(selection);
        m_rows.NotifySelectionListeners();
        // With nothing selected the program stands on C.
        const char* current = rows.empty() ? "C" : rows.front().first.c_str();
        AS_GlobalCellIteratorObservable.SetCurrentPos(frame,
                                                      AS_COVisIdx(AS_COVisIdx::eTimeline, Node(current)));
    }

    // Looked up by name on every call, since A's position changes as tests add elements.
    AS_DrawingLevelObj* A()
    {
        return static_cast<AS_DrawingLevelObj*>(Order()->GetLevelPtr(unsigned(Node("A"))));
    }
    // A's cells from frame 10 on: 1, 2, 3 for its drawings, 0 for none.
    std::string CellsOfA(int count = 7)
    {
        // Reads cells whether or not the element reaches that far, so frames past the last drawing
        // come out as 0: seven characters cover frames 10-16, and frames 15 and 16 are the two
        // trailing zeros of "1120300".
        std::string cells;
        for (int f = 10; f < 10 + count; ++f) {
            const DopeSheetDrawingId id = A()->GetCellDrawingId(unsigned(f));
            // Anything that is not one of the three drawings becomes 0, and that includes a
            // drawing made during the test. Use NewDrawingAt to tell such a drawing from an empty
            // cell.
            cells += id == m_one ? '1' : id == m_two ? '2' : id == m_three ? '3' : '0';
        }
        return cells;
    }
    // The project's own history. Tests compare its count before and after a command to see how
    // many steps were filed.
    UT_UndoRedoManager& Undo() { return *m_project.GetUndoRedoManager(); }
    // The menus' command object over a timeline of the project, whose rows
    // take over from m_rows.
    struct MenuTimeline
    {
        // The splitter window is given the address of the command object, and the command object
        // is then given the timeline, so each knows the other before the project is connected.
        explicit MenuTimeline(PossibleCommands& test)
            : timeline(new TL_PallixTimeline(new TL_SplitterWindowQT(&commands)))
        {
            commands.SetTimeline(timeline);
            // The fixture's rows are disconnected first so that two row lists don't follow the
            // same project and iterator. From here on the test has to select through Rows(), not
            // through Select.
            test.m_rows.ConnectToDataSet(nullptr, nullptr, nullptr);
            timeline->ConnectToDataSet(&test.m_project, &AS_GlobalCellIteratorObservable, nullptr);
        }
        ~MenuTimeline()
        {
            // Disconnects, then deletes, while the command object still exists: members are
            // destroyed after this body has run.
            timeline->ConnectToDataSet(nullptr, nullptr, nullptr);
            delete timeline;
        }
        TL_PallixLayerList& Rows() { return *timeline->GetLayerList(); }

        // Must stay declared before the timeline. Members are built in declaration order, and the
        // timeline's initializer passes on the address of this one.
        TL_TimelineCommandQT commands;
        TL_PallixTimeline* timeline;
    };

    // Declared before the rows, so it is built first and destroyed last.
    CAnimationSetObj m_project;
    TL_PallixLayerList m_rows;
    // The ids of A's three drawings, filled in by SetUp. CellsOfA and NewDrawingAt compare cells
    // with them.
    DopeSheetDrawingId m_one, m_two, m_three;
};

// One line of the table: a selection, the frame the program stands at, and the answers as a string
// of '1' and '0', one character per test.
struct TL_PossibleCase
{
    const char* what;
    std::vector<std::pair<std::string, TL_CellsSelection>> rows;
    int frame;
    // The answers of the tests, in the order of TL_PossibleTests below.
    std::string expected;
};

using TL_PossibleTest = std::function<bool(const TL_PallixLayerList&)>;

// The position of an entry here is its column in the expected strings. Inserting or moving a test
// means editing every string at the same place.
const std::vector<std::pair<const char*, TL_PossibleTest>>& TL_PossibleTests()
{
    static const std::vector<std::pair<const char*, TL_PossibleTest>> tests = {
        {"ShowHide", [](const TL_PallixLayerList& l) { return l.IsShowHidePossible(); }},
        {"ChangeBackground", [](const TL_PallixLayerList& l) { return l.IsChangeBackgroundPossible(); }},
        {"CreateCycle", [](const TL_PallixLayerList& l) { return l.IsCreateCyclePossible(); }},
        {"EditExposure", [](const TL_PallixLayerList& l) { return l.IsEditExposurePossible(); }},
        {"InsertBlankFrame", [](const TL_PallixLayerList& l) { return l.IsInsertBlankFramePossible(); }},
        {"RemoveBlankFrame", [](const TL_PallixLayerList& l) { return l.IsRemoveBlankFramePossible(); }},
        {"EditSelection", [](const TL_PallixLayerList& l) { return l.IsEditSelectionPossible(); }},
        {"DetachFromParent", [](const TL_PallixLayerList& l) { return l.IsDetachFromParentPossible(); }},
        {"InsertCells", [](const TL_PallixLayerList& l) { return l.IsInsertCellsPossible(); }},
        {"SelectChildren", [](const TL_PallixLayerList& l) { return l.IsSelectChildrenPossible(); }},
        {"DrawingSelected", [](const TL_PallixLayerList& l) { return l.HasAtLeastOneDrawingSelected(); }},
        {"CopyCells", [](const TL_PallixLayerList& l) { return l.IsCopyCellsPossible(); }},
        {"CutCells", [](const TL_PallixLayerList& l) { return l.IsCutCellsPossible(); }},
        {"DeleteCells", [](const TL_PallixLayerList& l) { return l.IsDeleteCellsPossible(); }},
        {"Clone", [](const TL_PallixLayerList& l) { return l.CanCloneSelection(); }},
        {"Duplicate", [](const TL_PallixLayerList& l) { return l.CanDuplicateSelection(); }},
    };
    return tests;
}

TEST_F(PossibleCommands, each_test_answers_from_the_selection_as_the_table_says)
{
    using C = TL_CellsSelection;
    // Columns: show/hide, background, cycle, exposure, insert blank, remove
    // blank, edit sound, detach, insert cells, select children, drawing,
    // copy, cut, delete, clone, duplicate.
    const TL_PossibleCase cases[] = {
        {"nothing selected, the program on C", {}, 0, "0000000000100000"},
        {"A whole, on its empty cell", {{"A", C()}}, 13, "1110110110111111"},
        {"A, one drawn cell", {{"A", C(11, 1)}}, 11, "1111100110111111"},
        {"A, three cells", {{"A", C(10, 3)}}, 10, "1111000110111111"},
        {"A whole, just past its end", {{"A", C()}}, 15, "1110010110111111"},
        {"P whole, the peg", {{"P", C()}}, 12, "1100000001011111"},
        {"A and C", {{"A", C()}, {"C", C()}}, 12, "1000000100111100"},
    };
    // To read a row: "1111100110111111" for one drawn cell of A has '1' in the fifth place, so a
    // blank frame can be inserted, and '0' in the sixth, so there is none to remove. On the empty
    // cell at 13 the fourth place turns to '0' (no exposure to edit) and the sixth to '1'. With
    // nothing selected, the single '1' is in the drawing column, because the program still stands
    // on C.
    const auto& tests = TL_PossibleTests();
    for (const TL_PossibleCase& c : cases) {
        Select(c.rows, c.frame);
        // Checked before the loop indexes the string by test number. A string too short would
        // otherwise be read past its end.
        ASSERT_EQ(c.expected.size(), tests.size()) << c.what;
        for (std::size_t t = 0; t < tests.size(); ++t)
            EXPECT_EQ(tests[t].second(m_rows), c.expected[t] == '1') << c.what << ": " << tests[t].first;
    }
}

TEST_F(PossibleCommands, single_cells_whole_rows_and_the_clipboard)
{
    // A whole row counts as one cell; a run of two does not.
    Select({{"A", TL_CellsSelection()}}, 12);
    EXPECT_TRUE(m_rows.IsOneCellSelected());
    Select({{"A", TL_CellsSelection(11, 2)}}, 11);
    EXPECT_FALSE(m_rows.IsOneCellSelected());
    Select({{"A", TL_CellsSelection(11, 1)}}, 11);
    EXPECT_TRUE(m_rows.IsOneCellSelected());

    // Whole rows in the timeline while the program selects one cell: no
    // delete, the rows themselves hold no cells.
    TL_Selection whole(Node("A"));
    // Set without notifying the listeners, so that the rows and the iterator can be made to
    // disagree in the next line.
    m_rows.SetInternalSelection(whole);
    // The program selects the one cell at frame 11 of A, while the timeline holds A as a whole
    // row. Delete then says no and copy still says yes, so the two commands don't share one
    // condition.
    AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx::eTimeline, 11, Node("A"), 11, Node("A"));
    ASSERT_FALSE(AS_GlobalCellIteratorObservable.IsWholeLevels());
    EXPECT_FALSE(m_rows.IsDeleteCellsPossible());
    EXPECT_TRUE(m_rows.IsCopyCellsPossible());

    // Paste needs the dope sheet's own data on the clipboard.
    Select({{"A", TL_CellsSelection(11, 1)}}, 11);
    // The clipboard is empty at this point, which makes the clipboard the one thing that changes
    // between this answer and the next.
    EXPECT_FALSE(m_rows.IsPasteCellsPossible());
    // The clipboard takes ownership of the data object, so it isn't deleted here.
    auto* data = new QMimeData;
    // The bytes are no real cell data. The check goes by the flavour being present, not by the
    // content.
    data->setData(QString::fromLatin1(DC_ClipBoardInfo::kFlavour), QByteArray("cells"));
    QGuiApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(DC_ClipBoardInfo::IsClipboardDataAvailable());
    EXPECT_TRUE(m_rows.IsPasteCellsPossible());

    EXPECT_TRUE(m_rows.IsAddExposurePossible());
    EXPECT_TRUE(m_rows.IsRemoveExposurePossible());
    EXPECT_TRUE(m_rows.IsSelectionComplete()) << "no parameter row selected";
    // With no row selected, adding exposure remains possible, because the edit then falls back on
    // the program's current element. The exposure test below relies on that.
    Select({}, 0);
    EXPECT_TRUE(m_rows.IsAddExposurePossible()) << "always";
    EXPECT_FALSE(m_rows.IsCollapseExpandPossible());
    EXPECT_FALSE(m_rows.IsAttachToNextObjectPossible());
}

TEST_F(PossibleCommands, attaching_to_the_next_row_needs_a_sibling_that_takes_it)
{
    // The scene's rows run C, P (over A and B), then the first element.
    ASSERT_LT(Node("C"), Node("P"));
    Select({{"C", TL_CellsSelection()}}, 0);
    EXPECT_TRUE(m_rows.IsAttachToNextObjectPossible()) << "C under P";
    Select({{"A", TL_CellsSelection()}}, 0);
    EXPECT_TRUE(m_rows.IsAttachToNextObjectPossible()) << "A under B";
    Select({{"B", TL_CellsSelection()}}, 0);
    EXPECT_FALSE(m_rows.IsAttachToNextObjectPossible()) << "B is P's last child";
    Select({{"Drawing", TL_CellsSelection()}}, 0);
    EXPECT_FALSE(m_rows.IsAttachToNextObjectPossible()) << "nothing after the last row";
    // A could be attached on its own, as shown above. Adding C to the selection is enough to
    // refuse it.
    Select({{"A", TL_CellsSelection()}, {"C", TL_CellsSelection()}}, 0);
    EXPECT_FALSE(m_rows.IsAttachToNextObjectPossible()) << "one row only";
}

// The cell edits: each one undo step, undone exactly.
class TimelineCellEdits : public PossibleCommands
{
};

// Follows the frames through one edit over two elements. Frame 11 is the second frame of drawing
// 1, so adding turns "1120300" into "1112030": drawing 1 holds three frames, and the gap and
// drawing 3 move down by one. Removing takes a frame from the same drawing and gives "1203000".
TEST_F(TimelineCellEdits, exposure_is_added_and_removed_for_all_selected_elements_in_one_step)
{
    ASSERT_EQ(CellsOfA(), "1120300");
    // A and C selected, the program on frame 11: A's first drawing gets a
    // frame; C, empty, gets an empty cell; one step for both.
    Select({{"A", TL_CellsSelection()}, {"C", TL_CellsSelection()}}, 11);
    // The count is taken after the selection is made, so that what is measured is the edit alone.
    const std::size_t before = Undo().GetUndoCount();
    m_rows.AddExposure();
    EXPECT_EQ(CellsOfA(), "1112030");
    ASSERT_EQ(Undo().GetUndoCount(), before + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Add Frame"));
    EXPECT_EQ(m_rows.GetInternalSelection().GetNumberOfLayers(), 2) << "the selection kept";
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    // Works on the selection made before the first edit. It relies on neither the edit nor its
    // undo having dropped it.
    m_rows.RemoveExposure();
    EXPECT_EQ(CellsOfA(), "1203000");
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Remove Frame"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    // Nothing selected: the program's current element C alone is edited.
    Select({}, 11);
    // A stays as it was although the program stands at frame 11, where A has a drawing: the
    // current element decides, not the frame.
    m_rows.AddExposure();
    EXPECT_EQ(CellsOfA(), "1120300");
}

TEST_F(TimelineCellEdits, blank_frames_open_and_close_gaps_and_deleting_keeps_them)
{
    Select({{"A", TL_CellsSelection()}}, 13);
    ASSERT_TRUE(m_rows.IsRemoveBlankFramePossible());
    // The empty cell at 13 goes and drawing 3 moves from 14 to 13, next to drawing 2.
    m_rows.RemoveBlankFrame();
    EXPECT_EQ(CellsOfA(), "1123000") << "the gap closed";
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    Select({{"A", TL_CellsSelection()}}, 11);
    ASSERT_TRUE(m_rows.IsInsertBlankFramePossible());
    // Inserted at 11, in the middle of drawing 1, the blank splits it: one frame stays at 10, the
    // other moves to 12, and all that follows moves down by one.
    m_rows.InsertBlankFrame();
    EXPECT_EQ(CellsOfA(), "1012030") << "an empty cell at the current frame";
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_ADD_EMPTY_CELL"), "DS_Strings"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    // Delete clears the run and keeps its frames.
    Select({{"A", TL_CellsSelection(11, 2)}}, 11);
    ASSERT_TRUE(m_rows.IsDeleteCellsPossible());
    // Frames 11 and 12 are emptied and drawing 3 stays at 14. This is the difference from removing
    // frames, where it would move up.
    m_rows.DeleteCells();
    EXPECT_EQ(CellsOfA(), "1000300");
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_DELETE_CELLS"), "DS_Strings"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    // The track area's delete closes the gap only when asked to.
    Select({{"A", TL_CellsSelection(10, 2)}}, 10);
    // With true the two frames of drawing 1 are taken out and the rest moves up by two, so drawing
    // 2 lands at frame 10. With false below, the same cells are cleared and drawing 2 stays at 12.
    m_rows.DeleteSelectionContent(true);
    EXPECT_EQ(CellsOfA(), "2030000");
    ASSERT_TRUE(Undo().Undo());
    m_rows.DeleteSelectionContent(false);
    EXPECT_EQ(CellsOfA(), "0020300");
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");
}

TEST_F(TimelineCellEdits, the_menu_commands_reach_the_edits_and_enable_their_items)
{
    MenuTimeline menus(*this);
    TL_TimelineCommandQT& commands = menus.commands;
    TL_PallixLayerList& rows = menus.Rows();

    // Select can't be used here, as it drives m_rows, which MenuTimeline has disconnected. The
    // same steps are done by hand on the timeline's own rows.
    TL_Selection one;
    one.AddLayer(Node("A"), TL_CellsSelection(11, 1));
    one.SetCurrentSelectedLayer(Node("A"));
    rows.SetInternalSelection(one);
    rows.NotifySelectionListeners();
    AS_GlobalCellIteratorObservable.SetCurrentPos(11, AS_COVisIdx(AS_COVisIdx::eTimeline, Node("A")));

    // One object serves all the update calls. Each call overwrites the enabled state, so every
    // expectation has to follow its own update directly.
    GUT_CmdUI ui;
    commands.OnUpdateDelete(&ui);
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_EQ(ui.GetText(), UT_LoadString(UT_String("IDS_DELETE_CELLS"), "DS_Strings"));
    commands.OnUpdateInsertBlankFrame(&ui);
    EXPECT_TRUE(ui.IsEnabled());
    commands.OnUpdateRemoveBlankFrame(&ui);
    EXPECT_FALSE(ui.IsEnabled()) << "a drawn cell";
    commands.OnUpdateDetachFromParent(&ui);
    EXPECT_TRUE(ui.IsEnabled()) << "A is under P";

    // The actions are slots the program's routing finds by name.
    ASSERT_TRUE(QMetaObject::invokeMethod(&commands, "OnAddExposure"));
    EXPECT_EQ(CellsOfA(), "1112030");
    ASSERT_TRUE(QMetaObject::invokeMethod(&commands, "OnRemoveExposure"));
    EXPECT_EQ(CellsOfA(), "1120300");
    ASSERT_TRUE(QMetaObject::invokeMethod(&commands, "OnInsertBlankFrame"));
    EXPECT_EQ(CellsOfA(), "1012030");
    // Follows straight on the insertion: the program still stands at frame 11, where the blank has
    // just been put, so this command finds an empty cell to remove.
    ASSERT_TRUE(QMetaObject::invokeMethod(&commands, "OnRemoveBlankFrame"));
    EXPECT_EQ(CellsOfA(), "1120300") << "the blank frame inserted is removed again";
    // The selection is still the one cell at 11, so drawing 1 keeps frame 10 and loses frame 11,
    // with nothing moved.
    commands.OnDelete();
    EXPECT_EQ(CellsOfA(), "1020300");

    // Nothing selected: no delete.
    rows.SetInternalSelection(TL_Selection());
    // Emptying the rows' own selection is enough to grey the item and change its text, although
    // the iterator still stands on A.
    commands.OnUpdateDelete(&ui);
    EXPECT_FALSE(ui.IsEnabled());
    EXPECT_EQ(ui.GetText(), UT_LoadString(UT_String("IDS_DT_DELETE_NOTHING"), "DT_Strings"));
    EXPECT_FALSE(commands.IsDeletePossible());
}

TEST_F(TimelineCellEdits, a_clone_is_one_step_and_one_that_fails_keeps_the_history)
{
    // An edit to undo later.
    Select({{"A", TL_CellsSelection()}}, 11);
    // Puts a known step on the history. The end of the test needs it to see that a failed clone
    // neither files a step nor drops one.
    m_rows.AddExposure();
    ASSERT_EQ(CellsOfA(), "1112030");
    const std::size_t steps = Undo().GetUndoCount();
    const int elements = Order()->GetSize();

    ASSERT_TRUE(m_rows.CanCloneSelection());
    ASSERT_TRUE(m_rows.CloneSelection());
    // The selection has one row, so one element is added. Undo has to take the element away again,
    // not just the step.
    EXPECT_EQ(Order()->GetSize(), elements + 1);
    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_CLONE_ELEMENT"), "TL_Strings"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Order()->GetSize(), elements);

    ASSERT_TRUE(m_rows.DuplicateSelection());
    EXPECT_EQ(Order()->GetSize(), elements + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_DUPLICATE_ELEMENT"), "TL_Strings"));
    ASSERT_TRUE(Undo().Undo());

    // The current element gone from the scene: the clone fails, nothing is
    // filed, and the exposure added before can still be undone.
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    // No element has position 999, so the program's current element can't be found while the rows
    // still hold A as selected. Both commands must give up before changing the scene.
    AS_GlobalCellIteratorObservable.SetCurrentPos(11, AS_COVisIdx(AS_COVisIdx::eTimeline, 999));
    EXPECT_FALSE(m_rows.CloneSelection());
    EXPECT_FALSE(m_rows.DuplicateSelection());
    EXPECT_EQ(Order()->GetSize(), elements);
    // The count shows that no empty step was left behind, and the undo after it shows that the
    // step on top is still the exposure.
    ASSERT_EQ(Undo().GetUndoCount(), steps);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");
}

// Answers every modal window that shows while it lives: each is handed to
// the answer, then accepted (or rejected when the answer says so).
class TL_ModalAnswers
{
public:
    // A modal dialog blocks the test inside its own event loop, so the answer has to come from
    // something that loop runs. The timer does that: it keeps firing while the command waits. It
    // stops with this object, which is why tests put it in a block around the command it answers.
    explicit TL_ModalAnswers(std::function<bool(QDialog&)> answer) : m_answer(std::move(answer))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // Null when no modal window is up, and also when the one that is up isn't a QDialog.
            // Such a window is left alone.
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Each window is answered once; a new one is told by its mark.
            if (!dialog || !dialog->isVisible() || dialog->property("tl-answered").toBool())
                return;
            // Marked before the answer is called, so a tick that comes while the dialog is still
            // closing, or while the answer runs events, doesn't answer or count it twice.
            dialog->setProperty("tl-answered", true);
            ++m_shown;
            // The answer may read or fill the dialog's fields first. Closing it afterwards ends
            // its event loop and lets the blocked command go on.
            if (m_answer(*dialog))
                dialog->accept();
            else
                dialog->reject();
        });
        // Started last, when the answer and the connection are in place. Polling every five
        // milliseconds also catches a second dialog opened by the same command or by a later one.
        m_poll.start(5);
    }
    // Counts the windows answered so far. Tests also use it to see that a command asked nothing.
    int Shown() const { return m_shown; }

private:
    std::function<bool(QDialog&)> m_answer;
    QTimer m_poll;
    int m_shown = 0;
};

bool TL_AcceptAny(QDialog&)
{
    return true;
}

// Also used where no dialog is expected: if one came up after all, it would be cancelled and
// counted instead of leaving the test waiting for ever.
bool TL_RejectAny(QDialog&)
{
    return false;
}

// The clipboard and visibility edits, each undone exactly.
class TimelineClipboardEdits : public PossibleCommands
{
protected:
    // Asks the scene, not the row, so an edit has to have reached the composition order to be seen
    // here.
    bool Shown(const char* name) { return Order()->IsSceneVisible(Node(name)); }
    // The rows read their shown state from the scene again.
    void Rebuild()
    {
        // Tests that change visibility or collapsing straight on the order need this before they
        // run a command on the rows. Marking comes before the update that acts on it.
        m_rows.MarkForUpdate(false);
        m_rows.Update(false);
    }

    // The drops a paste makes are undone through the dope-sheet commands.
    DC_StartUpLinks m_links;
};

TEST_F(TimelineClipboardEdits, copy_files_nothing_cut_clears_and_paste_lands_at_the_current_frame)
{
    // Copies frames 10 and 11, two exposures of the same drawing. That is why the paste is
    // expected to give two cells with one id.
    Select({{"A", TL_CellsSelection(10, 2)}}, 10);
    const std::size_t steps = Undo().GetUndoCount();
    ASSERT_TRUE(m_rows.IsCopyCellsPossible());
    m_rows.CopyCells();
    EXPECT_TRUE(DC_ClipBoardInfo::IsClipboardDataAvailable());
    EXPECT_EQ(Undo().GetUndoCount(), steps) << "a copy is no step";
    EXPECT_EQ(CellsOfA(), "1120300");

    // Pasted at frame 17 of the first selected element, C: two cells of one
    // drawing, the selection as it was.
    Select({{"A", TL_CellsSelection()}, {"C", TL_CellsSelection()}}, 17);
    // Kept to compare with after the paste, which is expected to leave the user's selection alone.
    const TL_Selection before = m_rows.GetInternalSelection();
    ASSERT_TRUE(m_rows.IsPasteCellsPossible());
    // The first argument asks for the special options and the second for asking about them again;
    // both are off, so no dialog is expected. The cells land on C although A was listed first and
    // is the current layer, because C comes first in the order of the rows.
    ASSERT_TRUE(m_rows.PasteCells(false, false));
    AS_DrawingLevelObj* c = static_cast<AS_DrawingLevelObj*>(Order()->GetLevelPtr(unsigned(Node("C"))));
    // Frames 16 and 19 are the cells on either side of the paste. Both must stay empty, so the
    // paste is exactly two frames long.
    EXPECT_FALSE(c->GetDrawing(16u));
    ASSERT_TRUE(c->GetDrawing(17u));
    ASSERT_TRUE(c->GetDrawing(18u));
    EXPECT_EQ(c->GetCellDrawingId(17u), c->GetCellDrawingId(18u));
    EXPECT_FALSE(c->GetDrawing(19u));
    EXPECT_EQ(CellsOfA(), "1120300") << "the cells before are untouched";
    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    const TL_Selection after = m_rows.GetInternalSelection();
    EXPECT_EQ(after.GetNumberOfLayers(), before.GetNumberOfLayers());
    EXPECT_TRUE(after.IsLayerIncluded(Node("A")) && after.IsLayerIncluded(Node("C")));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_FALSE(c->GetDrawing(17u)) << "the paste undone";

    // A cut clears its cells, keeps the frames and is one step.
    Select({{"A", TL_CellsSelection(11, 2)}}, 11);
    ASSERT_TRUE(m_rows.IsCutCellsPossible());
    m_rows.CutCells(false);
    EXPECT_EQ(CellsOfA(), "1000300");
    // The count is the same as after the paste, because the paste has been undone and the cut
    // takes its place.
    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_EDIT_CUT"), "DS_Strings"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");
    EXPECT_TRUE(DC_ClipBoardInfo::IsClipboardDataAvailable()) << "the cut cells are on the clipboard";
}

TEST_F(TimelineClipboardEdits, the_special_options_are_asked_once_then_remembered)
{
    Select({{"A", TL_CellsSelection(10, 1)}}, 10);
    // The first cut special: every box cleared.
    std::vector<bool> checks;
    {
        TL_ModalAnswers answers([](QDialog& dialog) {
            // Clears every box there is, whatever the dialog started with, so the second dialog
            // can be told from one opened with its defaults.
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                box->setChecked(false);
            return true;
        });
        m_rows.CutCells(true);
        EXPECT_EQ(answers.Shown(), 1);
    }
    // The cut files a step even with every option off, and it is undone so that the next part
    // starts from the same cells.
    ASSERT_TRUE(Undo().Undo());
    // The second opens with the boxes as they were left; a cancel cuts nothing.
    {
        // Cut special asks again this time. What is remembered is the state of the boxes, which is
        // read here before the dialog is cancelled.
        TL_ModalAnswers answers([&](QDialog& dialog) {
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                checks.push_back(box->isChecked());
            return false;
        });
        const std::size_t steps = Undo().GetUndoCount();
        m_rows.CutCells(true);
        EXPECT_EQ(answers.Shown(), 1);
        EXPECT_EQ(Undo().GetUndoCount(), steps);
        EXPECT_EQ(CellsOfA(), "1120300");
    }
    // Without any boxes the loop below would check nothing and pass.
    ASSERT_FALSE(checks.empty());
    for (bool on : checks)
        EXPECT_FALSE(on) << "the cut-special options chosen last";

    // Paste special again asks the first time only.
    m_rows.CopyCells();
    Select({{"A", TL_CellsSelection()}}, 20);
    {
        TL_ModalAnswers answers(TL_AcceptAny);
        EXPECT_TRUE(m_rows.PasteCells(true, false));
        EXPECT_EQ(answers.Shown(), 1) << "no options chosen yet";
        ASSERT_TRUE(A()->GetDrawing(20u));
        ASSERT_TRUE(Undo().Undo());
        // The first paste filled in the options, so these two go through without a dialog. The
        // count of windows stays at 1 until the second argument asks for the dialog again.
        EXPECT_TRUE(m_rows.PasteCells(true, false));
        EXPECT_TRUE(m_rows.PasteCells(true, false));
        EXPECT_EQ(answers.Shown(), 1) << "the options remembered";
        EXPECT_TRUE(m_rows.PasteCells(true, true));
        EXPECT_EQ(answers.Shown(), 2) << "paste special always asks";
    }
}

TEST_F(TimelineClipboardEdits,
       show_hide_leaves_hidden_pegs_hidden_and_hide_others_hides_all_but_the_selection)
{
    // Set straight on the order, not through a command. The step count is taken after this, so
    // only ShowHide is measured.
    Order()->SetSceneVisible(Node("P"), false);
    Order()->SetSceneVisible(Node("A"), false);
    Rebuild();
    Select({{"P", TL_CellsSelection()}, {"A", TL_CellsSelection()}, {"C", TL_CellsSelection()}}, 0);
    const std::size_t steps = Undo().GetUndoCount();
    ASSERT_TRUE(m_rows.IsShowHidePossible());
    // The selection is mixed: P and A hidden, C shown. One hidden element that is not a peg is
    // enough for the command to show instead of hide.
    m_rows.ShowHide();
    EXPECT_TRUE(Shown("A"));
    EXPECT_TRUE(Shown("C"));
    EXPECT_FALSE(Shown("P")) << "a hidden peg stays hidden";
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2) << "one step per element changed";
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_SHOW"), "TL_Strings"));
    // Everything but the peg shows: now all are hidden, the peg too.
    m_rows.ShowHide();
    // The command chooses its direction from the elements that are not pegs. P is still hidden,
    // but A and C are shown, so this time it hides.
    EXPECT_FALSE(Shown("A") || Shown("C") || Shown("P"));
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_HIDE"), "TL_Strings"));
    // Two steps for each of the two toggles. Four undos lead back to the start, where A was hidden
    // and C shown.
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_FALSE(Shown("A"));
    EXPECT_TRUE(Shown("C"));

    // Hide all others with nothing selected hides every element, one step.
    Order()->SetSceneVisible(Node("P"), true);
    Order()->SetSceneVisible(Node("A"), true);
    Rebuild();
    Select({}, 0);
    // False means hide. With an empty selection there is no element to spare, so the loop below
    // goes over the whole order, peg and children included.
    m_rows.ShowAllOtherElements(false);
    for (int i = 0; i < Order()->GetSize(); ++i)
        EXPECT_FALSE(Order()->IsSceneVisible(i)) << i;
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_HIDE_ALL_OTHERS"), "TL_Strings"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_TRUE(Shown("A") && Shown("C"));
    // With A selected, all but A.
    Select({{"A", TL_CellsSelection()}}, 0);
    // P is hidden although the selected A sits under it: being the parent of the selection doesn't
    // exempt an element.
    m_rows.ShowAllOtherElements(false);
    EXPECT_TRUE(Shown("A"));
    EXPECT_FALSE(Shown("B") || Shown("C") || Shown("P"));
    ASSERT_TRUE(Undo().Undo());

    // Show all leaves pegs as they are.
    Order()->SetSceneVisible(Node("P"), false);
    Order()->SetSceneVisible(Node("C"), false);
    Rebuild();
    // C was hidden and comes back. P was hidden too and stays so, the same rule for pegs as in
    // ShowHide.
    m_rows.ShowAll(true);
    EXPECT_TRUE(Shown("C"));
    EXPECT_FALSE(Shown("P"));
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_SHOW_ALL"), "TL_Strings"));
}

TEST_F(TimelineClipboardEdits, a_collapsed_parent_hidden_from_its_button_hides_its_children)
{
    // Collapsing is what makes the button act on the children. The rows have to be rebuilt
    // afterwards to know of it.
    Order()->SetCollapsed(Node("P"), true);
    Rebuild();
    int row = -1;
    // Looks for the row in the list, not for the position in the order. The two can differ once a
    // collapsed parent folds its children away.
    for (int r = 0; r < m_rows.GetNumberOfLayers(); ++r)
        if (m_rows.GetLayer(r)->GetName() == UT_String("P"))
            row = r;
    ASSERT_GE(row, 0);
    // This changes the row alone, as a click on its button does. UpdateLayerShowState then carries
    // the row's state to the scene, so the two calls go together in this order.
    m_rows.GetLayer(row)->SetVisibility(false);
    m_rows.UpdateLayerShowState(row);
    EXPECT_FALSE(Shown("P") || Shown("A") || Shown("B"));
    EXPECT_TRUE(Shown("C"));
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_HIDE"), "TL_Strings"));
    m_rows.GetLayer(row)->SetVisibility(true);
    m_rows.UpdateLayerShowState(row);
    EXPECT_TRUE(Shown("P") && Shown("A") && Shown("B"));
    // Two clicks, two steps: the peg and its two children are undone together each time, ending
    // where the test began.
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_TRUE(Shown("P") && Shown("A") && Shown("B"));

    // Lock all others: every element but the selected one, one step.
    Select({{"A", TL_CellsSelection()}}, 0);
    m_rows.LockOthers();
    auto locked = [&](const char* name) {
        // Read from the element in the scene, so it shows that the lock got further than the row.
        return Order()->GetLevelPtr(unsigned(Node(name)))->IsScenePlanningLocked();
    };
    EXPECT_FALSE(locked("A"));
    EXPECT_TRUE(locked("C")) << "C is shown in the timeline";
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("Lock All Others"), "Localizable"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_FALSE(locked("C"));
}

// Cells inserted, exposures set and cycles made; dialogs answered as a
// person would.
class TimelineCellDialogs : public PossibleCommands
{
protected:
    bool NewDrawingAt(int frame)
    {
        // CellsOfA writes 0 for both an empty cell and a drawing it doesn't know. Here the cell
        // must hold a drawing, and its id must be none of the three from SetUp.
        const DopeSheetDrawingId id = A()->GetCellDrawingId(unsigned(frame));
        return A()->GetDrawing(unsigned(frame)) && id != m_one && id != m_two && id != m_three;
    }
};

TEST_F(TimelineCellDialogs, insert_cells_asks_for_one_cell_and_inserts_a_run_without_asking)
{
    // A run of two frames: two named cells before it, no question.
    Select({{"A", TL_CellsSelection(10, 2)}}, 10);
    {
        TL_ModalAnswers answers(TL_RejectAny);
        m_rows.InsertCells();
        EXPECT_EQ(answers.Shown(), 0);
    }
    EXPECT_TRUE(NewDrawingAt(10));
    EXPECT_TRUE(NewDrawingAt(11));
    // The first two characters are skipped, as the new drawings at 10 and 11 would read as 0. The
    // rest, "11203", is the old content from frame 12 on.
    EXPECT_EQ(CellsOfA(7).substr(2), "11203") << "the cells after moved down";
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_CREATE_NAMED_CELL"), "DS_Strings"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    // One cell: the dialog asks; three empty cells after it.
    Select({{"A", TL_CellsSelection(11, 1)}}, 11);
    {
        TL_ModalAnswers answers([](QDialog& dialog) {
            // Fills every number field and clears every check box, so the test doesn't depend on
            // their names. The boxes cleared, the inserted cells are left empty and no drawing is
            // made for them.
            for (QSpinBox* box : dialog.findChildren<QSpinBox*>())
                box->setValue(3);
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                box->setChecked(false);
            return true;
        });
        m_rows.InsertCells();
        EXPECT_EQ(answers.Shown(), 1);
    }
    // Eight characters are read instead of seven, since three more frames push drawing 3 from 14
    // to 17: one frame of drawing 1, three blanks, then "1203".
    EXPECT_EQ(CellsOfA(8), "10001203") << "three empty cells before frame 11";
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_ADD_EMPTY_CELL"), "DS_Strings"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    // Cancelled: no change and no step.
    const std::size_t steps = Undo().GetUndoCount();
    {
        TL_ModalAnswers answers(TL_RejectAny);
        m_rows.InsertCells();
        EXPECT_EQ(answers.Shown(), 1);
    }
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_EQ(CellsOfA(), "1120300");
}

TEST_F(TimelineCellDialogs, set_exposure_asks_with_the_cells_exposure_and_cycles_are_one_step)
{
    Select({{"A", TL_CellsSelection(12, 1)}}, 12);
    ASSERT_TRUE(m_rows.IsEditExposurePossible());
    // A positive number is used as it is, without a dialog. Drawing 2 grows from one frame to
    // three, and the gap and drawing 3 move down by two.
    m_rows.SetExposureTo(3);
    EXPECT_EQ(CellsOfA(8), "11222030") << "drawing 2 held three frames";
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_CHANGE_EXPOSURE"), "DS_Strings"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    // Asked: the field starts at the cell's exposure, 2 for drawing 1.
    Select({{"A", TL_CellsSelection(10, 1)}}, 10);
    // Stays at -1 if the dialog has no number field, which then fails the check below instead of
    // passing by chance.
    int preset = -1;
    {
        TL_ModalAnswers answers([&](QDialog& dialog) {
            if (QSpinBox* box = dialog.findChild<QSpinBox*>())
                preset = box->value();
            return false;
        });
        const std::size_t steps = Undo().GetUndoCount();
        // A negative exposure means that the user is to be asked.
        m_rows.SetExposureTo(-1);
        EXPECT_EQ(answers.Shown(), 1);
        EXPECT_EQ(Undo().GetUndoCount(), steps) << "cancelled";
    }
    EXPECT_EQ(preset, 2);
    {
        TL_ModalAnswers answers([](QDialog& dialog) {
            if (QSpinBox* box = dialog.findChild<QSpinBox*>())
                box->setValue(1);
            return true;
        });
        m_rows.SetExposureTo(-1);
    }
    // Drawing 1 goes from two frames to one, and the cells after it move up by one: "1120300"
    // becomes "120300".
    EXPECT_EQ(CellsOfA(6), "120300");
    ASSERT_TRUE(Undo().Undo());

    // A cycle: one step, undone exactly; a cancel files nothing.
    Select({{"A", TL_CellsSelection(10, 3)}}, 10);
    {
        TL_ModalAnswers answers(TL_AcceptAny);
        // Accepts the dialog as it opens, with its own default values.
        m_rows.CreateCycle();
        EXPECT_EQ(answers.Shown(), 1);
    }
    // Ten characters reach frame 19, far enough to see cells added behind the run. The check only
    // says that something changed; the undo below is compared exactly.
    EXPECT_NE(CellsOfA(10), "1120300000") << "the run repeated";
    // The undo menu names the step in words, as the exposure sheet's does.
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Create Cycle"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(10), "1120300000");
    const std::size_t steps = Undo().GetUndoCount();
    {
        TL_ModalAnswers answers(TL_RejectAny);
        m_rows.CreateCycle();
    }
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

TEST_F(TimelineCellDialogs, a_template_update_puts_the_selection_back_even_when_cancelled)
{
    // A mixed selection, a run of cells in one row and the whole of another, so that putting it
    // back has to restore the ranges and not just the rows.
    Select({{"A", TL_CellsSelection(10, 2)}, {"C", TL_CellsSelection()}}, 10);
    const std::size_t steps = Undo().GetUndoCount();
    {
        TL_ModalAnswers answers(TL_RejectAny);
        m_rows.UpdateDrawingFromTemplate();
        EXPECT_EQ(answers.Shown(), 1);
    }
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    const TL_Selection after = m_rows.GetInternalSelection();
    EXPECT_EQ(after.GetNumberOfLayers(), 2);
    EXPECT_TRUE(after.IsLayerIncluded(Node("A")) && after.IsLayerIncluded(Node("C")));
    // Frame 11 is the last of A's run of two and 12 the first after it. Together they show that
    // the run came back with its length.
    EXPECT_TRUE(after.IsCellIncluded(Node("A"), 11));
    EXPECT_FALSE(after.IsCellIncluded(Node("A"), 12));
}

// Elements made from the timeline, never past the element limit, and files
// imported as one step.
class TimelineElementEdits : public PossibleCommands
{
protected:
    void SetUp() override
    {
        PossibleCommands::SetUp();
        // The project is made the program's current one for these tests, after the base fixture
        // has built it. TearDown takes it back before the base is torn down, so no pointer to a
        // project about to be destroyed is left current.
        CAnimationSetObj::MakeCurrent(&m_project);
    }
    void TearDown() override
    {
        CAnimationSetObj::MakeCurrent(nullptr);
        PossibleCommands::TearDown();
    }
    // Counts everything in the order, pegs and children included.
    int Elements() { return Order()->GetSize(); }

    // Elements and files come through the program's importer, as the
    // application installs it.
    UT_Link<DC_FileImporterLink>::Scope m_importerLink{&IM_GeneralFileImporter::GetInstance()};
};

TEST_F(TimelineElementEdits, quick_adds_make_one_element_of_their_kind_and_a_peg_gets_no_frames)
{
    Select({{"C", TL_CellsSelection()}}, 0);
    struct Case
    {
        // A pointer to the command itself, so one loop can run the four quick adds and judge them
        // in the same way.
        void (TL_PallixLayerList::*add)();
        AS_DopeSheetLevelType type;
        const char* baseName;
    };
    const Case cases[] = {
        {&TL_PallixLayerList::AddVectorElement, AS_VECTOR_LEVEL, "IDS_AS_DRAWING_BASE_NAME"},
        {&TL_PallixLayerList::AddImageElement, AS_BITMAP_LEVEL, "IDS_AS_IMAGE_BASE_NAME"},
        {&TL_PallixLayerList::AddSoundElement, AS_SOUND_LEVEL, "IDS_AS_SOUND_BASE_NAME"},
        {&TL_PallixLayerList::AddPegElement, AS_PEG_LEVEL, "IDS_AS_PEG_BASE_NAME"},
    };
    for (const Case& c : cases) {
        // Taken anew on each turn. As each add is undone at the end of its turn, the scene is the
        // same for all four kinds.
        const int before = Elements();
        const std::size_t steps = Undo().GetUndoCount();
        (m_rows.*c.add)();
        ASSERT_EQ(Elements(), before + 1) << c.baseName;
        EXPECT_EQ(Undo().GetUndoCount(), steps + 1) << c.baseName;
        bool found = false;
        // The new element's name only has to begin with the base name of its kind from the string
        // table, which leaves room for a suffix.
        const UT_String base = UT_LoadString(UT_String(c.baseName), "AS_Strings");
        for (int i = 0; i < Elements(); ++i) {
            AS_DopeSheetLevelObj* level = Order()->GetLevelPtr(unsigned(i));
            if (level->GetLevelType() == c.type && level->GetLevelName().find(base) == 0)
                found = true;
        }
        EXPECT_TRUE(found) << c.baseName;
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Elements(), before);
    }
}

// Rows whose scene holds at most seven elements, to show the limit at work.
class TL_SevenElementRows : public TL_PallixLayerList
{
public:
    // Overrides the limit that AddElement checks, so it can be reached with a handful of elements
    // instead of ten thousand.
    int GetMaxNumberOfLayers() const override { return 7; }
};

TEST_F(TimelineElementEdits, adding_stops_at_the_element_limit)
{
    EXPECT_EQ(m_rows.GetMaxNumberOfLayers(), 10000);
    Select({{"C", TL_CellsSelection()}}, 0);
    // The fixture's rows step aside, as in MenuTimeline, so that a single row list follows the
    // project.
    m_rows.ConnectToDataSet(nullptr, nullptr, nullptr);
    TL_SevenElementRows rows;
    rows.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, nullptr);
    ASSERT_EQ(Elements(), 5);
    const std::size_t steps = Undo().GetUndoCount();
    // The scene holds five and the limit is seven, so two of the five asked for fit. The request
    // is cut down instead of refused, and the two together are one step.
    rows.AddElement(5, UT_String("Extra"), 0, 20);
    EXPECT_EQ(Elements(), 7) << "two of five made";
    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    // At the limit nothing is made and nothing is filed.
    rows.AddElement(1, UT_String("More"), 0, 20);
    EXPECT_EQ(Elements(), 7);
    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Elements(), 5);
    // These rows are a local object and the project outlives them, so they disconnect before they
    // go.
    rows.ConnectToDataSet(nullptr, nullptr, nullptr);
}

TEST_F(TimelineElementEdits, rename_and_notes_go_through_their_dialogs_and_a_cancel_files_nothing)
{
    Select({{"C", TL_CellsSelection()}}, 0);
    // The id stays the same through a rename. Once the element is called "Walk", looking it up by
    // the name "C" would find nothing.
    const DopeSheetLevelId c = Order()->GetLevelPtr(unsigned(Node("C")))->GetLevelId();
    QString title;
    {
        TL_ModalAnswers answers([&](QDialog& dialog) {
            // The title is read while the dialog is open, and compared later with the undo label:
            // both come from the same string.
            title = dialog.windowTitle();
            if (QLineEdit* field = dialog.findChild<QLineEdit*>())
                field->setText(QStringLiteral("Walk"));
            return true;
        });
        m_rows.RenameSelection();
        EXPECT_EQ(answers.Shown(), 1);
    }
    const UT_String label = UT_LoadString(UT_String("IDS_TL_RENAME_DRAWING_ELEMENT"), "TL_Strings");
    EXPECT_EQ(title, label.ToQString());
    EXPECT_EQ(m_project.GetCurrentDopeSheet()->GetLevelPtr(c)->GetLevelName(), UT_String("Walk"));
    EXPECT_EQ(Undo().GetUndoLabel(), label);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(m_project.GetCurrentDopeSheet()->GetLevelPtr(c)->GetLevelName(), UT_String("C"));

    const std::size_t steps = Undo().GetUndoCount();
    {
        TL_ModalAnswers answers(TL_RejectAny);
        // One answerer serves both dialogs. Each window carries its own mark, so the count comes
        // to two.
        m_rows.RenameSelection();
        m_rows.InsertSelectionAnnotation();
        EXPECT_EQ(answers.Shown(), 2);
    }
    EXPECT_EQ(Undo().GetUndoCount(), steps);

    {
        TL_ModalAnswers answers([](QDialog& dialog) {
            if (QPlainTextEdit* field = dialog.findChild<QPlainTextEdit*>())
                field->setPlainText(QStringLiteral("keep"));
            return true;
        });
        m_rows.InsertSelectionAnnotation();
    }
    EXPECT_EQ(m_project.GetCurrentDopeSheet()->GetLevelPtr(c)->GetAnnotation(), UT_String("keep"));
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_MODIFY_ELEMENT_NOTE"), "TL_Strings"));
    // The element had no note before, so the undo has to bring back an empty text.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_TRUE(m_project.GetCurrentDopeSheet()->GetLevelPtr(c)->GetAnnotation().empty());
}

TEST_F(TimelineElementEdits, an_import_cancelled_in_the_file_dialog_files_nothing)
{
    Select({{"A", TL_CellsSelection()}}, 11);
    // Gives the history a step of its own. A cancelled import must leave the count unchanged, and
    // the undo after it must reach this exposure.
    m_rows.AddExposure();
    const std::size_t steps = Undo().GetUndoCount();
    {
        TL_ModalAnswers answers(TL_RejectAny);
        m_rows.FileImport();
        EXPECT_EQ(answers.Shown(), 1);
    }
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    ASSERT_TRUE(Undo().Undo()) << "the history is kept";
    EXPECT_EQ(CellsOfA(), "1120300");
}

// Keys from the timeline on the peg P, which runs frames 0-9.
class TimelineKeyframeEdits : public PossibleCommands
{
protected:
    void SetUp() override
    {
        PossibleCommands::SetUp();
        CAnimationSetObj::MakeCurrent(&m_project);
        // Start 0 and a length of ten frames put the frames used below (4, 6 and 7) inside the
        // peg's motion.
        Peg()->SetStartFrame(0);
        Peg()->SetPegDuration(10);
        // The peg was changed directly, so the rows have to read it again before they take a
        // command.
        m_rows.MarkForUpdate(false);
        m_rows.Update(false);
    }
    void TearDown() override
    {
        CAnimationSetObj::MakeCurrent(nullptr);
        PossibleCommands::TearDown();
    }
    AS_PegLevelObj* Peg() { return static_cast<AS_PegLevelObj*>(Order()->GetLevelPtr(unsigned(Node("P")))); }
    // Rotation and scale stand for the peg's functions in these tests: one that the tool hint
    // leaves out and one that it lets through.
    bool RotationKey(int frame) { return Peg()->GetPegRotationAngle()->IsKeyPoint(frame); }
    bool ScaleKey(int frame) { return Peg()->GetPegScaleNS()->IsKeyPoint(frame); }
};

TEST_F(TimelineKeyframeEdits, keys_go_to_the_functions_the_current_tool_edits_in_one_step)
{
    // Without the tools' hints every function is keyed.
    Select({{"P", TL_CellsSelection()}}, 4);
    ASSERT_FALSE(RotationKey(4));
    const std::size_t steps = Undo().GetUndoCount();
    m_rows.AddKeyframe();
    EXPECT_TRUE(RotationKey(4));
    EXPECT_TRUE(ScaleKey(4));
    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Add Keyframe"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_FALSE(RotationKey(4) || ScaleKey(4));

    // A tool that edits the scale only: only the scale is keyed.
    TL_PallixLayerList::ToolHints hints;
    // The callback writes all four flags, so the result doesn't depend on what they held when it
    // was called.
    hints.functions = [](bool& motion, bool& scale, bool& rotation, bool& skew) {
        motion = rotation = skew = false;
        scale = true;
    };
    hints.currentTool = [] { return 5; };
    // The hints are handed over as a whole. To change one, the test edits its own object and sets
    // it again, as it does further down for the transform tool.
    m_rows.SetToolHints(hints);
    EXPECT_FALSE(m_rows.CanAddDefaultKeyframe()) << "not the transform tool";
    Select({{"P", TL_CellsSelection()}}, 6);
    // Rotation was keyed at frame 4 without hints. With scale alone allowed, frame 6 gets a scale
    // key and no rotation key.
    m_rows.AddKeyframe();
    EXPECT_TRUE(ScaleKey(6));
    EXPECT_FALSE(RotationKey(6));

    // Removing is always a step, even where no key is.
    const std::size_t before = Undo().GetUndoCount();
    // Frame 7 has no key. The removal is filed all the same, so callers can't take a new step as a
    // sign that a key was there.
    Select({{"P", TL_CellsSelection(7, 1)}}, 7);
    m_rows.RemoveKeyframe();
    ASSERT_EQ(Undo().GetUndoCount(), before + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Remove Keyframe"));
    Select({{"P", TL_CellsSelection(6, 1)}}, 6);
    m_rows.RemoveKeyframe();
    EXPECT_FALSE(ScaleKey(6));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_TRUE(ScaleKey(6));

    hints.currentTool = [] { return TL_PallixLayerList::kTransformToolId; };
    m_rows.SetToolHints(hints);
    EXPECT_TRUE(m_rows.CanAddDefaultKeyframe()) << "the transform tool";
}

TEST_F(TimelineKeyframeEdits, the_constant_toggle_skips_elements_without_motion_and_keeps_the_history)
{
    Select({{"A", TL_CellsSelection()}}, 11);
    // A step that must survive the command below, which has nothing to change on C.
    m_rows.AddExposure();
    const std::size_t steps = Undo().GetUndoCount();
    // C has no motion of its own: nothing changes, nothing is filed, and
    // the step before stays.
    Select({{"C", TL_CellsSelection()}}, 2);
    m_rows.OnSetConstantKeyframe(true);
    ASSERT_EQ(Undo().GetUndoCount(), steps);
    // Undoing takes back the exposure on A, which shows that it was still on top of the history.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");
}

TEST_F(TimelineCellDialogs, a_drawing_duplicated_mid_exposure_takes_the_rest_of_it_and_undo_restores_both)
{
    // Drawing 1 shows at frames 10 and 11; duplicated at 11.
    Select({{"A", TL_CellsSelection()}}, 11);
    // Counts the drawings A owns, whether or not a cell shows them. The cells alone wouldn't tell
    // if an unused drawing were left behind.
    auto count = [&] { return std::distance(A()->BeginDrawing(), A()->EndDrawing()); };
    const auto drawings = count();
    // The copy starts at the current frame and not at the start of the exposure: frame 10 keeps
    // drawing 1, and frame 11, the rest of its run, shows the copy.
    m_rows.DuplicateDrawing();
    const DopeSheetDrawingId made = A()->GetCellDrawingId(11u);
    EXPECT_EQ(A()->GetCellDrawingId(10u), m_one) << "the cell before keeps the old drawing";
    EXPECT_TRUE(NewDrawingAt(11));
    // Frame 11 would read as 0 here, being a new drawing, so the comparison starts at frame 12.
    EXPECT_EQ(CellsOfA().substr(2), "20300");
    EXPECT_EQ(count(), drawings + 1);
    EXPECT_EQ(A()->GetCellDrawingId(12u), m_two);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_DS_DUPLICATE_DRAWING_CMD"), "DS_Strings"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");
    // Asked by id, not by frame, so this is about the drawing itself: the undo must delete it from
    // the element as well as restore the cell.
    EXPECT_FALSE(A()->GetDrawing(made)) << "the new drawing is gone";
    ASSERT_TRUE(A()->GetDrawing(m_one)) << "the old drawing stays";

    // On an empty cell nothing is made and nothing filed.
    const std::size_t steps = Undo().GetUndoCount();
    Select({{"A", TL_CellsSelection()}}, 13);
    m_rows.DuplicateDrawing();
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

TEST_F(TimelineCellDialogs, the_new_menu_slots_reach_their_edits_and_label_their_items)
{
    MenuTimeline menus(*this);
    TL_TimelineCommandQT& commands = menus.commands;
    TL_PallixLayerList& rows = menus.Rows();
    // Does for the menus' rows what Select does for m_rows, with A as the one selected row.
    auto select = [&](TL_CellsSelection cells, int frame) {
        TL_Selection one;
        one.AddLayer(Node("A"), cells);
        one.SetCurrentSelectedLayer(Node("A"));
        rows.SetInternalSelection(one);
        rows.NotifySelectionListeners();
        AS_GlobalCellIteratorObservable.SetCurrentPos(frame, AS_COVisIdx(AS_COVisIdx::eTimeline, Node("A")));
    };
    auto text = [](const char* id, const char* table) { return UT_LoadString(UT_String(id), table); };

    // One cell: Insert Cells asks, and says so.
    select(TL_CellsSelection(11, 1), 11);
    GUT_CmdUI ui;
    commands.OnUpdateInsertCells(&ui);
    EXPECT_TRUE(ui.IsEnabled());
    // A single cell gets the text for inserting many, because the command then asks for the
    // number. A run, further down, gets the other text, as it is inserted without a question.
    EXPECT_EQ(ui.GetText(), text("IDS_TL_INSERT_MANY_CELL", "TL_Strings"));
    commands.OnUpdateCut(&ui);
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_EQ(ui.GetText(), text("IDS_DS_CUT_CELLS", "DS_Strings"));
    commands.OnUpdatePaste(&ui);
    EXPECT_FALSE(ui.IsEnabled()) << "nothing on the clipboard";
    EXPECT_EQ(ui.GetText(), text("IDS_DT_PASTE_NOTHING", "DT_Strings"));
    // Fills the clipboard, so the same update call that greyed the paste item now enables it and
    // changes its text.
    commands.OnCopy();
    commands.OnUpdatePaste(&ui);
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_EQ(ui.GetText(), text("IDS_DS_PASTE_CELLS", "DS_Strings"));
    commands.OnUpdateHideAll(&ui);
    EXPECT_TRUE(ui.IsEnabled());
    commands.OnUpdateDuplicateDrawing(&ui);
    EXPECT_TRUE(ui.IsEnabled()) << "a drawn cell";
    commands.OnUpdateDopeSheetAddElement(&ui);
    EXPECT_TRUE(ui.IsEnabled());
    commands.OnUpdateInsertLevelAnnotation(&ui);
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_EQ(ui.GetText(), text("IDS_INSERT_ANNOT", "DS_Strings"));
    select(TL_CellsSelection(13, 1), 13);
    commands.OnUpdateDuplicateDrawing(&ui);
    EXPECT_FALSE(ui.IsEnabled()) << "an empty cell";

    // A run of two: the other text.
    select(TL_CellsSelection(10, 2), 10);
    commands.OnUpdateInsertCells(&ui);
    EXPECT_EQ(ui.GetText(), text("IDS_TL_INSERT_ONE_CELL", "TL_Strings"));

    // Set exposure by name, as the menus do; the cut by its handler.
    select(TL_CellsSelection(12, 1), 12);
    commands.OnUpdateSetExposureTo2(&ui);
    EXPECT_TRUE(ui.IsEnabled());
    ASSERT_TRUE(QMetaObject::invokeMethod(&commands, "OnSetExposureTo2"));
    // Drawing 2 at frame 12 is held for two frames instead of one, and the gap and drawing 3 move
    // down by one.
    EXPECT_EQ(CellsOfA(8), "11220300");
    ASSERT_TRUE(Undo().Undo());
    select(TL_CellsSelection(11, 2), 11);
    commands.OnCut();
    EXPECT_EQ(CellsOfA(), "1000300");
    ASSERT_TRUE(Undo().Undo());
    // The order matters for the check after the loop: OnShowAll comes before OnHideAll, so the
    // visibility that remains is the last slot's, with A selected and the others hidden.
    for (const char* slot : {"OnShowHide", "OnLockOthers", "OnAddExposureKeyframe",
                             "OnRemoveExposureKeyframe", "OnShowAll", "OnHideAll"})
        EXPECT_TRUE(QMetaObject::invokeMethod(&commands, slot)) << slot;
    EXPECT_FALSE(Order()->IsSceneVisible(Node("C"))) << "hide all others reached";

    // Zooming widens the cells of both tracks views, and back.
    TL_PallixTimeline& timeline = *menus.timeline;
    // The width before zooming is kept, so that zooming in and out once can be checked to return
    // to exactly the same value.
    const int width = timeline.GetTracksView()->GetZoomBar().GetCellWidth();
    commands.OnUpdateZoomIn(&ui);
    EXPECT_TRUE(ui.IsEnabled());
    commands.OnZoomIn();
    EXPECT_GT(timeline.GetTracksView()->GetZoomBar().GetCellWidth(), width);
    // The timeline has two tracks views, and their cells line up only if both take the same width.
    EXPECT_EQ(timeline.GetExtraTracksView()->GetZoomBar().GetCellWidth(),
              timeline.GetTracksView()->GetZoomBar().GetCellWidth());
    commands.OnZoomOut();
    EXPECT_EQ(timeline.GetTracksView()->GetZoomBar().GetCellWidth(), width);

    // Nothing selected: hide all others and the cut grey out.
    rows.SetInternalSelection(TL_Selection());
    commands.OnUpdateHideAll(&ui);
    EXPECT_FALSE(ui.IsEnabled());
    commands.OnUpdateCut(&ui);
    EXPECT_FALSE(ui.IsEnabled());
    EXPECT_EQ(ui.GetText(), text("IDS_DT_CUT_NOTHING", "DT_Strings"));
}

// The tracks view's own tests answer its frame dialogs; here the items reach
// it by their slots' names, as the menus do.
TEST_F(TimelineCellDialogs, the_playback_range_and_current_frame_items_reach_the_tracks_view)
{
    MenuTimeline menus(*this);
    TL_TimelineCommandQT& commands = menus.commands;
    TL_TracksView& view = *menus.timeline->GetTracksView();
    using Update = void (TL_TimelineCommandQT::*)(GUT_CmdUI*);
    auto shown = [&](Update update) {
        // A new object for each question, so no check or enabled state is left over from the item
        // asked before. The pair holds enabled first, then checked, which has to be set both in
        // general and for the menus.
        GUT_CmdUI ui;
        (commands.*update)(&ui);
        return std::pair(ui.IsEnabled(), ui.IsChecked() && ui.IsCheckedInMenus());
    };

    // Fitted: the fit item checked, the range frames greyed.
    ASSERT_TRUE(QMetaObject::invokeMethod(&commands, "OnPlaybackRangeAutomaticFit"));
    // The slot is judged by what it did to the view, and the items then by what they read back
    // from it.
    EXPECT_FALSE(view.IsPlaybackRangeFree());
    EXPECT_TRUE(shown(&TL_TimelineCommandQT::OnUpdatePlaybackRangeAutomaticFit).second);
    EXPECT_FALSE(shown(&TL_TimelineCommandQT::OnUpdatePlaybackRangeFree).second);
    EXPECT_FALSE(shown(&TL_TimelineCommandQT::OnUpdateChangePlaybackStartFrame).first);
    EXPECT_FALSE(shown(&TL_TimelineCommandQT::OnUpdateChangePlaybackEndFrame).first);

    // Free: the other check, and both ends may be changed.
    ASSERT_TRUE(QMetaObject::invokeMethod(&commands, "OnPlaybackRangeFree"));
    EXPECT_TRUE(view.IsPlaybackRangeFree());
    EXPECT_TRUE(shown(&TL_TimelineCommandQT::OnUpdatePlaybackRangeFree).second);
    EXPECT_FALSE(shown(&TL_TimelineCommandQT::OnUpdatePlaybackRangeAutomaticFit).second);
    EXPECT_TRUE(shown(&TL_TimelineCommandQT::OnUpdateChangePlaybackStartFrame).first);
    EXPECT_TRUE(shown(&TL_TimelineCommandQT::OnUpdateChangePlaybackEndFrame).first);
    // The menus find these by their slots (the ones that ask are not run).
    for (const char* slot :
         {"OnChangePlaybackStartFrame()", "OnChangePlaybackEndFrame()", "OnChangeCurrentFrame()",
          "OnCutSpecial()", "OnPasteSpecial()", "OnPasteSpecialAgain()", "OnZoomIn()", "OnZoomOut()"})
        EXPECT_GE(commands.metaObject()->indexOfSlot(slot), 0) << slot << " is no slot";

    // Without a timeline nothing is reached and the range items stay grey.
    TL_TimelineCommandQT alone;
    // No timeline has been set on this object, so the commands have nothing to act on. Getting
    // past these two calls is the check itself.
    alone.OnChangeCurrentFrame();
    alone.OnPlaybackRangeFree();
    GUT_CmdUI ui;
    alone.OnUpdateChangePlaybackStartFrame(&ui);
    EXPECT_FALSE(ui.IsEnabled());
}

TEST_F(TimelineCellDialogs, exposures_extend_to_the_frame_asked_in_one_step)
{
    // The question comes from the dope sheet's dialog.
    DS_StartUpLinks links;
    // Drawing 3 at frame 14, extended two frames further.
    Select({{"A", TL_CellsSelection(14, 1)}}, 14);
    const std::size_t steps = Undo().GetUndoCount();
    {
        TL_ModalAnswers answers(TL_RejectAny);
        m_rows.ExtendLevel();
        EXPECT_EQ(answers.Shown(), 1);
    }
    EXPECT_EQ(Undo().GetUndoCount(), steps) << "cancelled";
    {
        TL_ModalAnswers answers([](QDialog& dialog) {
            if (QSpinBox* box = dialog.findChild<QSpinBox*>())
                box->setValue(box->value() + 2);
            return true;
        });
        m_rows.ExtendLevel();
        EXPECT_EQ(answers.Shown(), 1);
    }
    // Drawing 3 now covers frames 14 to 16. There was nothing behind it, so no cell had to move.
    EXPECT_EQ(CellsOfA(8), "11203330");
    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_CHANGE_EXPOSURE"), "DS_Strings"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(8), "11203000");
}

TEST_F(TimelineKeyframeEdits, colour_transforms_get_points_inside_them_never_at_their_ends)
{
    // A colour transform over frames 10-29 (its points at effect frames 0
    // and 19).
    CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
    AS_EffectLevel* tint =
        AS_EffectLevel::BuildLevel(UT_String("Tint"), scene->GetNextLevelId(), new FX_ColorTransform);
    // The start frame is the offset between the two ways of counting: scene frame 10 is effect
    // frame 0, and scene frame 29 is effect frame 19.
    tint->SetStartFrame(10);
    scene->AddLevel(tint);
    m_rows.MarkForUpdate(false);
    m_rows.Update(false);
    auto& colour = *static_cast<FX_ColorTransform*>(tint->GetEffect());
    // Takes a frame counted from the effect's start, not a scene frame, and looks at the first of
    // the effect's functions.
    auto keyed = [&](int at) { return colour.GetFunction(FX_ColorTransform::Function(0))->IsKeyPoint(at); };
    ASSERT_EQ(tint->GetFunctionDuration(), 20);
    const std::size_t steps = Undo().GetUndoCount();
    // Both ends already have their points. Adding there must leave the history untouched, not file
    // a step that does nothing.
    for (int frame : {10, 29}) {
        Select({{"Tint", TL_CellsSelection()}}, frame);
        m_rows.AddKeyframe();
    }
    EXPECT_EQ(Undo().GetUndoCount(), steps) << "nothing added at the ends";
    Select({{"Tint", TL_CellsSelection()}}, 15);
    // Scene frame 15 less the start at 10 gives effect frame 5, which has no point yet.
    ASSERT_FALSE(keyed(5));
    m_rows.AddKeyframe();
    EXPECT_TRUE(keyed(5)) << "relative to the effect's start";
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Add Keyframe"));
    m_rows.RemoveKeyframe();
    EXPECT_FALSE(keyed(5));
    // Two undos for two steps: the first brings the removed point back, the second takes away the
    // one that was added.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_TRUE(keyed(5));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_FALSE(keyed(5));
}

TEST_F(TimelineElementEdits, the_add_element_dialog_adds_its_number_of_its_kind_in_one_step)
{
    Select({{"C", TL_CellsSelection()}}, 0);
    const int before = Elements();
    const std::size_t steps = Undo().GetUndoCount();
    {
        TL_ModalAnswers answers([](QDialog& dialog) {
            // The number field is found by its object name, so renaming it in the dialog would
            // leave the number unset and fail the count below.
            if (auto* number = dialog.findChild<QSpinBox*>(QStringLiteral("m_numberEdit")))
                number->setValue(2);
            if (auto* name = dialog.findChild<QLineEdit*>())
                name->setText(QStringLiteral("Crowd"));
            return true;
        });
        m_rows.AddElement();
        EXPECT_EQ(answers.Shown(), 1);
    }
    ASSERT_EQ(Elements(), before + 2);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1) << "one step for both";
    int crowd = 0;
    for (int i = 0; i < Elements(); ++i) {
        AS_DopeSheetLevelObj* level = Order()->GetLevelPtr(unsigned(i));
        // Matched by the start of the name, as the elements made together may carry a suffix to
        // tell them apart.
        if (level->GetLevelName().find(UT_String("Crowd")) == 0) {
            ++crowd;
            // The test leaves the kind as the dialog offers it, and that gives drawing elements.
            EXPECT_EQ(level->GetLevelType(), AS_VECTOR_LEVEL);
        }
    }
    EXPECT_EQ(crowd, 2);
    // Cancelled: nothing.
    {
        TL_ModalAnswers answers(TL_RejectAny);
        m_rows.AddElement();
    }
    // Compared with the state after the accepted dialog, as that one is not undone: still two more
    // elements and one more step than at the start.
    EXPECT_EQ(Elements(), before + 2);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
}

} // namespace
