// The rows bound to a scene: one row per level in composition order of the
// kind that fits, rebuilt only when marked, hidden under collapsed parents,
// the selection kept by level id across rebuilds and in step with the
// program's cell iterator either way.

#include "TL_PallixLayerList.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_EffectLevel.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_ParamGroupLevel.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_SingleVersionColor.h"
#include "CUI_ColorPickerCtrl.h"
#include "DB_RecordingMessageHandler.h"
#include "FX_Base.h"
#include "MMX_SoundBuffer.h"
#include "MMX_TestWave.h"
#include "PR_TestStore.h"
#include "PR_UserColorSettings.h"
#include "TL_CameraLayer.h"
#include "TL_EffectLayer.h"
#include "TL_EffectPrmLayer.h"
#include "TL_ElementLayer.h"
#include "TL_FakeWindow.h"
#include "TL_FrameSymbol.h"
#include "TL_MediaLayer.h"
#include "TL_PegLayer.h"
#include "TL_SoundLayer.h"
#include "TL_TestEffect.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A scene of a peg P with the elements A and B under it, then an element C.
class BoundRows : public PR_TestStore, public AS_CellIteratorObserverInterface
{
protected:
    void SetUp() override
    {
        // The base store is set up first and torn down last, so it is there for the whole life of
        // the scene's contents.
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CDopeSheetObj* scene = Scene();
        scene->AddLevel(AS_PegLevelObj::BuildLevel(UT_String("P"), scene->GetNextLevelId()));
        for (const char* name : {"A", "B", "C"})
            scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId()));
        AS_CompositionOrder* order = Order();
        const int p = Node("P");
        ASSERT_GE(p, 0);
        // Nodes are positions in the composition order and can shift when a level moves, so they
        // are looked up by name again for each call instead of being kept.
        ASSERT_TRUE(order->ChangeParent(Node("A"), Node("P")));
        ASSERT_TRUE(order->ChangeParent(Node("B"), Node("P")));
        // A shows drawing 1 twice, drawing 2, nothing, drawing 3 at frames 10-14.
        auto* a = static_cast<AS_DrawingLevelObj*>(Level("A"));
        // The index is added to 10, so -1, an empty cell, falls on frame 13.
        const int drawings[] = {1, 1, 2, -1, 3};
        for (int k = 0; k < 5; ++k)
            a->SetCellDrawingId(DopeSheetDrawingId(drawings[k]), unsigned(10 + k));
        m_project.SetCurrentDopeSheet(scene->GetDopeSheetId());
        // The iterator is one object shared by the whole program, so a selection left by an
        // earlier test is emptied before this fixture starts to observe it.
        AS_GlobalCellIteratorObservable.SetEmptySelection();
        AS_GlobalCellIteratorObservable.AddObserver(this);
    }
    void TearDown() override
    {
        // The iterator outlives the fixture and would go on calling a destroyed observer if it
        // were not removed.
        AS_GlobalCellIteratorObservable.RemoveObserver(this);
        PR_TestStore::TearDown();
    }
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override
    {
        // Packs two facts into one number: the kind times ten, plus 1 if the rows themselves are
        // notifying. So 10 is kind 1 told outside the rows' own notifying, and 1 is kind 0 told
        // during it.
        m_kinds << data.kind * 10 + (m_rows.IsNotifyingCellIterator() ? 1 : 0);
    }

    CDopeSheetObj* Scene() { return m_project.GetCurrentDopeSheet(); }
    AS_SPCompositionOrder* Order() { return Scene()->GetSPCompositionOrder(); }
    int Node(const char* name)
    {
        // Matches the plain level name, not the decorated one the rows show, and gives -1 when
        // there is none. The result holds until a level is added, moved or deleted.
        for (int i = 0; i < Order()->GetSize(); ++i)
            if (Order()->GetLevelPtr(unsigned(i))->GetLevelName() == UT_String(name))
                return i;
        return -1;
    }
    // The level has to exist: the -1 for an unknown name would turn into a huge unsigned index
    // here.
    AS_DopeSheetLevelObj* Level(const char* name) { return Order()->GetLevelPtr(unsigned(Node(name))); }
    // Called by the tests and not by SetUp, so that a test can first prepare the scene the rows
    // are to find when they are bound.
    void Connect() { m_rows.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, nullptr); }
    QString Names()
    {
        QStringList names;
        // Goes through the rows shown, so rows hidden under a collapsed parent are missing from
        // the result.
        for (int r = 0; r < m_rows.GetNumberOfLayers(); ++r)
            names << m_rows.GetLayer(r)->GetName().ToQString();
        return names.join(QLatin1Char(' '));
    }

    CAnimationSetObj m_project;
    // Declared after the project, so it is destroyed before it: a list still bound at the end of a
    // test can deregister from a project that is still alive.
    TL_PallixLayerList m_rows;
    QList<int> m_kinds;
};

TEST_F(BoundRows, connecting_registers_and_disconnecting_or_deleting_leaves_nothing)
{
    EXPECT_EQ(m_rows.GetNumberOfLayers(), 0);
    AS_DopeSheetNotifProxy* hub = m_project.GetDopeSheetNotifProxy();
    // The counts are compared with those taken before, because the fixture already observes the
    // iterator and the project may have observers of its own.
    const std::size_t hubBefore = hub->CountObservers();
    const std::size_t iteratorBefore = AS_GlobalCellIteratorObservable.CountObservers();
    Connect();
    EXPECT_EQ(hub->CountObservers(), hubBefore + 1);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.CountObservers(), iteratorBefore + 1);
    EXPECT_EQ(m_rows.GetNumberOfInternalLayers(), Order()->GetSize());
    // Binding to nothing is the way to disconnect: both registrations go and so do the rows.
    m_rows.ConnectToDataSet(nullptr, nullptr, nullptr);
    EXPECT_EQ(hub->CountObservers(), hubBefore);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.CountObservers(), iteratorBefore);
    EXPECT_EQ(m_rows.GetNumberOfLayers(), 0);

    {
        // The block ends with the list still bound, so its destructor has to take back both
        // registrations; otherwise the hub and the iterator would keep pointers to a dead list.
        TL_PallixLayerList bound;
        bound.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, nullptr);
        EXPECT_EQ(hub->CountObservers(), hubBefore + 1);
    }
    EXPECT_EQ(hub->CountObservers(), hubBefore) << "deleted while bound, it left a registration";
    EXPECT_EQ(AS_GlobalCellIteratorObservable.CountObservers(), iteratorBefore);
}

TEST_F(BoundRows, rows_follow_the_composition_order_with_their_kinds_bars_and_symbols)
{
    Connect();
    ASSERT_EQ(m_rows.GetNumberOfInternalLayers(), Order()->GetSize());
    for (int i = 0; i < Order()->GetSize(); ++i) {
        TL_Layer* row = m_rows.GetInternalLayer(i);
        AS_DopeSheetLevelObj* level = Order()->GetLevelPtr(unsigned(i));
        // Rows carry the decorated name, whereas Node searches by the plain one; the two need not
        // be equal.
        EXPECT_EQ(row->GetName(), level->GetDecoratedLevelName());
        EXPECT_EQ(row->GetDepth(), Order()->GetLevelDepth(i));
        // An internal row has the same index as its node, also while rows are hidden. Many tests
        // here rely on this when they pass a node as a row.
        EXPECT_EQ(m_rows.FindInternalLayerIndexFromLevelId(level->GetLevelId()), i);
        // Compares two yes-or-no answers, so it fails both for a peg level without a peg row and
        // for a peg row over some other level.
        EXPECT_EQ(dynamic_cast<TL_PegLayer*>(row) != nullptr,
                  dynamic_cast<AS_PegLevelObj*>(level) != nullptr);
        EXPECT_EQ(dynamic_cast<TL_ElementLayer*>(row) != nullptr,
                  dynamic_cast<AS_DrawingLevelObj*>(level) != nullptr);
    }
    // The names are joined by single spaces, so n rows shown give n - 1 spaces, as long as no name
    // has a space in it.
    EXPECT_EQ(Names().count(QLatin1Char(' ')), Order()->GetSize() - 1) << Names().toStdString();
    EXPECT_EQ(m_rows.GetInternalLayer(Node("A"))->GetDepth(),
              m_rows.GetInternalLayer(Node("P"))->GetDepth() + 1);

    const TL_Track& a = m_rows.GetInternalLayer(Node("A"))->GetTrack();
    ASSERT_EQ(a.GetStartFrame(), 10);
    ASSERT_EQ(a.GetNumberOfFrames(), 5);
    QList<int> types;
    // Symbols are asked for by position in the track, not by scene frame: position 0 is frame 10.
    // The -1 stands for a position that has no symbol at all.
    for (int k = 0; k < 5; ++k)
        types << (a.GetExposureSymbol(k) ? int(a.GetExposureSymbol(k)->GetType()) : -1);
    // Drawing 1 over frames 10 and 11 gives 2 and then 3, the single frames of drawings 2 and 3
    // give 3, and the empty cell at 13 gives 0.
    EXPECT_EQ(types, QList<int>({2, 3, 3, 0, 3}));
    // Pairs of first scene frame and length, one for each run of the same drawing: 10-11, 12 and
    // 14. Frame 13 is empty and has no box.
    const std::vector<std::pair<int, int>> boxes{{10, 2}, {12, 1}, {14, 1}};
    EXPECT_EQ(a.GetBackgroundBoxes(), boxes);
    const TL_Track& b = m_rows.GetInternalLayer(Node("B"))->GetTrack();
    EXPECT_EQ(b.GetStartFrame(), 0) << "a level without frames starts at 0";
    EXPECT_EQ(b.GetNumberOfFrames(), 0);
}

