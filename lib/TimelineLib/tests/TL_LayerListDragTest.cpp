// The timeline's drags as its rows see them: bar previews held within frame
// 0, the row's least length and the scene's last frame; row moves refused
// onto themselves, their descendants or their own place; payloads tested on
// the rows and on the tracks; the timeline's own payload; the composition
// order recorded for undo before a move.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetObserverInterface.h"
#include "AS_DrawingLevelObj.h"
#include "AS_EffectLevel.h"
#include "AS_ParamGroupLevel.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CCatmullCurve.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "DC_StartUpLinks.h"
#include "DD_DragCameraLevelDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "PR_TestStore.h"
#include "TL_DDDragObject.h"
#include "TL_EffectTimingLink.h"
#include "TL_FakeWindow.h"
#include "TL_Layer.h"
#include "TL_PallixLayerList.h"
#include "TL_TestEffect.h"
#include "UT_Command.h"
#include "UT_UndoRedoManager.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

using Flags = PL_Keyboard::Flags;

// A peg P over the elements A (frames 10-14) and B, an element C, a sound S
// and an effect X with its parameter groups G1 and G2.
class DragRows : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
        scene->AddLevel(AS_SoundLevel::BuildLevel(UT_String("S"), scene->GetNextLevelId()));
        scene->AddLevel(AS_PegLevelObj::BuildLevel(UT_String("P"), scene->GetNextLevelId()));
        for (const char* name : {"A", "B", "C"})
            scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId()));
        ASSERT_TRUE(Order()->ChangeParent(Node("A"), Node("P")));
        ASSERT_TRUE(Order()->ChangeParent(Node("B"), Node("P")));
        auto* a = static_cast<AS_DrawingLevelObj*>(Level("A"));
        for (unsigned k = 0; k < 5; ++k)
            a->SetCellDrawingId(DopeSheetDrawingId(1), 10 + k);
        scene->AddLevel(
            AS_EffectLevel::BuildLevel(UT_String("X"), scene->GetNextLevelId(), new TL_TestEffect));
        for (const char* name : {"G1", "G2"}) {
            AS_ParamGroupLevel* group =
                AS_ParamGroupLevel::BuildLevel(UT_String(name), scene->GetNextLevelId());
            scene->AddLevel(group);
            ASSERT_TRUE(Order()->ChangeParent(Node(name), Node("X")));
        }
        m_project.SetCurrentDopeSheet(scene->GetDopeSheetId());
        AS_GlobalCellIteratorObservable.SetEmptySelection();
        m_rows.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, nullptr);
        ASSERT_EQ(m_rows.GetNumberOfInternalLayers(), Order()->GetSize());
    }
    void TearDown() override
    {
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
    AS_DopeSheetLevelObj* Level(const char* name) { return Order()->GetLevelPtr(unsigned(Node(name))); }
    TL_Layer& Row(const char* name) { return *m_rows.GetInternalLayer(Node(name)); }
    int Visible(const char* name)
    {
        for (int r = 0; r < m_rows.GetNumberOfLayers(); ++r)
            if (m_rows.GetLayer(r) == &Row(name))
                return r;
        return -1;
    }
    void Select(std::initializer_list<const char*> names)
    {
        TL_Selection selection;
        for (const char* name : names)
            selection.AddLayer(Node(name));
        selection.SetCurrentSelectedLayer(Node(*names.begin()));
        m_rows.SetInternalSelection(selection);
    }
    static std::pair<int, int> Ghost(const TL_Layer& row)
    {
        return {row.GetGhostStart(), row.GetGhostCount()};
    }

    CAnimationSetObj m_project;
    TL_PallixLayerList m_rows;
};

const Flags kNoDragKeys = Flags::FromBits(0);

TEST_F(DragRows, bar_previews_stay_between_frame_0_the_rows_least_length_and_the_last_frame)
{
    Select({"A"});
    ASSERT_EQ(Row("A").GetTrack().GetStartFrame(), 10);
    ASSERT_EQ(Row("A").GetTrack().GetNumberOfFrames(), 5);
    EXPECT_TRUE(m_rows.CanDragSelectionBars(kNoDragKeys));
    ASSERT_EQ(m_rows.GetSelectionStartFrame(), 10);

    // Taken two frames into the selection: the pointer at 15 puts it at 13.
    const int anchor = 2;
    struct Case
    {
        int frame;
        int start;
    };
    for (const Case c : {Case{15, 13}, Case{2, 0}, Case{0, 0}, Case{-40, 0}, Case{20000, 15995}}) {
        m_rows.DragSelectionBars(anchor, c.frame, kNoDragKeys);
        EXPECT_EQ(Ghost(Row("A")), std::make_pair(c.start, 5)) << "pointer at " << c.frame;
    }

    // From the start: at least one frame, never before frame 0.
    EXPECT_FALSE(m_rows.CanStretchSelectionFromStart()) << "a drawing's bar is not stretched";
    m_rows.DragStretchSelectionFromStart(20, kNoDragKeys, false);
    EXPECT_EQ(Ghost(Row("A")), std::make_pair(14, 1));
    m_rows.DragStretchSelectionFromStart(7, kNoDragKeys, false);
    EXPECT_EQ(Ghost(Row("A")), std::make_pair(7, 8));
    m_rows.DragStretchSelectionFromStart(-5, kNoDragKeys, false);
    EXPECT_EQ(Ghost(Row("A")), std::make_pair(0, 15));
    // From the end, and the loop handle: from the start frame to frame 15999.
    m_rows.DragStretchSelectionFromEnd(3, kNoDragKeys, false);
    EXPECT_EQ(Ghost(Row("A")), std::make_pair(10, 1));
    m_rows.DragStretchSelectionFromEnd(20000, kNoDragKeys, false);
    EXPECT_EQ(Ghost(Row("A")), std::make_pair(10, 15990));
    m_rows.DragHandle(12, kNoDragKeys);
    EXPECT_EQ(Ghost(Row("A")), std::make_pair(10, 3));
    m_rows.DragHandle(20000, kNoDragKeys);
    EXPECT_EQ(Ghost(Row("A")), std::make_pair(10, 15990));

    // The peg with its children: the span is that of its descendants.
    Select({"P"});
    m_rows.DragStretchSelectionFromEnd(12, kNoDragKeys, true);
    EXPECT_EQ(Row("P").GetGhostStart(), m_rows.GetChildsStartFrame(Visible("P")));
    // Nothing selected: nothing to drag; stretching is not refused.
    m_rows.SetInternalSelection(TL_Selection());
    EXPECT_FALSE(m_rows.CanDragSelectionBars(kNoDragKeys));
    EXPECT_TRUE(m_rows.CanStretchSelectionFromEnd());
    Select({"C", "S"});
    EXPECT_FALSE(m_rows.CanStretchSelectionFromEnd()) << "a drawing's bar is not stretched";
}

