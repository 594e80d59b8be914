// The payload model and its stream: type tests of the descriptor family,
// sequences and drag rectangles, version gates of the bodies, the drop
// options' 46 bytes, and what the reader refuses.

#include "CCatmullCurve.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragFile.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragObject.h"
#include "DD_DragObjectDataList.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSequence.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DragUtil.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_DropModeStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes BytesOf(const DB_MemFile& memory)
{
    return Bytes(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
}

// Writes the object as a typed object at the version and reads it back.
template <class T>
std::unique_ptr<T> RoundTrip(const T& object, int writeVersion, int readVersion, bool whole = true)
{
    DB_MemFile memory;
    CPersistentStore store(&memory, true);
    store.SetFileVersion(writeVersion);
    store.StoreObject(&object);
    CPersistentStore reader(&memory, true);
    reader.SetFileVersion(readVersion);
    std::unique_ptr<CPersistentObjBase> read(reader.LoadDynamic());
    if (whole)
        EXPECT_EQ(reader.GetBytesLeft(), 0u);
    return std::unique_ptr<T>(dynamic_cast<T*>(read.release()));
}

TEST(DragDescriptors, a_class_is_a_kind_of_its_own_type_and_compatible_with_its_bases)
{
    const DD_DragVectorLevelDescriptor vector;
    const DD_DragLevelDescriptor level;
    EXPECT_TRUE(vector.IsKindOf(*DD_DragVectorLevelDescriptor::s_pObjectType));
    EXPECT_FALSE(vector.IsKindOf(*DD_DragLevelDescriptor::s_pObjectType));
    EXPECT_TRUE(vector.IsCompatibleWith(*DD_DragLevelDescriptor::s_pObjectType));
    EXPECT_TRUE(vector.IsCompatibleWith(DD_DragObjectDescriptor::s_ObjectType()));
    EXPECT_FALSE(vector.IsCompatibleWith(*DD_DragBitmapLevelDescriptor::s_pObjectType));
    EXPECT_FALSE(level.IsCompatibleWith(*DD_DragVectorLevelDescriptor::s_pObjectType));
    EXPECT_TRUE(vector.IsCompatibleWith(level));
    EXPECT_FALSE(level.IsCompatibleWith(vector));
    EXPECT_FALSE(vector.IsKindOf(level));
    EXPECT_EQ(vector.GetClassName(), "DD_DragVectorLevelDescriptor");
    EXPECT_EQ(vector.GetName(), UT_String("Toto"));

    const DD_DragLevelDescriptorList list;
    EXPECT_TRUE(list.IsCompatibleWith(*DD_DragObjectDescriptorList::s_pObjectType));
    EXPECT_FALSE(list.IsKindOf(*DD_DragObjectDescriptorList::s_pObjectType));
    EXPECT_EQ(list.GetDragCompareInfo(), "");
    EXPECT_EQ(DD_DragTemplateFileDescriptor().GetDragCompareInfo(), "ZQV");
}

TEST(DragDescriptors, sequences_count_from_the_end_of_the_one_before)
{
    DD_DragLevelDescriptor level(1, true);
    level.AddSequence(2, 3);
    level.AddSequence(4, 5);
    ASSERT_EQ(level.CountSequences(), 2u);
    long start = 0;
    long length = 0;
    ASSERT_TRUE(level.GetSequence(1, start, length));
    EXPECT_EQ(start, 9);
    EXPECT_EQ(length, 5);
    EXPECT_FALSE(level.GetSequence(2, start, length));
}

TEST(DragDescriptors, the_rectangle_spans_the_rows_and_the_frames_of_the_first_element_on)
{
    DD_DragLevelDescriptorList list;
    list.AddObjectDescriptor(new DD_DragVectorLevelDescriptor(1, true), true);
    auto* second = new DD_DragSoundLevelDescriptor(1, true);
    second->AddSequence(3, 4);
    list.AddObjectDescriptor(second, true);
    long top = -1, left = -1, bottom = -1, right = -1;
    list.GetDragRectangle(top, left, bottom, right);
    EXPECT_EQ(std::vector<long>({top, left, bottom, right}), std::vector<long>({0, 0, 1, 0}));

    auto* first = dynamic_cast<DD_DragLevelDescriptor*>(list.GetObjectDescriptor(0));
    first->AddSequence(5, 2);
    list.GetDragRectangle(top, left, bottom, right);
    EXPECT_EQ(std::vector<long>({top, left, bottom, right}), std::vector<long>({0, 3, 1, 7}));
    EXPECT_EQ(list.GetDragCompareInfo(), "VECSND");
}

TEST(DragPayload, level_descriptors_and_lists_keep_their_fields_at_each_version_gate)
{
    DD_DragPegLevelDescriptor hidden(2, false);
    hidden.AddSequence(7, 3);
    auto now = RoundTrip(hidden, 57, 57);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->GetDepth(), 2);
    EXPECT_FALSE(now->IsVisible());
    EXPECT_EQ(now->CountSequences(), 1u);
    auto older = RoundTrip(hidden, 56, 56);
    ASSERT_TRUE(older);
    EXPECT_TRUE(older->IsVisible());

    DD_DragLevelList levels(UT_String("Walk"), AS_DopeSheetId(4));
    levels.AddLevel(new DD_DragLevel, true);
    levels.AddLevel(nullptr, false);
    struct Gate
    {
        int version;
        const char* name;
        int scene;
    };
    // Written as now, read as the older versions read: what they lack stays unread.
    for (const Gate& gate : {Gate{57, "Walk", 4}, Gate{50, "Walk", -1}, Gate{44, "", -1}}) {
        SCOPED_TRACE(gate.version);
        auto read = RoundTrip(levels, 57, gate.version, gate.version == 57);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->CountLevel(), 2u);
        EXPECT_NE(read->GetLevel(0), nullptr);
        EXPECT_EQ(read->GetLevel(1), nullptr);
        EXPECT_EQ(read->GetName(), UT_String(gate.name));
        EXPECT_EQ(read->GetSceneId(), AS_DopeSheetId(gate.scene));
        // Written under the older version itself (a payload passed on), it reads back whole.
        auto again = RoundTrip(levels, gate.version, gate.version);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->CountLevel(), 2u);
        EXPECT_EQ(again->GetName(), UT_String(gate.name));
        EXPECT_EQ(again->GetSceneId(), AS_DopeSheetId(gate.scene));
    }
}

