// Whether the timeline's commands may run: every test answered from the
// selected rows and the program's cell iterator, over a table of selections
// of a scene with C, a peg P holding A and B, and the first element; A shows drawings at
// frames 10-14 with an empty cell at 13.

#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_ClipBoardInfo.h"
#include "GUT_CmdUI.h"
#include "PR_TestStore.h"
#include "TL_PallixLayerList.h"
#include "TL_PallixTimeline.h"
#include "TL_SplitterWindowQT.h"
#include "TL_TimelineCommandQT.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class PossibleCommands : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
        scene->AddLevel(AS_PegLevelObj::BuildLevel(UT_String("P"), scene->GetNextLevelId()));
        for (const char* name : {"A", "B", "C"})
            scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId()));
        ASSERT_TRUE(Order()->ChangeParent(Node("A"), Node("P")));
        ASSERT_TRUE(Order()->ChangeParent(Node("B"), Node("P")));
        auto* a = static_cast<AS_DrawingLevelObj*>(Order()->GetLevelPtr(unsigned(Node("A"))));
        const DopeSheetDrawingId one = a->CreateDrawing(UT_String("1"));
        const DopeSheetDrawingId two = a->CreateDrawing(UT_String("2"));
        const DopeSheetDrawingId three = a->CreateDrawing(UT_String("3"));
        m_one = one;
        m_two = two;
        m_three = three;
        const DopeSheetDrawingId drawings[] = {one, one, two, DopeSheetDrawingId(-1), three};
        for (int k = 0; k < 5; ++k)
            a->SetCellDrawingId(drawings[k], unsigned(10 + k));
        ASSERT_TRUE(a->GetDrawing(12u));
        ASSERT_FALSE(a->GetDrawing(13u));
        m_project.SetCurrentDopeSheet(scene->GetDopeSheetId());
        AS_GlobalCellIteratorObservable.SetEmptySelection();
        m_rows.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, nullptr);
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        m_rows.ConnectToDataSet(nullptr, nullptr, nullptr);
        PR_TestStore::TearDown();
    }
    AS_SPCompositionOrder* Order() { return m_project.GetCurrentDopeSheet()->GetSPCompositionOrder(); }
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
        TL_Selection selection;
        for (const auto& [name, cells] : rows)
            selection.AddLayer(Node(name.c_str()), cells);
        if (!rows.empty())
            selection.SetCurrentSelectedLayer(Node(rows.front().first.c_str()));
        m_rows.SetInternalSelection(selection);
        m_rows.NotifySelectionListeners();
        // With nothing selected the program stands on C.
        const char* current = rows.empty() ? "C" : rows.front().first.c_str();
        AS_GlobalCellIteratorObservable.SetCurrentPos(frame,
                                                      AS_COVisIdx(AS_COVisIdx::eTimeline, Node(current)));
    }

    AS_DrawingLevelObj* A()
    {
        return static_cast<AS_DrawingLevelObj*>(Order()->GetLevelPtr(unsigned(Node("A"))));
    }
    // A's cells from frame 10 on: 1, 2, 3 for its drawings, 0 for none.
    std::string CellsOfA(int count = 7)
    {
        std::string cells;
        for (int f = 10; f < 10 + count; ++f) {
            const DopeSheetDrawingId id = A()->GetCellDrawingId(unsigned(f));
            cells += id == m_one ? '1' : id == m_two ? '2' : id == m_three ? '3' : '0';
        }
        return cells;
    }
    UT_UndoRedoManager& Undo() { return *m_project.GetUndoRedoManager(); }

    CAnimationSetObj m_project;
    TL_PallixLayerList m_rows;
    DopeSheetDrawingId m_one, m_two, m_three;
};

struct TL_PossibleCase
{
    const char* what;
    std::vector<std::pair<std::string, TL_CellsSelection>> rows;
    int frame;
    // The answers of the tests, in the order of TL_PossibleTests below.
    std::string expected;
};

using TL_PossibleTest = std::function<bool(const TL_PallixLayerList&)>;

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
    const auto& tests = TL_PossibleTests();
    for (const TL_PossibleCase& c : cases) {
        Select(c.rows, c.frame);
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
    m_rows.SetInternalSelection(whole);
    AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx::eTimeline, 11, Node("A"), 11, Node("A"));
    ASSERT_FALSE(AS_GlobalCellIteratorObservable.IsWholeLevels());
    EXPECT_FALSE(m_rows.IsDeleteCellsPossible());
    EXPECT_TRUE(m_rows.IsCopyCellsPossible());

    // Paste needs the dope sheet's own data on the clipboard.
    Select({{"A", TL_CellsSelection(11, 1)}}, 11);
    EXPECT_FALSE(m_rows.IsPasteCellsPossible());
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(DC_ClipBoardInfo::kFlavour), QByteArray("cells"));
    QGuiApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(DC_ClipBoardInfo::IsClipboardDataAvailable());
    EXPECT_TRUE(m_rows.IsPasteCellsPossible());

    EXPECT_TRUE(m_rows.IsAddExposurePossible());
    EXPECT_TRUE(m_rows.IsRemoveExposurePossible());
    EXPECT_TRUE(m_rows.IsSelectionComplete()) << "no parameter row selected";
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
    Select({{"A", TL_CellsSelection()}, {"C", TL_CellsSelection()}}, 0);
    EXPECT_FALSE(m_rows.IsAttachToNextObjectPossible()) << "one row only";
}

