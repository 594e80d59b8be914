// Cells of a scene as a payload: its name, descriptors and runs, the
// compare strings and CanDrop, and drops into existing elements with the
// undo steps the link above makes.

#include "AS_CameraBuilder.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetObserverInterface.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_CellItrDragUtil.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragCameraLevelDescriptor.h"
#include "DD_DragDataStore.h"
#include "DD_DragEffectLevelDescriptor.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragMediaLinkLevelDescriptor.h"
#include "DD_DragMode.h"
#include "DD_DragObject.h"
#include "DD_DragParamGroupLevelDescriptor.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragUtil.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_DrawingDragAdapter.h"
#include "DD_DropUndoLink.h"
#include "DD_SharedCellsBankList.h"
#include "UT_Command.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Records the undo steps asked for; each step counts its runs.
class RecordingUndoLink : public DD_DropUndoLink
{
public:
    struct Step : UT_Command
    {
        explicit Step(int& runs) : m_runs(runs) {}
        UT_Command* Execute() override
        {
            ++m_runs;
            return nullptr;
        }
        int& m_runs;
    };
    UT_Command* MakeReplaceCells(CAnimationSetObj*, const AS_CellIterator& cells, const DD_DropMode& options,
                                 bool) override
    {
        replaced.push_back(
            {cells.GetTopFrame(), cells.GetBottomFrame(), options.m_pasteMode, options.m_removeMode});
        return new Step(runs);
    }
    void EmbedDrawingUndo(UT_Command&, DD_SharedCellsBankList&, const std::set<AS_DrawingKey>& existing,
                          CAnimationSetObj*, const AS_CellIterator&, bool) override
    {
        existingBefore = existing.size();
    }
    UT_Command* MakeAddCells(CAnimationSetObj*, const AS_CellIterator&, const DD_DropMode&, bool) override
    {
        return nullptr;
    }
    UT_Command* AddExposure(CAnimationSetObj*, const AS_CellIterator&, int, bool) override { return nullptr; }
    UT_Command* MakeRemoveLevels(CAnimationSetObj*, const AS_DopeSheetId&,
                                 const std::vector<DopeSheetLevelId>& ids, bool) override
    {
        removed = ids;
        return new Step(runs);
    }

    std::vector<std::vector<int>> replaced;
    std::size_t existingBefore = 0;
    std::vector<DopeSheetLevelId> removed;
    int runs = 0;
    UT_Link<DD_DropUndoLink>::Scope scope{this};
};

class Recorder : public AS_DopeSheetObserverInterface
{
public:
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override { kinds.push_back(data.kind); }
    std::vector<int> kinds;
};

class CellDrag : public ::testing::Test
{
protected:
    using Level = AS_VectorGraphicLevelObj;
    void SetUp() override
    {
        project.InitializeEmptyAnim(UT_String("P"));
        scene = project.GetCurrentDopeSheet();
        order = scene->GetSPCompositionOrder();
        project.GetDopeSheetNotifProxy()->AddObserver(&hub);
    }
    void TearDown() override { project.GetDopeSheetNotifProxy()->RemoveObserver(&hub); }
    Level* Add(const char* name)
    {
        Level* level = Level::BuildLevel(UT_String(name), scene->GetNextLevelId());
        scene->AddLevel(level);
        return level;
    }
    AS_COVisIdx Column(const AS_DopeSheetLevelObj& level) const
    {
        return order->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, level.GetLevelId());
    }
    static void SetCells(Level& level, const Strings& suffixes)
    {
        for (unsigned int f = 0; f < suffixes.size(); ++f) {
            if (suffixes[f].empty()) {
                level.CreateCells(int(f), false, 1);
                continue;
            }
            DopeSheetDrawingId id = level.FindDrawing(UT_String(suffixes[f]));
            if (id == -1)
                id = level.CreateDrawing(UT_String(suffixes[f]));
            level.SetCellDrawingId(id, f);
        }
    }
    static Strings Shown(const Level& level)
    {
        Strings cells;
        for (unsigned int f = 0; f < level.GetCells().size(); ++f) {
            const AS_DopeSheetDrawingObj* drawing = level.GetDrawing(f);
            cells.push_back(drawing ? drawing->GetNameSuffix().utf8() : std::string());
        }
        return cells;
    }

    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
    AS_SPCompositionOrder* order = nullptr;
    Recorder hub;
};

