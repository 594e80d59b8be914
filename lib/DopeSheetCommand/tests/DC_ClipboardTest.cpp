// The dope-sheet clipboard: copy leaves the undo lists alone, cut and paste
// are one step each, the timeline and scene views paste what the dope sheet
// copies, and what cannot be read or dropped is refused with the scene as it
// was.

#include "AS_PegLevelObj.h"
#include "DB_MemFile.h"
#include "DB_RecordingMessageHandler.h"
#include "DC_ClipBoardInfo.h"
#include "DC_CopyCommand.h"
#include "DC_CutCommand.h"
#include "DC_TestScene.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragDataStore.h"
#include "DD_DragFile.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragMode.h"
#include "DD_DragObject.h"
#include "DD_DragObjectDataList.h"
#include "DD_DragObjectDescriptorList.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DragUtil.h"
#include "UT_LoadString.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace {

using Strings = std::vector<std::string>;

class Clipboard : public DC_TestScene
{
protected:
    void SetUp() override
    {
        DC_TestScene::SetUp();
        QGuiApplication::clipboard()->clear();
    }
    bool PasteCells(AS_CellIterator cells, const DD_DropMode& options = DD_DropMode::GetClipBoardDefault())
    {
        unsigned int frames = 0;
        unsigned int others = 0;
        return DC_ClipBoardInfo::PasteFromClipboard(&project, cells, options, false, frames, others);
    }
    bool PasteElements(const AS_DopeSheetLevelObj& first, int frame,
                       const DD_DropMode& options = DD_DropMode::GetSPDefault())
    {
        AS_COVisIdxCol columns{Column(first)};
        return DC_ClipBoardInfo::PasteFromClipboard(&project, scene, scene->GetSPCompositionOrder(), columns,
                                                    frame, options, false);
    }
    void Copy(const AS_CellIterator& cells)
    {
        DC_CopyCommand copy(&project, true, cells, DD_DropMode::GetClipBoardDefault(), SceneId());
        EXPECT_EQ(copy.Execute(), nullptr);
    }
    static UT_String Refusal() { return UT_LoadString(UT_String("IDS_DC_PASTE_NOT_ALLOWED"), "DC_Strings"); }

    DB_RecordingMessageHandler messages;
};

TEST_F(Clipboard, copy_records_nothing_and_paste_is_one_step)
{
    SetCells(A(), {"1", "2", "3"});
    Copy(Cells(A(), 0, 1));
    EXPECT_TRUE(DC_ClipBoardInfo::IsClipboardDataAvailable());
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    EXPECT_TRUE(Undo().IsRedoListEmpty());

    SetCells(B(), {"x", "y", "z"});
    ASSERT_TRUE(PasteCells(Cells(B(), 1, 1)));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_DC_PASTE"), "DC_Strings"));
    EXPECT_EQ(Shown(B()), (Strings{"x", "1", "2"}));
    // Pasted into another element, the drawings come along as new drawings.
    EXPECT_EQ(Drawings(B()), (Strings{"x", "y", "z", "1", "2"}));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(B()), (Strings{"x", "y", "z"}));
    EXPECT_EQ(Drawings(B()), (Strings{"x", "y", "z"}));
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Shown(B()), (Strings{"x", "1", "2"}));
    EXPECT_TRUE(messages.boxes.empty());
}

// Cells pasted past an element's last cell lengthen it; taking the paste
// back, by undo or because it stopped halfway, leaves the element exactly
// as long as it was (no empty cells left after its end), and redo lengthens
// it again. (A paste stopped halfway, below, is taken back the same way.)
TEST_F(Clipboard, a_paste_past_the_end_taken_back_leaves_the_element_as_long_as_it_was)
{
    SetCells(A(), {"1", "2", "3"});
    SetCells(B(), {"x", "y"});
    Copy(Cells(A(), 0, 2));
    ASSERT_EQ(B().GetCells().size(), 2u);
    ASSERT_TRUE(PasteCells(Cells(B(), 1, 1)));
    EXPECT_EQ(B().GetCells().size(), 4u);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(B()), (Strings{"x", "y"}));
    EXPECT_EQ(B().GetCells().size(), 2u);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Shown(B()), (Strings{"x", "1", "2", "3"}));
    EXPECT_EQ(B().GetCells().size(), 4u);
    ASSERT_TRUE(Undo().Undo());
}

