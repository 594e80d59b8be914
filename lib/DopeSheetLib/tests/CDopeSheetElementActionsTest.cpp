// The exposure-sheet window's element items: adding elements of each kind
// (one undo step each, a warning for kinds without a column), deleting,
// cloning, renaming, showing and hiding, arranging and the default column
// colour, with the items' enabled states.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CDopeSheetView.h"
#include "DC_RemoveLevelCommand.h"
#include "DS_DopeSheetGrid.h"
#include "DS_DopeSheetViewImpl.h"
#include "DS_NameTyping.h"
#include "GUT_CmdUI.h"
#include "GUT_RecordingHandler.h"
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "PR_UserColorSettings.h"
#include "UI_OKCancelButtons.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Columns are counted among the visible elements of this group, while nodes count the whole
// composition order. With "A (B) C " the element C is column 1 but node 2.
constexpr AS_COVisIdx::eVisGroup kSheet = AS_COVisIdx::eDopeSheet;

// Expected texts are looked up by id in the DS_Strings table, so the tests compare with whatever
// wording is loaded and not with fixed English.
std::string Label(const char* id)
{
    return UT_LoadString(UT_String(id), "DS_Strings").utf8();
}

class DopeSheetElementActions : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&m_project);
        m_scene = m_project.GetCurrentDopeSheet();
        // The scene's own first element goes; new ones come first in the
        // order, so the columns read A, B, C.
        std::vector<DopeSheetLevelId> first;
        // The ids are gathered first and removed by one command, because removing an element
        // during the walk would shift the nodes behind it.
        for (int node = 0; node < Order().GetSize(); ++node)
            first.push_back(Order().GetLevelId(node));
        // What Execute returns is deleted here and not filed with the undo manager. The tests
        // therefore start from an undo count of 0, and some compare with absolute counts.
        delete DC_RemoveLevelCommand(&m_project, false, m_scene->GetDopeSheetId(), first).Execute();
        for (const char* name : {"C", "B", "A"}) {
            auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), m_scene->GetNextLevelId());
            m_scene->AddLevel(level);
            // Each element gets a drawing starting at frame 0, so the cell that PlaceAt(0, column)
            // makes current is not an empty one.
            level->SetCellDrawingId(level->CreateDrawing(), 0, 3);
        }
        m_project.SetCurrentDopeSheet(m_scene->GetDopeSheetId());
        // The position object is global to the program, so every set-up has to point it at its own
        // scene and order before anything asks for the current cell.
        AS_GlobalCellIteratorObservable.Initialize(m_scene, m_scene->GetSPCompositionOrder());
        // The recorder is in place before the view is built, and it collects message boxes in its
        // boxes list for the tests to read.
        m_boxes = std::make_unique<GUT_RecordingHandler>();
        m_view = std::make_unique<CDopeSheetView>(nullptr);
        m_view->resize(600, 400);
        PlaceAt(0, 0);
    }
    void TearDown() override
    {
        // The view goes first, while the project is still current and alive. The project is a
        // member, so it is destroyed after this function has returned.
        m_view.reset();
        m_boxes.reset();
        CAnimationSetObj::MakeCurrent(nullptr);
        PR_TestStore::TearDown();
    }
    DS_DopeSheetViewImpl& Controller() const { return *m_view->GetController(); }
    AS_SPCompositionOrder& Order() const { return *m_scene->GetSPCompositionOrder(); }
    UT_UndoRedoManager& Undo() { return *m_project.GetUndoRedoManager(); }
    int Columns() const { return Order().GetVisibleSize(kSheet); }
    static void PlaceAt(int frame, int column)
    {
        // Emptying the selection makes the item under test work from the current cell alone, not
        // from a selection left by an earlier step.
        AS_GlobalCellIteratorObservable.SetEmptySelection();
        AS_GlobalCellIteratorObservable.SetCurrentPos(frame, AS_COVisIdx(kSheet, column));
    }
    // The element names in composition order, hidden ones in brackets.
    std::string Names() const
    {
        // Hidden nodes are walked too, and a space follows each name, the last one included. That
        // is why the expected strings end in a space, as in "A (B) C ".
        std::string names;
        for (int node = 0; node < Order().GetSize(); ++node) {
            const std::string name = Order().GetLevelPtr(static_cast<unsigned>(node))->GetLevelName().utf8();
            names += Order().IsLevelVisible(node) ? name : "(" + name + ")";
            names += ' ';
        }
        return names;
    }
    std::string ColumnName(int column) const
    {
        const AS_DopeSheetLevelObj* level = Order().GetLevelVisiblePtr(kSheet, column);
        // A column without an element gives an empty string, which then fails the comparison
        // instead of crashing on a null pointer.
        return level ? level->GetLevelName().utf8() : std::string();
    }
    bool Enabled(void (CDopeSheetView::*handler)(GUT_CmdUI*)) const
    {
        GUT_CmdUI ui;
        // The item starts enabled, so a handler has to switch it off itself for the result to be
        // false. A handler that does nothing counts as enabled.
        ui.SetEnabled(true);
        (m_view.get()->*handler)(&ui);
        return ui.IsEnabled();
    }

    // Members are destroyed in reverse order, so the project, being declared first, outlives the
    // recorder and the view.
    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    std::unique_ptr<GUT_RecordingHandler> m_boxes;
    std::unique_ptr<CDopeSheetView> m_view;
};