TEST_F(CellDrag, the_drag_is_named_after_the_first_placed_element_after_the_first)
{
    AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), scene->GetNextLevelId(), 5);
    scene->AddLevel(peg);
    Level* first = Add("First");
    Level* second = Add("Second");
    const auto name = [&](const AS_COVisIdxCol& levels) {
        const DD_CellItrDragAdapter drag(*scene, *order, levels, 0, 1, DD_DragMode());
        return drag.GetLevelList()->GetName().utf8();
    };
    EXPECT_EQ(name({Column(*peg), Column(*first), Column(*second)}), "First");
    EXPECT_EQ(name({Column(*first), Column(*second)}), "Second");
    EXPECT_EQ(name({Column(*second)}), "Second");
}

TEST_F(CellDrag, every_element_gets_one_sequence_and_an_empty_range_none)
{
    Level* a = Add("A");
    Level* b = Add("B");
    Level* c = Add("C");
    SetCells(*b, {"", "1"});
    const AS_COVisIdxCol levels{Column(*a), Column(*b), Column(*c)};
    const DD_CellItrDragAdapter drag(*scene, *order, levels, 0, 1, DD_DragMode());
    DD_DragLevelDescriptorList* descriptors = drag.GetLevelDescriptorList();
    ASSERT_EQ(descriptors->CountObjectDescriptor(), 3u);
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(descriptors->GetLevelDescriptor(i)->CountSequences(), 1u);
    EXPECT_EQ(descriptors->GetRuns(), (std::vector<int>{0, 3}));
    EXPECT_EQ(descriptors->GetDragCompareInfo(), "VECVECVEC");

    const DD_CellItrDragAdapter nothing(*scene, *order, levels, 4, 3, DD_DragMode());
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(nothing.GetLevelDescriptorList()->GetLevelDescriptor(i)->CountSequences(), 0u);
    EXPECT_TRUE(nothing.GetLevelDescriptorList()->GetRuns().empty());
}

TEST_F(CellDrag, can_drop_compares_the_tags_from_the_target_on)
{
    const DD_DropMode copy = DD_DropMode::GetClipBoardDefault();
    const AS_COVisIdx::eVisGroup group = AS_COVisIdx::eTimeline;
    EXPECT_TRUE(
        DD_CellItrDragAdapter::CanDrop(copy, "VECSND", "PEGVECSNDBMP", AS_COVisIdx(group, 1)).IsDrop());
    EXPECT_FALSE(
        DD_CellItrDragAdapter::CanDrop(copy, "VECSND", "PEGVECSNDBMP", AS_COVisIdx(group, 2)).IsDrop());
    EXPECT_FALSE(
        DD_CellItrDragAdapter::CanDrop(copy, "VECSND", "PEGVECSNDBMP", AS_COVisIdx(group, 4)).IsDrop());
    EXPECT_FALSE(DD_CellItrDragAdapter::CanDrop(copy, "PEG", "VECVEC").IsDrop());
    const DD_DropMode pegOnVector = DD_CellItrDragAdapter::CanDrop(DD_DropMode::GetSPDefault(), "PEG", "VEC");
    EXPECT_TRUE(pegOnVector.m_pegToVec);
    EXPECT_FALSE(pegOnVector.m_drawingTiming);
    EXPECT_TRUE(pegOnVector.IsAllPegFunctions() && pegOnVector.m_velocity && pegOnVector.m_pivotPath);
    EXPECT_TRUE(DD_CellItrDragAdapter::CanDrop(copy, "VEC", "PEG").m_vecToPeg);

    DD_DropMode link = copy;
    link.m_link = true;
    EXPECT_FALSE(DD_CellItrDragAdapter::CanDrop(link, "VEC", "VEC").IsDrop());
    EXPECT_FALSE(DD_CellItrDragAdapter::CanDrop(link, "VEC", "VECVEC", {AS_COVisIdx(group, 1)}).IsDrop());
    EXPECT_TRUE(DD_CellItrDragAdapter::CanDrop(copy, "SNDVEC", "VECSNDBMPVEC",
                                               {AS_COVisIdx(group, 1), AS_COVisIdx(group, 3)})
                    .IsDrop());
    EXPECT_FALSE(
        DD_CellItrDragAdapter::CanDrop(copy, "SNDVEC", "VECSNDBMPVEC", {AS_COVisIdx(group, 1)}).IsDrop());
}