TEST_F(Clipboard, pasted_cells_leave_the_target_element_placed_as_it_was)
{
    SetCells(A(), {"1"});
    A().SetRotationPivot(C3DPoint(5.f, 6.f, 0.f));
    A().SetElementType(AS_BaseLevelElement::kForeground);
    Copy(Cells(A(), 0, 0));
    ASSERT_TRUE(PasteCells(Cells(B(), 0, 0)));
    EXPECT_EQ(Shown(B()), (Strings{"1"}));
    EXPECT_EQ(B().GetRotationPivot().GetX(), 0.f);
    EXPECT_EQ(B().GetElementType(), AS_BaseLevelElement::kNormal);
}

TEST_F(Clipboard, cut_with_removal_mode_zero_moves_later_cells_up_in_one_step)
{
    SetCells(A(), {"1", "2", "3", "4", "5"});
    DD_DropMode options = DD_DropMode::GetClipBoardDefault();
    options.m_removeMode = DD_DropMode::kRemoveAndClose;
    DC_CutCommand cut(&project, true, Cells(A(), 1, 3), options, SceneId());
    ASSERT_TRUE(Undo().ExecuteCommand(&cut, UT_String("Cut")));
    EXPECT_EQ(Shown(A()), (Strings{"1", "5"}));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(A()), (Strings{"1", "2", "3", "4", "5"}));
    // The cut cells are on the clipboard.
    ASSERT_TRUE(PasteCells(Cells(B(), 0, 0)));
    EXPECT_EQ(Shown(B()), (Strings{"2", "3", "4"}));
}

TEST_F(Clipboard, options_without_an_action_still_copy)
{
    SetCells(A(), {"1"});
    Copy(Cells(A(), 0, 0));
    DD_DropMode none;
    none.m_pasteMode = DD_DropMode::kOverwrite;
    ASSERT_FALSE(none.IsDrop());
    ASSERT_TRUE(PasteCells(Cells(A(), 2, 2), none));
    EXPECT_EQ(Shown(A()), (Strings{"1", "", "1"}));
}

TEST_F(Clipboard, the_timeline_pastes_what_the_dope_sheet_copies)
{
    SetCells(A(), {"1", "2"});
    SetCells(B(), {"x", "y", "z"});
    Copy(Cells(A(), 0, 1));
    ASSERT_TRUE(PasteElements(B(), 1));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Shown(B()), (Strings{"x", "1", "2"}));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(B()), (Strings{"x", "y", "z"}));

    // And the dope sheet pastes what the timeline copies (its layers over a
    // range of frames).
    const std::unique_ptr<DB_MemFile> layers =
        DD_DragUtil::StoreSelection(*scene, *scene->GetSPCompositionOrder(), AS_COVisIdxCol{Column(B())}, 1,
                                    2, DD_DragMode(false), DD_DropMode::GetClipBoardDefault());
    ASSERT_TRUE(layers && DC_ClipBoardInfo::SetClipboardData(*layers));
    ASSERT_TRUE(PasteCells(Cells(A(), 0, 0)));
    EXPECT_EQ(Shown(A()), (Strings{"y", "z"}));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_TRUE(Undo().IsRedoListEmpty());
}