TEST_F(DragRows, rows_move_only_where_they_change_something_and_may_go)
{
    const int p = Node("P");
    const int a = Node("A");
    const int b = Node("B");
    const int c = Node("C");
    Select({"P"});
    EXPECT_FALSE(m_rows.TestInternalMoveLayerOnLayer(p, p, false, false)) << "onto its own place";
    EXPECT_FALSE(m_rows.TestInternalMoveLayerOnLayer(p, p, true, false)) << "under itself";
    EXPECT_FALSE(m_rows.TestInternalMoveLayerOnLayer(p, a, true, false)) << "under its descendant";
    EXPECT_FALSE(m_rows.TestInternalMoveLayerOnLayer(p, a, false, false)) << "beside its descendant";
    EXPECT_TRUE(m_rows.TestInternalMoveLayerOnLayer(p, -1, true, false)) << "to the top of the tree";
    EXPECT_TRUE(m_rows.TestInternalMoveLayerOnLayer(p, c, false, p < c));

    // Between two rows where it already is.
    ASSERT_EQ(std::abs(a - b), 1);
    const int upper = std::min(a, b);
    const int lower = std::max(a, b);
    Select({a == upper ? "A" : "B"});
    EXPECT_FALSE(m_rows.TestInternalMoveLayerOnLayer(upper, lower, false, false));
    EXPECT_TRUE(m_rows.TestInternalMoveLayerOnLayer(upper, lower, false, true));
    EXPECT_FALSE(m_rows.TestInternalMoveLayerOnLayer(lower, upper, false, true));
    EXPECT_TRUE(m_rows.TestMoveSelectionOnLayer(Visible("C"), true, false)) << "under another element";
    EXPECT_FALSE(m_rows.TestMoveSelectionOnLayer(Visible("S"), true, false)) << "a sound takes no child";

    // A parameter group moves with its selected effect; nothing goes between
    // two groups of one effect.
    const int g1 = Node("G1");
    const int g2 = Node("G2");
    Select({"X", "G1"});
    EXPECT_FALSE(Row("G1").IsMoveable());
    EXPECT_TRUE(m_rows.IsMoveableParentSelected(g1));
    EXPECT_TRUE(m_rows.TestInternalMoveLayerOnLayer(g1, c, false, false));
    EXPECT_FALSE(m_rows.IsMoveableParentSelected(c)) << "a top-level row has no parent";
    const int first = std::min(g1, g2);
    Select({"C"});
    EXPECT_FALSE(m_rows.TestInternalMoveLayerOnLayer(c, first, false, true)) << "the next group is fixed";
}

TEST_F(DragRows, payloads_on_the_rows_keep_sound_out_from_under_other_elements)
{
    DD_DragLevelDescriptorList sound;
    sound.AddObjectDescriptor(new DD_DragSoundLevelDescriptor(1, true), true);
    DD_DragLevelDescriptorList drawing;
    drawing.AddObjectDescriptor(new DD_DragVectorLevelDescriptor(1, true), true);
    DD_DragObjectDescriptorList nothing;
    TL_DDDragObject sounds(sound);
    TL_DDDragObject drawings(drawing);
    TL_DDDragObject empty(nothing);
    struct Case
    {
        TL_DDDragObject* payload;
        const char* row;
        bool onLayer;
        bool accepted;
    };
    for (const Case c : {Case{&sounds, "P", true, false}, Case{&drawings, "P", true, true},
                         Case{&empty, "P", true, true}, Case{&drawings, "S", true, false},
                         Case{&sounds, "A", false, false}, Case{&drawings, "A", false, true},
                         Case{&sounds, "C", false, true}, Case{&empty, "A", false, false}}) {
        DD_DropMode mode;
        EXPECT_EQ(
            m_rows.TestExternalMoveOnLayer(*c.payload, mode, Visible(c.row), kNoDragKeys, c.onLayer, false),
            c.accepted)
            << c.row << (c.onLayer ? " onto" : " beside");
        EXPECT_TRUE(mode.m_copy);
    }
    DD_DropMode mode;
    EXPECT_TRUE(m_rows.TestExternalMoveOnLayer(sounds, mode, -1, kNoDragKeys, true, false)) << "the top";
    DD_DropMode linked;
    const Flags link = Flags::FromBits(PL_Keyboard::Flags::kOption | PL_Keyboard::Flags::kCommand);
    EXPECT_TRUE(m_rows.TestExternalMoveOnLayer(drawings, linked, Visible("C"), link, false, false));
    EXPECT_TRUE(linked.m_link);
    EXPECT_FALSE(linked.m_copy);
}

