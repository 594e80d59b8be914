// Drawing elements in drag and drop: cells written into dragged sequences
// and dropped back, the banks that keep one drop's drawings shared or
// copied, single drawings dropped into cells, the motion that travels with
// the cells, and drawings updated from a newer library template.

#include "AS_DrawingDataStore.h"
#include "AS_TestDragDrop.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DB_RegisterObjList.h"
#include "DD_DragDataStore.h"
#include "DD_DragFrame.h"
#include "DD_DragMode.h"
#include "DD_DragOffset.h"
#include "DD_DragSequence.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DD_DropMode.h"
#include "DD_SharedCellsBank.h"
#include "DD_SharedCellsBankList.h"
#include "GR_VectorDrawingObj.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The scene id handed to the direct CreateSequence, DropSequence and UpdateDrawings calls below;
// the AS_DropCells and AS_DragCells helpers are called without one.
const AS_DopeSheetId kScene(1);

using Level = AS_VectorGraphicLevelObj;

// The caller owns the element. Its name matters beyond display: the banks of a drop are looked up
// by it, so tests that read a bank must ask for the name given here.
std::unique_ptr<Level> Element(const char* name, int id)
{
    return std::unique_ptr<Level>(Level::BuildLevel(UT_String(name), DopeSheetLevelId(id)));
}

// A drawing of that suffix holding a drawing object.
DopeSheetDrawingId Draw(Level& level, const char* suffix)
{
    // CreateDrawing only makes the named entry. Without the object set on the next line the entry
    // would have no content, and the comparisons of drawing objects in the tests would meet null.
    const DopeSheetDrawingId id = level.CreateDrawing(UT_String(suffix));
    level.GetDrawing(id)->SetDrawingObj(new GR_VectorDrawingObj);
    return id;
}