TEST_F(DopeSheetElementActions, each_add_item_is_one_undo_step_and_kinds_without_a_column_warn_once)
{
    // A newColumns of 0 means that the element joins the composition order but gets no column in
    // the sheet, and this is the case that has to warn.
    struct Case
    {
        void (CDopeSheetView::*slot)();
        int newColumns;
        bool warns;
    };
    const Case cases[] = {
        {&CDopeSheetView::OnAddVectorElement, 1, false}, {&CDopeSheetView::OnAddImageElement, 1, false},
        {&CDopeSheetView::OnAddSoundElement, 1, false},  {&CDopeSheetView::OnAddMediaElement, 1, false},
        {&CDopeSheetView::OnAddPegElement, 0, true},     {&CDopeSheetView::OnAddCameraElement, 0, true},
        {&CDopeSheetView::OnAddColorFxElement, 0, true}, {&CDopeSheetView::OnAddClipFxElement, 0, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        // The counts are taken afresh in each pass, because the redo at the end of a pass leaves
        // its element in the scene.
        const int elements = Order().GetSize();
        const int columns = Columns();
        const std::size_t steps = Undo().GetUndoCount();
        m_boxes->boxes.clear();
        (m_view.get()->*c.slot)();
        EXPECT_GT(Order().GetSize(), elements);
        EXPECT_EQ(Columns(), columns + c.newColumns);
        EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
        // This check has to stop the test on failure, since the next one reads boxes[0].
        ASSERT_EQ(m_boxes->boxes.size(), c.warns ? 1u : 0u);
        if (c.warns)
            EXPECT_EQ(m_boxes->boxes[0].text.utf8(), Label("IDS_NEW_ELEM_WARN"));
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Order().GetSize(), elements);
        EXPECT_EQ(Columns(), columns);
        // Redo puts the element back for the checks after the loop. Three starting columns and the
        // four items that add one each make seven at the end.
        ASSERT_TRUE(Undo().Redo());
    }
    // The drawing button named the element after the drawing base name,
    // made unique, and put it in the grid.
    EXPECT_NE(Names().find(Label("IDS_DRAWING_BASE_NAME")), std::string::npos);
    EXPECT_EQ(Controller().GetGrid()->numCols(), Columns());
}