TEST_F(DragRows, payloads_on_the_tracks_preview_where_their_cells_would_land)
{
    // A drawing element of frames 5-8 and 10-13, and one of no content.
    DD_DragLevelDescriptorList two;
    auto* first = new DD_DragVectorLevelDescriptor(1, true);
    first->AddSequence(5, 3);
    first->AddSequence(2, 4);
    two.AddObjectDescriptor(first, true);
    two.AddObjectDescriptor(new DD_DragVectorLevelDescriptor(1, true), true);
    TL_DDDragObject drawings(two);
    EXPECT_EQ(m_rows.GetDragObjectNumberOfLayers(drawings), 2);
    EXPECT_EQ(m_rows.GetDragObjectNumberOfFrames(drawings), 9);
    EXPECT_EQ(m_rows.GetDragObjectFirstFrame(drawings), 5);

    // Onto A and B, the two drawing elements from A down.
    DD_DropMode mode;
    ASSERT_TRUE(m_rows.TestExternalMoveOnTrack(drawings, mode, Visible("A"), kNoDragKeys, 20, false));
    EXPECT_TRUE(mode.IsDrop());
    EXPECT_EQ(mode.m_pasteMode, DD_DropMode::kInsert);
    EXPECT_EQ(Ghost(Row("A")), std::make_pair(20, 9));
    DD_DropMode overwrite;
    const Flags shift = Flags::FromBits(PL_Keyboard::Flags::kShift);
    m_rows.TestExternalMoveOnTrack(drawings, overwrite, Visible("A"), shift, 3, false);
    EXPECT_EQ(overwrite.m_pasteMode, DD_DropMode::kOverwrite);
    EXPECT_EQ(Ghost(Row("A")), std::make_pair(3, 9));
    m_rows.ClearExternalMoveOnLayer();
    EXPECT_EQ(Row("A").GetGhostCount(), 0);

    // A camera never goes onto cells: neither onto a row nor as a copy onto
    // the selected cells.
    DD_DragLevelDescriptorList camera;
    auto* shot = new DD_DragCameraLevelDescriptor(1, true);
    shot->AddSequence(0, 4);
    camera.AddObjectDescriptor(shot, true);
    TL_DDDragObject cameras(camera);
    DD_DropMode refused;
    EXPECT_FALSE(m_rows.TestExternalMoveOnTrack(cameras, refused, Visible("C"), kNoDragKeys, 0, false));
    TL_Selection cells;
    cells.AddLayer(Node("C"), TL_CellsSelection(0, 2));
    m_rows.SetInternalSelection(cells);
    DD_DropMode copied;
    const Flags copy = Flags::FromBits(PL_Keyboard::Flags::kOption);
    EXPECT_FALSE(m_rows.TestExternalMoveOnTrack(cameras, copied, Visible("C"), copy, 0, true));

    // A sound file goes only onto a sound element.
    DD_DragSoundFileDescriptor file;
    TL_DDDragObject files(file);
    DD_DropMode onSound;
    EXPECT_TRUE(m_rows.TestExternalMoveOnTrack(files, onSound, Visible("S"), kNoDragKeys, 0, false));
    EXPECT_TRUE(onSound.m_copy || onSound.m_link);
    DD_DropMode onDrawing;
    EXPECT_FALSE(m_rows.TestExternalMoveOnTrack(files, onDrawing, Visible("C"), kNoDragKeys, 0, false));

    // Without elements nothing counts; elements without content start nowhere.
    DD_DragObjectDescriptorList none;
    TL_DDDragObject nothing(none);
    EXPECT_EQ(m_rows.GetDragObjectNumberOfLayers(nothing), 0);
    EXPECT_EQ(m_rows.GetDragObjectNumberOfFrames(nothing), 0);
    EXPECT_EQ(m_rows.GetDragObjectFirstFrame(nothing), 0);
    DD_DragLevelDescriptorList bare;
    bare.AddObjectDescriptor(new DD_DragVectorLevelDescriptor(1, true), true);
    TL_DDDragObject blank(bare);
    EXPECT_EQ(m_rows.GetDragObjectFirstFrame(blank), INT_MAX);
}

TEST_F(DragRows, the_timelines_payload_holds_the_selected_rows_and_undo_puts_an_order_back)
{
    Select({"A"});
    std::unique_ptr<TL_DragObject> payload(m_rows.CreateSelectionDragObject(false, false));
    ASSERT_TRUE(payload);
    EXPECT_EQ(m_rows.GetDragObjectNumberOfLayers(*payload), 1);
    EXPECT_EQ(m_rows.GetDragObjectFirstFrame(*payload), 10);
    EXPECT_EQ(m_rows.GetDragObjectNumberOfFrames(*payload), 5);

    Select({"P"});
    std::unique_ptr<TL_DragObject> family(m_rows.CreateSelectionDragObject(true, false));
    ASSERT_TRUE(family);
    EXPECT_EQ(m_rows.GetDragObjectNumberOfLayers(*family), 3) << "the peg with A and B";

    // The order recorded, then changed: undo brings it back.
    const int before = Order()->GetParentIdx(Node("C"));
    m_rows.PushCurrentCompositionOrder(UT_String("Move"));
    ASSERT_TRUE(Order()->ChangeParent(Node("C"), Node("P")));
    ASSERT_NE(Order()->GetParentIdx(Node("C")), before);
    ASSERT_TRUE(m_project.GetUndoRedoManager()->Undo());
    EXPECT_EQ(Order()->GetParentIdx(Node("C")), before);
}