// The suffixes shown by the cells, "" for an empty cell; empty cells at the
// end count for nothing.
std::vector<std::string> Cells(const Level& level)
{
    std::vector<std::string> cells;
    // The counter is unsigned on purpose: GetDrawing is overloaded, and an unsigned argument picks
    // the lookup by frame, not the one by drawing id or by name.
    for (unsigned int f = 0; f < level.GetCells().size(); ++f) {
        const AS_DopeSheetDrawingObj* drawing = level.GetDrawing(f);
        // A cell naming a drawing the element lacks also gives null and so reads as "", just like
        // an empty cell.
        cells.push_back(drawing ? drawing->GetNameSuffix().utf8() : std::string());
    }
    // Only the tail is trimmed, so an index is still a frame number: {"", "1", ""} becomes {"",
    // "1"}.
    while (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

// Cells showing these suffixes (drawings made as needed), "" for empty.
void SetCells(Level& level, const std::vector<std::string>& suffixes)
{
    for (unsigned int f = 0; f < suffixes.size(); ++f) {
        if (suffixes[f].empty()) {
            // Without insert this overwrites one cell with an empty one, extending the list if the
            // frame lies past its end.
            level.CreateCells(int(f), false, 1);
            continue;
        }
        // Looking up first is what lets a repeated suffix share one drawing: {"1", "1", "2", "",
        // "2"} makes two drawings for four filled cells. -1 means that the element has no drawing
        // of that suffix yet.
        DopeSheetDrawingId id = level.FindDrawing(UT_String(suffixes[f]));
        if (id == -1)
            id = Draw(level, suffixes[f].c_str());
        level.SetCellDrawingId(id, f);
    }
}

std::unique_ptr<DD_DragSequence> Sequence(Level& level, long first, long count,
                                          const DD_DragMode& mode = DD_DragMode())
{
    // Null when the drag yields something other than a DD_DragSequence, so a test can assert on
    // the result before using it.
    return std::unique_ptr<DD_DragSequence>(
        dynamic_cast<DD_DragSequence*>(AS_DragCells(level, first, count, mode).release()));
}

DD_DropMode CellsOnly(int pasteMode)
{
    DD_DropMode mode;
    mode.m_pasteMode = pasteMode;
    // With the motion flags off the drop changes cells and drawings only and leaves the target's
    // start frame and peg as they are. Tests about motion use a plain DD_DropMode instead.
    mode.m_velocity = mode.m_motion = mode.m_scaling = mode.m_rotation = mode.m_skew = mode.m_pivotPath =
        false;
    return mode;
}

// Reads a property record the way the payload reader does.
void DropProperties(Level& target, Level& source)
{
    std::unique_ptr<DD_DragDataStore> properties(source.CreateLevelProperties());
    CPersistentStore& store = properties->GetStore();
    // Writing left the position at the end of the record, so it has to go back to the start, and
    // past the header, before the element reads its own part.
    store.Rewind();
    AS_SkipPayloadHeader(store);
    target.DropProperties(store, false);
    // No bytes left over shows that DropProperties reads exactly the fields that
    // CreateLevelProperties wrote; a field added to one side alone would show up here.
    EXPECT_EQ(store.GetBytesLeft(), 0u);
}

} // namespace

TEST(DrawingDrop, cells_written_into_a_sequence_drop_back_with_their_drawings_and_notes)
{
    auto source = Element("Walk", 2002);
    SetCells(*source, {"1", "1", "2", "", "2"});
    source->SetCellAnnotation(0, UT_String("left foot"));
    // The start frame travels as the offset of the sequence, which is why the offset below is 3.
    source->SetStartFrame(3);
    auto sequence = Sequence(*source, 0, 5);
    ASSERT_TRUE(sequence);
    // The empty cell at frame 3 counts as a frame, so the sequence has five, but its entry is
    // null. Dropping it must therefore cope with null frames.
    ASSERT_EQ(sequence->CountFrames(), 5u);
    EXPECT_EQ(sequence->GetFrame(3), nullptr);
    EXPECT_EQ(dynamic_cast<DD_DragFrame*>(sequence->GetFrame(2))->GetLabel(), UT_String("2"));
    EXPECT_EQ(dynamic_cast<DD_DragOffset*>(sequence->GetOffset())->GetStartOffset(), 3);

    auto target = Element("Run", 2003);
    EXPECT_TRUE(AS_DropCells(*target, 2, 5, *sequence, CellsOnly(DD_DropMode::kInsert)));
    // Dropping at frame 2 of an element without cells first fills frames 0 and 1 with empty cells;
    // source frame f lands on f + 2, and the gap at source frame 3 becomes the gap at 5.
    EXPECT_EQ(Cells(*target), (std::vector<std::string>{"", "", "1", "1", "2", "", "2"}));
    // Two cells of one drawing stay one drawing.
    EXPECT_EQ(target->GetCommon()->GetDrawingCount(), 2u);
    EXPECT_EQ(target->GetCellAnnotation(2), UT_String("left foot"));
    GR_DrawingObj* dropped = target->GetDrawing(UT_String("1"))->GetDrawingObj();
    ASSERT_NE(dropped, nullptr);
    // The content went through the sequence's stream, so the target has an object of its own and
    // either element can be deleted or edited without the other.
    EXPECT_NE(dropped, source->GetDrawing(UT_String("1"))->GetDrawingObj());
}

TEST(DrawingDrop, every_drawing_follows_the_cells_when_the_drag_takes_all_drawings)
{
    auto source = Element("Walk", 2002);
    SetCells(*source, {"1"});
    // No cell shows this drawing, so a plain drag of the cells would have no reason to carry it.
    Draw(*source, "9");
    DD_DragMode all;
    all.SetAllDrawings(true);
    auto sequence = Sequence(*source, 0, 1, all);
    // One cell was asked for, yet the count is 3: the frames past the dragged range carry drawings
    // and not cells, so CountFrames is no measure of the cells in this mode.
    EXPECT_EQ(sequence->CountFrames(), 3u);
    auto target = Element("Run", 2003);
    AS_DropCells(*target, 0, 1, *sequence, CellsOnly(DD_DropMode::kInsert));
    // Frames past the dropped count add their drawings to the element but write no cells, so only
    // "1" is shown while "9" is found by name alone.
    EXPECT_EQ(Cells(*target), (std::vector<std::string>{"1"}));
    EXPECT_NE(target->GetDrawing(UT_String("9")), nullptr);
}

TEST(DrawingDrop, one_drawing_dropped_into_two_elements_gives_the_second_a_copy)
{
    auto source = Element("Walk", 2002);
    SetCells(*source, {"1"});
    // A clone shares the drawings of its source, so both sequences below write one and the same
    // drawing object.
    std::unique_ptr<Level> clone(static_cast<Level*>(source->Clone(DopeSheetLevelId(2004), true)));
    // One list spans both writes, which makes the shared drawing a single registered object for
    // the two sequences. With a list each, they would carry unrelated drawings and the test would
    // prove nothing.
    DB_RegisterObjList written;
    std::unique_ptr<CPersistentObjBase> first(source->CreateSequence(0, 1, written, DD_DragMode(), kScene));
    std::unique_ptr<CPersistentObjBase> second(clone->CreateSequence(0, 1, written, DD_DragMode(), kScene));

    auto a = Element("A", 2005);
    auto b = Element("B", 2006);
    DD_SharedCellsBankList banks;
    // The same holds for reading: both drops need the same read list and banks, or the second
    // could not tell that its drawing has already been given to element A.
    DB_RegisterObjList read;
    const DD_DropMode mode = CellsOnly(DD_DropMode::kInsert);
    a->DropSequence(0, 1, *first, mode, banks, read, false, kScene);
    b->DropSequence(0, 1, *second, mode, banks, read, false, kScene);
    GR_DrawingObj* inA = a->GetDrawing(0u)->GetDrawingObj();
    GR_DrawingObj* inB = b->GetDrawing(0u)->GetDrawingObj();
    ASSERT_NE(inA, nullptr);
    ASSERT_NE(inB, nullptr);
    // Each element must hold its own object, since a shared pointer would have two owners. Equal
    // bytes on the next line show that the second is a true copy and not an empty drawing.
    EXPECT_NE(inA, inB);
    EXPECT_EQ(AS_StreamBytes(*inA), AS_StreamBytes(*inB));
    ASSERT_NE(banks.FindBank(UT_String("A")), nullptr);
    // A bank maps the name a drawing had in the drag to the name it got in the element; here "1"
    // was free, so both are "1".
    EXPECT_EQ(banks.FindBank(UT_String("A"))->FindCell(UT_String("1")), UT_String("1"));
}

TEST(DrawingDrop, an_unreadable_frame_gives_an_empty_drawing_and_a_cell)
{
    // A registered object of a type nobody knows.
    auto* bytes = new unsigned char[3]{1, 0xff, 0xff};
    DD_DragSequence sequence;
    // The label and the note are kept in the frame itself, outside the stream that can't be read,
    // which is why both survive below.
    sequence.AddFrame(new DD_DragFrame(new DD_DragDataStore(bytes, 3), true, UT_String("7"), UT_Id(0),
                                       UT_Id(0), UT_Id(0), UT_String("note")),
                      true);
    auto target = Element("Run", 2003);
    EXPECT_TRUE(AS_DropCells(*target, 0, 1, sequence, CellsOnly(DD_DropMode::kInsert)));
    ASSERT_NE(target->GetDrawing(0u), nullptr);
    EXPECT_EQ(target->GetDrawing(0u)->GetNameSuffix(), UT_String("7"));
    // The entry exists but has no content. The drop reports success and goes on, so one bad
    // drawing costs neither its cell nor the note.
    EXPECT_FALSE(target->GetDrawing(0u)->IsLoaded());
    EXPECT_EQ(target->GetCellAnnotation(0), UT_String("note"));
}

// A cell naming a drawing the element lacks (a damaged file) is carried as
// a cell: the drop gives it a new, empty drawing, one for all such cells of
// the element, and leaves a drawing of any name alone.
TEST(DrawingDrop, cells_whose_drawing_is_missing_travel_and_land_on_one_new_drawing)
{
    auto source = Element("Walk", 2002);
    SetCells(*source, {"1", "", "", "2"});
    // No drawing has the id 977. SetCellDrawingId takes it without a check, and two cells get it
    // so that sharing can be tested.
    source->SetCellDrawingId(DopeSheetDrawingId(977), 1u);
    source->SetCellDrawingId(DopeSheetDrawingId(977), 2u);
    source->SetCellAnnotation(2, UT_String("lost"));
    auto sequence = Sequence(*source, 0, 4);
    ASSERT_EQ(sequence->CountFrames(), 4u);
    for (unsigned int i : {1u, 2u}) {
        auto* frame = dynamic_cast<DD_DragFrame*>(sequence->GetFrame(i));
        // This is what sets such a cell apart from an empty one, whose entry in the sequence is
        // null: here there is a frame, with neither a label nor data.
        ASSERT_NE(frame, nullptr) << "frame " << i << " carries no cell";
        EXPECT_TRUE(frame->GetLabel().empty());
        EXPECT_EQ(frame->GetDataFrame(), nullptr);
    }

    // Also after the sequence went through a stream, as a payload does.
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    ASSERT_TRUE(store.StoreObject(sequence.get()));
    store.Rewind();
    std::unique_ptr<CPersistentObjBase> read(store.LoadDynamic());
    auto* travelled = dynamic_cast<DD_DragSequence*>(read.get());
    ASSERT_NE(travelled, nullptr);

    // The sequence in memory and the one read back have to drop alike, each into a fresh target
    // because a drop changes the element.
    for (DD_DragSequence* dropped : {sequence.get(), travelled}) {
        auto target = Element("Run", 2003);
        // The "x" at frame 6 lies outside the four overwritten frames. It must keep its drawing
        // and its name when the nameless cells get theirs.
        SetCells(*target, {"", "", "", "", "", "", "x"});
        EXPECT_TRUE(AS_DropCells(*target, 0, 4, *dropped, CellsOnly(DD_DropMode::kOverwrite)));
        const std::vector<std::string> cells = Cells(*target);
        ASSERT_EQ(cells.size(), 7u);
        EXPECT_EQ(cells[0], "1");
        EXPECT_FALSE(cells[1].empty()) << "the cell of the missing drawing was lost";
        EXPECT_EQ(cells[2], cells[1]);
        // The name isn't fixed here, only that there is one: the new drawing for frame 1 may
        // already have taken "2", in which case the dragged "2" needs another name.
        EXPECT_FALSE(cells[3].empty());
        EXPECT_EQ((std::set<std::string>{cells[0], cells[1], cells[3], cells[6]}).size(), 4u);
        // Four drawings: "x", the two that were dragged and one new drawing shared by frames 1 and
        // 2.
        EXPECT_EQ(target->GetCommon()->GetDrawingCount(), 4u);
        EXPECT_EQ(target->GetDrawing(1u)->GetDrawingObj(), nullptr);
        EXPECT_EQ(target->GetCellAnnotation(2), UT_String("lost"));
    }
}

TEST(DrawingDrop, the_paste_mode_the_cells_flag_and_the_held_drawing_shape_the_cells)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> before;
        long frame;
        long count;
        int pasteMode;
        bool cells;
        bool hold;
        bool toEnd;
        std::vector<std::string> after;
        // The expected result of the drop, which doesn't tell whether the cells changed: "cells
        // untouched" returns true with equal cells, and "room held" returns false although two
        // cells were added.
        bool written;
    };
    // Two cells inserted at frame 1 of x x y push the rest back, giving x 1 1 x y; overwriting
    // replaces frames 1 and 2, so y is lost. In "held to the end" a single cell dropped at frame 1
    // fills frames 1 and 2, because the run of x it lands in ends at frame 2, and y at 3 stays.
    const Case cases[] = {
        {"insert",
         {"x", "x", "y"},
         1,
         2,
         DD_DropMode::kInsert,
         true,
         false,
         false,
         {"x", "1", "1", "x", "y"},
         true},
        {"overwrite",
         {"x", "x", "y"},
         1,
         2,
         DD_DropMode::kOverwrite,
         true,
         false,
         false,
         {"x", "1", "1"},
         true},
        {"cells untouched",
         {"x", "x", "y"},
         1,
         2,
         DD_DropMode::kReflectedInsert,
         true,
         false,
         false,
         {"x", "x", "y"},
         true},
        {"room held",
         {"x", "x", "y"},
         1,
         2,
         DD_DropMode::kInsert,
         false,
         true,
         false,
         {"x", "x", "x", "x", "y"},
         false},
        {"held to the end",
         {"x", "x", "x", "y"},
         1,
         1,
         DD_DropMode::kOverwrite,
         true,
         true,
         true,
         {"x", "1", "1", "y"},
         true},
    };
    auto source = Element("Walk", 2002);
    // Two cells of one drawing, so that a case may drag one or two frames and still expect "1" in
    // each.
    SetCells(*source, {"1", "1"});
    for (const Case& c : cases) {
        auto target = Element("Run", 2003);
        SetCells(*target, c.before);
        auto sequence = Sequence(*source, 0, c.count);
        DD_DropMode mode = CellsOnly(c.pasteMode);
        // The mode's names differ from the table's: m_drawingTiming lets the cells take part,
        // m_autoExtendExposure holds a drawing over the frames, and m_keyFrameMode runs the held
        // drawing to the end of the exposure.
        mode.m_drawingTiming = c.cells;
        mode.m_autoExtendExposure = c.hold;
        mode.m_keyFrameMode = c.toEnd;
        EXPECT_EQ(AS_DropCells(*target, c.frame, c.count, *sequence, mode), c.written) << c.name;
        EXPECT_EQ(Cells(*target), c.after) << c.name;
    }
}

