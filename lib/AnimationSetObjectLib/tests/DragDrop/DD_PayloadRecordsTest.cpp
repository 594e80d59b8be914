// The drag payload records the scene model reads and writes: their stream
// bodies, the banks of a drop and the entries of a template update.

#include "AS_TestStream.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DB_UtilityEncodings.h"
#include "DD_DragDataStore.h"
#include "DD_DragFrame.h"
#include "DD_DragOffset.h"
#include "DD_DragSequence.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DD_SharedCellsBank.h"
#include "DD_SharedCellsBankList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Gives the bare bytes that Store writes, without the type id that StoreObject would add, so tests
// can index into them. The bytes are copied out before the local memory file goes away.
std::vector<unsigned char> Body(const CPersistentObjBase& object, int version)
{
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    // Has to come before Store, since the version decides which fields are written.
    store.SetFileVersion(version);
    object.Store(store);
    return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
}

// Common level 2002, template 900 and template version 2 are the same in each entry, so entries
// differ only by drawing and names. A drawing of -1 also sets the flag next to last.
DD_DrawingUpdateInfo Info(int drawing, const char* name, const char* templateName, int templateDrawing)
{
    return DD_DrawingUpdateInfo(AS_CommonLevelId(2002), DopeSheetDrawingId(drawing), UT_Id(900), UT_Id(2),
                                UT_String(name), UT_String(templateName), UT_Id(templateDrawing), false,
                                drawing == -1, true);
}

} // namespace

TEST(DragPayload, a_sequence_keeps_its_empty_cells_and_its_offset)
{
    DD_DragSequence sequence;
    sequence.AddFrame(
        new DD_DragFrame(nullptr, false, UT_String("1"), UT_Id(0), UT_Id(0), UT_Id(0), UT_String("note")),
        true);
    // A null frame is an empty cell. It keeps its place, so the count is three and the frame with
    // data stays at index 2.
    sequence.AddFrame(nullptr, true);
    sequence.AddFrame(new DD_DragFrame(new DD_DragDataStore, true, UT_String("2"), UT_Id(0), UT_Id(0),
                                       UT_Id(0), UT_String()),
                      true);
    sequence.SetOffset(new DD_DragOffset(-4));
    // Version 53 lies just before the offset became part of the body, so the same sequence is
    // expected without an offset there and with -4 at version 57.
    for (int version : {53, 57}) {
        auto read = AS_ReadBack<DD_DragSequence>(sequence, version, true);
        ASSERT_TRUE(read) << version;
        ASSERT_EQ(read->CountFrames(), 3u);
        EXPECT_EQ(read->GetFrame(1), nullptr);
        auto* first = dynamic_cast<DD_DragFrame*>(read->GetFrame(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetLabel(), UT_String("1"));
        EXPECT_EQ(first->GetAnnotation(), UT_String("note"));
        EXPECT_EQ(first->GetDataFrame(), nullptr);
        EXPECT_NE(
            dynamic_cast<DD_DragDataStore*>(dynamic_cast<DD_DragFrame*>(read->GetFrame(2))->GetDataFrame()),
            nullptr);
        auto* offset = dynamic_cast<DD_DragOffset*>(read->GetOffset());
        // A missing offset is treated as 0, which lets one line check both versions.
        EXPECT_EQ(offset ? offset->GetStartOffset() : 0, version >= 54 ? -4 : 0);
    }
    // Count, then a presence byte per frame: 1 for the empty cell.
    const std::vector<unsigned char> body = Body(sequence, 57);
    // The first four bytes are the count, so index 4 is the presence byte of the first frame, 0
    // because that frame exists.
    EXPECT_EQ(body[4], 0);
    // The low byte is written first: -4 is fffffffc and goes out as fc ff ff ff.
    EXPECT_EQ(body.back(), 0xff); // the offset's last byte (-4)
}

// The length alone takes four bytes. From version 54 a fifth byte tells whether an offset follows,
// here 0.
TEST(DragPayload, an_empty_data_store_writes_its_length_and_from_54_the_offset_flag)
{
    DD_DragDataStore empty;
    EXPECT_EQ(Body(empty, 53), (std::vector<unsigned char>{0, 0, 0, 0}));
    EXPECT_EQ(Body(empty, 57), (std::vector<unsigned char>{0, 0, 0, 0, 0}));

    DD_DragDataStore data;
    data.GetStore() << 42 << UT_String("walk");
    data.SetOffset(new DD_DragOffset(7));
    auto read = AS_ReadBack<DD_DragDataStore>(data, 57, true);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetStoreSize(), data.GetStoreSize());
    // The store nested in the payload reports 57, the version of the stream it was read from.
    EXPECT_EQ(read->GetStore().GetFileVersion(), 57);
    ASSERT_NE(dynamic_cast<DD_DragOffset*>(read->GetOffset()), nullptr);
    EXPECT_EQ(dynamic_cast<DD_DragOffset*>(read->GetOffset())->GetStartOffset(), 7);
    // The content has to be read from its beginning and in the order it was written, number first
    // and text second.
    read->GetStore().Rewind();
    int value = 0;
    UT_String text;
    read->GetStore() >> value >> text;
    EXPECT_EQ(value, 42);
    EXPECT_EQ(text, UT_String("walk"));
}

