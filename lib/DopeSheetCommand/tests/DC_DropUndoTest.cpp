// Drops made through the drag-and-drop library with this library's undo
// steps: undone, the scene saves as it was.

#include "AS_SPCompositionOrder.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DC_TestScene.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragMode.h"
#include "DD_DropMode.h"
#include "UT_Command.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DropUndo : public DC_TestScene
{
protected:
    // The scene as a save writes it (removed elements are dropped then),
    // but for the last level id it gave out: ids of removed elements are
    // never given again, so that a redo finds them.
    std::vector<unsigned char> Saved() const
    {
        DB_MemFile memory;
        CPersistentStore store(&memory, false);
        scene->Store(store);
        std::vector<unsigned char> bytes(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
        // The last level id, before the current camera's id at the end.
        bytes.erase(bytes.end() - 8, bytes.end() - 4);
        return bytes;
    }
};

TEST_F(DropUndo, cells_dropped_as_new_elements_then_undone_save_as_before)
{
    SetCells(A(), {"1", "2"});
    SetCells(B(), {"x"});
    AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
    const std::vector<unsigned char> before = Saved();
    const int count = scene->GetNumberOfLevel();
    const DD_CellItrDragAdapter drag(*scene, order, {Column(A()), Column(B())}, 0, 1, DD_DragMode());
    for (const bool asChild : {false, true}) {
        SCOPED_TRACE(asChild ? "under C" : "beside C");
        std::unique_ptr<UT_Command> reverse =
            drag.DropToDopsheetObject(*scene, order, DD_DropMode::GetClipBoardDefault(), true, Column(C()), 1,
                                      asChild, &project, false, true);
        ASSERT_TRUE(reverse);
        EXPECT_EQ(scene->GetNumberOfLevel(), count + 2);
        ASSERT_NE(Saved(), before);
        delete reverse->Execute();
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(scene->GetNumberOfLevel(), count);
    }
}

} // namespace
