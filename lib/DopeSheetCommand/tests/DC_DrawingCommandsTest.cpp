// Drawings cleared, restored, removed with their cells, put back, locked and
// renamed, and the drawing selection with its stream.

#include "AS_DrawingDataStore.h"
#include "DB_Exception.h"
#include "DB_RegisterObjList.h"
#include "DC_ClearDrawingCommand.h"
#include "DC_DrawingSelection.h"
#include "DC_LockDrawingCommand.h"
#include "DC_RemoveDrawingCommand.h"
#include "DC_RenameDrawingCommand.h"
#include "DC_TestScene.h"
#include "DD_DragDataStore.h"
#include "VectorModelTestUtil.h"

#include <memory>

namespace {

// Adds helpers that turn drawings and selections into plain values. Contents become byte vectors
// and cells become pairs of numbers, so that a state before a command can be compared with the one
// after its undo.
class DrawingCommands : public DC_TestScene
{
protected:
    // A drawing holding one square of that size.
    static DopeSheetDrawingId DrawSquare(Level& level, const std::string& suffix, double size)
    {
        const DopeSheetDrawingId id = level.CreateDrawing(UT_String(suffix));
        auto* drawing = new GR_VectorDrawingObj;
        vectortest::AddStroke(vectortest::AddLayer(*drawing), vectortest::Square(0, 0, size));
        // The drawing takes over the object made with new; nothing here deletes it.
        level.GetDrawing(id)->SetDrawingObj(drawing);
        return id;
    }
    // Gives the content as the bytes it is stored as, so equal vectors mean the same stored
    // content. A drawing without content gives an empty vector, which is why callers first assert
    // that theirs isn't empty.
    static std::vector<unsigned char> Content(Level& level, DopeSheetDrawingId id)
    {
        GR_DrawingObj* content = level.GetDrawing(id)->GetDrawingObj();
        if (!content)
            return {};
        DB_MemFile memory;
        CPersistentStore store(&memory, true);
        content->StoreObject(store);
        return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
    }
    // Flattens the cells to pairs of element id and frame, in the order the selection holds them,
    // so a comparison checks the order too.
    static std::vector<std::pair<int, unsigned int>> CellsOf(const DC_DrawingSelection::DrawingInfo& info)
    {
        std::vector<std::pair<int, unsigned int>> cells;
        for (auto it = info.BeginCell(); it != info.EndCell(); ++it)
            cells.emplace_back(it->levelId.GetValue(), it->frame);
        return cells;
    }
};

TEST_F(DrawingCommands, a_selection_lists_each_drawing_once_with_every_cell_of_its_clones)
{
    SetCells(A(), {"1", "1", "1", "2"});
    // The clone shares A's drawings and shows them at the same frames, so each drawing now has
    // twice as many cells.
    const DopeSheetLevelId clone = scene->CloneLevel(A().GetLevelId(), DopeSheetLevelId(-1), true);
    ASSERT_NE(clone, -1);
    DC_DrawingSelection without;
    // Passing false leaves the cells out. Frames 0 to 2 all show "1", so three selected cells give
    // one drawing with an empty cell list.
    without.BuildSelectionFromIterator(Cells(A(), 0, 2), false);
    ASSERT_EQ(without.GetDrawingCount(), 1u);
    EXPECT_TRUE(without.BeginDrawing()->GetCells().empty());

    DC_DrawingSelection with;
    with.BuildSelectionFromIterator(Cells(A(), 0, 3), true);
    ASSERT_EQ(with.GetDrawingCount(), 2u);
    const int a = A().GetLevelId().GetValue();
    const int c = clone.GetValue();
    // Cells are listed element by element, then by frame. The clone's cells are there although A
    // alone was selected, because clearing or removing the drawing changes what the clone shows as
    // well.
    EXPECT_EQ(CellsOf(*with.BeginDrawing()),
              (std::vector<std::pair<int, unsigned int>>{{a, 0}, {a, 1}, {a, 2}, {c, 0}, {c, 1}, {c, 2}}));
    // The key holds the id common to an element and its clones, so the same drawing reached
    // through either of them has one key.
    EXPECT_EQ(with.BeginDrawing()->GetKey().levelId.GetValue(), A().GetCommonLevelId().GetValue());
    // Selected in both elements, the drawings are still listed once, each
    // cell once.
    DC_DrawingSelection both;
    both.BuildSelectionFromIterator(Cells(A(), *scene->GetLevelPtr(clone), 0, 3), true);
    ASSERT_EQ(both.GetDrawingCount(), 2u);
    EXPECT_EQ(CellsOf(*both.BeginDrawing()), CellsOf(*with.BeginDrawing()));
    // The second drawing, "2", is at frame 3 in A and in the clone.
    EXPECT_EQ(CellsOf(*std::next(both.BeginDrawing())),
              (std::vector<std::pair<int, unsigned int>>{{a, 3}, {c, 3}}));
    // A deleted clone's cells still count: its deletion may be undone.
    scene->DeleteLevel(clone, false);
    DC_DrawingSelection afterDeletion;
    // Starts from a key instead of cells: the scene id in the key leads from the project to the
    // drawing, and the cells are collected from there.
    afterDeletion.BuildSelectionFromDrawing(&project, with.BeginDrawing()->GetKey());
    ASSERT_EQ(afterDeletion.GetDrawingCount(), 1u);
    EXPECT_EQ(CellsOf(*afterDeletion.BeginDrawing()), CellsOf(*with.BeginDrawing()));
    // BeginCell of the selection: only with exactly one drawing.
    EXPECT_EQ(with.BeginCell(), with.EndCell());
    EXPECT_EQ(std::distance(without.BeginCell(), without.EndCell()), 0);
}

TEST_F(DrawingCommands, a_selection_is_read_back_exactly_and_a_damaged_count_is_refused)
{
    SetCells(A(), {"1", "2", "2"});
    DC_DrawingSelection selection;
    selection.BuildSelectionFromIterator(Cells(A(), 0, 2), true);
    DB_MemFile memory;
    {
        CPersistentStore store(&memory, true);
        store << selection;
    }
    DC_DrawingSelection read;
    CPersistentStore store(&memory, true);
    store >> read;
    // Reading must use exactly the bytes written, or whatever follows the selection in a stream
    // would be read from the wrong place.
    EXPECT_EQ(store.GetBytesLeft(), 0u);
    // Equal counts are needed before the loop, which tests the end of the read selection alone
    // while stepping through both.
    ASSERT_EQ(read.GetDrawingCount(), selection.GetDrawingCount());
    for (auto it = read.BeginDrawing(), jt = selection.BeginDrawing(); it != read.EndDrawing(); ++it, ++jt) {
        EXPECT_EQ(it->GetKey(), jt->GetKey());
        EXPECT_EQ(it->GetCells(), jt->GetCells());
    }

    DB_MemFile empty;
    {
        CPersistentStore emptyStore(&empty, true);
        // An empty selection is just its count, a four-byte zero.
        emptyStore << DC_DrawingSelection();
    }
    EXPECT_EQ(std::vector<unsigned char>(empty.GetBuffer(), empty.GetBuffer() + empty.GetLength()),
              (std::vector<unsigned char>{0, 0, 0, 0}));
    // One drawing shown in one cell, field by field, little-endian.
    DC_DrawingSelection one;
    // The values are chosen to show the byte order: 0x0201 is written as 1, 2, 0, 0 and the frame
    // 0x010000 as 0, 0, 1, 0.
    one.AddDrawing(AS_DrawingKey{AS_DopeSheetId(3), DopeSheetLevelId(0x0201), DopeSheetDrawingId(7)})
        .AddCell(DopeSheetLevelId(9), 0x010000u);
    DB_MemFile oneFile;
    {
        CPersistentStore oneStore(&oneFile, true);
        oneStore << one;
    }
    // Seven four-byte fields make 28 bytes: the number of drawings, then the scene, element and
    // drawing ids of the key, then the number of cells, and the element id and frame of the one
    // cell.
    EXPECT_EQ(std::vector<unsigned char>(oneFile.GetBuffer(), oneFile.GetBuffer() + oneFile.GetLength()),
              (std::vector<unsigned char>{1, 0, 0, 0, 3, 0, 0, 0, 1, 2, 0, 0, 7, 0, 0, 0, //
                                          1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 1, 0}));

    // A count of drawings the bytes left cannot hold.
    DB_MemFile damaged;
    {
        CPersistentStore damagedStore(&damaged, true);
        // Claims a million drawings with eight bytes behind the count. Even one drawing without
        // cells takes sixteen: twelve for its key and four for its cell count.
        damagedStore << 1000000u << 1 << 2;
    }
    CPersistentStore damagedRead(&damaged, true);
    DC_DrawingSelection refused;
    EXPECT_THROW(damagedRead >> refused, DB_Exception);
}

// Clearing takes the content away but leaves the drawing, its name and its cells. One drawing has
// content and the other never had any, and the undo has to keep that difference.
TEST_F(DrawingCommands, clearing_keeps_cells_and_the_undo_restores_the_exact_content)
{
    const DopeSheetDrawingId one = DrawSquare(A(), "1", 10);
    const DopeSheetDrawingId empty = A().CreateDrawing(UT_String("2")); // never had content
    // Fills frames 0 and 1 with the first drawing; the empty one follows at frame 2.
    A().SetCellDrawingId(one, 0, 2);
    A().SetCellDrawingId(empty, 2);
    const std::vector<unsigned char> before = Content(A(), one);
    ASSERT_FALSE(before.empty());

    DC_ClearDrawingCommand clear(&project, true, Cells(A(), 0, 2), SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&clear, UT_String("Clear")));
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "1", "2"}));
    EXPECT_EQ(A().GetDrawing(one)->GetDrawingObj(), nullptr);
    // Kind 19 comes once for each of the two drawings, then 20 once for the whole command.
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{19, 19, 20}));

    hub.records.clear();
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Content(A(), one), before);
    // A drawing that had no content must come back without any, not with an empty content object.
    EXPECT_EQ(A().GetDrawing(empty)->GetDrawingObj(), nullptr);
    // The undo sends one announcement of each kind, although two drawings were selected.
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{21, 22}));
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(A().GetDrawing(one)->GetDrawingObj(), nullptr);
}

