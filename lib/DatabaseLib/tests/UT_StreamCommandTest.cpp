/*
 * Tests the snapshot a stream command keeps of a persistent object: StreamIn writes it, StreamOut
 * reads it back into a given object or into one it makes. Three small registered classes act as
 * probes: one records the context it is loaded with, one is of another type, one throws while
 * storing. Several tests check that a read, good or failed, leaves the snapshot's position at 0,
 * where the next read has to start.
 */
#include "UT_StreamCommand.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"

#include <gtest/gtest.h>

#include <memory>

class CM_PaletteList;

namespace {

// Records the colour context it was stored and loaded with.
class StreamCommandTestValue : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = 60101;

    StreamCommandTestValue() = default;
    explicit StreamCommandTestValue(int value) : value(value) {}

    void Store(CPersistentStore& store) const override
    {
        EXPECT_TRUE(store.IsStream1File());
        store << value;
    }
    void Load(CPersistentStore& store) override
    {
        store >> value;
        // Taken from the store and not from the bytes: only value is written, so these show what
        // StreamOut set on the store before loading.
        loadedScene = store.GetDopeSheetId();
        loadedPalettes = store.GetPalettes();
    }

    int value = 0;
    AS_DopeSheetId loadedScene;
    CM_PaletteList* loadedPalettes = nullptr;
};

class StreamCommandTestOther : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = 60102;

    void Store(CPersistentStore& store) const override { store << text; }
    void Load(CPersistentStore& store) override { store >> text; }

    UT_String text;
};

// Fails halfway through its body.
class StreamCommandTestFailing : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = 60103;

    void Store(CPersistentStore& store) const override
    {
        // Some output has to precede the throw; otherwise the test could not show that partial
        // data is dropped.
        store << 42;
        throw DB_Exception("Unable to write to mem file");
    }
    void Load(CPersistentStore&) override {}
};

CPersistentType<StreamCommandTestValue> g_valueType("StreamCommandTestValue");
CPersistentType<StreamCommandTestOther> g_otherType("StreamCommandTestOther");
CPersistentType<StreamCommandTestFailing> g_failingType("StreamCommandTestFailing");

class TestStreamCommand : public UT_StreamCommand
{
public:
    using UT_StreamCommand::UT_StreamCommand;
    UT_Command* Execute() override { return nullptr; }
};

// Only passed on and compared by address; the class is incomplete in this file, so nothing here
// can read through the pointer.
CM_PaletteList* const kPalettes = reinterpret_cast<CM_PaletteList*>(0x1000);

TEST(UT_StreamCommand, reads_back_the_first_object_any_number_of_times_with_its_colour_context)
{
    TestStreamCommand command(AS_DopeSheetId(7), kPalettes);
    StreamCommandTestValue first(11), second(22);
    EXPECT_TRUE(command.StreamIn(&first));
    // Accepted as well, yet both rounds read 11 and not 22: reading starts at the front, where the
    // first object lies.
    EXPECT_TRUE(command.StreamIn(&second));

    for (int round = 0; round < 2; ++round) {
        StreamCommandTestValue out;
        EXPECT_TRUE(command.StreamOut(&out));
        EXPECT_EQ(out.value, 11);
        EXPECT_EQ(out.loadedScene, AS_DopeSheetId(7));
        EXPECT_EQ(out.loadedPalettes, kPalettes);
        EXPECT_EQ(command.GetSnapshot().GetPos(), 0u);
    }
    // This overload creates the object from the stored type, and the caller has to delete it.
    std::unique_ptr<CPersistentObjBase> created(command.StreamOut());
    auto* value = dynamic_cast<StreamCommandTestValue*>(created.get());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->value, 11);
    EXPECT_EQ(command.GetSnapshot().GetPos(), 0u);
}

TEST(UT_StreamCommand, reading_into_another_class_fails_and_the_next_read_still_works)
{
    TestStreamCommand command(AS_DopeSheetId(1), nullptr);
    StreamCommandTestValue in(5);
    command.StreamIn(&in);
    StreamCommandTestOther other;
    // The snapshot holds type 60101 and the target is 60102, so the read is refused.
    EXPECT_FALSE(command.StreamOut(&other));
    EXPECT_EQ(command.GetSnapshot().GetPos(), 0u);
    StreamCommandTestValue out;
    EXPECT_TRUE(command.StreamOut(&out));
    EXPECT_EQ(out.value, 5);
}

TEST(UT_StreamCommand, an_empty_snapshot_fails_to_read)
{
    TestStreamCommand command(-1, 0);
    EXPECT_EQ(command.GetDopeSheetId(), AS_DopeSheetId(-1));
    EXPECT_EQ(command.GetPalettes(), nullptr);
    StreamCommandTestValue out;
    EXPECT_FALSE(command.StreamOut(&out));
    // With no target there is no false to return, so the failure throws; the delete would free an
    // object should one come back.
    EXPECT_THROW(delete command.StreamOut(), DB_Exception);
    TestStreamCommand withSceneId(AS_DopeSheetId(3), 0);
    EXPECT_EQ(withSceneId.GetDopeSheetId(), AS_DopeSheetId(3));
    EXPECT_EQ(command.GetSnapshot().GetPos(), 0u);
}

TEST(UT_StreamCommand, a_store_failing_halfway_leaves_the_snapshot_as_it_was)
{
    TestStreamCommand command(AS_DopeSheetId(1), nullptr);
    StreamCommandTestValue in(5);
    command.StreamIn(&in);
    // Taken after a good store of 5, so an equal length later means that nothing of the failed
    // store remains.
    const unsigned int length = command.GetSnapshot().GetLength();
    StreamCommandTestFailing failing;
    EXPECT_THROW(command.StreamIn(&failing), DB_Exception);
    EXPECT_EQ(command.GetSnapshot().GetLength(), length);
    EXPECT_FALSE(command.StreamIn(nullptr));
}

TEST(UT_StreamCommand, size_is_the_snapshot_length_plus_sixteen)
{
    TestStreamCommand command(AS_DopeSheetId(1), nullptr);
    EXPECT_EQ(command.GetSize(), 16u);
    StreamCommandTestOther big;
    // 2 bytes of type id, 4 of count, 2 per unit: 1,000 bytes in all.
    big.text = UT_String(497, u'x');
    command.StreamIn(&big);
    EXPECT_EQ(command.GetSnapshot().GetLength(), 1000u);
    EXPECT_EQ(command.GetSize(), 1016u);
}

} // namespace