TEST_F(BoundRows, rebuilds_run_only_when_marked_and_a_collapsed_peg_hides_its_children)
{
    Connect();
    const int all = Order()->GetSize();
    ASSERT_EQ(m_rows.GetNumberOfLayers(), all);
    // Changes the level directly, without a notification, so the rows have no way to know of it
    // until they are marked.
    static_cast<AS_ClonableLevel*>(Level("C"))->SetLevelName(UT_String("D"));
    m_rows.Update(true);
    // Node already finds the level under its new name D, while the row still shows the old name C.
    EXPECT_EQ(m_rows.GetInternalLayer(Node("D"))->GetName(), UT_String("C")) << "nothing was marked";
    // Marking by level id is enough for a new name. Changes to the tree, such as the collapse
    // below, are marked with true instead.
    m_rows.MarkForUpdate(Level("D")->GetLevelId());
    m_rows.Update(true);
    EXPECT_EQ(m_rows.GetInternalLayer(Node("D"))->GetName(), Level("D")->GetDecoratedLevelName());

    TL_Layer* rowOfA = m_rows.GetInternalLayer(Node("A"));
    Order()->SetCollapsed(Node("P"), true);
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    // Collapsing takes A and B out of the rows shown but not out of the internal rows, so the two
    // counts differ from here on.
    EXPECT_EQ(m_rows.GetNumberOfLayers(), all - 2) << "A and B are hidden: " << Names().toStdString();
    EXPECT_EQ(m_rows.GetNumberOfInternalLayers(), all);
    EXPECT_FALSE(Order()->IsTimelineVisible(Node("A")));
    EXPECT_FALSE(Order()->IsTimelineVisible(Node("B")));
    EXPECT_TRUE(Order()->IsTimelineVisible(Node("D")));
    // Compares addresses: the rebuild updates the existing row object and does not replace it, so
    // pointers to a row stay good across rebuilds as long as its level exists.
    EXPECT_EQ(m_rows.GetInternalLayer(Node("A")), rowOfA) << "a row lives on while its level does";
    EXPECT_TRUE(Names().contains(Level("D")->GetDecoratedLevelName().ToQString())) << Names().toStdString();
}

TEST_F(BoundRows, the_selection_survives_rebuilds_by_level_and_follows_the_cell_iterator_both_ways)
{
    Connect();
    // The program selects B: the rows follow.
    AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx(AS_COVisIdx::eTimeline, Node("B")));
    AS_CellIteratorObserverData moved;
    moved.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    // The rows hear of the new selection through this notification, in which they are one observer
    // among others.
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, moved);
    // A copy, so it still holds B's old node after the rebuild and can be compared with the new
    // one.
    TL_Selection selected = m_rows.GetInternalSelection();
    ASSERT_EQ(selected.GetNumberOfLayers(), 1);
    EXPECT_EQ(selected.GetFirstLayer(), Node("B"));

    // A level put in front of B: the rebuild finds B again at its new node.
    const DopeSheetLevelId b = Level("B")->GetLevelId();
    Scene()->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), Scene()->GetNextLevelId()));
    Order()->ReorderLevel(Node("E"), 0, true);
    // Guards the test itself: if B had kept its node, finding it again by level id could not be
    // told from simply keeping the index.
    ASSERT_NE(Order()->GetIdxFromLevelId(b), selected.GetFirstLayer());
    m_kinds.clear();
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    selected = m_rows.GetInternalSelection();
    ASSERT_EQ(selected.GetNumberOfLayers(), 1);
    EXPECT_EQ(selected.GetFirstLayer(), Order()->GetIdxFromLevelId(b));
    // The current row is kept apart from the set of selected rows and has to be moved to the new
    // node as well.
    EXPECT_EQ(selected.GetCurrentSelectedLayer(), Order()->GetIdxFromLevelId(b));
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(b));
    // Restoring the selection sends one notification and the rows mark it as their own: kind 0
    // gives 0 * 10 + 1.
    EXPECT_EQ(m_kinds, QList<int>({1})) << "kind 0, told while the rows notify";

    // The rows select A and C: the program learns it, kind 1 then kind 0.
    TL_Selection two;
    two.AddLayer(Node("A"));
    two.AddLayer(Node("C"));
    two.SetCurrentSelectedLayer(Node("A"));
    m_rows.SetInternalSelection(two);
    // Emptied after the selection is set, so the list holds just what NotifySelectionListeners
    // sends.
    m_kinds.clear();
    m_rows.NotifySelectionListeners();
    // First 1 * 10 + 0 for kind 1, then 0 * 10 + 1 for kind 0. The order is part of what is
    // checked.
    EXPECT_EQ(m_kinds, QList<int>({10, 1}));
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(Level("A")->GetLevelId()));
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(Level("C")->GetLevelId()));
    EXPECT_FALSE(AS_GlobalCellIteratorObservable.IsLevelSelected(b));

    // The current row's level deleted: nothing stays selected.
    Order()->DeleteLevel(Node("A"), false);
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    // C was selected too and still exists, yet the whole selection goes, because the deleted A was
    // the current row.
    EXPECT_EQ(m_rows.GetInternalSelection().GetNumberOfLayers(), 0);
}

TEST_F(BoundRows, runs_of_frames_are_scene_frames_and_notifications_mark_what_they_touch)
{
    Connect();
    TL_Selection run;
    // The run is given as first frame and length: 10 and 3 cover frames 10, 11 and 12, so the
    // bottom frame told to the program is 12 and not 13.
    run.AddLayer(Node("A"), TL_CellsSelection(10, 3)); // A's track starts at 10
    run.SetCurrentSelectedLayer(Node("A"));
    m_rows.SetInternalSelection(run);
    EXPECT_EQ(m_rows.GetSelectionNumberOfFrames(), 3);
    m_rows.NotifySelectionListeners();
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetTopFrame(), 10);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetBottomFrame(), 12);

    // A renamed level, told through the project: its row alone is marked.
    static_cast<AS_ClonableLevel*>(Level("C"))->SetLevelName(UT_String("F"));
    AS_DopeSheetUpdateData data;
    data.subject = AS_DopeSheetUpdateData::eLevelSubject;
    data.kind = AS_DopeSheetUpdateData::eLevelNameChanged;
    data.level = Level("F");
    // Handed straight to the rows, without going through the project's hub. It marks the level
    // named in the data, and the Update that follows does the work.
    m_rows.OnUpdateDopeSheet(data);
    m_rows.Update(false);
    EXPECT_EQ(m_rows.GetInternalLayer(Node("F"))->GetName(), Level("F")->GetDecoratedLevelName());

    // A playback tick changes nothing; kind 0 only marks.
    AS_CellIteratorObserverData tick;
    tick.kind = AS_CellIteratorObserverData::ePlaybackTick;
    m_rows.OnUpdateCellIterator(tick);
    // The run on A set at the start of the test is still selected after the tick.
    EXPECT_EQ(m_rows.GetInternalSelection().GetNumberOfLayers(), 1);
}

} // namespace

namespace {

TEST_F(BoundRows, the_elements_an_edit_works_on_and_rows_beside_each_other)
{
    Connect();
    // Holds a made-up element beforehand, to show that a call with nothing selected returns false
    // and does not touch the list.
    AS_COVisIdxCol out{AS_COVisIdx(AS_COVisIdx::eTimeline, 99)};
    EXPECT_FALSE(m_rows.GetSelectedLayerRange(out, true, false, false, false));
    EXPECT_EQ(out.size(), 1u) << "left as it was";

    // A collapsed P selected with its child B: B is listed once, after A.
    Order()->SetCollapsed(Node("P"), true);
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    TL_Selection both;
    both.AddLayer(Node("P"));
    both.AddLayer(Node("B"));
    m_rows.SetInternalSelection(both);
    out.clear();
    ASSERT_TRUE(m_rows.GetSelectedLayerRange(out, true, true, false, false));
    QList<int> nodes;
    for (const AS_COVisIdx& e : out)
        nodes << e.index;
    // A was not selected: it comes in as a descendant of the collapsed P. B qualifies twice, as a
    // descendant and as a selected row, but is listed once, and the nodes come in composition
    // order.
    EXPECT_EQ(nodes, QList<int>({Node("P"), Node("A"), Node("B")}));
    // Without descendants a selected child of a selected row is dropped.
    out.clear();
    ASSERT_TRUE(m_rows.GetSelectedLayerRange(out, false, false, true, false));
    // Just P is left, since B lies under it. Code that moves or deletes rows needs this form, or
    // it would handle B twice.
    EXPECT_EQ(out.size(), 1u);

    // Siblings are rows with the same parent. The result is a node, or -1 past either end, and the
    // search does not go on into the next parent's children.
    EXPECT_EQ(m_rows.FindInternalSameLevelNextLayerIndex(Node("A")), Node("B"));
    EXPECT_EQ(m_rows.FindInternalSameLevelPreviousLayerIndex(Node("B")), Node("A"));
    EXPECT_EQ(m_rows.FindInternalSameLevelPreviousLayerIndex(Node("A")), -1) << "not past its parent";
    EXPECT_EQ(m_rows.FindInternalSameLevelNextLayerIndex(Node("B")), -1);
}

} // namespace