TEST(DrawingDrop, a_drawing_of_the_same_name_keeps_its_place_or_a_new_name_is_taken)
{
    auto source = Element("Walk", 2002);
    SetCells(*source, {"1"});
    for (int drawingMode : {DD_DropMode::kReplaceSameName, DD_DropMode::kDecidePerElement}) {
        auto target = Element("Run", 2003);
        // The target owns a "1" that no cell shows. The clash is thus about the name of a drawing
        // alone and not about cells.
        const DopeSheetDrawingId existing = Draw(*target, "1");
        GR_DrawingObj* before = target->GetDrawing(existing)->GetDrawingObj();
        DD_DropMode mode = CellsOnly(DD_DropMode::kInsert);
        mode.m_drawingMode = drawingMode;
        auto sequence = Sequence(*source, 0, 1);
        // The drop is called directly, without AS_DropCells, because the banks have to be read
        // afterwards.
        DD_SharedCellsBankList banks;
        DB_RegisterObjList registered;
        target->DropSequence(0, 1, *sequence, mode, banks, registered, false, kScene);
        const DD_SharedCellsBank* bank = banks.FindBank(UT_String("Run"));
        ASSERT_NE(bank, nullptr);
        // Cells are keyed by the dragged name, even when the drawing was renamed; at() throws if
        // the drop recorded nothing for "1".
        const DD_SharedCellsBank::Cell& cell = bank->GetCells().at(UT_String("1"));
        if (drawingMode == DD_DropMode::kReplaceSameName) {
            // Replacing keeps the entry and its id, so other cells that show the drawing follow
            // the new content; only the object inside changes.
            EXPECT_EQ(target->GetCommon()->GetDrawingCount(), 1u);
            EXPECT_EQ(target->GetCellDrawingId(0), existing);
            EXPECT_NE(target->GetDrawing(existing)->GetDrawingObj(), before);
            // The replaced content is kept for the undo.
            EXPECT_NE(cell.previous, nullptr);
        } else {
            // The existing "1" is left alone and the dropped drawing takes the next free name,
            // "2". Nothing was replaced, so there is nothing to keep in previous.
            EXPECT_EQ(target->GetCommon()->GetDrawingCount(), 2u);
            EXPECT_EQ(Cells(*target), (std::vector<std::string>{"2"}));
            EXPECT_EQ(cell.drawingName, UT_String("2"));
            EXPECT_EQ(cell.previous, nullptr);
        }
    }
}