// Moves change the tree once per branch, undo as one step, and the scene's
// observers hear of each branch moved.
class MovedRows : public DragRows, public AS_DopeSheetObserverInterface
{
protected:
    void SetUp() override
    {
        DragRows::SetUp();
        m_project.GetDopeSheetNotifProxy()->AddObserver(this);
    }
    void TearDown() override
    {
        m_project.GetDopeSheetNotifProxy()->RemoveObserver(this);
        DragRows::TearDown();
    }
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
    {
        orderNotices += data.kind == AS_DopeSheetUpdateData::eCompositionOrderChanged;
    }
    std::string Tree()
    {
        QStringList names;
        for (int i = 0; i < Order()->GetSize(); ++i)
            names << QString(Order()->GetLevelDepth(i) - 1, QLatin1Char('.')) +
                         Order()->GetLevelPtr(unsigned(i))->GetLevelName().ToQString();
        return names.join(QLatin1Char(' ')).toStdString();
    }
    int orderNotices = 0;
};

TEST_F(MovedRows, a_branch_moves_once_and_undo_puts_the_tree_back)
{
    const std::string before = Tree();
    ASSERT_EQ(before, "X .G1 .G2 C P .A .B S Drawing");
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    const std::size_t steps = undo.GetUndoCount();

    // The peg with its selected child: one branch, the child stays under it.
    Select({"P", "A"});
    m_rows.MoveSelectionOnLayer(Visible("X"), false, false);
    EXPECT_EQ(Tree(), "P .A .B X .G1 .G2 C S Drawing");
    EXPECT_EQ(orderNotices, 1);
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(Tree(), before);

    // Below the last row with attach: the top level, after every element.
    Select({"A"});
    m_rows.MoveSelectionOnLayer(-1, true, false);
    EXPECT_EQ(Tree(), "X .G1 .G2 C P .B S Drawing A");

    // Two branches: each moves and is told on its own.
    ASSERT_TRUE(undo.Undo());
    orderNotices = 0;
    Select({"C", "S"});
    m_rows.MoveSelectionOnLayer(Visible("B"), true, false);
    EXPECT_EQ(Tree(), "X .G1 .G2 P .A .B ..C ..S Drawing");
    EXPECT_EQ(orderNotices, 2);
}

TEST_F(MovedRows, arranging_moves_past_siblings_and_attaches_to_the_next)
{
    // The rows are rebuilt after an undo, as before the timeline paints.
    auto UndoAndSelect = [&](const char* name) {
        ASSERT_TRUE(m_project.GetUndoRedoManager()->Undo());
        m_rows.MarkForUpdate(true);
        m_rows.Update(true);
        Select({name});
    };
    // Sent back past a sibling with children: after them, same parent.
    Select({"C"});
    m_rows.SendBackwardSelection();
    EXPECT_EQ(Tree(), "X .G1 .G2 P .A .B C S Drawing");
    ASSERT_NO_FATAL_FAILURE(UndoAndSelect("C"));
    m_rows.SendToBackSelection();
    EXPECT_EQ(Tree(), "X .G1 .G2 P .A .B S Drawing C");
    ASSERT_NO_FATAL_FAILURE(UndoAndSelect("C"));
    m_rows.BringToFrontSelection();
    EXPECT_EQ(Tree(), "C X .G1 .G2 P .A .B S Drawing");
    ASSERT_NO_FATAL_FAILURE(UndoAndSelect("C"));
    m_rows.BringForwardSelection();
    EXPECT_EQ(Tree(), "C X .G1 .G2 P .A .B S Drawing");
    ASSERT_NO_FATAL_FAILURE(UndoAndSelect("C"));
    // Attached: the last child of the next sibling.
    m_rows.AttachToNextObject();
    EXPECT_EQ(Tree(), "X .G1 .G2 P .A .B .C S Drawing");
    Select({"B"});
    m_rows.BringForwardSelection();
    EXPECT_EQ(Tree(), "X .G1 .G2 P .B .A .C S Drawing");
}

TEST_F(MovedRows, collapsing_is_kept_in_the_scene_and_the_toggle_follows_the_first_row)
{
    m_rows.CollapseLayer(Visible("P"));
    EXPECT_TRUE(Order()->IsCollapsed(Node("P")));
    EXPECT_EQ(Visible("A"), -1) << "hidden under its collapsed parent";
    m_rows.ExpandLayer(Visible("P"));
    EXPECT_FALSE(Order()->IsCollapsed(Node("P")));
    EXPECT_GE(Visible("A"), 0);

    // The first row collapsed: every row collected expands, descendants too.
    Order()->SetCollapsed(Node("P"), true);
    Order()->SetCollapsed(Node("A"), true);
    m_rows.MarkForUpdate(true);
    m_rows.Update(false);
    Select({"P"});
    m_rows.CollapseExpand();
    EXPECT_FALSE(Order()->IsCollapsed(Node("P")));
    EXPECT_FALSE(Order()->IsCollapsed(Node("A")));
    Select({"P"});
    m_rows.CollapseExpand();
    EXPECT_TRUE(Order()->IsCollapsed(Node("P")));
}