namespace {

const TL_SimpleMenuItem* TL_ItemOf(const TL_Menu& menu, int i)
{
    // Gives null for a separator or a submenu, so the tests use it at positions known to hold a
    // simple item.
    return dynamic_cast<const TL_SimpleMenuItem*>(menu.GetItem(i));
}

TEST(RowMenus, a_new_list_has_no_rows_its_submenus_and_one_item_per_action)
{
    TL_PallixLayerList rows;
    EXPECT_EQ(rows.GetNumberOfLayers(), 0);
    EXPECT_TRUE(rows.MustDrawSoundWaveforms()) << "the waveforms item starts checked";
    ASSERT_NE(rows.GetMenuItem("showsoundwaveforms"), nullptr);
    // The item's check mark is itself the setting: clearing it switches the waveforms off, with no
    // second flag to keep in step.
    rows.GetMenuItem("showsoundwaveforms")->m_checked = false;
    EXPECT_FALSE(rows.MustDrawSoundWaveforms());
    EXPECT_EQ(rows.GetMenuItem("noSuchAction"), nullptr);

    const TL_Menu& newElement = rows.GetSubmenu(TL_PallixLayerList::kNewElementMenu);
    ASSERT_EQ(newElement.GetNumberOfItems(), 13);
    EXPECT_EQ(TL_ItemOf(newElement, 0)->GetActionName(), UT_String("addVectorElement"));
    // Separators count as items and are one shared object, so position 4 is recognised by its
    // address.
    EXPECT_EQ(newElement.GetItem(4), &TL_MenuSeparator::GetGlobalInstance());
    EXPECT_EQ(TL_ItemOf(newElement, 12)->GetActionName(), UT_String("dopesheetAddElement"));
    EXPECT_EQ(newElement.GetItemName(), UT_LoadString(UT_String("IDS_TL_NEW"), "TL_Strings"));
    EXPECT_EQ(rows.GetSubmenu(TL_PallixLayerList::kExposureMenu).GetItemName(),
              UT_LoadString(UT_String("IDS_SUBMENU_EXPOSURE"), "Localizable"));

    // An item two submenus show is one item: its state shows in both.
    const TL_Menu& images = rows.GetSubmenu(TL_PallixLayerList::kImportImagesMenu);
    const TL_Menu& vectorize = rows.GetSubmenu(TL_PallixLayerList::kImportAndVectorizeMenu);
    ASSERT_EQ(images.GetNumberOfItems(), 4);
    ASSERT_EQ(vectorize.GetNumberOfItems(), 4);
    // The same object and not an equal one. That is why disabling it once through GetMenuItem
    // below shows in both submenus.
    EXPECT_EQ(images.GetItem(3), vectorize.GetItem(3));
    rows.GetMenuItem("SelectSourceTWAIN")->m_disabled = true;
    EXPECT_TRUE(images.GetItem(3)->IsDisabled());
    EXPECT_TRUE(vectorize.GetItem(3)->IsDisabled());
    const TL_Menu& rowDisplay = rows.GetSubmenu(TL_PallixLayerList::kRowDisplayMenu);
    const TL_Menu& display = rows.GetSubmenu(TL_PallixLayerList::kDisplayMenu);
    ASSERT_EQ(display.GetNumberOfItems(), 2);
    // The row display menu ends with the two items of the display menu, so its positions 5 and 6
    // match positions 0 and 1 there.
    EXPECT_EQ(rowDisplay.GetItem(5), display.GetItem(0));
    EXPECT_EQ(rowDisplay.GetItem(6), display.GetItem(1));
    // These counts include separators and have to be changed here when an entry is added to or
    // taken from a submenu.
    EXPECT_EQ(rows.GetSubmenu(TL_PallixLayerList::kArrangeMenu).GetNumberOfItems(), 10);
    EXPECT_EQ(rows.GetSubmenu(TL_PallixLayerList::kLockMenu).GetNumberOfItems(), 5);
    EXPECT_EQ(rows.GetSubmenu(TL_PallixLayerList::kExposureMenu).GetNumberOfItems(), 6);
}

} // namespace

namespace {

TEST_F(BoundRows, other_windows_can_schedule_a_rebuild_through_the_slots)
{
    Connect();
    static_cast<AS_ClonableLevel*>(Level("C"))->SetLevelName(UT_String("G"));
    m_rows.MarkForUpdate(true);
    // The call by name works because the method is known to Qt's meta-object system; renaming it
    // would still compile and fail just at run time. Queued, it waits for the event loop.
    ASSERT_TRUE(QMetaObject::invokeMethod(&m_rows, "UpdateNoRestoreSelection", Qt::QueuedConnection));
    EXPECT_EQ(m_rows.GetInternalLayer(Node("G"))->GetName(), UT_String("C")) << "not before the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(m_rows.GetInternalLayer(Node("G"))->GetName(), Level("G")->GetDecoratedLevelName());
    EXPECT_TRUE(QMetaObject::invokeMethod(&m_rows, "Update", Q_ARG(bool, true)));
    // A slot with a default argument is registered once with and once without it, so the call with
    // no argument has to resolve as well.
    EXPECT_TRUE(QMetaObject::invokeMethod(&m_rows, "Update"));
}

} // namespace

namespace {

TEST_F(BoundRows, the_current_camera_is_marked_and_a_still_field_of_view_has_no_frames)
{
    AS_CameraLevelObj* level = AS_CameraLevelObj::BuildLevel(UT_String("Cam"), Scene()->GetNextLevelId());
    AS_CameraLevelObj* other = AS_CameraLevelObj::BuildLevel(UT_String("Cam2"), Scene()->GetNextLevelId());
    Scene()->AddLevel(level);
    Scene()->AddLevel(other);
    Scene()->SetCurrentCamera(level);
    // Set before the rows are bound, so the first build already sees a still field of view and
    // gives the bar no frames.
    level->SetStaticFOV(true);
    Connect();
    const int camera = Node("Cam");
    TL_Layer* row = m_rows.GetInternalLayer(camera);
    ASSERT_NE(dynamic_cast<TL_CameraLayer*>(row), nullptr);
    EXPECT_TRUE(row->IsSpecial()) << "the scene's current camera";
    // Two cameras are needed to show that the mark follows the scene's current camera and not the
    // kind of level.
    EXPECT_FALSE(m_rows.GetInternalLayer(Node("Cam2"))->IsSpecial());
    EXPECT_EQ(row->GetTrack().GetNumberOfFrames(), 0);

    // Shows that the level does have a range, so the zero frames above came from the still field
    // of view and not from an empty camera.
    ASSERT_GT(level->Range(), 0);
    level->SetStaticFOV(false);
    m_rows.MarkForUpdate(level->GetLevelId());
    m_rows.Update(true);
    // The level was marked by its id and its row updated in place, so the pointer taken before the
    // change still serves for the next check.
    EXPECT_EQ(m_rows.GetInternalLayer(camera), row);
    EXPECT_EQ(row->GetTrack().GetNumberOfFrames(), int(std::max<long>(level->Range(), 0)));
}

} // namespace