TEST(DragPayload, a_frame_of_a_template_store_brings_its_ids_and_drops_them_when_written_again)
{
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    // At this version the drawing, template and template version ids follow the two texts. The
    // body is written by hand and passed straight to Load, so no type id comes before it.
    store.SetFileVersion(10004);
    store << static_cast<unsigned char>(1) << UT_String("3") << UT_String("") << UT_Id(503) << UT_Id(900)
          << UT_Id(2);
    store.Rewind();
    DD_DragFrame frame;
    frame.Load(store);
    EXPECT_EQ(frame.GetLabel(), UT_String("3"));
    EXPECT_EQ(frame.GetDrawingId(), UT_Id(503));
    EXPECT_EQ(frame.GetTemplateId(), UT_Id(900));
    EXPECT_EQ(frame.GetTemplateVersionId(), UT_Id(2));
    // At version 57 the ids are not written, so the drawing id 503 falls back to 0 after the
    // second trip.
    auto again = AS_ReadBack<DD_DragFrame>(frame, 57, true);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetDrawingId(), UT_Id(0));
}

// The bank remembers the common level a drawing was placed in. The answer then depends on the
// level asked about: 2002 is the same one, 2003 is another.
TEST(DragPayload, a_bank_tells_where_a_dropped_drawing_went)
{
    DD_SharedCellsBank bank(UT_String("<*GlobalBank*>"));
    // Only the address is used, as the identity of a drawing, so a plain int will do.
    const int drawing = 0;
    EXPECT_EQ(bank.FindDrawingInOtherCommonLevel(&drawing, AS_CommonLevelId(2002)),
              DD_SharedCellsBank::kNotPlaced);
    bank.AddDrawing(&drawing, AS_CommonLevelId(2002));
    EXPECT_EQ(bank.FindDrawingInOtherCommonLevel(&drawing, AS_CommonLevelId(2002)),
              DD_SharedCellsBank::kInThisCommonLevel);
    EXPECT_EQ(bank.FindDrawingInOtherCommonLevel(&drawing, AS_CommonLevelId(2003)),
              DD_SharedCellsBank::kInOtherCommonLevel);

    EXPECT_EQ(bank.FindCell(UT_String("1")), UT_String());
    bank.AddCell(UT_String("1"), UT_String("4"), DopeSheetDrawingId(1005), new DD_DragDataStore);
    // A second cell under the same name replaces the whole entry. The new name is 5, and the data
    // given with the first cell is no longer there as previous.
    bank.AddCell(UT_String("1"), UT_String("5"));
    EXPECT_EQ(bank.FindCell(UT_String("1")), UT_String("5"));
    EXPECT_EQ(bank.GetCells().at(UT_String("1")).previous, nullptr);
}