TEST_F(MovedRows, a_drop_on_the_rows_that_makes_nothing_records_nothing_and_clears_the_selection)
{
    Select({"C"});
    std::unique_ptr<TL_DragObject> payload(m_rows.CreateSelectionDragObject(false, false));
    ASSERT_TRUE(payload);
    const std::size_t steps = m_project.GetUndoRedoManager()->GetUndoCount();
    DD_DropMode linked;
    linked.m_link = true;
    m_rows.ExternalMoveOnLayer(*payload, linked, Visible("P"), kNoDragKeys, true, false);
    EXPECT_EQ(m_project.GetUndoRedoManager()->GetUndoCount(), steps);
    EXPECT_EQ(m_rows.GetInternalSelection().GetNumberOfLayers(), 0);
    EXPECT_EQ(Tree(), "X .G1 .G2 C P .A .B S Drawing");
}

// Elements dragged onto the rows from elsewhere become new elements there,
// under the row or beside it, in one step that undo takes back.
TEST_F(MovedRows, elements_dropped_on_the_rows_become_new_elements_in_one_step)
{
    DC_StartUpLinks links;
    auto* c = static_cast<AS_DrawingLevelObj*>(Level("C"));
    const DopeSheetDrawingId drawing = c->CreateDrawing(UT_String("1"));
    for (unsigned k = 0; k < 3; ++k)
        c->SetCellDrawingId(drawing, 4 + k);
    Select({"C"});
    std::unique_ptr<TL_DragObject> payload(m_rows.CreateSelectionDragObject(false, false));
    ASSERT_TRUE(payload);
    const std::string before = Tree();
    const std::size_t steps = m_project.GetUndoRedoManager()->GetUndoCount();
    DD_DropMode copied;
    copied.m_copy = true;
    m_rows.ExternalMoveOnLayer(*payload, copied, Visible("P"), kNoDragKeys, true, false);
    EXPECT_EQ(Tree(), "X .G1 .G2 C P .C 2 .A .B S Drawing") << "a unique name, first under P";
    const auto* made = dynamic_cast<const AS_DrawingLevelObj*>(Level("C 2"));
    ASSERT_TRUE(made);
    std::string cells;
    for (unsigned frame = 0; frame < 10; ++frame)
        cells += made->GetCellDrawingId(frame).GetValue() > 0 ? '1' : '.';
    EXPECT_EQ(cells, "111.......") << "a drop on the rows writes from frame 0";
    EXPECT_EQ(m_project.GetUndoRedoManager()->GetUndoCount(), steps + 1);
    ASSERT_TRUE(m_project.GetUndoRedoManager()->Undo());
    EXPECT_EQ(Tree(), before);
}

// Bar timing: a peg of frames 0-9 without a loop.
class TimedRows : public DragRows
{
protected:
    void SetUp() override
    {
        DragRows::SetUp();
        Peg()->SetStartFrame(0);
        Peg()->SetPegDuration(10);
        Rebuild();
        Select({"P"});
        ASSERT_EQ(Row("P").GetTrack().GetStartFrame(), 0);
        ASSERT_EQ(Row("P").GetTrack().GetNumberOfFrames(), 10);
    }
    AS_PegLevelObj* Peg() { return static_cast<AS_PegLevelObj*>(Level("P")); }
    void Rebuild()
    {
        m_rows.MarkForUpdate(true);
        m_rows.Update(true);
    }
    std::size_t Steps() { return m_project.GetUndoRedoManager()->GetUndoCount(); }
};

TEST_F(TimedRows, an_end_dropped_stretches_a_pegs_motion_once_or_loops_it_with_the_loop_key)
{
    const std::size_t steps = Steps();
    m_rows.DropStretchSelectionFromEnd(19, kNoDragKeys, false);
    EXPECT_EQ(Peg()->GetPegDuration(), 20) << "(10 - 1) x 19 / 9 + 1";
    EXPECT_EQ(Peg()->PegRange(), 20);
    EXPECT_EQ(Steps(), steps + 1);

    // Undone, then dropped with the loop key: the peg keeps its duration and
    // loops over the longer bar.
    ASSERT_TRUE(m_project.GetUndoRedoManager()->Undo());
    Rebuild();
    Select({"P"});
    ASSERT_EQ(Peg()->GetPegDuration(), 10);
    const Flags loop = Flags::FromBits(PL_Keyboard::Flags::kCommand);
    m_rows.DropStretchSelectionFromEnd(19, loop, false);
    EXPECT_EQ(Peg()->GetPegDuration(), 10);
    EXPECT_EQ(Peg()->PegRange(), 20);

    // A drop that changes nothing records nothing.
    ASSERT_TRUE(m_project.GetUndoRedoManager()->Undo());
    Rebuild();
    Select({"P"});
    const std::size_t before = Steps();
    m_rows.DropStretchSelectionFromEnd(9, kNoDragKeys, false);
    EXPECT_EQ(Steps(), before) << "a factor of 1";
    EXPECT_EQ(Peg()->GetPegDuration(), 10);
}

