// The rows bound to a scene: one row per level in composition order of the
// kind that fits, rebuilt only when marked, hidden under collapsed parents,
// the selection kept by level id across rebuilds and in step with the
// program's cell iterator either way.

#include "TL_PallixLayerList.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "PR_TestStore.h"
#include "TL_CameraLayer.h"
#include "TL_ElementLayer.h"
#include "TL_FrameSymbol.h"
#include "TL_PegLayer.h"
#include "UT_LoadString.h"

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
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CDopeSheetObj* scene = Scene();
        scene->AddLevel(AS_PegLevelObj::BuildLevel(UT_String("P"), scene->GetNextLevelId()));
        for (const char* name : {"A", "B", "C"})
            scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId()));
        AS_CompositionOrder* order = Order();
        const int p = Node("P");
        ASSERT_GE(p, 0);
        ASSERT_TRUE(order->ChangeParent(Node("A"), Node("P")));
        ASSERT_TRUE(order->ChangeParent(Node("B"), Node("P")));
        // A shows drawing 1 twice, drawing 2, nothing, drawing 3 at frames 10-14.
        auto* a = static_cast<AS_DrawingLevelObj*>(Level("A"));
        const int drawings[] = {1, 1, 2, -1, 3};
        for (int k = 0; k < 5; ++k)
            a->SetCellDrawingId(DopeSheetDrawingId(drawings[k]), unsigned(10 + k));
        m_project.SetCurrentDopeSheet(scene->GetDopeSheetId());
        AS_GlobalCellIteratorObservable.SetEmptySelection();
        AS_GlobalCellIteratorObservable.AddObserver(this);
    }
    void TearDown() override
    {
        AS_GlobalCellIteratorObservable.RemoveObserver(this);
        PR_TestStore::TearDown();
    }
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override
    {
        m_kinds << data.kind * 10 + (m_rows.IsNotifyingCellIterator() ? 1 : 0);
    }

    CDopeSheetObj* Scene() { return m_project.GetCurrentDopeSheet(); }
    AS_SPCompositionOrder* Order() { return Scene()->GetSPCompositionOrder(); }
    int Node(const char* name)
    {
        for (int i = 0; i < Order()->GetSize(); ++i)
            if (Order()->GetLevelPtr(unsigned(i))->GetLevelName() == UT_String(name))
                return i;
        return -1;
    }
    AS_DopeSheetLevelObj* Level(const char* name) { return Order()->GetLevelPtr(unsigned(Node(name))); }
    void Connect() { m_rows.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, nullptr); }
    QString Names()
    {
        QStringList names;
        for (int r = 0; r < m_rows.GetNumberOfLayers(); ++r)
            names << m_rows.GetLayer(r)->GetName().ToQString();
        return names.join(QLatin1Char(' '));
    }

    CAnimationSetObj m_project;
    TL_PallixLayerList m_rows;
    QList<int> m_kinds;
};