TEST_F(CellDrag, a_stored_selection_is_written_with_drawing_mode_two)
{
    Level* a = Add("A");
    SetCells(*a, {"1"});
    AS_CellIterator cells(scene, order);
    cells.SetSelection(0, Column(*a), 0, Column(*a));
    DD_DropMode options;
    options.m_drawingMode = 0;
    const std::unique_ptr<DB_MemFile> stored = DD_DragUtil::StoreSelection(cells, DD_DragMode(), options);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetBuffer()[11], 2);
    AS_CellIterator none(scene, order);
    none.SetEmptySelection();
    EXPECT_EQ(DD_DragUtil::StoreSelection(none, DD_DragMode(), options), nullptr);
}

TEST_F(CellDrag, a_drop_into_elements_snapshots_first_and_announces_the_dropped_cells)
{
    Level* a = Add("A");
    Level* b = Add("B");
    SetCells(*a, {"1", "2"});
    SetCells(*b, {"x", "y", "z"});
    const DD_CellItrDragAdapter drag(*scene, *order, {Column(*a)}, 0, 1, DD_DragMode());
    RecordingUndoLink link;
    DD_DropMode options = DD_DropMode::GetClipBoardDefault();
    std::unique_ptr<UT_Command> reverse =
        drag.DropToDopsheetObject(&project, *scene, *order, options, {Column(*b)}, 1, false, true);
    ASSERT_TRUE(reverse);
    EXPECT_EQ(Shown(*b), (Strings{"x", "1", "2"}));
    ASSERT_EQ(link.replaced.size(), 1u);
    EXPECT_EQ(link.replaced[0], (std::vector<int>{1, 2, 2, 1})); // frames 1 .. 2, written back over
    EXPECT_EQ(link.existingBefore, 3u);
    EXPECT_EQ(hub.kinds, (std::vector<int>{AS_DopeSheetUpdateData::eTimingChanged}));

    // Without an undo step: no snapshot, no announcement.
    hub.kinds.clear();
    EXPECT_EQ(drag.DropToDopsheetObject(&project, *scene, *order, options, {Column(*b)}, 0, false, false),
              nullptr);
    EXPECT_EQ(link.replaced.size(), 1u);
    EXPECT_TRUE(hub.kinds.empty());
    EXPECT_EQ(Shown(*b), (Strings{"1", "2", "2"}));
}

// Each target of a drop into elements takes its own dragged element's
// scene visibility: through the maker's step when it has one, else set
// directly.
TEST_F(CellDrag, each_target_takes_the_visibility_of_its_own_dragged_element)
{
    for (const char* name : {"A", "B", "C"})
        Add(name);
    const auto visible = [&](AS_COVisIdx at) {
        const AS_DopeSheetLevelObj* level = order->GetLevelVisiblePtr(at);
        return order->IsSceneVisible(order->GetIdxFromLevelId(level->GetLevelId()));
    };
    const auto setVisible = [&](AS_COVisIdx at, bool on) {
        order->SetSceneVisible(order->GetIdxFromLevelId(order->GetLevelVisiblePtr(at)->GetLevelId()), on);
    };
    // Dragged rows 0 (shown) and 1 (hidden), dropped on rows 1 and 2.
    const AS_COVisIdx row0(AS_COVisIdx::eTimeline, 0), row1(AS_COVisIdx::eTimeline, 1),
        row2(AS_COVisIdx::eTimeline, 2);
    setVisible(row1, false);
    const DD_CellItrDragAdapter drag(*scene, *order, {row0, row1}, 0, 1, DD_DragMode());
    ASSERT_TRUE(drag.GetLevelList());

    struct Maker : RecordingUndoLink
    {
        UT_Command* MakeElementsVisible(CAnimationSetObj*, const AS_DopeSheetId&,
                                        const std::map<DopeSheetLevelId, bool>& visible, bool) override
        {
            asked = visible;
            return nullptr; // the drop then sets the flags itself
        }
        std::map<DopeSheetLevelId, bool> asked;
    } link;
    const DopeSheetLevelId first = order->GetLevelVisiblePtr(row1)->GetLevelId();
    const DopeSheetLevelId second = order->GetLevelVisiblePtr(row2)->GetLevelId();
    ASSERT_TRUE(drag.DropToDopsheetObject(*scene, *order, DD_DropMode::GetClipBoardDefault(), false, row1, 4,
                                          false, &project, false, true));
    EXPECT_EQ(link.asked, (std::map<DopeSheetLevelId, bool>{{first, true}, {second, false}}));
    EXPECT_TRUE(visible(row1)) << "the first target takes row 0's flag";
    EXPECT_FALSE(visible(row2)) << "the second takes row 1's";
    EXPECT_TRUE(visible(row0));

    // Flags already as dragged: nothing asked.
    link.asked.clear();
    ASSERT_TRUE(drag.DropToDopsheetObject(*scene, *order, DD_DropMode::GetClipBoardDefault(), false, row1, 8,
                                          false, &project, false, true));
    EXPECT_TRUE(link.asked.empty());
}