namespace {

TEST_F(BoundRows, an_element_with_its_own_motion_has_a_bar_over_both)
{
    auto* b = static_cast<AS_DrawingLevelObj*>(Level("B"));
    // Shows drawing 7 on five frames, 10 to 14. The motion set next runs for 20 frames from frame
    // 5, that is 5 to 24, and so encloses the drawings.
    b->SetCellDrawingId(DopeSheetDrawingId(7), 10, 5);
    b->SetStartFrame(5);
    b->SetPegDuration(20);
    ASSERT_EQ(b->GetPegDuration(), 20);
    Connect();
    const TL_Track& track = m_rows.GetInternalLayer(Node("B"))->GetTrack();
    EXPECT_EQ(track.GetStartFrame(), 5);
    EXPECT_EQ(track.GetNumberOfFrames(), 20);
    // The bar and the exposure have separate spans: the bar takes 5 to 24 from the motion, the
    // exposure keeps 10 to 14 from the drawings. Both starts are scene frames.
    EXPECT_EQ(track.GetExposureStartFrame(), 10);
    EXPECT_EQ(track.GetExposureNumberOfFrames(), 5);
    QList<int> types;
    for (int k = 4; k <= 10; ++k)
        types << (track.GetExposureSymbol(k) ? int(track.GetExposureSymbol(k)->GetType()) : -1);
    // Positions count from the start of the bar, so frame 10 is position 10 - 5 = 5. A run of five
    // gives 2 at its first frame, 1 in between and 3 at its last. Positions 4 and 10 lie outside
    // the exposure and have no symbol.
    EXPECT_EQ(types, QList<int>({-1, 2, 1, 1, 1, 3, -1})) << "at track positions 5 to 9";
    EXPECT_NE(track.GetFrameSymbol(0), nullptr) << "its motion's glyphs from the bar's start";
}

} // namespace

namespace {

// Beside the fixture's rows: a sound, a media link, and an effect X with two
// parameter groups G1 and G2 under it.
class OtherRowKinds : public BoundRows
{
protected:
    void SetUp() override
    {
        BoundRows::SetUp();
        CDopeSheetObj* scene = Scene();
        scene->AddLevel(AS_SoundLevel::BuildLevel(UT_String("S"), scene->GetNextLevelId()));
        scene->AddLevel(AS_MediaLinkLevelObj::BuildLevel(UT_String("M"), scene->GetNextLevelId()));
        scene->AddLevel(
            AS_EffectLevel::BuildLevel(UT_String("X"), scene->GetNextLevelId(), new TL_TestEffect));
        // Relies on a level just added standing at node 0. The id is kept because the node shifts
        // as soon as the groups are added.
        m_effect = Order()->GetLevelPtr(0)->GetLevelId();
        for (const char* name : {"G1", "G2"}) {
            AS_ParamGroupLevel* group =
                AS_ParamGroupLevel::BuildLevel(UT_String(name), scene->GetNextLevelId());
            scene->AddLevel(group);
            // Both nodes are looked up from ids after the group has been added, since adding it
            // has moved the effect.
            ASSERT_TRUE(Order()->ChangeParent(Order()->GetIdxFromLevelId(group->GetLevelId()),
                                              Order()->GetIdxFromLevelId(m_effect)));
        }
    }
    int NodeOf(DopeSheetLevelId id) { return Order()->GetIdxFromLevelId(id); }
    // Null when the row is of another kind, so it serves both as a test of the kind and as access
    // to the row.
    template <class Row> Row* RowOf(int node) { return dynamic_cast<Row*>(m_rows.GetInternalLayer(node)); }
    // The names of the rows shown.
    int Shown(int node)
    {
        // Gives the position among the rows shown, or -1 for a hidden one. Rows are matched by
        // address, because both lists hand out the same row objects.
        for (int r = 0; r < m_rows.GetNumberOfLayers(); ++r)
            if (m_rows.GetLayer(r) == m_rows.GetInternalLayer(node))
                return r;
        return -1;
    }
    void Select(int node)
    {
        // Sets the selected row and the current row together; they are separate values and adding
        // a layer is not relied on to set the second.
        TL_Selection one;
        one.AddLayer(node);
        one.SetCurrentSelectedLayer(node);
        m_rows.SetInternalSelection(one);
    }

    DopeSheetLevelId m_effect;
};

TEST_F(OtherRowKinds, sound_media_effect_and_parameter_rows_and_the_parameters_shown_or_hidden)
{
    Connect();
    ASSERT_EQ(m_rows.GetNumberOfInternalLayers(), Order()->GetSize());
    const int x = NodeOf(m_effect);
    ASSERT_NE(dynamic_cast<AS_EffectLevel*>(Order()->GetLevelPtr(unsigned(x))), nullptr);
    // The groups stand directly behind their effect in the order. Which of the two comes first
    // does not matter to the test.
    const int g1 = x + 1;
    const int g2 = x + 2;
    ASSERT_NE(dynamic_cast<AS_ParamGroupLevel*>(Order()->GetLevelPtr(unsigned(g1))), nullptr);
    EXPECT_NE(RowOf<TL_SoundLayer>(Node("S")), nullptr);
    EXPECT_NE(RowOf<TL_MediaLayer>(Node("M")), nullptr);
    auto* effect = RowOf<TL_EffectLayer>(x);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->HasParameters());
    EXPECT_EQ(effect->GetName(), Order()->GetLevelPtr(unsigned(x))->GetDecoratedLevelName());
    auto* first = RowOf<TL_EffectPrmLayer>(g1);
    auto* second = RowOf<TL_EffectPrmLayer>(g2);
    ASSERT_TRUE(first && second);
    // Tells a group that has another one below it from the last group of its effect.
    EXPECT_TRUE(first->IsNextLayerFixed()) << "another group follows";
    EXPECT_FALSE(second->IsNextLayerFixed());
    EXPECT_EQ(first->GetDepth(), effect->GetDepth() + 1);
    EXPECT_TRUE(effect->IncludeChildGroups());
    EXPECT_GE(Shown(g1), 0);
    EXPECT_TRUE(effect->HasChild());

    // The effect's groups hidden from its row menu: they stay internal rows.
    Select(Node("S"));
    EXPECT_FALSE(m_rows.IsShowEffectParametersPossible()) << "a sound row";
    Select(x);
    EXPECT_TRUE(m_rows.IsShowEffectParametersPossible());
    // The item starts unchecked although the groups are shown, so the first call merely checks it
    // and it takes a second one to hide them.
    ASSERT_FALSE(m_rows.GetMenuItem("showeffectparameters")->m_checked);
    m_rows.ShowEffectParameters(); // on: the node keeps its groups
    EXPECT_TRUE(m_rows.GetMenuItem("showeffectparameters")->m_checked);
    EXPECT_TRUE(Order()->IncludeChildGroups(x));
    m_rows.ShowEffectParameters(); // off
    EXPECT_FALSE(Order()->IncludeChildGroups(x));
    // Nothing is marked here by the test: switching the parameters has to mark the rows itself, or
    // this Update would leave them as they were.
    m_rows.Update(true);
    EXPECT_EQ(m_rows.GetNumberOfInternalLayers(), Order()->GetSize());
    EXPECT_EQ(Shown(g1), -1);
    EXPECT_EQ(Shown(g2), -1);
    // The order agrees with the rows on what is visible, so code that asks the order gets the same
    // answer.
    EXPECT_FALSE(Order()->IsTimelineVisible(g1));
    EXPECT_GE(Shown(x), 0);
    EXPECT_FALSE(RowOf<TL_EffectLayer>(x)->IncludeChildGroups());
    EXPECT_FALSE(RowOf<TL_EffectLayer>(x)->HasChild()) << "nothing left to open";
    EXPECT_GE(Shown(Node("S")), 0) << "rows after the effect still show";

    m_rows.ShowAllEffectsParameters();
    // Showing and hiding for all effects act without regard to the selection, and they too mark
    // the rows for this Update.
    m_rows.Update(true);
    EXPECT_GE(Shown(g1), 0);
    EXPECT_GE(Shown(g2), 0);
    m_rows.HideAllEffectsParameters();
    m_rows.Update(true);
    EXPECT_EQ(Shown(g1), -1);
    EXPECT_EQ(m_rows.GetNumberOfLayers(), Order()->GetSize() - 2);
}

// What the colour picker tells the list, and the project's colours after.
class RowColours : public BoundRows, public AS_DopeSheetObserverInterface
{
protected:
    void SetUp() override
    {
        BoundRows::SetUp();
        // The picker is one shared instance. It is destroyed before and after each test so that a
        // listener or colour from one test cannot reach the next.
        CUI_ColorPickerCtrl::Destroy();
        m_project.GetDopeSheetNotifProxy()->AddObserver(this);
    }
    void TearDown() override
    {
        // Taken out of the hub while the project and the fixture are both still whole, before the
        // base fixture is torn down.
        m_project.GetDopeSheetNotifProxy()->RemoveObserver(this);
        CUI_ColorPickerCtrl::Destroy();
        BoundRows::TearDown();
    }
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
    {
        // Counts just the notifications about preferences; the comparison adds 1 or 0. Other
        // notifications of the project pass by without effect.
        m_preferences += data.subject == AS_DopeSheetUpdateData::ePreferencesSubject;
    }
    static void Pick(unsigned char r, unsigned char g, unsigned char b)
    {
        // A solid, opaque colour with a single marker at position 0. It goes in by way of
        // OnColorChange, so it reaches the rows through whatever listener the picker has at that
        // moment.
        CM_SingleVersionColor colour(UT_String(), CM_Color::kSolid, CM_ColorId_t(-1), false);
        colour.GetColor().AddColorMarker(colour.GetStyle(), CM_GradientData(0.0, CM_Rgba(r, g, b, 255), 0));
        CUI_ColorPickerCtrl::GetInstance().OnColorChange(colour);
    }
    static CM_Rgba Shown()
    {
        // Reads the colour the picker is showing, to check what it was opened with.
        const CM_SingleVersionColor& colour = CUI_ColorPickerCtrl::GetInstance().GetColor();
        return colour.GetColor().GetColor(colour.GetStyle());
    }