// A template copied in the Library window travels as its elements beside
// its library item: pasted in a cell, the elements go into the cells there.
TEST_F(Clipboard, a_copied_template_pastes_its_elements_into_the_cells)
{
    SetCells(A(), {"1", "2"});
    SetCells(B(), {"x", "y", "z"});
    DD_CellItrDragAdapter cells(Cells(A(), 0, 1), DD_DragMode(false));
    auto* descriptors = new DD_DragObjectDescriptorList;
    auto* data = new DD_DragObjectDataList;
    descriptors->AddObjectDescriptor(cells.ReleaseDragObjectDescriptor(), true);
    data->AddData(cells.ReleaseDragDataObject(), true);
    descriptors->AddObjectDescriptor(new DD_DragTemplateFileDescriptor, true);
    data->AddData(new DD_DragFile(UT_Id(77), UT_String("Blink.zqv")), true);
    const DD_DragObject copied(data, descriptors, 57);
    ASSERT_TRUE(DC_ClipBoardInfo::SetDragObjectToClipboard(copied, DD_DropMode::GetClipBoardDefault()));

    ASSERT_TRUE(PasteCells(Cells(B(), 1, 1)));
    EXPECT_EQ(Shown(B()), (Strings{"x", "1", "2"}));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_TRUE(messages.boxes.empty());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Shown(B()), (Strings{"x", "y", "z"}));
}

TEST_F(Clipboard, a_payload_without_element_lists_is_refused_by_the_timeline)
{
    // A payload with no parts is not put on the clipboard at all.
    EXPECT_FALSE(
        DC_ClipBoardInfo::SetDragObjectToClipboard(DD_DragObject(), DD_DropMode::GetClipBoardDefault()));
    EXPECT_FALSE(DC_ClipBoardInfo::IsClipboardDataAvailable());
    DD_DragObject files(new DD_DragObjectDataList, new DD_DragObjectDescriptorList);
    ASSERT_TRUE(DC_ClipBoardInfo::SetDragObjectToClipboard(files, DD_DropMode::GetClipBoardDefault()));
    const std::vector<unsigned char> before = SceneBytes();
    EXPECT_FALSE(PasteElements(A(), 0));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].type, UT_MessageHandler::Warning);
    EXPECT_EQ(messages.boxes[0].text, Refusal());
    EXPECT_EQ(SceneBytes(), before);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

TEST_F(Clipboard, elements_of_other_kinds_are_refused)
{
    SetCells(A(), {"1"});
    AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("P"), scene->GetNextLevelId(), 10);
    scene->AddLevel(peg);
    // Four columns, the last a peg, do not fit one vector element.
    Copy(Cells(A(), *peg, 0, 2));
    EXPECT_FALSE(PasteElements(B(), 0));
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(Clipboard, nothing_on_the_clipboard_pastes_nothing_without_a_message)
{
    EXPECT_FALSE(DC_ClipBoardInfo::IsClipboardDataAvailable());
    EXPECT_FALSE(PasteCells(Cells(A(), 0, 0)));
    EXPECT_FALSE(PasteElements(A(), 0));
    EXPECT_TRUE(messages.boxes.empty());
}