TEST(DragPayload, default_options_stream_as_the_forty_six_bytes)
{
    DB_MemFile memory;
    CPersistentStore store(&memory, true);
    DD_DropMode options;
    options.m_pegToVec = options.m_vecToPeg = true;
    store << options;
    Bytes expected{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    expected.insert(expected.end(), 16, 0);
    for (unsigned char flag : {1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0})
        expected.push_back(flag);
    EXPECT_EQ(BytesOf(memory), expected);
    DD_DropMode read;
    CPersistentStore reader(&memory, true);
    reader >> read;
    EXPECT_FALSE(read.m_pegToVec || read.m_vecToPeg);
}

TEST(DragPayload, reverse_and_reflected_write_of_the_options)
{
    struct Case
    {
        int paste, remove;
        int reversedPaste, reversedRemove;
    };
    for (const Case& c : {Case{1, 0, 1, 0}, Case{2, 1, 2, 1}, Case{3, 2, 3, 2}, Case{1, 1, 2, 0}}) {
        DD_DropMode options;
        options.m_pasteMode = c.paste;
        options.m_removeMode = c.remove;
        const DD_DropMode reversed = options.Reverse();
        EXPECT_EQ(reversed.m_pasteMode, c.reversedPaste);
        EXPECT_EQ(reversed.m_removeMode, c.reversedRemove);
    }
    DD_DropMode insert;
    DD_DropMode reflected;
    insert.ReflectWrite(reflected);
    EXPECT_EQ(reflected.m_pasteMode, 3);
    EXPECT_EQ(reflected.m_removeMode, 0);
    insert.m_autoExtendExposure = insert.m_keyFrameMode = true;
    insert.ReflectWrite(reflected);
    EXPECT_EQ(reflected.m_pasteMode, 2);
    EXPECT_EQ(reflected.m_removeMode, 0);
}

class PayloadStream : public ::testing::Test
{
protected:
    // A payload of one vector element, written at the version.
    static DB_MemFile& Write(DB_MemFile& memory, int version, const DD_DropMode& options)
    {
        auto* descriptors = new DD_DragLevelDescriptorList;
        descriptors->AddObjectDescriptor(new DD_DragVectorLevelDescriptor(1, true), true);
        auto* levels = new DD_DragLevelList(UT_String("A"), AS_DopeSheetId(1));
        levels->AddLevel(new DD_DragLevel, true);
        const DD_DragObject object(levels, descriptors, version);
        CPersistentStore store(&memory, true);
        EXPECT_TRUE(DD_DragUtil::StoreDragObjectToStore(store, object, options));
        EXPECT_EQ(store.GetFileVersion(), CPersistentStore::kCurrentVersion);
        return memory;
    }
};

TEST_F(PayloadStream, a_payload_reads_back_with_its_version_and_the_options_it_may_take)
{
    DD_DropMode written;
    written.m_drawingMode = 1;
    written.m_motion = false;
    written.m_copy = true;
    DB_MemFile memory;
    Write(memory, 53, written);
    EXPECT_EQ(memory.GetBuffer()[46], 53);

    DD_DropMode mine;
    mine.m_drawingMode = 2;
    CPersistentStore store(&memory, true);
    std::unique_ptr<DD_DragObject> read = DD_DragUtil::GetDragObjectFromStore(store, mine, false);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetDataVersion(), 53);
    EXPECT_EQ(store.GetFileVersion(), CPersistentStore::kCurrentVersion);
    EXPECT_EQ(mine.m_drawingMode, 1);
    EXPECT_FALSE(mine.m_motion);
    EXPECT_FALSE(mine.m_copy); // the action flags stay the reader's
    auto* levels = dynamic_cast<DD_DragLevelList*>(read->GetDragDataObject());
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->GetName(), UT_String("A"));

    // Keeping options: only a drawing mode of 2 takes the payload's.
    DD_DropMode kept;
    kept.m_drawingMode = 0;
    memory.Reset();
    CPersistentStore again(&memory, true);
    DD_DragUtil::GetDragObjectFromStore(again, kept, true);
    EXPECT_EQ(kept.m_drawingMode, 0);
    EXPECT_TRUE(kept.m_motion);
}