    int m_preferences = 0;
};

TEST_F(RowColours, the_picker_edits_the_first_selected_rows_bar_or_background_and_defaults_come_back)
{
    Connect();
    PR_UserColorSettings* settings = m_project.GetTimelineSettings();
    ASSERT_NE(settings, nullptr);
    const int c = Node("C");
    TL_Selection one;
    one.AddLayer(c);
    one.AddLayer(Node("A"));
    one.SetCurrentSelectedLayer(c);
    m_rows.SetInternalSelection(one);
    // The program learns it, as a click in the rows tells it.
    m_rows.NotifySelectionListeners();
    TL_Track& track = m_rows.GetInternalLayer(c)->GetTrack();
    // Kept to compare with twice: with the colour the picker opens on, and with the bar after the
    // defaults come back.
    const unsigned long defaultBar = track.GetBarColor();
    FakeWindow window;

    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    m_rows.ChangeSelectionBarColor(window);
    // The listener is a part of the list and not the list itself, so it must not outlive the list.
    EXPECT_EQ(picker.GetListener(), &m_rows.ColumnColour());
    EXPECT_TRUE(picker.IsShown());
    EXPECT_FALSE(m_rows.IsColorTargetBackground());
    const CM_Rgba opened = Shown();
    // A bar colour is packed with red in the lowest byte, then green, then blue, which is the
    // reverse of the usual way of writing a hex colour.
    EXPECT_EQ(opened.r, defaultBar & 0xff);
    EXPECT_EQ(opened.g, defaultBar >> 8 & 0xff);
    EXPECT_EQ(opened.b, defaultBar >> 16 & 0xff);
    Pick(0x10, 0x20, 0x30);
    // Red 0x10, green 0x20 and blue 0x30 pack to 0x302010. The project stores the same colour as
    // three separate values, checked next.
    EXPECT_EQ(track.GetBarColor(), 0x302010u);
    PR_UserColorSettings::ColumnSettings bar = settings->GetSettingForLevelObj(*Level("C"));
    EXPECT_EQ(bar.red, 0x10);
    EXPECT_EQ(bar.green, 0x20);
    EXPECT_EQ(bar.blue, 0x30);
    EXPECT_EQ(bar.width, 100u);
    EXPECT_FALSE(track.HasBackgroundColor()) << "the bar was the target";
    EXPECT_EQ(m_preferences, 1);
    EXPECT_NE(m_rows.GetInternalLayer(Node("A"))->GetTrack().GetBarColor(), 0x302010u)
        << "only the first selected row";

    m_rows.ChangeBackgroundColor(window);
    EXPECT_TRUE(m_rows.IsColorTargetBackground());
    // Goes to the background because ChangeBackgroundColor switched the target before it. Packed,
    // 0xff, 0x00, 0x80 becomes 0x8000ff, and the bar keeps its colour.
    Pick(0xff, 0x00, 0x80);
    EXPECT_TRUE(track.HasBackgroundColor());
    EXPECT_EQ(track.GetBackgroundColor(), 0x8000ffu);
    EXPECT_EQ(track.GetBarColor(), 0x302010u);
    // Must hold before the colour is read on the next line, which supposes that one is stored.
    ASSERT_TRUE(settings->HasBackgroundColorForLevelObj(*Level("C")));
    EXPECT_EQ(settings->GetBackgroundColorForLevelObj(*Level("C")).blue, 0x80);
    EXPECT_EQ(m_preferences, 2);

    // A rebuild reads the same colours back from the project.
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    // The colours belong to the project and the rows just show them, so they have to survive a
    // full rebuild.
    EXPECT_EQ(m_rows.GetInternalLayer(Node("C"))->GetTrack().GetBarColor(), 0x302010u);
    EXPECT_EQ(m_rows.GetInternalLayer(Node("C"))->GetTrack().GetBackgroundColor(), 0x8000ffu);

    // Puts back both the bar and the background, in the row and in the project, and sends one
    // notification for the two: the count goes from 2 to 3.
    m_rows.SetSelectionDefaultColors();
    TL_Track& after = m_rows.GetInternalLayer(Node("C"))->GetTrack();
    EXPECT_EQ(after.GetBarColor(), defaultBar);
    EXPECT_FALSE(after.HasBackgroundColor());
    EXPECT_FALSE(settings->HasBackgroundColorForLevelObj(*Level("C")));
    EXPECT_EQ(m_preferences, 3);

    // Nothing selected: a pick changes nothing.
    m_rows.SetInternalSelection(TL_Selection());
    // The selection is looked at when a colour is picked and not just when the picker is opened,
    // so a picker left open cannot colour a row that is no longer selected.
    Pick(1, 2, 3);
    EXPECT_EQ(after.GetBarColor(), defaultBar);
    EXPECT_EQ(m_preferences, 3);
}

TEST_F(RowColours, a_list_deleted_while_the_picker_edits_for_it_leaves_the_picker_no_receiver)
{
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    FakeWindow window;
    {
        // Lives in a block of its own, so that the picker is checked after the list has gone and
        // not just after it was disconnected.
        TL_PallixLayerList bound;
        bound.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, nullptr);
        TL_Selection one;
        one.AddLayer(0);
        bound.SetInternalSelection(one);
        bound.ChangeSelectionBarColor(window);
        ASSERT_EQ(picker.GetListener(), &bound.ColumnColour());
        bound.ConnectToDataSet(nullptr, nullptr, nullptr);
    }
    EXPECT_EQ(picker.GetListener(), nullptr);
    // Besides losing its listener the picker is hidden, since there is nothing left for it to
    // edit.
    EXPECT_FALSE(picker.IsShown());
    Pick(1, 2, 3); // reached freed memory before
}

TEST_F(BoundRows,
       a_sound_new_to_the_scene_gets_its_waveform_once_the_events_are_handled_and_a_broken_one_once)
{
    Connect();
    // In place before anything is computed, so the message about the broken sound is recorded
    // here.
    DB_RecordingMessageHandler messages;
    auto* voice = AS_SoundLevel::BuildLevel(UT_String("Voice"), Scene()->GetNextLevelId());
    Scene()->AddLevel(voice);
    // Imported elsewhere (the exposure sheet, a drop): no waveform yet.
    ASSERT_GT(voice->Import(MMX_SoundOf(MMX_MakeWave(1.0), "voice.wav"), 0), 0);
    MMX_SoundBufferDesc broken;
    broken.start = 20;
    broken.stop = 30;
    // The import succeeds although the bytes are not a sound. That comes out later, when the
    // waveform is computed, which is why the message is expected there.
    ASSERT_GT(voice->Import(MMX_SoundOf("not a sound at all", "broken.wav"), broken), 0);
    MMX_SoundBuffer* clip = voice->GetBufferAt(0);
    ASSERT_NE(clip, nullptr);
    // The starting point: without it, the waveform found later could have been there from the
    // import.
    ASSERT_FALSE(clip->IsDisplayable());
    Ids told;
    m_rows.AddListener(told);
    const auto rebuild = [&] {
        m_rows.MarkForUpdate(true);
        m_rows.Update(true);
    };
    rebuild();
    // The rebuild just schedules the computation; it runs when the events are handled, so the
    // rebuild itself is not held up by sounds.
    EXPECT_FALSE(clip->IsDisplayable()) << "computed inside the rebuild";
    QCoreApplication::processEvents();
    EXPECT_TRUE(clip->IsDisplayable());
    // One notification for the whole pass, though two clips were handled in it.
    EXPECT_EQ(told.ids, QList<int>{0}) << "the panes are told";
    const std::size_t reported = messages.boxes.size();
    EXPECT_EQ(reported, 1u) << "the broken sound is reported";

    // Rebuilt again: nothing left to compute, the broken sound not retried.
    rebuild();
    QCoreApplication::processEvents();
    // The list remembers that this sound failed. Without that, each rebuild would bring up the
    // same message again.
    EXPECT_EQ(messages.boxes.size(), reported);
    EXPECT_EQ(told.ids.size(), 1);

    // With waveforms hidden nothing is computed.
    auto* other = AS_SoundLevel::BuildLevel(UT_String("Other"), Scene()->GetNextLevelId());
    Scene()->AddLevel(other);
    ASSERT_GT(other->Import(MMX_SoundOf(MMX_MakeWave(0.5), "other.wav"), 0), 0);
    // A toggle: the waveforms were shown, so this call hides them.
    m_rows.ShowSoundWaveform();
    ASSERT_FALSE(m_rows.MustDrawSoundWaveforms());
    rebuild();
    QCoreApplication::processEvents();
    EXPECT_FALSE(other->GetBufferAt(0)->IsDisplayable());
    // `told` is a local and the list is a member that outlives it, so it must be removed before
    // the test returns.
    m_rows.RemoveListener(told);
}