TEST(DrawingDrop, dropped_drawings_take_their_template_links_from_the_chosen_source)
{
    auto source = Element("Walk", 2002);
    SetCells(*source, {"1"});
    // The order is drawing id, template id, version id; the cases below list their expected values
    // in the same order.
    source->GetDrawing(0u)->SetTemplateId(UT_Id(5), UT_Id(6), UT_Id(7));
    struct Case
    {
        int templateSource;
        std::int64_t drawing;
        std::int64_t id;
        std::int64_t version;
    };
    // Source 0 leaves no link, 1 keeps the drawing's own id 5 but takes template and version 77
    // and 78 from the mode, and 2 takes all three, 5, 6 and 7, from the dragged drawing.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 5, 77, 78}, Case{2, 5, 6, 7}}) {
        DD_DropMode mode = CellsOnly(DD_DropMode::kInsert);
        mode.SetTemplateSource(UT_Id(77), UT_Id(78));
        // Despite its name this field holds three values, not a flag. It is set after
        // SetTemplateSource so that the value of the case is the one in force.
        mode.m_hasTemplateSource = c.templateSource;
        auto target = Element("Run", 2003);
        // The temporary sequence lives until the end of the full statement, so it is still valid
        // throughout the drop.
        AS_DropCells(*target, 0, 1, *Sequence(*source, 0, 1), mode);
        const AS_DopeSheetDrawingObj* drawing = target->GetDrawing(0u);
        // A drawing made here has an id of its own in place of a template's.
        if (c.templateSource)
            EXPECT_EQ(drawing->GetTemplateDrawingId().AsInt64(), c.drawing) << c.templateSource;
        EXPECT_EQ(drawing->GetTemplateId().AsInt64(), c.id) << c.templateSource;
        EXPECT_EQ(drawing->GetTemplateVersionId().AsInt64(), c.version) << c.templateSource;
    }
}