TEST_F(PayloadStream, damaged_payloads_are_refused)
{
    DB_MemFile memory;
    Write(memory, 57, DD_DropMode());
    const Bytes whole = BytesOf(memory);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        DB_MemFile cut;
        cut.Write(whole.data(), static_cast<unsigned long>(length));
        DD_DropMode options;
        CPersistentStore store(&cut, true);
        EXPECT_THROW(DD_DragUtil::GetDragObjectFromStore(store, options, false), DB_Exception) << length;
    }

    // A first object that is no descriptor.
    DB_MemFile wrong;
    {
        CPersistentStore store(&wrong, true);
        store << DD_DropMode() << 57;
        const DD_DragFile file(UT_Id(5), UT_String("f"));
        const DD_DragLevelList levels;
        store.StoreObject(&file);
        store.StoreObject(&levels);
    }
    DD_DropMode options;
    CPersistentStore store(&wrong, true);
    EXPECT_THROW(DD_DragUtil::GetDragObjectFromStore(store, options, false), DB_Exception);

    // A count of descriptors the bytes left cannot hold.
    DB_MemFile counted;
    {
        CPersistentStore writer(&counted, true);
        writer << DD_DropMode() << 57 << DD_DragLevelDescriptorList::kPersistentTypeId << 100000 << 0;
    }
    CPersistentStore reader(&counted, true);
    EXPECT_THROW(DD_DragUtil::GetDragObjectFromStore(reader, options, false), DB_Exception);

    // A type id no class has.
    DB_MemFile unknown;
    {
        CPersistentStore writer(&unknown, true);
        writer << DD_DropMode() << 57 << static_cast<unsigned short>(9999) << 0 << 0;
    }
    CPersistentStore unknownReader(&unknown, true);
    EXPECT_THROW(DD_DragUtil::GetDragObjectFromStore(unknownReader, options, false), DB_Exception);
}

// A payload found by fuzzing: under version 44, a sequence whose second
// frame is a motion path. It loaded, but was written again in the current
// layout of the motion path, which its version's reader does not take.
const unsigned char kMotionPathInASequence[] = {
    0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xF8, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x32, 0x2B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x8F, 0x8F, 0x71, 0x70, 0xCC, 0x02, 0x01, 0x00, 0x00, 0xF9, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x43,
    0x00, 0x34, 0x00, 0x04, 0x00, 0x00, 0x00, 0x35, 0x00, 0x2D, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x2B, 0x00, 0x00, 0x32, 0x30, 0x50, 0x52, 0x5F, 0x55, 0x73, 0x65, 0x72, 0x43, 0x6F,
    0x6C, 0x6F, 0x72, 0x53, 0x65, 0x74, 0x74, 0x69, 0x6E, 0x67, 0x73, 0x00, 0x04, 0x00, 0x00, 0x00, 0x35,
    0x00, 0x2D, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x3D, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00,
    0x34, 0x00, 0x04, 0x00, 0x00, 0x00, 0x35, 0x00, 0x2D, 0x01, 0x00, 0x00, 0x00};