TEST_F(CellDrag, a_drop_a_damaged_payload_stops_is_taken_back_and_refused)
{
    Level* a = Add("A");
    Level* b = Add("B");
    SetCells(*a, {"1"});
    DD_CellItrDragAdapter drag(*scene, *order, {Column(*a)}, 0, 0, DD_DragMode());
    // The element's property record is cut short.
    drag.GetLevelList()->GetLevel(0)->SetProperties(new DD_DragDataStore, true);
    RecordingUndoLink link;
    EXPECT_THROW(drag.DropToDopsheetObject(&project, *scene, *order, DD_DropMode::GetClipBoardDefault(),
                                           {Column(*b)}, 0, false, true),
                 DB_Exception);
    EXPECT_EQ(link.runs, 1); // the snapshot put the cells back
}

TEST_F(CellDrag, a_drop_reaching_past_the_frame_limit_is_refused_before_anything_changes)
{
    Level* a = Add("A");
    Level* b = Add("B");
    SetCells(*a, {"1"});
    SetCells(*b, {"x"});
    DD_CellItrDragAdapter drag(*scene, *order, {Column(*a)}, 0, 0, DD_DragMode());
    DD_DragLevelDescriptor* level = drag.GetLevelDescriptorList()->GetLevelDescriptor(0);
    level->AddSequence(long(DD_CellItrDragUtil::kDropFrameLimit), 1);
    RecordingUndoLink link;
    EXPECT_THROW(drag.DropToDopsheetObject(&project, *scene, *order, DD_DropMode::GetClipBoardDefault(),
                                           {Column(*b)}, 0, false, true),
                 DB_Exception);
    EXPECT_TRUE(link.replaced.empty());
    EXPECT_EQ(Shown(*b), (Strings{"x"}));
}

TEST_F(CellDrag, a_new_element_is_of_the_kind_its_descriptor_names)
{
    struct Case
    {
        std::unique_ptr<DD_DragLevelDescriptor> descriptor;
        int type; // -1: no element
    };
    Case cases[] = {
        {std::make_unique<DD_DragVectorLevelDescriptor>(), AS_VECTOR_LEVEL},
        {std::make_unique<DD_DragBitmapLevelDescriptor>(), AS_BITMAP_LEVEL},
        {std::make_unique<DD_DragSoundLevelDescriptor>(), AS_SOUND_LEVEL},
        {std::make_unique<DD_DragPegLevelDescriptor>(), AS_PEG_LEVEL},
        {std::make_unique<DD_DragMediaLinkLevelDescriptor>(), AS_MEDIA_LINK_LEVEL},
        {std::make_unique<DD_DragEffectLevelDescriptor>(), AS_EFFECT_LEVEL},
        {std::make_unique<DD_DragParamGroupLevelDescriptor>(), AS_PARAM_GROUP_LEVEL},
        // No element class makes cameras; the plain level names no kind.
        {std::make_unique<DD_DragCameraLevelDescriptor>(), -1},
        {std::make_unique<DD_DragLevelDescriptor>(), -1},
        {nullptr, -1},
    };
    const int before = scene->GetNumberOfLevel();
    for (Case& c : cases) {
        SCOPED_TRACE(c.descriptor ? c.descriptor->GetClassName() : "none");
        const DopeSheetLevelId next = scene->GetLastLevelId() + 1;
        std::unique_ptr<AS_DopeSheetLevelObj> made(
            DD_CellItrDragUtil::CreateLevel(c.descriptor.get(), *scene, UT_String("Arm")));
        if (c.type == -1) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(int(made->GetLevelType()), c.type);
        EXPECT_EQ(made->GetLevelId(), next);
        EXPECT_EQ(made->GetLevelName(), UT_String("Arm"));
    }
    EXPECT_EQ(scene->GetNumberOfLevel(), before); // not added
}