TEST(DrawingDrop, cells_taken_for_a_commands_undo_name_their_drawings_and_restore_the_element)
{
    auto level = Element("Walk", 2002);
    SetCells(*level, {"1", "2", "", "1"});
    level->SetCellAnnotation(1, UT_String("blink"));
    level->GetCommonPegLevel()->InitializePegCommon(6, true);
    level->SetStartFrame(4);
    // The bytes taken here, before any change, are the measure for the whole restore: cells,
    // notes, start frame and motion must all come back for the comparison at the end to hold.
    const std::vector<unsigned char> before = AS_StreamBytes(*level);
    // An undo needs two records, the properties of the element and its cells, and both have to be
    // taken before the element is changed.
    std::unique_ptr<DD_DragDataStore> properties(level->CreateLevelProperties());
    auto undo = Sequence(*level, 0, 4, DD_DragMode(true));
    ASSERT_EQ(undo->CountFrames(), 4u);
    // In this mode a frame names its drawing and carries no content, because the drawings stay in
    // the element. Such a sequence is of use only while the element still has them.
    EXPECT_EQ(dynamic_cast<DD_DragFrame*>(undo->GetFrame(0))->GetDataFrame(), nullptr);
    // A plain drag would carry the start frame, 4, here; this constant marks the sequence as taken
    // for an undo.
    EXPECT_EQ(dynamic_cast<DD_DragOffset*>(undo->GetOffset())->GetStartOffset(),
              AS_PegLevelBase::UNDO_COMMAND_OFFSET);

    // Only the cells are cleared. Drawings "1" and "2" remain, and the undo finds them again
    // instead of making new ones, as the count of 2 below confirms.
    level->EmptyCells(0, 4, false);
    level->SetStartFrame(9);
    level->SetOffsetNS(2);

    CPersistentStore& store = properties->GetStore();
    store.Rewind();
    AS_SkipPayloadHeader(store);
    // The properties go in before the cells, the same order in which a drop between elements
    // applies them.
    level->DropProperties(store, false);
    // The motion flags are left at their defaults, unlike in CellsOnly, since the motion has to be
    // restored as well.
    DD_DropMode mode;
    mode.m_pasteMode = DD_DropMode::kOverwrite;
    EXPECT_TRUE(AS_DropCells(*level, 0, 4, *undo, mode));
    EXPECT_EQ(level->GetCommon()->GetDrawingCount(), 2u);
    EXPECT_EQ(AS_StreamBytes(*level), before);
}