TEST_F(DrawingCommands, removing_empties_the_cells_and_undo_and_redo_go_back_and_forth)
{
    SetCells(A(), {"1", "2", "2", "3"});
    // The annotation sits on a cell about to be emptied, so the undo must bring back more than the
    // drawing shown there.
    A().SetCellAnnotation(1, UT_String("note"));
    const DopeSheetLevelId clone = scene->CloneLevel(A().GetLevelId(), DopeSheetLevelId(-1), true);
    auto* twin = dynamic_cast<Level*>(scene->GetLevelPtr(clone));
    ASSERT_TRUE(twin);

    // One cell of A is selected, but the drawing goes as a whole: frames 1 and 2 are emptied in A
    // and in its clone. The cells stay as blanks, so "3" keeps its place at frame 3.
    DC_RemoveDrawingCommand remove(&project, true, Cells(A(), 1, 1), SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&remove, UT_String("Remove")));
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "", "", "3"}));
    EXPECT_EQ(Shown(*twin), (std::vector<std::string>{"1", "", "", "3"}));
    EXPECT_EQ(Drawings(A()), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{24, 19, 20, 25}));

    hub.records.clear();
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{21, 25}));
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "2", "2", "3"}));
    EXPECT_EQ(Shown(*twin), (std::vector<std::string>{"1", "2", "2", "3"}));
    EXPECT_EQ(A().GetCellAnnotation(1), UT_String("note"));
    EXPECT_EQ(Drawings(A()), (std::vector<std::string>{"1", "2", "3"}));
    hub.records.clear();
    ASSERT_TRUE(Undo().Redo()); // the drawing was not there when the undo's own snapshot was taken
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{24, 19, 20, 25}));
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "", "", "3"}));
    EXPECT_EQ(Drawings(A()), (std::vector<std::string>{"1", "3"}));
    // Undoes a second time, because the step made by the redo must restore the drawing as fully as
    // the first one did.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(*twin), (std::vector<std::string>{"1", "2", "2", "3"}));
}