TEST_F(BoundRows, connecting_registers_and_disconnecting_or_deleting_leaves_nothing)
{
    EXPECT_EQ(m_rows.GetNumberOfLayers(), 0);
    AS_DopeSheetNotifProxy* hub = m_project.GetDopeSheetNotifProxy();
    const std::size_t hubBefore = hub->CountObservers();
    const std::size_t iteratorBefore = AS_GlobalCellIteratorObservable.CountObservers();
    Connect();
    EXPECT_EQ(hub->CountObservers(), hubBefore + 1);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.CountObservers(), iteratorBefore + 1);
    EXPECT_EQ(m_rows.GetNumberOfInternalLayers(), Order()->GetSize());
    m_rows.ConnectToDataSet(nullptr, nullptr, nullptr);
    EXPECT_EQ(hub->CountObservers(), hubBefore);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.CountObservers(), iteratorBefore);
    EXPECT_EQ(m_rows.GetNumberOfLayers(), 0);

    {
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
        EXPECT_EQ(row->GetName(), level->GetDecoratedLevelName());
        EXPECT_EQ(row->GetDepth(), Order()->GetLevelDepth(i));
        EXPECT_EQ(m_rows.FindInternalLayerIndexFromLevelId(level->GetLevelId()), i);
        EXPECT_EQ(dynamic_cast<TL_PegLayer*>(row) != nullptr,
                  dynamic_cast<AS_PegLevelObj*>(level) != nullptr);
        EXPECT_EQ(dynamic_cast<TL_ElementLayer*>(row) != nullptr,
                  dynamic_cast<AS_DrawingLevelObj*>(level) != nullptr);
    }
    EXPECT_EQ(Names().count(QLatin1Char(' ')), Order()->GetSize() - 1) << Names().toStdString();
    EXPECT_EQ(m_rows.GetInternalLayer(Node("A"))->GetDepth(),
              m_rows.GetInternalLayer(Node("P"))->GetDepth() + 1);

    const TL_Track& a = m_rows.GetInternalLayer(Node("A"))->GetTrack();
    ASSERT_EQ(a.GetStartFrame(), 10);
    ASSERT_EQ(a.GetNumberOfFrames(), 5);
    QList<int> types;
    for (int k = 0; k < 5; ++k)
        types << (a.GetExposureSymbol(k) ? int(a.GetExposureSymbol(k)->GetType()) : -1);
    EXPECT_EQ(types, QList<int>({2, 3, 3, 0, 3}));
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
    static_cast<AS_ClonableLevel*>(Level("C"))->SetLevelName(UT_String("D"));
    m_rows.Update(true);
    EXPECT_EQ(m_rows.GetInternalLayer(Node("D"))->GetName(), UT_String("C")) << "nothing was marked";
    m_rows.MarkForUpdate(Level("D")->GetLevelId());
    m_rows.Update(true);
    EXPECT_EQ(m_rows.GetInternalLayer(Node("D"))->GetName(), Level("D")->GetDecoratedLevelName());

    TL_Layer* rowOfA = m_rows.GetInternalLayer(Node("A"));
    Order()->SetCollapsed(Node("P"), true);
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    EXPECT_EQ(m_rows.GetNumberOfLayers(), all - 2) << "A and B are hidden: " << Names().toStdString();
    EXPECT_EQ(m_rows.GetNumberOfInternalLayers(), all);
    EXPECT_FALSE(Order()->IsTimelineVisible(Node("A")));
    EXPECT_FALSE(Order()->IsTimelineVisible(Node("B")));
    EXPECT_TRUE(Order()->IsTimelineVisible(Node("D")));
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
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, moved);
    TL_Selection selected = m_rows.GetInternalSelection();
    ASSERT_EQ(selected.GetNumberOfLayers(), 1);
    EXPECT_EQ(selected.GetFirstLayer(), Node("B"));

    // A level put in front of B: the rebuild finds B again at its new node.
    const DopeSheetLevelId b = Level("B")->GetLevelId();
    Scene()->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), Scene()->GetNextLevelId()));
    Order()->ReorderLevel(Node("E"), 0, true);
    ASSERT_NE(Order()->GetIdxFromLevelId(b), selected.GetFirstLayer());
    m_kinds.clear();
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    selected = m_rows.GetInternalSelection();
    ASSERT_EQ(selected.GetNumberOfLayers(), 1);
    EXPECT_EQ(selected.GetFirstLayer(), Order()->GetIdxFromLevelId(b));
    EXPECT_EQ(selected.GetCurrentSelectedLayer(), Order()->GetIdxFromLevelId(b));
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(b));
    EXPECT_EQ(m_kinds, QList<int>({1})) << "kind 0, told while the rows notify";

    // The rows select A and C: the program learns it, kind 1 then kind 0.
    TL_Selection two;
    two.AddLayer(Node("A"));
    two.AddLayer(Node("C"));
    two.SetCurrentSelectedLayer(Node("A"));
    m_rows.SetInternalSelection(two);
    m_kinds.clear();
    m_rows.NotifySelectionListeners();
    EXPECT_EQ(m_kinds, QList<int>({10, 1}));
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(Level("A")->GetLevelId()));
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(Level("C")->GetLevelId()));
    EXPECT_FALSE(AS_GlobalCellIteratorObservable.IsLevelSelected(b));

    // The current row's level deleted: nothing stays selected.
    Order()->DeleteLevel(Node("A"), false);
    m_rows.MarkForUpdate(true);
    m_rows.Update(true);
    EXPECT_EQ(m_rows.GetInternalSelection().GetNumberOfLayers(), 0);
}

TEST_F(BoundRows, runs_of_frames_are_scene_frames_and_notifications_mark_what_they_touch)
{
    Connect();
    TL_Selection run;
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
    m_rows.OnUpdateDopeSheet(data);
    m_rows.Update(false);
    EXPECT_EQ(m_rows.GetInternalLayer(Node("F"))->GetName(), Level("F")->GetDecoratedLevelName());

    // A playback tick changes nothing; kind 0 only marks.
    AS_CellIteratorObserverData tick;
    tick.kind = AS_CellIteratorObserverData::ePlaybackTick;
    m_rows.OnUpdateCellIterator(tick);
    EXPECT_EQ(m_rows.GetInternalSelection().GetNumberOfLayers(), 1);
}

} // namespace

namespace {

TEST_F(BoundRows, the_elements_an_edit_works_on_and_rows_beside_each_other)
{
    Connect();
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
    EXPECT_EQ(nodes, QList<int>({Node("P"), Node("A"), Node("B")}));
    // Without descendants a selected child of a selected row is dropped.
    out.clear();
    ASSERT_TRUE(m_rows.GetSelectedLayerRange(out, false, false, true, false));
    EXPECT_EQ(out.size(), 1u);

    EXPECT_EQ(m_rows.FindInternalSameLevelNextLayerIndex(Node("A")), Node("B"));
    EXPECT_EQ(m_rows.FindInternalSameLevelPreviousLayerIndex(Node("B")), Node("A"));
    EXPECT_EQ(m_rows.FindInternalSameLevelPreviousLayerIndex(Node("A")), -1) << "not past its parent";
    EXPECT_EQ(m_rows.FindInternalSameLevelNextLayerIndex(Node("B")), -1);
}

} // namespace