// An element selected with the peg follows a stretch of the peg's bar: its
// last drawing runs on to the new end, or its cells past the new end go, in
// the same step.
TEST_F(TimedRows, an_elements_cells_follow_a_stretch_of_the_peg_selected_with_it)
{
    auto* a = static_cast<AS_DrawingLevelObj*>(Level("A"));
    a->EmptyCells(0, 20, false);
    const DopeSheetDrawingId drawing = a->CreateDrawing(UT_String("1"));
    a->SetCellDrawingId(drawing, 2, 8);
    const auto shown = [&] {
        std::string cells;
        for (unsigned frame = 0; frame < 22; ++frame)
            cells += a->GetCellDrawingId(frame) == drawing ? '1'
                     : a->GetCellDrawingId(frame) != -1    ? '?'
                                                           : '.';
        return cells;
    };
    ASSERT_EQ(shown(), "..11111111............");
    // Dropped at 19, at 4, and at 15 with the loop key (the peg keeps its
    // duration and loops over the longer bar).
    struct Case
    {
        int frame;
        std::uint32_t keys;
        int range;
        const char* cells;
    };
    const Case cases[] = {{19, 0, 20, "..111111111111111111.."},
                          {4, 0, 5, "..111................."},
                          {15, PL_Keyboard::Flags::kCommand, 16, "..11111111111111......"}};
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    for (const Case& c : cases) {
        Rebuild();
        Select({"P", "A"});
        const std::size_t steps = Steps();
        m_rows.DropStretchSelectionFromEnd(c.frame, Flags::FromBits(c.keys), false);
        EXPECT_EQ(Peg()->PegRange(), c.range) << "dropped at " << c.frame;
        EXPECT_EQ(shown(), c.cells) << "dropped at " << c.frame;
        EXPECT_EQ(Steps(), steps + 1);
        ASSERT_TRUE(undo.Undo());
        EXPECT_EQ(shown(), "..11111111............");
    }
}

TEST_F(TimedRows, the_dialogs_show_frames_from_1_and_loops_need_a_loop_to_count)
{
    FakeWindow window;
    window.implementation->answer = 1;
    m_rows.ChangeBarStartFrame(window);
    EXPECT_EQ(window.implementation->asked, QStringList({"1 15991 1"}));
    EXPECT_EQ(Peg()->GetStartFrame(), 0) << "frame 1 is frame 0";

    Peg()->SetStartFrame(4);
    Rebuild();
    Select({"P"});
    window.implementation->asked.clear();
    window.implementation->answer = 1;
    m_rows.ChangeBarStartFrame(window);
    EXPECT_EQ(window.implementation->asked, QStringList({"1 15991 5"}));
    EXPECT_EQ(Peg()->GetStartFrame(), 0);
    Rebuild();
    Select({"P"});

    // Three loops of a peg of 10 frames: 28 frames.
    ASSERT_TRUE(m_rows.IsChangeNumberOfLoopsPossible());
    window.implementation->asked.clear();
    window.implementation->answer = 3;
    m_rows.ChangeNumberOfLoops(window);
    EXPECT_EQ(window.implementation->asked, QStringList({"0 1777 1"}));
    EXPECT_EQ(Peg()->PegRange(), 28);
    EXPECT_EQ(Peg()->GetPegDuration(), 10);

    // A peg of one frame: nothing to loop, no dialog.
    Peg()->SetPegDuration(1);
    Rebuild();
    Select({"P"});
    EXPECT_FALSE(m_rows.IsChangeNumberOfLoopsPossible());
    window.implementation->asked.clear();
    m_rows.ChangeNumberOfLoops(window);
    EXPECT_TRUE(window.implementation->asked.isEmpty());
    EXPECT_TRUE(m_rows.IsChangeDurationPossible());

    // A cancelled dialog changes nothing.
    Peg()->SetPegDuration(10);
    Rebuild();
    Select({"P"});
    const std::size_t steps = Steps();
    window.implementation->answer.reset();
    m_rows.ChangeDuration(window);
    EXPECT_EQ(Steps(), steps);
    // Still looping: the peg keeps its duration, the bar takes the frames.
    window.implementation->answer = 12;
    m_rows.ChangeDuration(window);
    EXPECT_EQ(Peg()->GetPegDuration(), 10);
    EXPECT_EQ(Peg()->PegRange(), 12);
}

TEST_F(TimedRows, whole_bars_dragged_move_in_one_step_and_stop_at_frame_0)
{
    const std::size_t steps = Steps();
    // Taken at frame 3: dropped at 8 the bar starts at 5.
    m_rows.DropSelectionBars(3, 8, kNoDragKeys);
    EXPECT_EQ(Peg()->GetStartFrame(), 5);
    EXPECT_EQ(Steps(), steps + 1);
    Rebuild();
    Select({"P"});
    m_rows.DropSelectionBars(3, 1, kNoDragKeys);
    EXPECT_EQ(Peg()->GetStartFrame(), 0) << "never before frame 0";
}

TEST_F(TimedRows, whole_bars_dropped_on_the_tracks_move_each_row_in_a_step_of_its_own)
{
    std::unique_ptr<TL_DragObject> payload(m_rows.CreateSelectionDragObject(false, false));
    ASSERT_TRUE(payload);
    const std::size_t steps = Steps();
    DD_DropMode mode;
    mode.m_move = true;
    m_rows.ExternalMoveOnTrack(*payload, mode, Visible("P"), kNoDragKeys, 5, 5, true);
    EXPECT_EQ(Peg()->GetStartFrame(), 5);
    EXPECT_EQ(Steps(), steps + 1);
}

// Effect rows re-timed through the effect commands' link: each call is
// recorded, and its command (with a reverse) counts as one step.
class EffectRetiming : public TimedRows, public TL_EffectTimingLink
{
protected:
    struct Call
    {
        DopeSheetLevelId element;
        double first;
        int range;
        int duration;
        bool operator==(const Call&) const = default;
    };
    class Retime : public UT_Command
    {
    public:
        explicit Retime(int& executed) : m_executed(executed) {}
        UT_Command* Execute() override
        {
            ++m_executed;
            return new Retime(m_executed);
        }