// When the selection comes with stored content, the command doesn't delete the drawing. It puts
// the stored content back into it and empties its cells, and the reverse shows the drawing in
// those cells again.
TEST_F(DrawingCommands, a_removal_with_stored_content_gives_it_back_and_still_empties_the_cells)
{
    const DopeSheetDrawingId id = DrawSquare(A(), "1", 10);
    A().SetCellDrawingId(id, 0, 2);
    const std::vector<unsigned char> before = Content(A(), id);
    // The stored content is the drawing as it was; the drawing is then changed.
    DB_RegisterObjList registered;
    DD_DragDataStore* stored = StoreDrawingToDataStore(registered, A().GetDrawing(id)->GetDrawingObj(),
                                                       A().GetPalettes(), SceneId());
    ASSERT_TRUE(stored);
    // Swaps the square for an empty vector drawing, so that getting the earlier bytes back can
    // come from the stored content alone.
    A().GetDrawing(id)->SetDrawingObj(new GR_VectorDrawingObj);
    ASSERT_NE(Content(A(), id), before);

    DC_DrawingSelection selection;
    AS_DrawingKey key{SceneId(), DopeSheetLevelId(A().GetCommonLevelId().GetValue()), id};
    // AddDrawing ties the stored content to the key and returns the entry, which is then filled
    // with the cells that show the drawing in the scene. The command needs these to know what to
    // empty.
    DC_DrawingSelection::BuildSelectionFromDrawing(scene, selection.AddDrawing(key, stored));
    DC_RemoveDrawingCommand remove(&project, selection, true, Cells(A(), 0, 1), SceneId());
    std::unique_ptr<UT_Command> reverse(remove.Execute());
    ASSERT_TRUE(reverse);
    EXPECT_EQ(Drawings(A()), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Content(A(), id), before);
    // No cell follows the emptied ones, so the list is empty, unlike the blanks that stay between
    // "1" and "3" in the test above.
    EXPECT_TRUE(Shown(A()).empty());
    std::unique_ptr<UT_Command> again(reverse->Execute());
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "1"}));
}