TEST(DrawingDrop, the_elements_motion_travels_with_its_cells)
{
    auto source = Element("Walk", 2002);
    SetCells(*source, {"1"});
    source->GetCommonPegLevel()->InitializePegCommon(6, true);
    source->SetStartFrame(5);
    source->SetElementRotationAngle(12);
    // The motion runs over frames 5 to 10 of the drag.
    auto sequence = Sequence(*source, 0, 12);

    auto target = Element("Run", 2003);
    // The two records share the work: the properties bring the duration and the rotation, the
    // sequence the cells and the offset of the motion.
    DropProperties(*target, *source);
    DD_DropMode mode;
    AS_DropCells(*target, 20, 12, *sequence, mode);
    // The drop frame plus the offset in the drag: 20 + 5 = 25. The duration of 6 isn't affected by
    // where the cells land.
    EXPECT_EQ(target->GetStartFrame(), 25);
    EXPECT_EQ(target->GetPegDuration(), 6);
    EXPECT_EQ(target->GetPegStaticRotation(), 12);
    EXPECT_EQ(Cells(*target)[20], "1");

    // A peg dropped onto the element brings its offset alone.
    auto other = Element("Jump", 2004);
    DropProperties(*other, *source);
    mode.m_pegToVec = true;
    // A bare offset takes the place of a sequence, so there are no cells to write, and the drop
    // returns false.
    DD_DragOffset offset(2);
    DD_SharedCellsBankList banks;
    DB_RegisterObjList registered;
    EXPECT_FALSE(other->DropSequence(7, 10, offset, mode, banks, registered, false, kScene));
    // 7 + 2 = 9: the offset counts from the drop frame, and the count of 10 has no part in it. No
    // cells are made for that range either.
    EXPECT_EQ(other->GetStartFrame(), 9);
    EXPECT_TRUE(other->GetCells().empty());
}

TEST(DrawingDrop, a_single_drawing_is_dropped_into_a_new_cell_or_beside_the_cells)
{
    struct Case
    {
        int pasteMode;
        std::vector<std::string> after;
    };
    // At frame 1 of x y, inserting pushes y back and overwriting replaces it. In the last mode the
    // cells stay as they were, yet the drawing is still added to the element.
    for (const Case& c :
         {Case{DD_DropMode::kInsert, {"x", "1", "y"}}, Case{DD_DropMode::kOverwrite, {"x", "1"}},
          Case{DD_DropMode::kReflectedInsert, {"x", "y"}}}) {
        auto target = Element("Run", 2003);
        SetCells(*target, {"x", "y"});
        DD_DropMode mode;
        mode.m_pasteMode = c.pasteMode;
        DD_SharedCellsBankList banks;
        // The element takes the object over, so nothing is deleted here. Neither "x" nor "y" is a
        // number, which leaves "1" as the first free name.
        target->DropDrawing(new GR_VectorDrawingObj, 1, mode, banks);
        EXPECT_EQ(Cells(*target), c.after) << c.pasteMode;
        EXPECT_NE(target->GetDrawing(UT_String("1")), nullptr);
        EXPECT_TRUE(target->GetDrawing(UT_String("1"))->IsLoaded());
        EXPECT_EQ(banks.FindBank(UT_String("Run"))->FindCell(UT_String("1")), UT_String("1"));
    }
}