TEST_F(CellDrag, new_elements_are_named_uniquely_keep_their_clones_and_their_removal_undoes_them)
{
    Level* a = Add("A");
    SetCells(*a, {"1", "2"});
    const DopeSheetLevelId cloneId = scene->CloneLevel(a->GetLevelId(), scene->GetNextLevelId(), false);
    ASSERT_NE(cloneId, DopeSheetLevelId(-1));
    Level* b = Add("B");
    SetCells(*b, {"x"});
    order->SetSceneVisible(order->GetIdxFromLevelId(cloneId), false);
    auto* clone = dynamic_cast<Level*>(scene->GetLevelPtr(cloneId));
    ASSERT_TRUE(clone);
    const AS_COVisIdxCol dragged{Column(*a), Column(*clone)};
    const DD_CellItrDragAdapter drag(*scene, *order, dragged, 0, 1, DD_DragMode());
    const int before = order->GetVisibleSize(AS_COVisIdx::eTimeline);

    RecordingUndoLink link;
    std::unique_ptr<UT_Command> reverse =
        drag.DropToDopsheetObject(*scene, *order, DD_DropMode::GetClipBoardDefault(), true, AS_COVisIdx(), 3,
                                  false, &project, false, true);
    ASSERT_TRUE(reverse);
    ASSERT_EQ(order->GetVisibleSize(AS_COVisIdx::eTimeline), before + 2);
    ASSERT_EQ(link.removed.size(), 2u);
    auto* first = dynamic_cast<Level*>(scene->GetLevelPtr(link.removed[0]));
    auto* second = dynamic_cast<Level*>(scene->GetLevelPtr(link.removed[1]));
    ASSERT_TRUE(first && second);
    // At the end, in dragged order, each with its own visibility.
    EXPECT_EQ(Column(*first).index, before);
    EXPECT_EQ(Column(*second).index, before + 1);
    EXPECT_TRUE(order->IsSceneVisible(order->GetIdxFromLevelId(first->GetLevelId())));
    EXPECT_FALSE(order->IsSceneVisible(order->GetIdxFromLevelId(second->GetLevelId())));
    // "A" is taken: a name of its own; the dragged clones are clones again.
    EXPECT_NE(first->GetLevelName(), UT_String("A"));
    EXPECT_EQ(first->GetCommonLevelId(), second->GetCommonLevelId());
    EXPECT_NE(first->GetCommonLevelId(), a->GetCommonLevelId());
    EXPECT_EQ(Shown(*first), (Strings{"", "", "", "1", "2"}));
    EXPECT_EQ(hub.kinds, (std::vector<int>{AS_DopeSheetUpdateData::eLevelsAdded}));
}

TEST_F(CellDrag, a_new_element_that_cannot_be_made_leaves_the_removal_of_those_made_before)
{
    auto* descriptors = new DD_DragLevelDescriptorList;
    descriptors->AddObjectDescriptor(new DD_DragVectorLevelDescriptor(1, true), true);
    // No element class makes cameras.
    descriptors->AddObjectDescriptor(new DD_DragCameraLevelDescriptor(1, true), true);
    auto* levels = new DD_DragLevelList(UT_String("Other"), AS_DopeSheetId(99));
    levels->AddLevel(new DD_DragLevel, true);
    levels->AddLevel(new DD_DragLevel, true);
    const DD_DragObject object(levels, descriptors);
    const int count = scene->GetNumberOfLevel();
    RecordingUndoLink link;
    unsigned height = 0, width = 0;
    bool canDrop = false, noCommand = false;
    std::unique_ptr<UT_Command> reverse = DD_DragUtil::DropObjectToDopeSheet(
        object, DD_DropMode::GetClipBoardDefault(), &project, *scene, *order, AS_COVisIdx(), 0, true, false,
        false, true, height, width, canDrop, noCommand);
    ASSERT_TRUE(reverse);
    EXPECT_FALSE(noCommand);
    EXPECT_EQ(scene->GetNumberOfLevel(), count + 1);
    ASSERT_EQ(link.removed.size(), 1u);
    EXPECT_TRUE(scene->GetLevelPtr(link.removed[0]));
    EXPECT_TRUE(hub.kinds.empty());
}

