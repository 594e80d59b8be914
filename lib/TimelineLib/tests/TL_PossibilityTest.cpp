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
#include "PR_TestStore.h"
#include "TL_PallixLayerList.h"

#include <QClipboard>
#include <QGuiApplication>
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

    CAnimationSetObj m_project;
    TL_PallixLayerList m_rows;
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

} // namespace