TEST(DrawingDrop, the_range_a_held_drop_changes_runs_to_the_end_of_the_exposure)
{
    auto level = Element("Run", 2003);
    SetCells(*level, {"x", "x", "x", "y"});
    struct Case
    {
        int pasteMode;
        bool hold;
        long frame;
        long count;
        long range;
    };
    // The cells are x x x y. Overwriting 2 frames from 0 with hold changes 3, since x runs through
    // frame 2; at frame 3 the run is y alone, so 1 stays 1. Frame 10 lies past the cells, and with
    // nothing there to hold the range is just the count.
    const Case cases[] = {
        {DD_DropMode::kInsert, false, 1, 2, 2},   {DD_DropMode::kInsert, true, 1, 2, 5},
        {DD_DropMode::kInsert, true, 10, 2, 2},   {DD_DropMode::kOverwrite, true, 0, 2, 3},
        {DD_DropMode::kOverwrite, true, 3, 1, 1}, {DD_DropMode::kReflectedInsert, true, 0, 2, 2}};
    for (const Case& c : cases) {
        DD_DropMode mode;
        mode.m_pasteMode = c.pasteMode;
        // One column drives both flags, so holding up to a shorter target isn't covered by this
        // table.
        mode.m_autoExtendExposure = mode.m_keyFrameMode = c.hold;
        EXPECT_EQ(level->ComputeDropSequenceRange(c.frame, c.count, mode), c.range)
            << c.pasteMode << " " << c.frame << " " << c.count;
    }
}

namespace {

// A template's dragged frame: the label, the drawing's id in the template
// and a drawing object.
DD_DragFrame* TemplateFrame(const char* label, int drawingId)
{
    GR_VectorDrawingObj drawing;
    // A list of its own for each frame makes the drawing a first occurrence there, so every frame
    // carries full content and can be read independently of the others.
    DB_RegisterObjList registered;
    DD_DragDataStore* data = new DD_DragDataStore;
    registered.StoreRegisteredObj(&drawing, data->GetStore());
    return new DD_DragFrame(data, true, UT_String(label), UT_Id(drawingId), UT_Id(0), UT_Id(0), UT_String());
}

// An element and a newer template that overlap in one drawing. "1" came from template drawing 501
// in version 1, "2" has no link, and the sequence offers 501 again plus an unknown 503, both as
// version 2 of template 900.
struct TemplateUpdate
{
    TemplateUpdate() : level(Element("Walk", 2002))
    {
        SetCells(*level, {"1", "2"});
        level->GetDrawing(UT_String("1"))->SetTemplateId(UT_Id(501), UT_Id(900), UT_Id(1));
        sequence.AddFrame(TemplateFrame("1", 501), true);
        sequence.AddFrame(TemplateFrame("3", 503), true);
        mode.SetTemplateSource(UT_Id(900), UT_Id(2));
        infos.SetTemplateLevelName(UT_String("Walk"));
    }
    ~TemplateUpdate()
    {
        // Objects in used belong to the element, which deletes them; only what was loaded and then
        // not taken is freed here. For a refused update that is one of the two loaded objects.
        for (GR_DrawingObj* drawing : loaded)
            if (!used.count(drawing))
                delete drawing;
    }
    bool Update()
    {
        // The banks and the list are needed for one update only, whereas loaded and used are
        // members because the destructor needs them later.
        DD_SharedCellsBankList banks;
        DB_RegisterObjList registered;
        return level->UpdateDrawings(sequence, banks, registered, mode, infos, loaded, used, false, kScene);
    }

    std::unique_ptr<Level> level;
    DD_DragSequence sequence;
    DD_DropMode mode;
    DD_DrawingUpdateInfoCol infos;
    std::set<GR_DrawingObj*> loaded;
    std::set<GR_DrawingObj*> used;
};

} // namespace

TEST(DrawingTemplateUpdate, the_query_lists_the_drawings_replaced_and_those_added)
{
    TemplateUpdate update;
    update.level->QueryUpdateDrawings(update.sequence, update.mode, update.infos);
    ASSERT_EQ(update.infos.Count(), 2u);
    // The collection has an order of its own: the added drawing comes first although its frame is
    // second in the sequence. The other tests rely on this when they reach the replaced one
    // through std::next.
    const DD_DrawingUpdateInfo& added = *update.infos.Begin();
    const DD_DrawingUpdateInfo& replaced = *std::next(update.infos.Begin());
    // -1 because the element has no such drawing yet; its name is built from the level name and
    // the label.
    EXPECT_EQ(added.GetDrawingId(), -1);
    EXPECT_TRUE(added.IsNew());
    EXPECT_EQ(added.GetName(), UT_String("Walk-3"));
    EXPECT_EQ(added.GetTemplateVersionId(), UT_Id(2));
    EXPECT_EQ(replaced.GetDrawingId(), update.level->FindDrawing(UT_String("1")));
    EXPECT_EQ(replaced.GetTemplateDrawingId(), UT_Id(501));
    // A replaced drawing is listed with the version it has now, 1, while the added one shows the
    // version it would arrive with, 2.
    EXPECT_EQ(replaced.GetTemplateVersionId(), UT_Id(1));
    EXPECT_TRUE(replaced.IsSameName());

    // Nothing of the template in the element: nothing to update.
    DD_DrawingUpdateInfoCol none;
    none.SetTemplateLevelName(UT_String("Walk"));
    DD_DragSequence unrelated;
    // Drawing 508 would be new, like 503 above, but it comes without a frame that matches the
    // element. New drawings alone don't make the element a user of the template.
    unrelated.AddFrame(TemplateFrame("8", 508), true);
    update.level->QueryUpdateDrawings(unrelated, update.mode, none);
    EXPECT_EQ(none.Count(), 0u);
}

