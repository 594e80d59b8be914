// Drawing elements: cells and their timing, drawings by name, names of
// cells, drawing a frame, copies and the element's stream body.

#include "AS_BitmapLevelObj.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DD_DropMode.h"
#include "GR_BezierPath2d.h"
#include "GR_VectorDrawingObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

UT_String DrawingLevelText(const std::string& text)
{
    return UT_String(text);
}

// A drawing that counts how it was drawn and answers a fixed box.
class CountingDrawing : public GR_DrawingObj
{
public:
    // A fixed box, from (1, 2) to (3, 4), tells the drawing's answer apart from the empty box of a
    // frame without one.
    GR_Box2d GetWorldBBox() const override
    {
        GR_Box2d box;
        box.AddClosed(GR_Point2d(1.0, 2.0));
        box.AddClosed(GR_Point2d(3.0, 4.0));
        return box;
    }
    GR_Box2d GetDeviceBBox(CGraphicOps&) const override { return GR_Box2d(); }
    // True for whatever path is given, so a false from the element can only mean that the frame
    // has no drawing.
    bool IsIntersecting(const GR_BezierPath2d&) const override { return true; }
    void Draw(CGraphicOps&) override { ++drawn; }
    void DrawOutline(CGraphicOps&, VS_RGBA) override { ++outlined; }
    // Nothing is carried through a stream, so this class suits tests that keep the drawing in
    // memory.
    void Load(CPersistentStore&) override {}
    void Store(CPersistentStore&) const override {}

    int drawn = 0;
    int outlined = 0;
};

class DrawingLevelTest : public testing::Test
{
protected:
    DrawingLevelTest()
        : m_level(AS_VectorGraphicLevelObj::BuildLevel(DrawingLevelText("Walk"), DopeSheetLevelId(2002)))
    {
    }

    // A fresh element whose cells are these.
    void Replace(const std::vector<CDopeSheetCellObj>& cells)
    {
        // A new element is built so that neither notes nor extra cells of the previous case
        // remain.
        m_level.reset(AS_VectorGraphicLevelObj::BuildLevel(DrawingLevelText("Walk"), DopeSheetLevelId(2002)));
        for (std::size_t i = 0; i < cells.size(); ++i)
            m_level->SetCellDrawingId(cells[i].GetDrawingId(), static_cast<unsigned int>(i));
    }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        // Empty cells appear as -1, also at the end, so a comparison checks the length of the list
        // as well.
        for (const CDopeSheetCellObj& cell : m_level->GetCells())
            ids.push_back(cell.GetDrawingId());
        return ids;
    }

    std::unique_ptr<AS_VectorGraphicLevelObj> m_level;
    // Out values for a SetTiming call outside the table of cases.
    int m_first = 0;
    int m_end = 0;
};

} // namespace

TEST_F(DrawingLevelTest, the_current_exposure_is_the_run_of_one_drawing_around_the_frame)
{
    Replace({CDopeSheetCellObj(5), CDopeSheetCellObj(5), CDopeSheetCellObj(5), CDopeSheetCellObj(7)});
    struct Case
    {
        int frame, length, start;
    };
    // The frame goes in as a position and comes out as the start of its run: frame 2 of 5 5 5 7
    // gives length 3 and start 0. Outside the cells, at 4 or -1, the answer is length 1 and the
    // frame is unchanged.
    for (const Case c : {Case{2, 3, 0}, Case{0, 3, 0}, Case{3, 1, 3}, Case{4, 1, 4}, Case{-1, 1, -1}}) {
        // A copy, because the call writes to its argument and the case is still needed for the
        // message.
        int frame = c.frame;
        EXPECT_EQ(m_level->GetCurrentExposure(frame), c.length) << c.frame;
        EXPECT_EQ(frame, c.start) << c.frame;
    }
    // Empty cells count from the frame; a trailing empty run counts 1.
    Replace({CDopeSheetCellObj(5), CDopeSheetCellObj(), CDopeSheetCellObj(), CDopeSheetCellObj(7),
             CDopeSheetCellObj(), CDopeSheetCellObj()});
    // From frame 2 only one empty cell is left before the 7, whereas frame 1 counts two. A
    // drawing's run is measured as a whole, an empty run only from the frame onward.
    int frame = 2;
    EXPECT_EQ(m_level->GetCurrentExposure(frame), 1);
    frame = 1;
    EXPECT_EQ(m_level->GetCurrentExposure(frame), 2);
    frame = 4;
    EXPECT_EQ(m_level->GetCurrentExposure(frame), 1);
    std::vector<int> lengths;
    // The exposures are the 5, the two empty cells and the 7; their lengths 1 + 2 + 1 make the
    // returned 4.
    EXPECT_EQ(m_level->GetRangeTiming(0, 3, lengths), 4);
    EXPECT_EQ(lengths, (std::vector<int>{1, 2, 1}));
}