// Only the classes payloads are made of are read from one: an object of any
// other persistent class, which no payload writer puts there, is damaged
// data, and it is never made (a drag from another program could otherwise
// build any object of the program).
TEST_F(PayloadStream, a_payload_holding_an_object_of_another_class_is_refused)
{
    const auto refused = [](DB_MemFile& memory) {
        DD_DropMode options;
        CPersistentStore store(&memory, true);
        EXPECT_THROW(DD_DragUtil::GetDragObjectFromStore(store, options, false), DB_Exception);
    };
    {
        DB_MemFile found;
        found.Write(kMotionPathInASequence, sizeof kMotionPathInASequence);
        refused(found);
    }
    const CCatmullCurve path;
    const DD_DragFile file(UT_Id(5), UT_String("f"));
    struct Case
    {
        const char* what;
        std::function<void(CPersistentStore&)> data;
    };
    const Case cases[] = {
        {"as the data object", [&](CPersistentStore& store) { store.StoreObject(&path); }},
        {"as a frame of a sequence",
         [&](CPersistentStore& store) {
             store << DD_DragSequence::kPersistentTypeId << 1u << static_cast<unsigned char>(0);
             store.StoreObject(&path);
             store << false;
         }},
        {"as the properties of a level",
         [&](CPersistentStore& store) {
             store << DD_DragLevelList::kPersistentTypeId << 1u << static_cast<unsigned char>(0)
                   << DD_DragLevel::kPersistentTypeId << static_cast<unsigned char>(0);
             store.StoreObject(&path);
             store << 0u << UT_String("A") << 1;
         }},
        {"as an item of a data list",
         [&](CPersistentStore& store) {
             store << DD_DragObjectDataList::kPersistentTypeId << 2u << static_cast<unsigned char>(0);
             store.StoreObject(&file);
             store << static_cast<unsigned char>(0);
             store.StoreObject(&path);
         }},
    };
    for (const int version : {44, 57}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(version));
            DB_MemFile memory;
            {
                CPersistentStore writer(&memory, true);
                writer.SetFileVersion(version);
                const DD_DragSoundLevelDescriptor descriptor(1, true);
                writer << DD_DropMode() << version;
                writer.StoreObject(&descriptor);
                c.data(writer);
            }
            refused(memory);
        }
    }
}

// A payload read under an old version (8-bit texts) or an unknown later one
// and passed on reads back with its texts: before, it was written under that
// version with UTF-16 texts, which no reader of the version takes.
TEST(DragPayload, a_payload_of_an_old_or_unknown_version_passed_on_reads_back)
{
    for (int version : {1, 31, 40, 41, 53, 57, 99}) {
        SCOPED_TRACE(version);
        const DD_DragObject object(new DD_DragFile(UT_Id(5), UT_String("tone.wav")),
                                   new DD_DragSoundLevelDescriptor(1, true), version);
        const int kept = version >= 41 && version <= 57 ? version : 57;
        for (bool forDrag : {false, true}) {
            SCOPED_TRACE(forDrag);
            std::unique_ptr<DB_MemFile> memory = std::make_unique<DB_MemFile>();
            if (forDrag) {
                memory = DD_DragUtil::StoreDragObjectForDrag(object, DD_DropMode());
                ASSERT_TRUE(memory);
            } else {
                CPersistentStore writer(memory.get(), true);
                ASSERT_TRUE(DD_DragUtil::StoreDragObjectToStore(writer, object, DD_DropMode()));
            }
            DD_DropMode options;
            CPersistentStore reader(memory.get(), true);
            std::unique_ptr<DD_DragObject> passed =
                DD_DragUtil::GetDragObjectFromStore(reader, options, false);
            ASSERT_TRUE(passed);
            EXPECT_EQ(reader.GetBytesLeft(), 0u);
            EXPECT_EQ(passed->GetDataVersion(), kept);
            auto* file = dynamic_cast<DD_DragFile*>(passed->GetDragDataObject());
            ASSERT_TRUE(file);
            EXPECT_EQ(file->GetName(), UT_String("tone.wav"));
        }
    }
}

} // namespace