TEST_F(DopeSheetElementActions, the_add_element_dialog_adds_the_kind_and_number_chosen_as_one_step)
{
    // The kind is the index set in the dialog's type box. The number says how many elements are
    // wanted, and newColumns how many columns must appear.
    struct Case
    {
        int kind;
        int number;
        const char* name;
        bool accept;
        int newColumns;
    };
    // Sound, media link, image; a cancelled dialog adds nothing.
    for (const Case& c : {Case{2, 2, "Voice", true, 2}, Case{5, 1, "Clip", true, 1},
                          Case{1, 1, "Shot", true, 1}, Case{0, 3, "Nothing", false, 0}}) {
        SCOPED_TRACE(c.name);
        const int columns = Columns();
        const std::size_t steps = Undo().GetUndoCount();
        bool shown = false;
        // The answer is set up before the slot is called, because the dialog has been shown and
        // closed again by the time the slot returns.
        DS_AnswerWhenShown(
            [c](QDialog& dialog) {
                auto* kind = dialog.findChild<QComboBox*>(QStringLiteral("m_typeComboBox"));
                auto* number = dialog.findChild<QSpinBox*>(QStringLiteral("m_numberEdit"));
                auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("m_nameEdit"));
                // The fields are found by object name, so renaming one of them in the dialog ends
                // here instead of in a null pointer below.
                if (!kind || !number || !name)
                    return false;
                kind->setCurrentIndex(c.kind);
                number->setValue(c.number);
                name->setText(QString::fromUtf8(c.name));
                return c.accept;
            },
            shown);
        m_view->OnDopeSheetAddElement();
        ASSERT_TRUE(shown) << "no add-element dialog with its fields";
        EXPECT_EQ(Columns(), columns + c.newColumns);
        // Two sounds named "Voice" add two columns but one undo step, while the cancelled case
        // adds neither.
        EXPECT_EQ(Undo().GetUndoCount(), steps + (c.accept ? 1 : 0));
        if (c.accept) {
            EXPECT_NE(Names().find(c.name), std::string::npos) << Names();
            EXPECT_EQ(Undo().GetUndoLabel().utf8(), Label("IDS_ADD_ELEMENT"));
        }
    }
    EXPECT_TRUE(m_boxes->boxes.empty()) << "these kinds have columns: no warning";
}

TEST_F(DopeSheetElementActions, three_pegs_added_at_once_are_one_step_with_one_warning)
{
    UT_String name;
    Controller().BuildNextLevelName(name);
    EXPECT_EQ(name.utf8(), m_project.Get_AnimationSet_Name().utf8());
    // The first 3 is how many elements to add and the second is their kind, so the order grows
    // from 3 to 6 in one call.
    Controller().DopeSheetAddLevel(3, name, 3, 20);
    EXPECT_EQ(Order().GetSize(), 6);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Label("IDS_ADD_ELEMENT"));
    EXPECT_EQ(m_boxes->boxes.size(), 1u);
    // A single undo has to take out all three pegs.
    Undo().Undo();
    EXPECT_EQ(Order().GetSize(), 3);
}

TEST_F(DopeSheetElementActions, delete_and_clone_change_the_current_element_and_undo_puts_it_back)
{
    PlaceAt(0, 1);
    EXPECT_TRUE(Enabled(&CDopeSheetView::OnUpdateDopeSheetDeleteElement));
    // Nothing is selected, so the current column alone, B, decides what is deleted.
    m_view->OnDopeSheetDeleteElement();
    EXPECT_EQ(Names(), "A C ");
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Label("IDS_DELETE_ELEMENT"));
    Undo().Undo();
    EXPECT_EQ(Names(), "A B C ");

    PlaceAt(0, 0);
    ASSERT_TRUE(Enabled(&CDopeSheetView::OnUpdateCloneColumn));
    // The position was set again just before, so the clone does not depend on where the delete and
    // its undo left the current cell.
    m_view->OnCloneColumn();
    EXPECT_EQ(Order().GetSize(), 4);
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Label("IDS_DS_CLONE_ELEMENT"));
    Undo().Undo();
    EXPECT_EQ(Names(), "A B C ");
}