TEST_F(DrawingLevelTest, setting_the_timing_gives_every_exposure_in_the_range_the_new_length)
{
    struct Case
    {
        unsigned int frame;
        int count, length;
        std::vector<int> after;
        int first, end;
    };
    // The cells start as 5 5 5 7. A frame inside a run stands for the whole run: frame 2 with
    // length 1 gives 5 7 and reports the change from 0. Count 4 reaches both runs, so each becomes
    // 2 long. A frame past the end or a length of 0 changes nothing and reports -1, -1.
    const std::vector<Case> cases = {
        {0, 1, 2, {5, 5, 7}, 0, 2},      {0, 1, 4, {5, 5, 5, 5, 7}, 0, 4},    {2, 1, 1, {5, 7}, 0, 1},
        {0, 4, 2, {5, 5, 7, 7}, 0, 4},   {3, 1, 3, {5, 5, 5, 7, 7, 7}, 3, 6}, {4, 1, 2, {5, 5, 5, 7}, -1, -1},
        {0, 1, 0, {5, 5, 5, 7}, -1, -1},
    };
    for (const Case& c : cases) {
        Replace({CDopeSheetCellObj(5), CDopeSheetCellObj(5), CDopeSheetCellObj(5), CDopeSheetCellObj(7)});
        // 99 is neither a valid answer here nor -1, so a call that left its out values alone would
        // be caught.
        int first = 99;
        int end = 99;
        m_level->SetTiming(c.frame, c.count, c.length, first, end);
        EXPECT_EQ(Ids(), c.after) << c.frame << " " << c.count << " " << c.length;
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(end, c.end);
    }
    // Empty cells in the range are stepped over.
    Replace({CDopeSheetCellObj(5), CDopeSheetCellObj(), CDopeSheetCellObj(7)});
    // The empty cell keeps its single frame: 5 becomes two cells, then the gap, then two cells of
    // 7, which ends the range at 2 + 1 + 2 = 5.
    m_level->SetTiming(0, 3, 2, m_first, m_end);
    EXPECT_EQ(Ids(), (std::vector<int>{5, 5, -1, 7, 7}));
    EXPECT_EQ(m_end, 5);
}

TEST_F(DrawingLevelTest, the_range_runs_from_the_first_to_the_last_cell_naming_a_drawing)
{
    EXPECT_EQ(m_level->Range(), 0);
    // Twelve empty cells don't count as a range, since no cell names a drawing; ComputeMaxRange
    // goes by the list itself and answers 11.
    m_level->CreateCells(0, false, 12);
    EXPECT_EQ(m_level->Range(), 0);
    EXPECT_EQ(m_level->FirstFrame(), 0);
    EXPECT_EQ(m_level->LastFrame(), 0);
    EXPECT_EQ(m_level->ComputeMaxRange(), 11);
    // No drawing has this id in the element. The range asks only whether a cell names one, so bare
    // ids are enough.
    m_level->SetCellDrawingId(DopeSheetDrawingId(1002), 0);
    m_level->SetCellDrawingId(DopeSheetDrawingId(1003), 9);
    EXPECT_EQ(m_level->Range(), 10);
    // Setting -1 empties the cell, which moves the first frame to 2, and the range becomes 9 - 2 +
    // 1 = 8.
    m_level->SetCellDrawingId(DopeSheetDrawingId(-1), 0);
    m_level->SetCellDrawingId(DopeSheetDrawingId(1002), 2);
    EXPECT_EQ(m_level->FirstFrame(), 2);
    EXPECT_EQ(m_level->LastFrame(), 9);
    EXPECT_EQ(m_level->Range(), 8);
    EXPECT_EQ(m_level->LastDrawableFrame(), 9);
}