// Records the sizes the scene gives its cameras; its cameras are plain elements.
class SizeRecordingCameras : public AS_CameraBuilder
{
public:
    AS_DopeSheetLevelObj* BuildCamera(const UT_String& name, DopeSheetLevelId id, int, int, int) override
    {
        return AS_VectorGraphicLevelObj::BuildLevel(name, id);
    }
    void SetCameraSize(AS_DopeSheetLevelObj&, unsigned int width, unsigned int height) override
    {
        sizes.emplace_back(width, height);
    }
    bool GetCameraOffset(const AS_DopeSheetLevelObj&, C3DPoint&) override { return false; }

    std::vector<std::pair<unsigned int, unsigned int>> sizes;

private:
    UT_Link<AS_CameraBuilder>::Scope m_scope{this};
};

TEST_F(CellDrag, a_new_element_drop_gives_the_scene_cameras_the_project_camera_size)
{
    SizeRecordingCameras cameras;
    scene->AddDefaultCamera(100, 100);
    ASSERT_TRUE(scene->GetDefaultCamera());
    project.SettingsChanged(24, 640, 360);
    Level* a = Add("A");
    SetCells(*a, {"1"});
    const auto drop = [&](bool createNew) {
        auto* descriptors = new DD_DragLevelDescriptorList;
        descriptors->AddObjectDescriptor(new DD_DragVectorLevelDescriptor(1, true), true);
        auto* levels = new DD_DragLevelList(UT_String("Other"), AS_DopeSheetId(99));
        levels->AddLevel(new DD_DragLevel, true);
        const DD_DragObject object(levels, descriptors);
        unsigned height = 0, width = 0;
        bool canDrop = false, noCommand = false;
        cameras.sizes.clear();
        DD_DragUtil::DropObjectToDopeSheet(object, DD_DropMode::GetClipBoardDefault(), &project, *scene,
                                           *order, Column(*a), 0, createNew, false, false, false, height,
                                           width, canDrop, noCommand);
    };
    drop(true);
    EXPECT_EQ(cameras.sizes, (std::vector<std::pair<unsigned int, unsigned int>>{{640u, 360u}}));
    drop(false);
    EXPECT_TRUE(cameras.sizes.empty());
}

} // namespace

TEST_F(CellDrag, a_drawing_drag_holds_one_drawing_or_all_and_drops_as_an_element_of_its_kind)
{
    Level* a = Add("Walk");
    SetCells(*a, {"1", "2", "1", "3"});
    AS_DopeSheetDrawingObj* two = a->GetDrawing(1u);
    ASSERT_TRUE(two);
    struct Case
    {
        const char* what;
        AS_DopeSheetDrawingObj* drawing;
        Strings shown;
    } cases[] = {{"one drawing", two, {"2"}}, {"every drawing", nullptr, {"1", "2", "3"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DD_DrawingDragAdapter drag =
            c.drawing ? DD_DrawingDragAdapter(scene, a, c.drawing) : DD_DrawingDragAdapter(scene, a);
        ASSERT_TRUE(drag.GetLevelList());
        ASSERT_TRUE(drag.GetLevelDescriptorList());
        EXPECT_EQ(drag.GetLevelList()->GetName(), UT_String("Walk"));
        ASSERT_EQ(drag.GetLevelList()->CountLevel(), 1u);
        ASSERT_EQ(drag.GetLevelDescriptorList()->CountObjectDescriptor(), 1u);
        EXPECT_EQ(drag.GetLevelDescriptorList()->GetDragCompareInfo(), "VEC");
        const DD_DragLevelDescriptor* descriptor = drag.GetLevelDescriptorList()->GetLevelDescriptor(0);
        long start = -1, length = -1;
        ASSERT_TRUE(descriptor->GetSequence(0, start, length));
        EXPECT_EQ(start, 0);
        EXPECT_EQ(length, long(c.shown.size()));
        EXPECT_EQ(descriptor->GetDepth(), 1);

        // Dropped as a new element: the drawings, one frame each.
        RecordingUndoLink link;
        ASSERT_TRUE(drag.DropToDopsheetObject(*scene, *order, DD_DropMode::GetClipBoardDefault(), true,
                                              AS_COVisIdx(), 0, false, &project, false, true));
        ASSERT_EQ(link.removed.size(), 1u);
        auto* made = dynamic_cast<Level*>(scene->GetLevelPtr(link.removed[0]));
        ASSERT_TRUE(made);
        EXPECT_EQ(Shown(*made), c.shown);
    }
    // No element, no drag.
    const DD_DrawingDragAdapter none(scene, nullptr);
    EXPECT_FALSE(none.GetLevelList());
}