TEST_F(DopeSheetElementActions, rename_files_a_step_for_a_new_name_or_a_new_case_and_none_for_the_same)
{
    PlaceAt(0, 0);
    EXPECT_TRUE(Enabled(&CDopeSheetView::OnUpdateDopeSheetRenameElement));
    // The steps are running totals over the loop and not counts per case: 1, 2, then twice 2
    // again, because the last two cases file nothing.
    struct Case
    {
        const char* typed;
        const char* after;
        std::size_t steps;
    };
    const Case cases[] = {
        {"Walk", "Walk", 1}, // a new name
        {"walk", "walk", 2}, // the same name in other letter case
        {"walk", "walk", 2}, // unchanged: no step
        {"B", "walk", 2},    // taken by another element: refused in the dialog
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        bool shown = false;
        DS_TypeNameWhenShown(c.typed, shown);
        m_view->OnDopeSheetRenameElement();
        ASSERT_TRUE(shown) << "no rename dialog";
        EXPECT_EQ(ColumnName(0), c.after);
        EXPECT_EQ(Undo().GetUndoCount(), c.steps);
    }
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Label("IDS_RENAME_DRAWING_ELEMENT"));
    // The last step filed is the change from "Walk" to "walk", so one undo gives back the capital
    // letter and not the name "A".
    Undo().Undo();
    EXPECT_EQ(ColumnName(0), "Walk");
}

TEST_F(DopeSheetElementActions, hide_show_and_hide_others_follow_their_enabled_rules)
{
    PlaceAt(0, 1);
    EXPECT_FALSE(Enabled(&CDopeSheetView::OnUpdateShowAllElements)) << "nothing hidden";
    const std::size_t none = Undo().GetUndoCount();
    // The slot is called although its item is disabled, which shows that the slot itself also
    // checks whether anything is hidden.
    m_view->OnShowAllElements();
    EXPECT_EQ(Undo().GetUndoCount(), none) << "show all with nothing hidden filed a step";

    EXPECT_TRUE(Enabled(&CDopeSheetView::OnUpdateHideThisElement));
    m_view->OnHideThisElement();
    EXPECT_EQ(Names(), "A (B) C ");
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Label("IDS_HIDE_ELEMENT"));
    EXPECT_TRUE(Enabled(&CDopeSheetView::OnUpdateShowAllElements));

    PlaceAt(0, 1); // C
    EXPECT_TRUE(Enabled(&CDopeSheetView::OnUpdateHideAllOthers));
    // With B hidden, C has moved from column 2 to column 1, so hiding all others leaves C and adds
    // A to the hidden ones.
    m_view->OnHideAllOthers();
    EXPECT_EQ(Names(), "(A) (B) C ");
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Label("IDS_DS_HIDE_ALL_OTHERS"));

    // The last column cannot be hidden.
    PlaceAt(0, 0);
    EXPECT_FALSE(Enabled(&CDopeSheetView::OnUpdateHideThisElement));
    EXPECT_FALSE(Enabled(&CDopeSheetView::OnUpdateHideAllOthers));
    const std::size_t steps = Undo().GetUndoCount();
    // Both slots are called directly past their disabled items. They have to refuse by themselves,
    // or the sheet would be left without a column.
    m_view->OnHideThisElement();
    m_view->OnHideAllOthers();
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_EQ(Names(), "(A) (B) C ");

    m_view->OnShowAllElements();
    EXPECT_EQ(Names(), "A B C ");
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Label("IDS_SHOW_ALL_ELEMENT"));
    // Showing all is one step, so one undo hides both A and B again.
    Undo().Undo();
    EXPECT_EQ(Names(), "(A) (B) C ");

    // The element list's eye clicks arrive as grid events by node index.
    Controller().GetGrid()->PXLevelVisible(nullptr, 0);
    EXPECT_EQ(Names(), "A (B) C ");
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Label("IDS_SHOW_ELEMENT"));
    // Node 2 is C. Read as a column number it would point past the end, because just A and C are
    // visible here, as columns 0 and 1. A stays visible, so C is not the last column and may be
    // hidden.
    Controller().GetGrid()->PXLevelHide(nullptr, 2);
    EXPECT_EQ(Names(), "A (B) (C) ");
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Label("IDS_HIDE_ELEMENT"));
}