// The cell edits: each one undo step, undone exactly.
class TimelineCellEdits : public PossibleCommands
{
};

TEST_F(TimelineCellEdits, exposure_is_added_and_removed_for_all_selected_elements_in_one_step)
{
    ASSERT_EQ(CellsOfA(), "1120300");
    // A and C selected, the program on frame 11: A's first drawing gets a
    // frame; C, empty, gets an empty cell; one step for both.
    Select({{"A", TL_CellsSelection()}, {"C", TL_CellsSelection()}}, 11);
    const std::size_t before = Undo().GetUndoCount();
    m_rows.AddExposure();
    EXPECT_EQ(CellsOfA(), "1112030");
    ASSERT_EQ(Undo().GetUndoCount(), before + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Add Frame"));
    EXPECT_EQ(m_rows.GetInternalSelection().GetNumberOfLayers(), 2) << "the selection kept";
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    m_rows.RemoveExposure();
    EXPECT_EQ(CellsOfA(), "1203000");
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Remove Frame"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    // Nothing selected: the program's current element C alone is edited.
    Select({}, 11);
    m_rows.AddExposure();
    EXPECT_EQ(CellsOfA(), "1120300");
}

TEST_F(TimelineCellEdits, blank_frames_open_and_close_gaps_and_deleting_keeps_them)
{
    Select({{"A", TL_CellsSelection()}}, 13);
    ASSERT_TRUE(m_rows.IsRemoveBlankFramePossible());
    m_rows.RemoveBlankFrame();
    EXPECT_EQ(CellsOfA(), "1123000") << "the gap closed";
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    Select({{"A", TL_CellsSelection()}}, 11);
    ASSERT_TRUE(m_rows.IsInsertBlankFramePossible());
    m_rows.InsertBlankFrame();
    EXPECT_EQ(CellsOfA(), "1012030") << "an empty cell at the current frame";
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_ADD_EMPTY_CELL"), "DS_Strings"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    // Delete clears the run and keeps its frames.
    Select({{"A", TL_CellsSelection(11, 2)}}, 11);
    ASSERT_TRUE(m_rows.IsDeleteCellsPossible());
    m_rows.DeleteCells();
    EXPECT_EQ(CellsOfA(), "1000300");
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_DELETE_CELLS"), "DS_Strings"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");

    // The track area's delete closes the gap only when asked to.
    Select({{"A", TL_CellsSelection(10, 2)}}, 10);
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
    TL_TimelineCommandQT commands;
    auto* timeline = new TL_PallixTimeline(new TL_SplitterWindowQT(&commands));
    commands.SetTimeline(timeline);
    m_rows.ConnectToDataSet(nullptr, nullptr, nullptr);
    timeline->ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, nullptr);
    TL_PallixLayerList& rows = *timeline->GetLayerList();

    TL_Selection one;
    one.AddLayer(Node("A"), TL_CellsSelection(11, 1));
    one.SetCurrentSelectedLayer(Node("A"));
    rows.SetInternalSelection(one);
    rows.NotifySelectionListeners();
    AS_GlobalCellIteratorObservable.SetCurrentPos(11, AS_COVisIdx(AS_COVisIdx::eTimeline, Node("A")));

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
    ASSERT_TRUE(QMetaObject::invokeMethod(&commands, "OnRemoveBlankFrame"));
    EXPECT_EQ(CellsOfA(), "1120300") << "the blank frame inserted is removed again";
    commands.OnDelete();
    EXPECT_EQ(CellsOfA(), "1020300");

    // Nothing selected: no delete.
    rows.SetInternalSelection(TL_Selection());
    commands.OnUpdateDelete(&ui);
    EXPECT_FALSE(ui.IsEnabled());
    EXPECT_EQ(ui.GetText(), UT_LoadString(UT_String("IDS_DT_DELETE_NOTHING"), "DT_Strings"));
    EXPECT_FALSE(commands.IsDeletePossible());

    timeline->ConnectToDataSet(nullptr, nullptr, nullptr);
    delete timeline;
}

TEST_F(TimelineCellEdits, a_clone_is_one_step_and_one_that_fails_keeps_the_history)
{
    // An edit to undo later.
    Select({{"A", TL_CellsSelection()}}, 11);
    m_rows.AddExposure();
    ASSERT_EQ(CellsOfA(), "1112030");
    const std::size_t steps = Undo().GetUndoCount();
    const int elements = Order()->GetSize();

    ASSERT_TRUE(m_rows.CanCloneSelection());
    ASSERT_TRUE(m_rows.CloneSelection());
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
    AS_GlobalCellIteratorObservable.SetCurrentPos(11, AS_COVisIdx(AS_COVisIdx::eTimeline, 999));
    EXPECT_FALSE(m_rows.CloneSelection());
    EXPECT_FALSE(m_rows.DuplicateSelection());
    EXPECT_EQ(Order()->GetSize(), elements);
    ASSERT_EQ(Undo().GetUndoCount(), steps);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(CellsOfA(), "1120300");
}

} // namespace