TEST(DrawingTemplateUpdate, authorised_drawings_take_the_newer_content_and_new_ones_are_added)
{
    for (bool authorised : {true, false}) {
        TemplateUpdate update;
        update.level->QueryUpdateDrawings(update.sequence, update.mode, update.infos);
        // Only the replaced drawing is switched; the added one keeps its default. This has to
        // happen between the query, which fills the collection, and the update, which reads it.
        update.infos.SetAuthorisation(*std::next(update.infos.Begin()), authorised);
        AS_DopeSheetDrawingObj* drawing = update.level->GetDrawing(UT_String("1"));
        GR_DrawingObj* before = drawing->GetDrawingObj();

        // True in both passes, because "3" is added even when the change to "1" is refused.
        EXPECT_TRUE(update.Update());
        EXPECT_EQ(drawing->GetDrawingObj() != before, authorised);
        // The version moves on only together with the content, so a refused drawing is still
        // listed as outdated by a later query.
        EXPECT_EQ(drawing->GetTemplateVersionId(), UT_Id(authorised ? 2 : 1));
        AS_DopeSheetDrawingObj* added = update.level->GetDrawing(UT_String("3"));
        ASSERT_NE(added, nullptr);
        EXPECT_TRUE(added->IsLoaded());
        EXPECT_EQ(added->GetTemplateDrawingId(), UT_Id(503));
        // Both frames are loaded whatever was authorised. A refusal shows only in used, and the
        // object left over is freed by the fixture's destructor.
        EXPECT_EQ(update.loaded.size(), 2u);
        EXPECT_EQ(update.used.size(), authorised ? 2u : 1u);
        // The cells stay as they were.
        EXPECT_EQ(Cells(*update.level), (std::vector<std::string>{"1", "2"}));
    }
}

TEST(DrawingTemplateUpdate, one_object_taken_by_two_drawings_gives_the_second_a_copy)
{
    auto level = Element("Walk", 2002);
    SetCells(*level, {"1", "2"});
    GR_VectorDrawingObj drawing;
    DB_RegisterObjList written;
    DD_DragSequence sequence;
    // Both frames are written through one list, so they refer to a single registered object under
    // two labels.
    for (const char* label : {"1", "2"})
        sequence.AddFrame(new DD_DragFrame(StoreDrawingToDataStore(written, &drawing, nullptr, kScene), true,
                                           UT_String(label), UT_Id(0), UT_Id(0), UT_Id(0), UT_String()),
                          true);
    DD_DropMode mode;
    mode.SetTemplateSource(UT_Id(900), UT_Id(2));
    DD_DrawingUpdateInfoCol infos;
    infos.SetTemplateLevelName(UT_String("Walk"));
    // The frames carry no ids of template drawings, so the names are all there is to match them
    // by: "1" and "2" both fit.
    infos.SetMatching(true, false);
    level->QueryUpdateDrawings(sequence, mode, infos);
    EXPECT_EQ(infos.Count(), 2u);

    std::set<GR_DrawingObj*> loaded;
    std::set<GR_DrawingObj*> used;
    DD_SharedCellsBankList banks;
    DB_RegisterObjList read;
    EXPECT_TRUE(level->UpdateDrawings(sequence, banks, read, mode, infos, loaded, used, false, kScene));
    // Two frames but one object loaded, as the second refers to the first. Drawing "1" takes it,
    // and "2" must get a copy or both would own it.
    EXPECT_EQ(loaded.size(), 1u);
    GR_DrawingObj* first = level->GetDrawing(UT_String("1"))->GetDrawingObj();
    GR_DrawingObj* second = level->GetDrawing(UT_String("2"))->GetDrawingObj();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The object is marked as used once it belongs to the element; a caller that frees the unused
    // ones would otherwise delete a drawing still in place.
    EXPECT_TRUE(used.count(first));
}