TEST(RowWaveforms, the_waveforms_of_the_clips_in_memory_are_computed_when_a_list_is_made_and_shown_again)
{
    auto sound = MMX_SoundOf(MMX_MakeWave(1.0), "voice.wav");
    // The clip is in memory before the list is made and belongs to no scene, so the list has to
    // find it by other means than a bound project.
    std::unique_ptr<MMX_SoundBuffer> clip(MMX_SoundBuffer::Create(sound, MMX_SoundBufferDesc()));
    ASSERT_FALSE(clip->IsDisplayable());
    TL_PallixLayerList rows;
    // Done by the time the constructor returns, with no events handled in between, unlike the
    // waveforms of sounds found during a rebuild.
    EXPECT_TRUE(clip->IsDisplayable());
    EXPECT_EQ(sound->GetWaveForm()->size(), 1500u);

    // Switched off and on again: computed again for a clip made meanwhile.
    auto later = MMX_SoundOf(MMX_MakeWave(0.5), "later.wav");
    std::unique_ptr<MMX_SoundBuffer> second(MMX_SoundBuffer::Create(later, MMX_SoundBufferDesc()));
    Ids told;
    rows.AddListener(told);
    rows.ShowSoundWaveform();
    EXPECT_FALSE(rows.MustDrawSoundWaveforms());
    EXPECT_FALSE(second->IsDisplayable()) << "not while hidden";
    // A switch of scene computes waveforms too, but respects the setting: hidden now, so the clip
    // stays as it is, and shown further down, so `clip3` gets its own.
    rows.OnSceneModeSwitch();
    EXPECT_FALSE(second->IsDisplayable()) << "a new scene with waveforms hidden";
    rows.ShowSoundWaveform();
    EXPECT_TRUE(rows.MustDrawSoundWaveforms());
    EXPECT_TRUE(second->IsDisplayable());
    // One for switching off and one for switching on; the change of scene in between added none.
    EXPECT_EQ(told.ids.size(), 2) << "the panes are told each time";

    auto third = MMX_SoundOf(MMX_MakeWave(0.5), "third.wav");
    std::unique_ptr<MMX_SoundBuffer> clip3(MMX_SoundBuffer::Create(third, MMX_SoundBufferDesc()));
    rows.OnSceneModeSwitch();
    EXPECT_TRUE(clip3->IsDisplayable()) << "a new scene with waveforms shown";
}

} // namespace

namespace {

// The kinds of the project's notifications, in order.
struct TL_HubKinds : AS_DopeSheetObserverInterface
{
    // Records every kind it is told without filtering, so a test that compares the whole list also
    // catches a notification too many.
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override { kinds << data.kind; }
    QList<int> kinds;
};

// The program's current element, as a click in another window makes it.
void TL_MakeCurrent(AS_CompositionOrder* order, int node)
{
    // Changes the iterator without sending a notification, so the rows keep their own selection.
    // That lets a test tell which of the two a command starts from.
    AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx(AS_COVisIdx::eTimeline, node));
    ASSERT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelId(), order->GetLevelId(node));
}

TEST_F(BoundRows, selection_commands_walk_parents_children_and_siblings_and_remember_the_child)
{
    Connect();
    const int p = Node("P");
    const int a = Node("A");
    const int b = Node("B");
    auto selected = [&] {
        // Works on a copy, because GetNextLayer moves a position held inside the selection. A
        // layer below 0 ends the walk.
        TL_Selection s = m_rows.GetInternalSelection();
        QList<int> rows;
        for (int i = s.GetFirstLayer(); i >= 0; i = s.GetNextLayer())
            rows << i;
        return rows;
    };
    Ids panes;
    m_rows.AddListener(panes);

    m_rows.SelectAll();
    EXPECT_EQ(selected().size(), Order()->GetSize());
    EXPECT_EQ(m_rows.GetInternalSelection().GetCurrentSelectedLayer(), 0);
    // Selecting all rows is told once and not row by row.
    EXPECT_EQ(panes.ids.size(), 1) << "the panes are told";
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(Level("C")->GetLevelId()));
    m_rows.DeselectAll();
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_FALSE(AS_GlobalCellIteratorObservable.IsLevelSelected(Level("C")->GetLevelId()))
        << "the program follows";

    // Up from B and down again: back to B, not to the first child A.
    TL_MakeCurrent(Order(), b);
    m_rows.SelectParent();
    EXPECT_EQ(selected(), QList<int>({p}));
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelId(), Level("P")->GetLevelId());
    // P's first child is A, so getting B shows that going up recorded which child it came from.
    m_rows.SelectChild();
    EXPECT_EQ(selected(), QList<int>({b}));
    TL_MakeCurrent(Order(), p);
    Order()->SetCollapsed(p, false);
    // The rows still have B selected, whose parent is P. That nothing changes shows the command
    // starts from the program's current element, here P, which has no parent.
    m_rows.SelectParent(); // a top-level peg has no parent
    EXPECT_EQ(selected(), QList<int>({b}));

    // Siblings under P: nothing past either end.
    TL_MakeCurrent(Order(), a);
    m_rows.SelectNextChild();
    EXPECT_EQ(selected(), QList<int>({b}));
    // The step before made B current in the program, so this one starts from B and finds no
    // further sibling.
    m_rows.SelectNextChild();
    EXPECT_EQ(selected(), QList<int>({b})) << "B is the last child";
    m_rows.SelectPreviousChild();
    EXPECT_EQ(selected(), QList<int>({a}));
    m_rows.SelectPreviousChild();
    EXPECT_EQ(selected(), QList<int>({a})) << "A is the first child";

    // The children of a selected peg join it.
    m_rows.SetInternalSelection(TL_Selection(p));
    // Starts from the rows' own selection: the program's current element is still A at this point,
    // and A has no children to add.
    m_rows.SelectChildren();
    EXPECT_EQ(selected(), QList<int>({p, a, b}));
    m_rows.RemoveListener(panes);
}

TEST_F(BoundRows, solo_mode_considers_only_the_selected_elements_and_tells_the_scene)
{
    Connect();
    TL_HubKinds hub;
    m_project.GetDopeSheetNotifProxy()->AddObserver(&hub);
    m_rows.SetInternalSelection(TL_Selection(Node("C")));
    m_rows.SetSoloMode(true);
    EXPECT_TRUE(m_rows.IsInSoloMode());
    for (int i = 0; i < Order()->GetSize(); ++i)
        EXPECT_EQ(Order()->IsConsidered(i), i == Node("C")) << i;
    // One notification for the whole switch, although each node of the order was gone through.
    EXPECT_EQ(hub.kinds, QList<int>({AS_DopeSheetUpdateData::eCompositionOrderChanged}));
    m_rows.SetInternalSelection(TL_Selection());
    // The set of considered elements is worked out when the mode is set, so it is set again here
    // to take in the new selection.
    m_rows.SetSoloMode(true);
    for (int i = 0; i < Order()->GetSize(); ++i)
        EXPECT_FALSE(Order()->IsConsidered(i)) << "nothing selected, nothing considered";
    // Leaving solo mode considers all nodes again, whatever is selected.
    m_rows.SetSoloMode(false);
    for (int i = 0; i < Order()->GetSize(); ++i)
        EXPECT_TRUE(Order()->IsConsidered(i));
    // The observer is a local, so it has to leave the project's hub before the test returns.
    m_project.GetDopeSheetNotifProxy()->RemoveObserver(&hub);
}