TEST_F(DrawingLevelTest, creating_cells_inserts_or_overwrites_empty_cells)
{
    struct Case
    {
        int frame;
        bool insert;
        int count;
        std::vector<int> after;
    };
    // Without insert, two cells at frame 1 replace 2 and 3 and leave 4 in place. Three cells from
    // frame 3 replace the 4 and then extend the list to six. A count of 0 changes nothing, even
    // with insert.
    const std::vector<Case> cases = {
        {10, true, 2, {1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {1, true, 2, {1, -1, -1, 2, 3, 4}},
        {1, false, 2, {1, -1, -1, 4}},
        {3, false, 3, {1, 2, 3, -1, -1, -1}},
        {4, true, 1, {1, 2, 3, 4, -1}},
        {1, true, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        Replace({CDopeSheetCellObj(1), CDopeSheetCellObj(2), CDopeSheetCellObj(3), CDopeSheetCellObj(4)});
        m_level->CreateCells(c.frame, c.insert, c.count);
        EXPECT_EQ(Ids(), c.after) << c.frame << " " << c.insert << " " << c.count;
    }
}

TEST_F(DrawingLevelTest, cells_past_the_end_read_empty_and_setting_them_extends_the_list)
{
    // Reading past the end gives neutral values, -1, an empty note or null, and doesn't lengthen
    // the list.
    EXPECT_EQ(m_level->GetCellDrawingId(5), -1);
    EXPECT_EQ(m_level->GetCellAnnotation(5), UT_String());
    EXPECT_EQ(m_level->GetDrawing(5u), nullptr);
    m_level->SetCellAnnotation(5, DrawingLevelText("lost")); // no cell there
    EXPECT_TRUE(m_level->GetCells().empty());
    // Two cells from frame 3 on; frames 0 to 2 don't exist yet and are filled with empty cells.
    m_level->SetCellDrawingId(DopeSheetDrawingId(1002), 3, 2);
    EXPECT_EQ(Ids(), (std::vector<int>{-1, -1, -1, 1002, 1002}));
    m_level->SetCellAnnotation(3, DrawingLevelText("key"));
    // A new drawing id replaces only the id, so the note belongs to the cell and not to the
    // drawing it shows.
    m_level->SetCellDrawingId(DopeSheetDrawingId(1003), 3);
    EXPECT_EQ(m_level->GetCellAnnotation(3), DrawingLevelText("key"));
    // A cell kept by a command and put back.
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    m_level->StoreCell(store, 3);
    // There is no cell at 40, yet a record is written for it. Reading it back later gives an empty
    // cell, so a command needn't know which cells existed.
    m_level->StoreCell(store, 40);
    store.Rewind();
    // Cells carry no frame number in the stream: they are read in the order they were written,
    // into whatever frame is asked for. Frame 8 extends the list from five cells to nine.
    m_level->LoadCell(store, 8);
    EXPECT_EQ(m_level->GetCellDrawingId(8), 1003);
    EXPECT_EQ(m_level->GetCellAnnotation(8), DrawingLevelText("key"));
    m_level->LoadCell(store, 3);
    EXPECT_EQ(m_level->GetCellDrawingId(3), -1);
    EXPECT_EQ(m_level->GetCells().size(), 9u);
}

TEST_F(DrawingLevelTest, a_held_drawing_covers_the_removed_frames_up_to_the_target)
{
    // 1002 1002 1003 1003 1003 1004
    Replace({CDopeSheetCellObj(1002), CDopeSheetCellObj(1002), CDopeSheetCellObj(1003),
             CDopeSheetCellObj(1003), CDopeSheetCellObj(1003), CDopeSheetCellObj(1004)});
    struct Case
    {
        int frame, count, target, expected;
    };
    // Runs are 0-1, 2-4 and 5. Removing one frame at 2 covers the run up to its end, 5 - 2 = 3.
    // Target 3 stops it after one frame, 3 - 2 = 1, and a target before the frame, 1, leaves the
    // count of 1. A target of -1 sets no limit.
    for (const Case c : {Case{2, 1, -1, 3}, Case{2, 2, -1, 3}, Case{0, 2, -1, 2}, Case{2, 1, 3, 1},
                         Case{5, 1, -1, 1}, Case{2, 1, 1, 1}}) {
        EXPECT_EQ(m_level->GetNumberFrameToRemove(c.frame, c.count, c.target), c.expected)
            << c.frame << " " << c.count << " " << c.target;
    }
}

TEST_F(DrawingLevelTest, drawings_are_made_found_and_named_through_the_shared_data)
{
    EXPECT_TRUE(m_level->CanCreateDrawing());
    // Without a name the drawing gets the next free number, here "1".
    const DopeSheetDrawingId first = m_level->CreateDrawing();
    EXPECT_EQ(first, 1002);
    EXPECT_EQ(m_level->GetDrawing(first)->GetNameSuffix(), DrawingLevelText("1"));
    const DopeSheetDrawingId named = m_level->CreateDrawing(DrawingLevelText("A"));
    // The search ignores case, but the drawing keeps the name it was made with: the cell set
    // through "a" below reads "Walk-A".
    EXPECT_EQ(m_level->FindDrawing(DrawingLevelText("a")), named);
    EXPECT_EQ(m_level->FindDrawing(DrawingLevelText("Z")), -1);
    // "A" isn't a number, so it doesn't push the count on and the next name is "2".
    EXPECT_EQ(m_level->GetNextDrawingName(), DrawingLevelText("2"));
    m_level->LockDrawing(named, true);
    EXPECT_TRUE(m_level->GetDrawing(named)->IsDrawingLocked());
    m_level->LockDrawing(DopeSheetDrawingId(4000), true); // none: nothing

    // Two cells from frame 2, which lengthens an element that had none and leaves frames 0 and 1
    // empty.
    m_level->SetCellName(DrawingLevelText("a"), 2, 2);
    EXPECT_EQ(Ids(), (std::vector<int>{-1, -1, int(named), int(named)}));
    EXPECT_EQ(m_level->GetCellName(2u), DrawingLevelText("Walk-A"));
    EXPECT_EQ(m_level->GetCellName(0u), UT_String());
    // An unknown name empties the cell instead of leaving the old drawing or making a new one.
    m_level->SetCellName(DrawingLevelText("nothing"), 3, 1);
    EXPECT_EQ(m_level->GetCellDrawingId(3), -1);
    AS_MediaName name;
    // An entry left from earlier use: the call has to replace the list, not add to it, for the
    // comparison below to hold.
    name.cellNames.push_back(DrawingLevelText("x"));
    m_level->GetCellName(2, name);
    EXPECT_EQ(name.name, DrawingLevelText("Walk"));
    EXPECT_EQ(name.cellNames, std::vector<UT_String>{DrawingLevelText("A")});

    // Made out of order, with "10" before "2", so that the list of names must sort them rather
    // than give them as they were created.
    m_level->CreateDrawing(DrawingLevelText("10"));
    m_level->CreateDrawing(DrawingLevelText("2"));
    m_level->CreateDrawing(DrawingLevelText("B"));
    std::vector<AS_MediaName> names;
    m_level->GetNameCol(names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].cellNames,
              (std::vector<UT_String>{DrawingLevelText("1"), DrawingLevelText("2"), DrawingLevelText("10"),
                                      DrawingLevelText("A"), DrawingLevelText("B")}));
    // The 2 is an index into the sorted names, which makes it "10"; 0 and 1 are the frame and the
    // count.
    m_level->SetCellName(names[0], 2, 0, 1);
    EXPECT_EQ(m_level->GetCellName(0u), DrawingLevelText("Walk-10"));

    // Deleting removes the entry but doesn't search the cells. Cell 2 still names the id, and the
    // lookup by frame gives null, so code that reads cells must check the drawing for null.
    m_level->DeleteDrawing(named);
    EXPECT_EQ(m_level->GetCellDrawingId(2), named); // cells stay
    EXPECT_EQ(m_level->GetDrawing(2u), nullptr);
}

TEST(DrawingLevelNames, numbers_sort_by_value_and_other_names_as_text)
{
    std::vector<UT_String> names{DrawingLevelText("B"), DrawingLevelText("10"), DrawingLevelText("A"),
                                 DrawingLevelText("2"), DrawingLevelText("1")};
    // As plain text "10" would come before "2"; by value it follows it, and names that aren't
    // numbers come after the numbers.
    std::sort(names.begin(), names.end(), AS_DrawingLevelObj::DrawingNameSortPred);
    EXPECT_EQ(names,
              (std::vector<UT_String>{DrawingLevelText("1"), DrawingLevelText("2"), DrawingLevelText("10"),
                                      DrawingLevelText("A"), DrawingLevelText("B")}));
    // std::sort needs a strict order, so two equal names must compare false; a "not greater" test
    // here would make its behaviour undefined.
    EXPECT_FALSE(AS_DrawingLevelObj::DrawingNameSortPred(DrawingLevelText("2"), DrawingLevelText("2")));
    EXPECT_TRUE(AS_DrawingLevelObj::DrawingNameSortPred(DrawingLevelText("0"), DrawingLevelText("1")));
}

TEST_F(DrawingLevelTest, a_frame_is_drawn_boxed_and_hit_through_its_drawing)
{
    const DopeSheetDrawingId id = m_level->CreateDrawing();
    auto* drawing = new CountingDrawing;
    // The element's drawing takes the object over. The raw pointer stays usable for reading the
    // counters because the drawing isn't replaced or deleted during the test.
    m_level->GetDrawing(id)->SetDrawingObj(drawing);
    m_level->SetCellDrawingId(id, 1);
    CGraphicOps ops(nullptr);
    // Frame 0 is an empty cell, so this call must leave both counters at 0; frame 1 then brings
    // the one plain draw.
    m_level->Draw(ops, 0);
    m_level->Draw(ops, 1);
    // The mode of the graphics object chooses between Draw and DrawOutline. The last call thus
    // raises outlined and leaves drawn at 1.
    ops.m_outlineMode = true;
    m_level->Draw(ops, 1);
    EXPECT_EQ(drawing->drawn, 1);
    EXPECT_EQ(drawing->outlined, 1);
    EXPECT_TRUE(m_level->GetBBox(0).IsEmpty());
    EXPECT_EQ(m_level->GetBBox(1).GetMax(), GR_Point2d(3.0, 4.0));
    GR_BezierPath2d path;
    EXPECT_FALSE(m_level->IsIntersecting(0, path));
    EXPECT_TRUE(m_level->IsIntersecting(1, path));
    // The second argument is the last frame, itself included: 0 to 1 reaches the drawing at frame
    // 1, 0 to 0 does not. Frames past the end count as empty.
    EXPECT_FALSE(m_level->IsEmpty(0, 1));
    EXPECT_TRUE(m_level->IsEmpty(0, 0));
    EXPECT_TRUE(m_level->IsEmpty(2, 50));
}

TEST_F(DrawingLevelTest, clones_share_the_drawings_and_duplicates_copy_them)
{
    const DopeSheetDrawingId id = m_level->CreateDrawing();
    // This gives the entry its drawing object, without which there would be nothing to keep loaded
    // or to copy below.
    m_level->GetDrawing(id)->CreateDrawing();
    m_level->SetCellDrawingId(id, 0, 3);
    m_level->SetAnnotation(DrawingLevelText("note"));

    // The flag decides whether the cells come along; the drawings are shared with the source
    // either way.
    std::unique_ptr<AS_ClonableLevel> bare(m_level->Clone(DopeSheetLevelId(2003), false));
    std::unique_ptr<AS_ClonableLevel> clone(m_level->Clone(DopeSheetLevelId(2004), true));
    auto* withCells = dynamic_cast<AS_VectorGraphicLevelObj*>(clone.get());
    ASSERT_NE(withCells, nullptr);
    // The same shared data, but separate cell lists that merely start out equal.
    EXPECT_EQ(withCells->GetCommon(), m_level->GetCommon());
    EXPECT_EQ(withCells->GetCells(), m_level->GetCells());
    EXPECT_EQ(withCells->GetAnnotation(), DrawingLevelText("note"));
    EXPECT_TRUE(static_cast<AS_DrawingLevelObj*>(bare.get())->GetCells().empty());
    EXPECT_EQ(withCells->GetDecoratedLevelName(), DrawingLevelText("Walk(2)"));
    // Shared drawings are unloaded only with their last holder.
    m_level->PurgeForDelete();
    EXPECT_TRUE(m_level->GetDrawing(id)->IsLoaded());

    // A duplicate gets shared data of its own under the new id and name, with every drawing object
    // copied. The drawings keep their ids within the element, which is why the cells can be equal
    // and still find them.
    std::unique_ptr<AS_ClonableLevel> copy(
        m_level->Duplicate(DrawingLevelText("Run"), DopeSheetLevelId(2005), true));
    auto* duplicate = dynamic_cast<AS_VectorGraphicLevelObj*>(copy.get());
    ASSERT_NE(duplicate, nullptr);
    EXPECT_NE(duplicate->GetCommon(), m_level->GetCommon());
    EXPECT_EQ(duplicate->GetLevelName(), DrawingLevelText("Run"));
    EXPECT_EQ(duplicate->GetCommonLevelId(), 2005);
    EXPECT_EQ(duplicate->GetCells(), m_level->GetCells());
    ASSERT_NE(duplicate->GetDrawing(id), nullptr);
    ASSERT_NE(duplicate->GetDrawing(id)->GetDrawingObj(), nullptr);
    EXPECT_NE(duplicate->GetDrawing(id)->GetDrawingObj(), m_level->GetDrawing(id)->GetDrawingObj());
    EXPECT_EQ(duplicate->GetCellName(0u), DrawingLevelText("Run-1"));

    // With false the new shared data holds no drawings at all.
    std::unique_ptr<AS_ClonableLevel> empty(
        m_level->Duplicate(DrawingLevelText("Jog"), DopeSheetLevelId(2006), false));
    EXPECT_EQ(static_cast<AS_DrawingLevelObj*>(empty.get())->GetCommon()->GetDrawingCount(), 0u);
}

TEST_F(DrawingLevelTest, the_element_body_carries_its_cells_and_its_drawings)
{
    const DopeSheetDrawingId id = m_level->CreateDrawing(DrawingLevelText("7"));
    m_level->GetDrawing(id)->CreateDrawing();
    m_level->SetCellDrawingId(id, 1, 2);
    m_level->SetCellAnnotation(2, DrawingLevelText("hold"));
    // The flag sets the form of the stream, in memory or as for a file. Cells and drawing names
    // must survive in both; only the content of the drawings differs.
    for (bool inMemory : {true, false}) {
        DB_MemFile memory;
        CPersistentStore store(memory, inMemory);
        store.StoreObject(m_level.get());
        store.Rewind();
        std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
        auto* read = dynamic_cast<AS_VectorGraphicLevelObj*>(object.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetCells(), m_level->GetCells());
        ASSERT_NE(read->GetDrawing(2u), nullptr);
        EXPECT_EQ(read->GetDrawing(2u)->GetNameSuffix(), DrawingLevelText("7"));
        // Files carry only a flag; this drawing was never written.
        EXPECT_EQ(read->GetDrawing(2u)->IsLoaded(), inMemory);
    }
    // The clone's own part, without the shared data, for the undo of a deletion.
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    // The part written here has cells but no drawings. After reading it, the element has to be
    // tied to a surviving clone through SetCloneBrother, which supplies the shared data.
    m_level->StoreWithoutCommon(store);
    store.Rewind();
    AS_VectorGraphicLevelObj restored;
    restored.LoadWithoutCommon(store);
    restored.SetCloneBrother(m_level.get());
    EXPECT_EQ(restored.GetCells(), m_level->GetCells());
    EXPECT_EQ(restored.GetCommon(), m_level->GetCommon());
}

TEST(DrawingLevelStream, a_cell_list_longer_than_its_bytes_is_refused)
{
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    // The count claims a million cells while the bytes hold a single one, an id and a note.
    store << 1000000 << 1002 << UT_String();
    store.Rewind();
    std::vector<CDopeSheetCellObj> cells;
    EXPECT_THROW(store >> cells, DB_Exception);
    store.Rewind();
    DB_MemFile negative;
    CPersistentStore other(negative, true);
    // A negative count must be refused as well, and not be turned into a huge unsigned size.
    other << -1;
    other.Rewind();
    EXPECT_THROW(other >> cells, DB_Exception);
}

TEST(DrawingLevelScene, a_scene_gives_its_drawing_elements_its_folder_and_colour_context)
{
    CAnimationSetObj project;
    project.InitializeEmptyAnim(DrawingLevelText("Film"));
    CDopeSheetObj& scene = *project.GetCurrentDopeSheet();
    // A level that has just been built has no scene; its palettes and scene id are checked only
    // after AddLevel, which also makes the scene responsible for deleting it.
    auto* bitmap = AS_BitmapLevelObj::BuildLevel(DrawingLevelText("Paint"), scene.GetNextLevelId());
    scene.AddLevel(bitmap);
    EXPECT_EQ(bitmap->GetLevelType(), AS_BITMAP_LEVEL);
    EXPECT_EQ(bitmap->GetPalettes(), project.GetMainPaletteList());
    EXPECT_EQ(bitmap->GetDopeSheetId(), scene.GetDopeSheetId());
    // The palettes must reach the shared data as well as the element, since clones and their
    // drawings go through the shared part.
    EXPECT_EQ(bitmap->GetCommon()->GetPalettes(), project.GetMainPaletteList());
    EXPECT_EQ(bitmap->GetSubDir(), DrawingLevelText("Bitmap"));
    EXPECT_EQ(bitmap->GetExtension(), DrawingLevelText("tga"));
}

TEST(DrawingLevelStream, a_drawing_read_from_a_drag_store_replaces_the_content_of_its_drawing)
{
    std::unique_ptr<AS_VectorGraphicLevelObj> level(
        AS_VectorGraphicLevelObj::BuildLevel(DrawingLevelText("Walk"), DopeSheetLevelId(2002)));
    const DopeSheetDrawingId id = level->CreateDrawing();
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    GR_VectorDrawingObj dropped;
    store.StoreRegisteredObj(&dropped);
    // The second record of the same object is only a reference, while the first holds the content.
    store.StoreRegisteredObj(&dropped);
    store.Rewind();
    // The element has no drawing 4000, so no drawing changes, but the record is still read. The
    // stream now stands at the second one, the reference.
    level->SetDrawingFromDataStore(DopeSheetDrawingId(4000), store, AS_DopeSheetId(1));
    EXPECT_FALSE(level->GetDrawing(id)->IsLoaded());
    level->SetDrawingFromDataStore(id, store, AS_DopeSheetId(1));
    // A reference to an object already read belongs to its first reader.
    EXPECT_FALSE(level->GetDrawing(id)->IsLoaded());
    store.Rewind();
    // A store remembers the objects it has read, so a new one on the same memory sees the first
    // record as new content. The rewind before it is needed because both stores share the position
    // in that memory.
    CPersistentStore again(memory, true);
    level->SetDrawingFromDataStore(id, again, AS_DopeSheetId(1));
    ASSERT_TRUE(level->GetDrawing(id)->IsLoaded());
    // Content that came by a drop isn't on disk yet, so the drawing has to count as modified.
    EXPECT_TRUE(level->GetDrawing(id)->GetDrawingObj()->IsDrawingModified());
}

TEST_F(DrawingLevelTest, removing_cells_follows_the_removal_mode_and_the_held_drawing)
{
    struct Case
    {
        const char* what;
        // 0 closes up the gap, 1 clears the cells, and 2 leaves them as they are.
        int removeMode;
        // Set below as m_autoExtendExposure, m_keyFrameMode and m_drawingTiming. Holding fills
        // cleared frames with the drawing before them, so frames 3 and 4 take 1002 from frame 2;
        // at frame 0 nothing comes before, and the cells end up empty.
        bool hold, toEnd, cells;
        int frame, count, target;
        std::vector<int> after;
    };
    // 1002 1002 1002 1003 1003 1004
    const std::vector<Case> cases = {
        {"close up", 0, false, false, true, 3, 2, -1, {1002, 1002, 1002, 1004}},
        {"close up ignores hold", 0, true, false, true, 3, 2, -1, {1002, 1002, 1002, 1004}},
        {"clear", 1, false, false, true, 3, 2, -1, {1002, 1002, 1002, -1, -1, 1004}},
        {"hold", 1, true, false, true, 3, 2, -1, {1002, 1002, 1002, 1002, 1002, 1004}},
        {"hold to the end of the exposure",
         1,
         true,
         true,
         true,
         3,
         1,
         -1,
         {1002, 1002, 1002, 1002, 1002, 1004}},
        {"nothing to hold at frame 0", 1, true, false, true, 0, 2, -1, {-1, -1, 1002, 1003, 1003, 1004}},
        {"leave the cells", 2, true, false, true, 3, 2, -1, {1002, 1002, 1002, 1003, 1003, 1004}},
        {"cells take no part", 1, true, false, false, 3, 2, -1, {1002, 1002, 1002, 1003, 1003, 1004}},
        {"past the end", 0, false, false, true, 9, 2, -1, {1002, 1002, 1002, 1003, 1003, 1004}},
        {"cut to the cells there are", 0, false, false, true, 4, 9, -1, {1002, 1002, 1002, 1003}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Replace({CDopeSheetCellObj(1002), CDopeSheetCellObj(1002), CDopeSheetCellObj(1002),
                 CDopeSheetCellObj(1003), CDopeSheetCellObj(1003), CDopeSheetCellObj(1004)});
        DD_DropMode mode;
        mode.m_removeMode = c.removeMode;
        mode.m_autoExtendExposure = c.hold;
        mode.m_keyFrameMode = c.toEnd;
        mode.m_drawingTiming = c.cells;
        // Asked before the removal, since the answer depends on the exposures the removal is about
        // to change.
        const int range = m_level->ComputeDeleteCellsRange(c.frame, c.count, mode, c.target);
        // Only the case that holds to the end of the exposure meets all these conditions: one
        // frame at 3 grows to 2 because 1003 runs through frame 4. Elsewhere the range is the
        // count, even where fewer cells exist.
        EXPECT_EQ(range, c.hold && c.toEnd && c.removeMode != 0 && c.frame >= 1 ? 2 : c.count);
        AS_CellLevelInterface& cells = *m_level;
        cells.DeleteCells(c.frame, c.count, mode, c.target);
        EXPECT_EQ(Ids(), c.after);
    }
    // The plain form clears or closes up, and never holds.
    Replace({CDopeSheetCellObj(1002), CDopeSheetCellObj(1003), CDopeSheetCellObj(1004)});
    DD_DropMode mode;
    mode.m_autoExtendExposure = true;
    // Without a target this is the plain form. The hold flag is set, but frame 1 ends up empty and
    // not as 1002.
    m_level->DeleteCells(1, 1, mode);
    EXPECT_EQ(Ids(), (std::vector<int>{1002, -1, 1004}));
    m_level->SetCellAnnotation(2, DrawingLevelText("note"));
    // Five frames are asked for and only one exists from frame 2 on. The list isn't lengthened,
    // and the note goes along with the drawing.
    m_level->EmptyCells(2, 5, false);
    EXPECT_EQ(Ids(), (std::vector<int>{1002, -1, -1}));
    EXPECT_EQ(m_level->GetCellAnnotation(2), UT_String());
}

TEST_F(DrawingLevelTest, the_element_body_carries_its_placement_and_its_motion)
{
    m_level->SetRotationPivot(C3DPoint(10.f, 20.f, 0.f));
    m_level->SetElementType(AS_BaseLevelElement::kForeground);
    m_level->SetElementOffsetEW(7.0);
    m_level->SetCellDrawingId(m_level->CreateDrawing(), 0, 2);
    DB_MemFile memory;
    // Written in the form used for files, to show that placement and motion are part of the saved
    // body and not just of the form in memory.
    CPersistentStore store(memory, false);
    store.StoreObject(m_level.get());
    store.Rewind();
    std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
    auto* read = dynamic_cast<AS_VectorGraphicLevelObj*>(object.get());
    ASSERT_NE(read, nullptr);
    // Exact comparison is fine here, since 10 and 7 have exact floating point forms and nothing is
    // computed on the way.
    EXPECT_EQ(read->GetRotationPivot().GetX(), 10.f);
    EXPECT_EQ(read->GetElementType(), AS_BaseLevelElement::kForeground);
    EXPECT_EQ(read->GetOffsetEW(), 7.0);
    EXPECT_EQ(read->GetCells(), m_level->GetCells());
}

TEST_F(DrawingLevelTest, copies_take_the_placement_and_a_copy_of_the_motion)
{
    m_level->SetRotationPivot(C3DPoint(3.f, 4.f, 0.f));
    m_level->SetThirdPoint(C3DPoint(1.f, 1.f, 1.f));
    m_level->SetElementOffsetNS(5.0);
    std::unique_ptr<AS_ClonableLevel> clone(m_level->Clone(DopeSheetLevelId(2003), true));
    auto& element = dynamic_cast<AS_VectorGraphicLevelObj&>(*clone);
    EXPECT_EQ(element.GetRotationPivot().GetY(), 4.f);
    // The third point is the exception: it was set to 1 on the source but reads 0 in the clone,
    // whereas the pivot is taken over.
    EXPECT_EQ(element.GetThirdPoint().GetX(), 0.f);
    EXPECT_EQ(element.GetOffsetNS(), 5.0);
    // The clone has a peg of its own with the same values, so moving one element later doesn't
    // move the other.
    EXPECT_NE(element.GetCommonPegLevel(), m_level->GetCommonPegLevel());
    EXPECT_TRUE(element.CanBuildDisplayList());
    std::unique_ptr<AS_BitmapLevelObj> bitmap(
        AS_BitmapLevelObj::BuildLevel(DrawingLevelText("Paint"), DopeSheetLevelId(2010)));
    EXPECT_FALSE(bitmap->CanBuildDisplayList());
}

TEST(DrawingLevelStream, a_dropped_vector_drawing_without_a_pivot_takes_the_elements)
{
    std::unique_ptr<AS_VectorGraphicLevelObj> level(
        AS_VectorGraphicLevelObj::BuildLevel(DrawingLevelText("Walk"), DopeSheetLevelId(2002)));
    level->SetRotationPivot(C3DPoint(12.f, -3.f, 0.f));
    const DopeSheetDrawingId plain = level->CreateDrawing();
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    // No pivot is set on this drawing, which is the condition for taking over the element's.
    GR_VectorDrawingObj dropped;
    store.StoreRegisteredObj(&dropped);
    store.Rewind();
    level->SetDrawingFromDataStore(plain, store, AS_DopeSheetId(1));
    auto* first = static_cast<GR_VectorDrawingObj*>(level->GetDrawing(plain)->GetDrawingObj());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->HasPivot());
    // Extra values 0 and 1 hold the x and y of the pivot.
    EXPECT_EQ(first->GetExtraValue(0), 12.0);
    EXPECT_EQ(first->GetExtraValue(1), -3.0);
    // A pivot of its own stays.
    GR_VectorDrawingObj own;
    own.SetPivot(1.0, 2.0);
    // The same step called directly: the drawing already has its pivot at (1, 2), so the element's
    // (12, -3) must not replace it.
    level->CopyPivotToDrawing(&own);
    EXPECT_EQ(own.GetExtraValue(0), 1.0);
}

TEST_F(DrawingLevelTest, removing_cells_takes_the_motion_along_only_when_a_peg_function_is_named)
{
    Replace(
        {CDopeSheetCellObj(1002), CDopeSheetCellObj(1002), CDopeSheetCellObj(1002), CDopeSheetCellObj(1002)});
    m_level->SetStartFrame(3);
    DD_DropMode cellsOnly;
    cellsOnly.m_removeMode = DD_DropMode::kRemoveAndClose;
    // All six motion flags have to be off for the motion to stay put; the cell is removed, but the
    // start frame remains 3.
    cellsOnly.m_velocity = cellsOnly.m_motion = cellsOnly.m_scaling = false;
    cellsOnly.m_rotation = cellsOnly.m_skew = cellsOnly.m_pivotPath = false;
    m_level->DeleteCells(0, 1, cellsOnly);
    EXPECT_EQ(m_level->GetStartFrame(), 3);
    // The flags are on by default. Closing up one frame ahead of the motion therefore pulls its
    // start from 3 to 2, and the two removals together leave two of the four cells.
    DD_DropMode withMotion;
    withMotion.m_removeMode = DD_DropMode::kRemoveAndClose;
    m_level->DeleteCells(0, 1, withMotion);
    EXPECT_EQ(m_level->GetStartFrame(), 2);
    EXPECT_EQ(Ids(), (std::vector<int>{1002, 1002}));
    // The hold form too, also when the cells take no part.
    withMotion.m_drawingTiming = false;
    withMotion.m_removeMode = DD_DropMode::kClear;
    // The argument -1 selects the form with a target. With the cells taking no part, even the
    // clearing mode leaves both of them filled.
    m_level->DeleteCells(0, 1, withMotion, -1);
    EXPECT_EQ(Ids(), (std::vector<int>{1002, 1002}));
}