    private:
        int& m_executed;
    };
    // An effect that changes over time has a bar of its own.
    class Changing : public TL_TestEffect
    {
    public:
        bool IsEffectDynamic() const override { return true; }
    };
    void SetUp() override
    {
        TimedRows::SetUp();
        CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
        auto* effect = AS_EffectLevel::BuildLevel(UT_String("Y"), scene->GetNextLevelId(), new Changing);
        scene->AddLevel(effect);
        effect->SetStartFrame(4);
        effect->SetFunctionDuration(6);
        Rebuild();
        Select({"Y"});
        ASSERT_EQ(Row("Y").GetTrack().GetStartFrame(), 4);
        ASSERT_EQ(Row("Y").GetTrack().GetNumberOfFrames(), 6);
    }
    std::unique_ptr<UT_Command> MakeEffectTiming(CAnimationSetObj*, DopeSheetLevelId element, double first,
                                                 int range, int duration,
                                                 const AS_DopeSheetId&) const override
    {
        m_calls.push_back({element, first, range, duration});
        return std::make_unique<Retime>(m_executed);
    }
    DopeSheetLevelId Y() { return Level("Y")->GetLevelId(); }

    UT_Link<TL_EffectTimingLink>::Scope m_link{this};
    mutable std::vector<Call> m_calls;
    mutable int m_executed = 0;
};

TEST_F(EffectRetiming, a_moved_effect_bar_is_retimed_in_a_step_before_the_others)
{
    Select({"Y", "P"});
    const std::size_t steps = Steps();
    m_rows.DropSelectionBars(3, 8, kNoDragKeys);
    EXPECT_EQ(m_calls, (std::vector<Call>{{Y(), 9.0, 6, 6}})) << "starts 5 frames later, same range";
    EXPECT_EQ(m_executed, 1);
    EXPECT_EQ(Peg()->GetStartFrame(), 5);
    EXPECT_EQ(Steps(), steps + 2) << "the effect's step, then the others'";
}

TEST_F(EffectRetiming, an_effect_handle_or_duration_gives_the_effect_its_new_timing)
{
    const std::size_t steps = Steps();
    m_rows.DropHandle(6, kNoDragKeys);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].element, Y());
    EXPECT_EQ(m_calls[0].first, 4.0);
    EXPECT_EQ(m_calls[0].duration, 3) << "the handle at frame 6 of a bar from 4";
    EXPECT_EQ(m_calls[0].range, Row("Y").GetTrack().GetNumberOfFrames());
    EXPECT_EQ(Steps(), steps + 1);

    // Without the effect commands the row's timing is left alone.
    UT_Link<TL_EffectTimingLink>::Scope none(nullptr);
    Rebuild();
    Select({"Y"});
    m_rows.DropHandle(7, kNoDragKeys);
    EXPECT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(Steps(), steps + 1);
}

// Cells moved along their row: A holds drawing 1 at frames 10-14 and its
// first two cells are dragged.
class MovedCells : public TimedRows
{
protected:
    void SetUp() override
    {
        TimedRows::SetUp();
        // A drawing of its own behind the cells, as a scene made by hand has.
        auto* a = static_cast<AS_DrawingLevelObj*>(Level("A"));
        const DopeSheetDrawingId drawing = a->CreateDrawing(UT_String("1"));
        for (unsigned k = 0; k < 5; ++k)
            a->SetCellDrawingId(drawing, 10 + k);
        m_shown = drawing.GetValue();
        TL_Selection run;
        run.AddLayer(Node("A"), TL_CellsSelection(10, 2));
        run.SetCurrentSelectedLayer(Node("A"));
        m_rows.SetInternalSelection(run);
        m_payload.reset(m_rows.CreateSelectionDragObject(false, false));
        ASSERT_TRUE(m_payload);
        m_mode.m_move = true;
    }
    // The drawing of each of A's frames 8-23, '.' where there is none.
    std::string CellsOfA()
    {
        const auto* a = static_cast<const AS_DrawingLevelObj*>(Level("A"));
        std::string cells;
        for (unsigned frame = 8; frame < 24; ++frame) {
            const DopeSheetDrawingId id = a->GetCellDrawingId(frame);
            cells += id.GetValue() == m_shown ? '1' : id.GetValue() > 0 ? '?' : '.';
        }
        return cells;
    }

    DC_StartUpLinks m_links;
    std::unique_ptr<TL_DragObject> m_payload;
    DD_DropMode m_mode;
    int m_shown = 0;
};

TEST_F(MovedCells, cells_moved_along_their_row_land_at_the_drop_in_two_steps_that_undo)
{
    const std::string before = CellsOfA();
    ASSERT_EQ(before, "..11111.........");
    const std::size_t steps = Steps();
    m_rows.ExternalMoveOnTrack(*m_payload, m_mode, Visible("A"), kNoDragKeys, 20, 10, true);
    // The last drawing left is exposed on up to the drop.
    EXPECT_EQ(CellsOfA(), "....1111111111..") << "cleared where they were, written at 20";
    EXPECT_EQ(Steps(), steps + 2) << "the removal and the drop";
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(CellsOfA(), "....111.........");
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(CellsOfA(), before);
}

TEST_F(MovedCells, cells_copied_with_the_copy_key_stay_and_land_in_one_step)
{
    const std::size_t steps = Steps();
    const Flags copy = Flags::FromBits(PL_Keyboard::Flags::kOption);
    m_mode.m_move = false;
    m_mode.m_copy = true;
    m_rows.ExternalMoveOnTrack(*m_payload, m_mode, Visible("A"), copy, 20, 10, true);
    EXPECT_EQ(CellsOfA(), "..111111111111..") << "the last drawing exposed up to the drop";
    EXPECT_EQ(Steps(), steps + 1);
}