TEST_F(BoundRows, the_scene_menu_lists_the_projects_scenes_and_switches_the_current_one)
{
    Connect();
    auto* second = new CDopeSheetObj;
    second->Initialize(m_project.GetNextDopeSheetId(), UT_String("Second"), nullptr);
    m_project.AddDopeSheet(second, -1);
    ASSERT_EQ(m_rows.GetNumberOfScenes(), 2);
    EXPECT_EQ(m_rows.GetSceneName(1), UT_String("Second"));
    // The index starts at 0, so with two scenes 2 is the first one out of range. It gives an empty
    // name and no failure.
    EXPECT_EQ(m_rows.GetSceneName(2), UT_String()) << "no such scene";
    EXPECT_EQ(m_rows.GetCurrentScene(), 0);
    TL_HubKinds hub;
    m_project.GetDopeSheetNotifProxy()->AddObserver(&hub);
    m_rows.SetCurrentScene(1);
    EXPECT_EQ(m_project.GetCurrentDopeSheet(), second);
    EXPECT_TRUE(m_project.IsCurrDSaScene());
    EXPECT_EQ(m_rows.GetCurrentScene(), 1);
    // Looks just at the last notification, so others may come before it during the switch.
    EXPECT_EQ(hub.kinds.last(), int(AS_DopeSheetUpdateData::eCurrentDopeSheetChanged));
    m_rows.SetCurrentScene(5);
    EXPECT_EQ(m_project.GetCurrentDopeSheet(), second) << "no such scene";

    // A template being edited is not among the scenes.
    CDopeSheetObj outside;
    outside.Initialize(AS_DopeSheetId(900), UT_String("Template"), nullptr);
    m_project.SetCurrentDopeSheet(&outside, CAnimationSetObj::eTemplateScene);
    // One past the last scene, 2 here, stands for "none of them", so a scene menu that compares
    // indexes checks no entry.
    EXPECT_EQ(m_rows.GetCurrentScene(), m_rows.GetNumberOfScenes());
    // `outside` is a local, so the project must be switched back to a scene of its own before the
    // test returns.
    m_project.SetCurrentDopeSheet(second, CAnimationSetObj::eProjectScene);
    m_project.GetDopeSheetNotifProxy()->RemoveObserver(&hub);
}

// The names of a menu's entries: actions by name, submenus by their
// position among the list's submenus, "-" for separators.
QStringList TL_MenuNames(TL_PallixLayerList& rows, const TL_Menu& menu)
{
    QStringList names;
    for (int k = 0; k < menu.GetNumberOfItems(); ++k) {
        const TL_MenuItem* item = menu.GetItem(k);
        // Separators and submenus have to be sorted out by address first, because the cast further
        // down supposes that what is left is a simple item.
        if (item == &TL_MenuSeparator::GetGlobalInstance()) {
            names << "-";
            continue;
        }
        bool submenu = false;
        for (int m = 0; m < TL_PallixLayerList::kSubmenuCount; ++m)
            if (item == &rows.GetSubmenu(TL_PallixLayerList::Submenu(m))) {
                // The number is the submenu's value in the Submenu enum, so changing the order of
                // that enum changes the texts expected in the tests.
                names << QStringLiteral("menu%1").arg(m);
                submenu = true;
            }
        if (!submenu)
            names << static_cast<const TL_SimpleMenuItem*>(item)->GetActionName().ToQString();
    }
    return names;
}

TEST_F(OtherRowKinds, the_context_menus_follow_the_first_selected_rows_kind)
{
    Connect();
    auto menuOf = [&](bool track) {
        // A new menu for each question, since filling adds to what is already there.
        TL_Menu menu;
        if (track)
            m_rows.FillMenuForTrackSelection(menu);
        else
            m_rows.FillMenuForLayerSelection(menu);
        return TL_MenuNames(m_rows, menu).join(' ');
    };
    TL_Menu empty;
    m_rows.FillTracksViewMenu(empty);
    EXPECT_EQ(TL_MenuNames(m_rows, empty), QStringList({"showsoundwaveforms"}));
    EXPECT_EQ(menuOf(false), "menu0 - menu4");
    // With no row selected the track menu stays empty, whereas the layer menu still offers new
    // elements and display.
    EXPECT_EQ(menuOf(true), "") << "no row selected";

    Select(Node("C"));
    // The whole menu is compared as one text, so the order of the entries and the place of the
    // separators are checked along with the names.
    EXPECT_EQ(menuOf(false), "menu1 - menu2 - menu3 - cloneColumn duplicateElementSP dopesheetDeleteElement "
                             "dopesheetRenameElement - clearPegsSP - insertElementAnnotation");
    EXPECT_EQ(menuOf(true), "dopesheetAddNamedCells insertBlankFrame - menu7 extendExposure - createCycle "
                            "advancedCreateCycle duplicateDrawingSP - importImageFromPlugin menu6 - "
                            "insertKeyframe removeKeyframe clearPegsSP - pegSetConstantInterval "
                            "pegSetNonConstantInterval - editCut editCopy editPaste editDelete");
    Select(Node("S"));
    // A sound row gets the ordinary row menu with the two sound items added at its end, so
    // checking the end is enough.
    EXPECT_TRUE(menuOf(false).endsWith("insertElementAnnotation - editSound stopAllSnd"));
    EXPECT_EQ(menuOf(true),
              "dopesheet_ImportSound - changeStartFrame - editCut editCopy editPaste editDelete - "
              "editSound stopAllSnd");
    Select(Node("P"));
    EXPECT_EQ(menuOf(true), "changeStartFrame changeLoops extendPegDuration - insertKeyframe removeKeyframe "
                            "clearPegsSP - pegSetConstantInterval pegSetNonConstantInterval");
    Select(Node("M"));
    EXPECT_TRUE(
        menuOf(true).startsWith("dopesheetAddNamedCells insertBlankFrame - menu7 extendExposure - "
                                "createCycle advancedCreateCycle duplicateDrawingSP - insertKeyframe"))
        << "a media row has no import items";
    Select(NodeOf(m_effect));
    EXPECT_EQ(menuOf(true), "") << "a still effect offers no keyframe items";
    for (int i = 0; i < Order()->GetSize(); ++i)
        if (dynamic_cast<TL_CameraLayer*>(m_rows.GetInternalLayer(i))) {
            Select(i);
            EXPECT_EQ(menuOf(true), "changeStartFrame -") << "a camera's ends with a separator";
        }
}

} // namespace