namespace {

const TL_SimpleMenuItem* TL_ItemOf(const TL_Menu& menu, int i)
{
    return dynamic_cast<const TL_SimpleMenuItem*>(menu.GetItem(i));
}

TEST(RowMenus, a_new_list_has_no_rows_its_submenus_and_one_item_per_action)
{
    TL_PallixLayerList rows;
    EXPECT_EQ(rows.GetNumberOfLayers(), 0);
    EXPECT_TRUE(rows.MustDrawSoundWaveforms()) << "the waveforms item starts checked";
    ASSERT_NE(rows.GetMenuItem("showsoundwaveforms"), nullptr);
    rows.GetMenuItem("showsoundwaveforms")->m_checked = false;
    EXPECT_FALSE(rows.MustDrawSoundWaveforms());
    EXPECT_EQ(rows.GetMenuItem("noSuchAction"), nullptr);

    const TL_Menu& newElement = rows.GetSubmenu(TL_PallixLayerList::kNewElementMenu);
    ASSERT_EQ(newElement.GetNumberOfItems(), 13);
    EXPECT_EQ(TL_ItemOf(newElement, 0)->GetActionName(), UT_String("addVectorElement"));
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
    EXPECT_EQ(images.GetItem(3), vectorize.GetItem(3));
    rows.GetMenuItem("SelectSourceTWAIN")->m_disabled = true;
    EXPECT_TRUE(images.GetItem(3)->IsDisabled());
    EXPECT_TRUE(vectorize.GetItem(3)->IsDisabled());
    const TL_Menu& rowDisplay = rows.GetSubmenu(TL_PallixLayerList::kRowDisplayMenu);
    const TL_Menu& display = rows.GetSubmenu(TL_PallixLayerList::kDisplayMenu);
    ASSERT_EQ(display.GetNumberOfItems(), 2);
    EXPECT_EQ(rowDisplay.GetItem(5), display.GetItem(0));
    EXPECT_EQ(rowDisplay.GetItem(6), display.GetItem(1));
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
    ASSERT_TRUE(QMetaObject::invokeMethod(&m_rows, "UpdateNoRestoreSelection", Qt::QueuedConnection));
    EXPECT_EQ(m_rows.GetInternalLayer(Node("G"))->GetName(), UT_String("C")) << "not before the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(m_rows.GetInternalLayer(Node("G"))->GetName(), Level("G")->GetDecoratedLevelName());
    EXPECT_TRUE(QMetaObject::invokeMethod(&m_rows, "Update", Q_ARG(bool, true)));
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
    level->SetStaticFOV(true);
    Connect();
    const int camera = Node("Cam");
    TL_Layer* row = m_rows.GetInternalLayer(camera);
    ASSERT_NE(dynamic_cast<TL_CameraLayer*>(row), nullptr);
    EXPECT_TRUE(row->IsSpecial()) << "the scene's current camera";
    EXPECT_FALSE(m_rows.GetInternalLayer(Node("Cam2"))->IsSpecial());
    EXPECT_EQ(row->GetTrack().GetNumberOfFrames(), 0);

    ASSERT_GT(level->Range(), 0);
    level->SetStaticFOV(false);
    m_rows.MarkForUpdate(level->GetLevelId());
    m_rows.Update(true);
    EXPECT_EQ(m_rows.GetInternalLayer(camera), row);
    EXPECT_EQ(row->GetTrack().GetNumberOfFrames(), int(std::max<long>(level->Range(), 0)));
}

} // namespace

namespace {

TEST_F(BoundRows, an_element_with_its_own_motion_has_a_bar_over_both)
{
    auto* b = static_cast<AS_DrawingLevelObj*>(Level("B"));
    b->SetCellDrawingId(DopeSheetDrawingId(7), 10, 5);
    b->SetStartFrame(5);
    b->SetPegDuration(20);
    ASSERT_EQ(b->GetPegDuration(), 20);
    Connect();
    const TL_Track& track = m_rows.GetInternalLayer(Node("B"))->GetTrack();
    EXPECT_EQ(track.GetStartFrame(), 5);
    EXPECT_EQ(track.GetNumberOfFrames(), 20);
    EXPECT_EQ(track.GetExposureStartFrame(), 10);
    EXPECT_EQ(track.GetExposureNumberOfFrames(), 5);
    QList<int> types;
    for (int k = 4; k <= 10; ++k)
        types << (track.GetExposureSymbol(k) ? int(track.GetExposureSymbol(k)->GetType()) : -1);
    EXPECT_EQ(types, QList<int>({-1, 2, 1, 1, 1, 3, -1})) << "at track positions 5 to 9";
    EXPECT_NE(track.GetFrameSymbol(0), nullptr) << "its motion's glyphs from the bar's start";
}

} // namespace