TEST_F(DopeSheetElementActions, arranging_moves_the_current_element_by_columns_under_the_seen_labels)
{
    // Backward means towards the first column and forward towards the last. From column 2, one
    // step backward gives "A C B " and all the way gives "C A B ".
    struct Case
    {
        void (CDopeSheetView::*slot)();
        int column;
        const char* after;
        const char* label;
    };
    const Case cases[] = {
        {&CDopeSheetView::OnElementSendBackward, 2, "A C B ", "IDS_DS_ARRANGE_SEND_BACKWARD"},
        {&CDopeSheetView::OnElementSendToBack, 2, "C A B ", "IDS_DS_ARRANGE_SEND_TO_BACK"},
        {&CDopeSheetView::OnElementBringForward, 0, "B A C ", "IDS_DS_ARRANGE_SEND_FORWARD"},
        {&CDopeSheetView::OnElementBringToFront, 0, "B C A ", "IDS_DS_ARRANGE_SEND_TO_FRONT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PlaceAt(0, c.column);
        (m_view.get()->*c.slot)();
        EXPECT_EQ(Names(), c.after);
        EXPECT_EQ(Undo().GetUndoLabel().utf8(), Label(c.label));
        // Undoing each move lets every case start from "A B C ", so the expected orders do not
        // build on one another.
        Undo().Undo();
        EXPECT_EQ(Names(), "A B C ");
    }
    // With the third column current, the two moves towards the last column
    // are disabled; at the first column the two others are.
    PlaceAt(0, 2);
    EXPECT_FALSE(Enabled(&CDopeSheetView::OnUpdateElementBringForward));
    EXPECT_FALSE(Enabled(&CDopeSheetView::OnUpdateElementBringToFront));
    EXPECT_TRUE(Enabled(&CDopeSheetView::OnUpdateElementSendBackward));
    PlaceAt(0, 0);
    EXPECT_FALSE(Enabled(&CDopeSheetView::OnUpdateElementSendBackward));
    EXPECT_FALSE(Enabled(&CDopeSheetView::OnUpdateElementSendToBack));
    EXPECT_TRUE(Enabled(&CDopeSheetView::OnUpdateElementBringForward));
}

TEST_F(DopeSheetElementActions, arranging_past_a_hidden_element_moves_only_the_current_one)
{
    PlaceAt(0, 1);
    m_view->OnHideThisElement();
    ASSERT_EQ(Names(), "A (B) C ");
    PlaceAt(0, 1); // C, the second column
    // C has to pass the visible A, and the hidden B with it. A move counted in nodes would stop
    // after B, giving "A C (B) " with no change to be seen in the sheet.
    m_view->OnElementSendBackward();
    EXPECT_EQ(Names(), "C A (B) ") << "the hidden element moved in place of the current one";
    Undo().Undo();
    PlaceAt(0, 0);
    // The same rule the other way: A passes hidden B and visible C in one move, where a single
    // node step would give "(B) A C " and leave the columns looking the same.
    m_view->OnElementBringForward();
    EXPECT_EQ(Names(), "(B) C A ");
}

TEST_F(DopeSheetElementActions, the_default_colour_is_the_kinds_preference_with_the_default_width)
{
    // The low byte of the preference is red, so 0x302010 stands for red 0x10, green 0x20 and blue
    // 0x30, as expected below.
    PR_Preferences::GetInstance().StoreUserPref(UT_String("UIColors"), UT_String("drawingColor"), 0x302010);
    PlaceAt(0, 1);
    PR_UserColorSettings& settings = *m_project.GetTimelineSettings();
    const AS_DopeSheetLevelObj& level = *Order().GetLevelVisiblePtr(kSheet, 1);
    // The starting width of 250 and the colour 1, 2, 3 differ from the expected result in every
    // field, so a slot that skipped one of them would be noticed.
    settings.SetSettingForLevelObj(level, PR_UserColorSettings::ColumnSettings{250, 1, 2, 3});
    const std::size_t steps = Undo().GetUndoCount();
    m_view->OnDefaultElementColor();
    const PR_UserColorSettings::ColumnSettings setting = settings.GetSettingForLevelObj(level);
    EXPECT_EQ(setting, (PR_UserColorSettings::ColumnSettings{100, 0x10, 0x20, 0x30}));
    EXPECT_EQ(Undo().GetUndoCount(), steps) << "colours are not undone";
    // The grid must take over the width at once, not just the stored setting.
    EXPECT_EQ(Controller().GetGrid()->columnWidth(1), 100);
}

} // namespace