namespace {

// The names of a node's children in order.
QStringList TL_ChildNames(AS_CompositionOrder* order, int parent)
{
    QStringList names;
    // Lists direct children in composition order by their plain names; deeper descendants are left
    // out, so a test can see exactly who hangs under whom.
    for (int i = 0; i < order->GetSize(); ++i)
        if (order->GetParentIdx(i) == parent)
            names << order->GetLevelPtr(unsigned(i))->GetLevelName().ToQString();
    return names;
}

TEST_F(BoundRows, a_new_parent_peg_goes_above_each_top_most_selected_element_in_one_step)
{
    Connect();
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    // Undo steps are counted from here, so whatever building the scene left on the stack does not
    // matter.
    const std::size_t steps = undo.GetUndoCount();
    const int size = Order()->GetSize();
    // "C-P" is taken: the new peg over C must get another name.
    Scene()->AddLevel(AS_PegLevelObj::BuildLevel(UT_String("C-P"), Scene()->GetNextLevelId()));
    // The new peg has shifted the nodes, so the rows are rebuilt before nodes are used as row
    // numbers in the selection.
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    TL_Selection two;
    two.AddLayer(Node("P"));
    two.AddLayer(Node("A")); // under P: left out
    two.AddLayer(Node("C"));
    two.SetCurrentSelectedLayer(Node("P"));
    m_rows.SetInternalSelection(two);
    m_rows.NotifySelectionListeners();
    m_rows.AddPegReparent();
    // `size` was taken before C-P was added, so the three more are C-P itself, the peg over P and
    // the peg over C.
    ASSERT_EQ(Order()->GetSize(), size + 3) << "two new pegs beside C-P";
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    EXPECT_EQ(undo.GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_ADD_ELEMENT"), "TL_Strings"));
    // The new peg is named after the element it goes over, with "-P" added: P gets P-P. For C that
    // name is taken, so the peg must start with C-P but differ from it.
    const int pp = Node("P-P");
    ASSERT_GE(pp, 0);
    EXPECT_NE(dynamic_cast<AS_PegLevelObj*>(Level("P-P")), nullptr);
    EXPECT_EQ(TL_ChildNames(Order(), pp), QStringList({"P"}));
    EXPECT_EQ(TL_ChildNames(Order(), Node("P")), QStringList({"A", "B"})) << "A stays under P";
    const int overC = Order()->GetParentIdx(Node("C"));
    ASSERT_GE(overC, 0);
    const UT_String name = Order()->GetLevelPtr(unsigned(overC))->GetLevelName();
    EXPECT_NE(name, UT_String("C-P"));
    EXPECT_TRUE(name.ToQString().startsWith("C-P")) << name.ToQString().toStdString();

    ASSERT_TRUE(undo.Undo());
    // Just C-P remains beyond the first size: it was added directly to the scene and not through
    // the undo manager.
    EXPECT_EQ(Order()->GetSize(), size + 1) << "both pegs went in one step";
    EXPECT_EQ(Node("P-P"), -1);
    EXPECT_EQ(Order()->GetParentIdx(Node("C")), -1);

    // Nothing selected: the program's current element gets the peg.
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    m_rows.SetInternalSelection(TL_Selection());
    AS_GlobalCellIteratorObservable.SetCurrentPos(0, AS_COVisIdx(AS_COVisIdx::eTimeline, Node("B")));
    // Emptied after the position is set, so B stays the program's current element with nothing
    // selected, which is the case the command has to fall back on.
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    m_rows.AddPegReparent();
    ASSERT_GE(Node("B-P"), 0);
    EXPECT_EQ(TL_ChildNames(Order(), Node("B-P")), QStringList({"B"}));
}

TEST_F(BoundRows, deleting_takes_descendants_in_one_step_but_never_the_current_camera)
{
    AS_CameraLevelObj* camera = AS_CameraLevelObj::BuildLevel(UT_String("Cam"), Scene()->GetNextLevelId());
    Scene()->AddLevel(camera);
    Scene()->SetCurrentCamera(camera);
    ASSERT_TRUE(Order()->ChangeParent(Node("Cam"), Node("P")));
    Connect();
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    const int size = Order()->GetSize();
    m_rows.SetInternalSelection(TL_Selection(Node("P")));
    // P alone is selected. The check has to look at the descendants as well, since deleting P
    // would take the camera along.
    EXPECT_FALSE(m_rows.IsSelectionCanBeDeleted()) << "the camera is under P";
    m_rows.SetInternalSelection(TL_Selection(Node("Cam")));
    EXPECT_FALSE(m_rows.IsSelectionCanBeDeleted());
    m_rows.SetInternalSelection(TL_Selection());
    EXPECT_FALSE(m_rows.IsSelectionCanBeDeleted()) << "nothing to delete";

    // With the camera moved to the top level, P's subtree holds nothing that must stay, and the
    // same selection may now be deleted.
    ASSERT_TRUE(Order()->ChangeParent(Node("Cam"), -1));
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    m_rows.SetInternalSelection(TL_Selection(Node("P")));
    ASSERT_TRUE(m_rows.IsSelectionCanBeDeleted());
    const std::size_t steps = undo.GetUndoCount();
    m_rows.DeleteSelection();
    // Just P was selected, but A and B go with it, and all three come back with a single undo.
    EXPECT_EQ(Order()->GetSize(), size - 3) << "P with A and B";
    EXPECT_EQ(Node("A"), -1);
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    EXPECT_EQ(undo.GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_DELETE_ELEMENTS"), "TL_Strings"));
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(Order()->GetSize(), size);
    // Undo has to restore the parent and the order of the children, not just the number of levels.
    EXPECT_EQ(TL_ChildNames(Order(), Node("P")), QStringList({"A", "B"}));
}

TEST_F(BoundRows, detaching_moves_only_the_top_most_rows_and_undo_puts_the_tree_back)
{
    Scene()->AddLevel(AS_PegLevelObj::BuildLevel(UT_String("R"), Scene()->GetNextLevelId()));
    // P gets a parent of its own, so that detaching has something to undo, while A stays one level
    // further down.
    ASSERT_TRUE(Order()->ChangeParent(Node("P"), Node("R")));
    Connect();
    TL_HubKinds hub;
    m_project.GetDopeSheetNotifProxy()->AddObserver(&hub);
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    TL_Selection two;
    two.AddLayer(Node("P"));
    two.AddLayer(Node("A"));
    m_rows.SetInternalSelection(two);
    m_rows.DetachSelection();
    EXPECT_EQ(Order()->GetParentIdx(Node("P")), -1);
    // Had each selected row been detached by itself, A would have left P. Rows whose ancestor is
    // selected are carried along instead.
    EXPECT_EQ(TL_ChildNames(Order(), Node("P")), QStringList({"A", "B"})) << "A went with P";
    EXPECT_EQ(TL_ChildNames(Order(), Node("R")), QStringList());
    EXPECT_EQ(undo.GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_DETACH"), "TL_Strings"));
    // Compared before the undo, which may send notifications of its own.
    EXPECT_EQ(hub.kinds, QList<int>({AS_DopeSheetUpdateData::eCompositionOrderChanged}));
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(TL_ChildNames(Order(), Node("R")), QStringList({"P"}));
    EXPECT_EQ(TL_ChildNames(Order(), Node("P")), QStringList({"A", "B"}));
    m_project.GetDopeSheetNotifProxy()->RemoveObserver(&hub);
}

TEST_F(BoundRows, locking_a_collapsed_peg_locks_the_rows_hidden_under_it)
{
    // Collapsed before the rows are bound, so A and B are internal rows that have not been shown
    // at any time in this test.
    Order()->SetCollapsed(Node("P"), true);
    Connect();
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    auto locked = [&](const char* name) { return Level(name)->IsScenePlanningLocked(); };
    m_rows.SetInternalSelection(TL_Selection(Node("P")));
    m_rows.NotifySelectionListeners();
    m_rows.Lock();
    // The selection names P alone; the lock reaches A and B because the user cannot see them to
    // lock them. C, outside P, is left as it was.
    EXPECT_TRUE(locked("P") && locked("A") && locked("B"));
    EXPECT_FALSE(locked("C"));
    EXPECT_EQ(undo.GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_LOCK"), "TL_Strings"));
    m_rows.Unlock();
    EXPECT_FALSE(locked("P") || locked("A") || locked("B"));
    // The two labels come from different string tables: lock from TL_Strings, unlock from
    // Localizable. A label looked up in the wrong table would not match.
    EXPECT_EQ(undo.GetUndoLabel(), UT_LoadString(UT_String("Unlock"), "Localizable"));
    m_rows.LockAll();
    for (int i = 0; i < Order()->GetSize(); ++i)
        EXPECT_TRUE(Order()->GetLevelPtr(unsigned(i))->IsScenePlanningLocked()) << i;
    ASSERT_TRUE(undo.Undo());
    // C is unlocked again after a single undo although LockAll changed all the levels, so they
    // share one step.
    EXPECT_FALSE(locked("C")) << "lock all is one step";
    m_rows.LockAll();
    m_rows.UnlockAll();
    EXPECT_FALSE(locked("A") || locked("C"));
    EXPECT_EQ(undo.GetUndoLabel(), UT_LoadString(UT_String("Unlock All"), "Localizable"));
}

TEST_F(BoundRows, the_effective_span_is_that_of_the_shown_drawn_content)
{
    // B shows a drawing at frames 4 and 5, C at 20.
    static_cast<AS_DrawingLevelObj*>(Level("B"))->SetCellDrawingId(DopeSheetDrawingId(1), 4u);
    static_cast<AS_DrawingLevelObj*>(Level("B"))->SetCellDrawingId(DopeSheetDrawingId(1), 5u);
    static_cast<AS_DrawingLevelObj*>(Level("C"))->SetCellDrawingId(DopeSheetDrawingId(1), 20u);
    Connect();
    EXPECT_EQ(m_rows.GetEffectiveStartFrame(), 4);
    // Both ends count: from B's 4 to C's 20 is 20 - 4 + 1 = 17. A's frames 10 to 14 lie inside and
    // change nothing.
    EXPECT_EQ(m_rows.GetEffectiveNumberOfFrames(false), 17) << "frames 4 to 20";
    EXPECT_EQ(m_rows.GetEffectiveExposureStartFrame(), 4);
    EXPECT_EQ(m_rows.GetEffectiveExposureNumberOfFrames(false), 17);

    // Hidden rows count for nothing, rows under a collapsed peg do.
    Order()->SetSceneVisible(Node("B"), false);
    Order()->SetCollapsed(Node("P"), true);
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    EXPECT_EQ(m_rows.GetEffectiveStartFrame(), 10) << "A's frames 10-14, under the collapsed P";
    // With B hidden the span starts at A's 10 and still ends at C's 20, which makes 20 - 10 + 1 =
    // 11.
    EXPECT_EQ(m_rows.GetEffectiveNumberOfFrames(false), 11);
    for (const char* name : {"A", "C"})
        Order()->SetSceneVisible(Node(name), false);
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    // With all three drawing levels hidden there is no content to measure, and the start falls
    // back to 0.
    EXPECT_EQ(m_rows.GetEffectiveStartFrame(), 0) << "only a peg left";
}

TEST_F(OtherRowKinds, rename_wants_one_row_that_is_not_a_parameter_group_and_a_note_one_row)
{
    Connect();
    Select(Node("C"));
    EXPECT_TRUE(m_rows.CanRenameSelection());
    EXPECT_TRUE(m_rows.IsInsertNotePossible());
    // The node after the effect is its first parameter group.
    Select(NodeOf(m_effect) + 1);
    EXPECT_FALSE(m_rows.CanRenameSelection()) << "a parameter group";
    EXPECT_TRUE(m_rows.IsInsertNotePossible());
    EXPECT_FALSE(m_rows.IsSelectionComplete()) << "its effect is not selected";
    TL_Selection both(NodeOf(m_effect));
    both.AddLayer(NodeOf(m_effect) + 1);
    m_rows.SetInternalSelection(both);
    // The effect's second group is not selected, so complete means that each selected group has
    // its effect with it, not that all groups are taken.
    EXPECT_TRUE(m_rows.IsSelectionComplete());
    // Renaming and notes both want exactly one row, so a complete selection of two is refused by
    // both.
    EXPECT_FALSE(m_rows.CanRenameSelection());
    EXPECT_FALSE(m_rows.IsInsertNotePossible());
}

} // namespace