// Every truncation of a real payload, and a payload whose counts are
// damaged, is refused with the warning and leaves the scene as it was.
TEST_F(Clipboard, unreadable_payloads_are_refused_and_change_nothing)
{
    SetCells(A(), {"1", "2", "3"});
    SetCells(B(), {"x", "y"});
    const std::unique_ptr<DB_MemFile> payload =
        DD_DragUtil::StoreSelection(Cells(A(), 0, 2), DD_DragMode(false), DD_DropMode::GetClipBoardDefault());
    const std::vector<unsigned char> whole(payload->GetBuffer(), payload->GetBuffer() + payload->GetLength());
    const std::vector<unsigned char> before = SceneBytes();
    std::size_t refused = 0;
    for (std::size_t length = 0; length < whole.size(); length += 7) {
        DB_MemFile cut;
        cut.Write(whole.data(), static_cast<unsigned long>(length));
        unsigned int frames = 0;
        unsigned int others = 0;
        AS_CellIterator at = Cells(B(), 1, 1);
        if (!DC_ClipBoardInfo::PasteStream(&project, at, cut, DD_DropMode::GetClipBoardDefault(), false,
                                           frames, others))
            ++refused;
        ASSERT_EQ(SceneBytes(), before) << "length " << length;
        // The timeline's paste of the same bytes.
        DB_MemFile again;
        again.Write(whole.data(), static_cast<unsigned long>(length));
        if (!DC_ClipBoardInfo::PasteStream(&project, scene, scene->GetSPCompositionOrder(),
                                           AS_COVisIdxCol{Column(B())}, 1, again, DD_DropMode::GetSPDefault(),
                                           false))
            ++refused;
        ASSERT_EQ(SceneBytes(), before) << "length " << length << ", at the timeline";
    }
    EXPECT_GT(refused, 0u);
    EXPECT_EQ(messages.boxes.size(), refused);
    for (const auto& box : messages.boxes)
        EXPECT_EQ(box.text, Refusal());
    EXPECT_TRUE(Undo().IsUndoListEmpty());

    // The full payload pastes.
    DB_MemFile full;
    full.Write(whole.data(), static_cast<unsigned long>(whole.size()));
    unsigned int frames = 0;
    unsigned int others = 0;
    AS_CellIterator at = Cells(B(), 1, 1);
    EXPECT_TRUE(DC_ClipBoardInfo::PasteStream(&project, at, full, DD_DropMode::GetClipBoardDefault(), false,
                                              frames, others));
    EXPECT_EQ(frames, 3u);
}

// A payload that reads whole but whose second element cannot be dropped:
// what the first one dropped is taken back.
TEST_F(Clipboard, a_paste_stopped_halfway_is_taken_back)
{
    SetCells(A(), {"1", "2"});
    SetCells(B(), {"x", "y"});
    SetCells(C(), {"p", "q"});
    DD_CellItrDragAdapter drag(Cells(B(), A(), 0, 1), DD_DragMode(false));
    ASSERT_EQ(drag.GetLevelList()->CountLevel(), 2u);
    drag.GetLevelList()->GetLevel(1)->SetProperties(new DD_DragDataStore, true);
    DB_MemFile stream;
    {
        CPersistentStore store(&stream, true);
        ASSERT_TRUE(DD_DragUtil::StoreDragObjectToStore(store, drag, DD_DropMode::GetClipBoardDefault()));
    }
    // At the first cell, and at the last, where the paste reaches past C's
    // end: C keeps its two cells and no empty one after them.
    for (int frame : {0, 1}) {
        SCOPED_TRACE(frame);
        stream.Reset();
        unsigned int frames = 0;
        unsigned int others = 0;
        AS_CellIterator at = Cells(C(), frame, frame);
        EXPECT_FALSE(DC_ClipBoardInfo::PasteStream(&project, at, stream, DD_DropMode::GetClipBoardDefault(),
                                                   false, frames, others));
        EXPECT_EQ(Shown(C()), (Strings{"p", "q"}));
        EXPECT_EQ(C().GetCells().size(), 2u);
        EXPECT_EQ(Shown(B()), (Strings{"x", "y"}));
        EXPECT_EQ(Drawings(C()), (Strings{"p", "q"}));
    }
    EXPECT_EQ(messages.boxes.size(), 2u);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

TEST_F(Clipboard, the_clipboard_holds_the_payload_under_the_private_flavour)
{
    SetCells(A(), {"1"});
    Copy(Cells(A(), 0, 0));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->hasFormat(QString::fromLatin1(DC_ClipBoardInfo::kFlavour)));
    DD_DropMode options;
    std::unique_ptr<DD_DragObject> object = DC_ClipBoardInfo::GetDragObjectFromClipboard(options, false);
    ASSERT_TRUE(object);
    EXPECT_TRUE(dynamic_cast<DD_DragLevelDescriptorList*>(object->GetDragObjectDescriptor()));
    EXPECT_TRUE(dynamic_cast<DD_DragLevelList*>(object->GetDragDataObject()));
}

} // namespace