// Cells naming a drawing the element lacks (a damaged file) are moved too:
// they land on a drawing of their own rather than leaving empty cells.
TEST_F(MovedCells, cells_whose_drawing_is_missing_are_moved_not_lost)
{
    auto* a = static_cast<AS_DrawingLevelObj*>(Level("A"));
    a->SetCellDrawingId(DopeSheetDrawingId(977), 10, 2);
    m_payload.reset(m_rows.CreateSelectionDragObject(false, false));
    ASSERT_TRUE(m_payload);
    ASSERT_EQ(CellsOfA(), "..??111.........");
    m_rows.ExternalMoveOnTrack(*m_payload, m_mode, Visible("A"), kNoDragKeys, 20, 10, true);
    EXPECT_EQ(CellsOfA(), "....11111111??..");
    const DopeSheetDrawingId landed = a->GetCellDrawingId(20);
    ASSERT_NE(a->GetDrawing(landed), nullptr) << "the moved cells name no drawing";
    EXPECT_EQ(a->GetCellDrawingId(21), landed);
}

// A drop the scene cannot take (past the last frame a drop may reach) after
// the cells left their place: they go back and no step is left.
TEST_F(MovedCells, cells_a_drop_refuses_go_back_where_they_were)
{
    const std::string before = CellsOfA();
    const std::size_t steps = Steps();
    m_rows.ExternalMoveOnTrack(*m_payload, m_mode, Visible("A"), kNoDragKeys, INT_MAX - 1, INT_MAX - 11,
                               true);
    EXPECT_EQ(CellsOfA(), before);
    EXPECT_EQ(Steps(), steps) << "no removal step without the drop it belongs to";
}

// Peg motion from the timeline: default keys, constant depth, resets.
TEST_F(TimedRows, default_keys_go_to_each_peg_once_and_constant_depth_flips_for_all)
{
    CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
    scene->AddLevel(AS_PegLevelObj::BuildLevel(UT_String("Q"), scene->GetNextLevelId()));
    ASSERT_TRUE(Order()->ChangeParent(Node("Q"), Node("P")));
    auto* q = static_cast<AS_PegLevelObj*>(Level("Q"));
    q->SetStartFrame(0);
    q->SetPegDuration(10);
    Rebuild();
    Select({"P", "Q"});
    m_rows.NotifySelectionListeners();
    AS_GlobalCellIteratorObservable.SetCurrentFrame(4);
    ASSERT_TRUE(m_rows.CanAddDefaultKeyframe());
    ASSERT_TRUE(Peg()->GetPegRotationAngle());
    ASSERT_FALSE(Peg()->GetPegRotationAngle()->IsKeyPoint(4));
    const std::size_t steps = Steps();
    m_rows.AddDefaultKeyframe();
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(Peg()->GetPegRotationAngle()->IsKeyPoint(4));
    EXPECT_TRUE(q->GetPegRotationAngle()->IsKeyPoint(4)) << "the peg below";
    ASSERT_TRUE(m_project.GetUndoRedoManager()->Undo());
    EXPECT_FALSE(Peg()->GetPegRotationAngle()->IsKeyPoint(4));

    // Constant depth follows the first peg's path, for every selected peg,
    // and the selection stays.
    Rebuild();
    Select({"P", "Q"});
    auto* path = dynamic_cast<CCatmullCurve*>(Peg()->GetPegMotionPath());
    ASSERT_TRUE(path);
    const bool was = path->IsConstantZ();
    m_rows.OnSetConstantZ(true);
    EXPECT_NE(dynamic_cast<CCatmullCurve*>(Peg()->GetPegMotionPath())->IsConstantZ(), was);
    EXPECT_NE(dynamic_cast<CCatmullCurve*>(q->GetPegMotionPath())->IsConstantZ(), was);
    EXPECT_EQ(m_rows.GetInternalSelection().GetNumberOfLayers(), 2);
    m_rows.OnSetConstantZ(true);
    EXPECT_EQ(dynamic_cast<CCatmullCurve*>(Peg()->GetPegMotionPath())->IsConstantZ(), was);
}

TEST_F(TimedRows, resetting_with_nothing_selected_resets_the_current_peg)
{
    AS_GlobalCellIteratorObservable.SetCurrentFrame(3);
    m_rows.NotifySelectionListeners();
    m_rows.AddDefaultKeyframe();
    ASSERT_TRUE(Peg()->GetPegRotationAngle()->IsKeyPoint(3));
    m_rows.SetInternalSelection(TL_Selection());
    AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx(AS_COVisIdx::eTimeline, Node("P")));
    const std::size_t steps = Steps();
    m_rows.ClearSelectedPegs();
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_FALSE(Peg()->GetPegRotationAngle() && Peg()->GetPegRotationAngle()->IsKeyPoint(3));
}

// An element's bar moved later gains empty cells at frame 0, wherever the
// program's frame is.
TEST_F(TimedRows, an_elements_bar_moved_later_keeps_its_cells_together)
{
    AS_GlobalCellIteratorObservable.SetCurrentFrame(12);
    Select({"A"});
    FakeWindow window;
    window.implementation->answer = 16;
    m_rows.ChangeBarStartFrame(window);
    EXPECT_EQ(Level("A")->FirstFrame(), 15);
    EXPECT_EQ(Level("A")->LastFrame(), 19);
}

} // namespace