TEST_F(DrawingCommands, locking_three_drawings_sends_one_notification)
{
    SetCells(A(), {"1", "2", "3"});
    DC_LockDrawingCommand lock(&project, true, true, Cells(A(), 0, 2), SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&lock, UT_String("Lock")));
    for (const char* name : {"1", "2", "3"})
        EXPECT_TRUE(A().GetDrawing(UT_String(name))->IsDrawingLocked());
    // One announcement covers the whole selection; listeners aren't told once per drawing.
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{23}));
    ASSERT_TRUE(Undo().Undo());
    for (const char* name : {"1", "2", "3"})
        EXPECT_FALSE(A().GetDrawing(UT_String(name))->IsDrawingLocked());
}

TEST_F(DrawingCommands, renaming_announces_the_drawing_and_the_undo_gives_the_old_name_back)
{
    SetCells(A(), {"1"});
    const DopeSheetDrawingId id = A().FindDrawing(UT_String("1"));
    // The drawing is named by its id, which the rename leaves as it is, so the same id finds it
    // after the command and after the undo.
    DC_RenameDrawingCommand rename(&project, true, SceneId(), A().GetLevelId(), id, UT_String("walk"),
                                   Cells(A(), 0, 0), SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&rename, UT_String("Rename")));
    EXPECT_EQ(A().GetDrawing(id)->GetNameSuffix(), UT_String("walk"));
    ASSERT_EQ(hub.records.size(), 1u);
    EXPECT_EQ(hub.records[0].kind, AS_DopeSheetUpdateData::eDrawingNameChanged);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(A().GetDrawing(id)->GetNameSuffix(), UT_String("1"));
}

// A drawing tool has already made its change when it adds the undo step. It therefore hands over a
// removal that has never run: Undo executes it for the first time, and Redo runs the reverse it
// returned.
TEST_F(DrawingCommands, the_drawing_tools_unexecuted_removal_undoes_a_new_drawing)
{
    SetCells(A(), {"1"});
    AS_CellIterator cell = Cells(A(), 1, 1);
    const DopeSheetDrawingId made = A().CreateDrawing();
    A().SetCellDrawingId(made, 1);
    // The command is built after the cell shows the new drawing, so its selection can find that
    // drawing through the cell. The history takes over the object made with new.
    Undo().AddUndo(new DC_RemoveDrawingCommand(&project, true, cell, SceneId()), UT_String("Create Drawing"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Drawings(A()), (std::vector<std::string>{"1"}));
    ASSERT_TRUE(Undo().Redo());
    // Redo brings back the drawing with the name it was given when made, "2", and the cell showing
    // it.
    EXPECT_EQ(Shown(A()), (std::vector<std::string>{"1", "2"}));
}

} // namespace