// The search by name gives the bank added last; the first one stays in the list but is no longer
// reached by its name. An unknown name gives null.
TEST(DragPayload, a_later_bank_of_the_same_name_is_found_and_both_are_deleted_with_the_list)
{
    DD_SharedCellsBankList banks;
    auto* first = new DD_SharedCellsBank(DopeSheetLevelId(2002), UT_String("Walk"), AS_CommonLevelId(2002));
    auto* second = new DD_SharedCellsBank(DopeSheetLevelId(2003), UT_String("Walk"), AS_CommonLevelId(2003));
    banks.AddBank(first, true);
    banks.AddBank(second, true);
    EXPECT_EQ(banks.FindBank(UT_String("Walk")), second);
    EXPECT_EQ(banks.FindBank(UT_String("Run")), nullptr);
}

// Two entries with drawing -1 and the same template name T-4 become one, so four additions count
// three. The order is not that of adding: T-3 comes before the entry for drawing 1003, which was
// added first.
TEST(DragPayload, update_entries_are_ordered_matched_and_authorised)
{
    DD_DrawingUpdateInfoCol infos;
    infos.AddInfo(Info(1003, "Walk-1", "T-1", 501));
    infos.AddInfo(Info(-1, "Walk-3", "T-3", 503));
    infos.AddInfo(Info(-1, "Walk-4", "T-4", 504));
    infos.AddInfo(Info(-1, "Walk-4b", "T-4", 505));
    EXPECT_EQ(infos.Count(), 3u);
    EXPECT_EQ(infos.Begin()->GetTemplateName(), UT_String("T-3"));

    const AS_CommonLevelId common(2002);
    // Names are compared without regard to case, but they must otherwise agree: Walk-2 is refused
    // for the same drawing.
    EXPECT_TRUE(infos.GetAuthorisation(common, DopeSheetDrawingId(1003), UT_String("walk-1")));
    EXPECT_FALSE(infos.GetAuthorisation(common, DopeSheetDrawingId(1003), UT_String("Walk-2")));
    // The entry is found through an equal one built afresh; no pointer to the stored entry is
    // needed.
    infos.SetAuthorisation(Info(1003, "Walk-1", "T-1", 501), false);
    EXPECT_FALSE(infos.GetAuthorisation(common, DopeSheetDrawingId(1003), UT_String("Walk-1")));
    EXPECT_TRUE(infos.GetAuthorisation(common, UT_Id(900), UT_Id(505)));
    EXPECT_FALSE(infos.GetAuthorisation(common, UT_Id(900), UT_Id(999)));

    // Names only: the first entry answers for any template drawing.
    infos.SetMatching(true, false);
    EXPECT_TRUE(infos.GetAuthorisation(common, UT_Id(1), UT_Id(999)));
    // With both kinds of matching off, no entry can answer, not even for template drawing 505,
    // which was authorised before.
    infos.SetMatching(false, false);
    EXPECT_FALSE(infos.GetAuthorisation(common, DopeSheetDrawingId(1003), UT_String("Walk-1")));
    EXPECT_FALSE(infos.GetAuthorisation(common, UT_Id(900), UT_Id(505)));

    bool sameName = false;
    EXPECT_TRUE(infos.IsElementName(common, UT_Id(900), sameName));
    EXPECT_TRUE(sameName);
    // Each entry was built with common level 2002 and template 900, so this one call empties the
    // collection.
    infos.DeleteAllReference(common, UT_Id(900));
    EXPECT_EQ(infos.Count(), 0u);
    EXPECT_FALSE(infos.IsElementReference(common, UT_Id(900)));
}
