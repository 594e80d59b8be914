/*
 * Fixes the byte format of CPersistentStore, from scalars, texts and containers to typed and
 * shared objects, and checks how reading ends on damaged input. Most tests write through m_store
 * into a memory file, compare Written() with literal bytes, then hand these or hand-made bytes to
 * ReadFrom, which builds a reading store over a buffer. Objects carry a type id that the
 * repository turns into a class; shared objects also get a number in a table, which the writing
 * and the reading side must assign in the same order. Two kinds of error are kept apart
 * throughout: the stream's own one when bytes run out, and unexpected data when the bytes make no
 * sense.
 */
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_CopyObject.h"
#include "DB_Exception.h"
#include "DB_ExceptionText.h"
#include "DB_MemFile.h"
#include "DB_TestObjects.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A memory stream with a store over it; Written() gives the bytes so far.
class StoreFixture : public ::testing::Test
{
protected:
    // A copy of the bytes, so it stays unchanged while the test goes on writing.
    Bytes Written() const { return Bytes(m_file.GetBuffer(), m_file.GetBuffer() + m_file.GetLength()); }

    // A reading store over the given bytes at the given version.
    CPersistentStore& ReadFrom(const Bytes& bytes, int version = CPersistentStore::kCurrentVersion)
    {
        // The buffer refers to memory it is given, and the argument is often a temporary such as
        // Written(), so the bytes are kept in a member first.
        m_input = bytes;
        m_buffer.SetBuffer(m_input.data(), static_cast<unsigned int>(m_input.size()), false);
        m_buffer.Reset(); // a new buffer keeps the old read position
        // Replaces the previous reader along with its table of shared objects. A reference
        // returned by an earlier call must not be used after this.
        m_reader = std::make_unique<CPersistentStore>(m_buffer, true);
        m_reader->SetFileVersion(version);
        return *m_reader;
    }

    // The localized text followed by a blank and the stream's name. The default is the name of the
    // buffer stream that ReadFrom uses.
    UT_String UnexpectedData(const char* streamName = "<buffer file>") const
    {
        return UT_LoadString(UT_String("IDS_DB_UNEXPECTED_DATA"), "DB_Strings") + UT_String(" ") +
               UT_String(streamName);
    }

    DB_MemFile m_file;
    // Members are built in order and destroyed in reverse, so m_file has to come before this
    // store, and m_input and m_buffer before m_reader.
    CPersistentStore m_store{m_file, true};
    Bytes m_input;
    DB_BufferFile m_buffer;
    std::unique_ptr<CPersistentStore> m_reader;
};

TEST_F(StoreFixture, scalars_are_little_endian_with_fixed_sizes)
{
    // The total is 43 bytes on any platform: a long takes four bytes in the file even where it has
    // eight in memory, while long long takes eight.
    m_store << true << char('A') << static_cast<unsigned char>(0xFE) << short(-2)
            << static_cast<unsigned short>(0x1234) << -2 << 0x01020304u << -2l << 0xFFFFFFFFul << -2ll << 1.0f
            << 1.0;
    const Bytes expected = {0x01, 0x41, 0xFE, 0xFE, 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF,
                            0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                            0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                            0x80, 0x3F, 0,    0,    0,    0,    0,    0,    0xF0, 0x3F};
    EXPECT_EQ(Written(), expected);

    auto& in = ReadFrom(expected);
    bool b = false;
    char c = 0;
    unsigned char uc = 0;
    short s = 0;
    unsigned short us = 0;
    int i = 0;
    unsigned int ui = 0;
    long l = 0;
    unsigned long ul = 0;
    long long ll = 0;
    float f = 0;
    double d = 0;
    in >> b >> c >> uc >> s >> us >> i >> ui >> l >> ul >> ll >> f >> d;
    EXPECT_TRUE(b);
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(uc, 0xFE);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(us, 0x1234);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(ui, 0x01020304u);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(ul, 0xFFFFFFFFul);
    EXPECT_EQ(ll, -2);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, 1.0);
    // Reading back has to use up exactly the bytes written; a size that differed between the two
    // sides would show here even if the values happened to match.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
}

TEST_F(StoreFixture, scalars_over_a_memory_stream_cross_its_growth_and_stop_at_its_end)
{
    // 3-byte steps: scalars straddle every boundary the block grows at.
    for (int i = 0; i < 5000; ++i)
        m_store << static_cast<unsigned short>(i) << static_cast<unsigned char>(i);
    m_store << 7.5;
    // 5000 steps of 3 bytes plus 8 for the double.
    ASSERT_EQ(m_file.GetLength(), 15008u);
    // Step 1365 starts at offset 4095. 1365 is 0x0555, so its low byte 0x55 is the last of the
    // first 4096 bytes and its high byte 0x05 comes right after them.
    EXPECT_EQ(Written()[3 * 1365 + 1], 0x05); // the short 1365 straddles the first 4096 bytes
    m_file.Reset();
    // A second store over the same file: it reads what m_store wrote and later also sees what
    // m_store appends.
    CPersistentStore in(m_file, true);
    for (int i = 0; i < 5000; ++i) {
        unsigned short value = 0;
        unsigned char low = 0;
        in >> value >> low;
        ASSERT_EQ(value, static_cast<unsigned short>(i));
        ASSERT_EQ(low, static_cast<unsigned char>(i));
    }
    double last = 0;
    in >> last;
    EXPECT_EQ(last, 7.5);
    // Two bytes left: an int is refused and the position kept.
    m_store << static_cast<short>(-3);
    int tooWide = 0;
    EXPECT_THROW(in >> tooWide, DB_Exception);
    short fits = 0;
    in >> fits;
    EXPECT_EQ(fits, -3);
    EXPECT_EQ(m_file.GetBytesLeft(), 0u);
}

TEST_F(StoreFixture, reads_over_a_buffer_stream_stop_at_its_end_with_its_own_error)
{
    // Two bytes of value, a two-byte zero marker that announces an index, then only three of the
    // index's four bytes.
    CPersistentStore& in = ReadFrom({0x34, 0x12, 0, 0, 0, 1, 2});
    short value = 0;
    in >> value;
    EXPECT_EQ(value, 0x1234);
    // A shared-object reference cut after its marker: the stream's error, and
    // the marker is gone while the cut index stays unread.
    const UT_String pastEnd("Read paste end of file");
    EXPECT_EQ(DB_ExceptionText([&] { in.LoadRegisteredObj(); }), pastEnd);
    EXPECT_EQ(m_buffer.GetPos(), 4u);
    unsigned char bytes[4] = {};
    // The refused read takes nothing, so the three remaining bytes are still there for the next
    // call.
    EXPECT_EQ(DB_ExceptionText([&] { in.LoadBuffer(bytes, 4); }), pastEnd);
    in.LoadBuffer(bytes, 3);
    EXPECT_EQ(bytes[2], 2);
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    // A shorter buffer behind the read position: nothing is left, nothing is read.
    m_input.assign(2, 0);
    // The read position is 7 and the new length 2. An unsigned 2 - 7 would wrap to a huge count,
    // so this case must give zero.
    m_buffer.SetBuffer(m_input.data(), 2, false);
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    unsigned char byte = 0;
    EXPECT_EQ(DB_ExceptionText([&] { in >> byte; }), pastEnd);
    UT_String text;
    EXPECT_THROW(in >> text, DB_Exception);
}

TEST_F(StoreFixture, any_non_zero_byte_reads_as_true)
{
    bool value = false;
    // Copying the raw byte 2 into a bool would give it an invalid value, so the read has to
    // compare with zero.
    ReadFrom({0x02}) >> value;
    EXPECT_TRUE(value);
}

TEST_F(StoreFixture, a_long_that_does_not_fit_in_four_bytes_is_refused_not_cut)
{
    // Where long has four bytes no value can be too wide, so there is nothing to refuse.
    if constexpr (sizeof(long) > 4) {
        EXPECT_THROW(m_store << static_cast<long>(INT_MAX) + 1, DB_Exception);
        EXPECT_THROW(m_store << static_cast<long>(INT_MIN) - 1, DB_Exception);
        EXPECT_THROW(m_store << static_cast<unsigned long>(UINT_MAX) + 1, DB_Exception);
    }
    // The range is checked before writing: a refused value leaves no partial bytes behind.
    EXPECT_EQ(m_file.GetLength(), 0u);
    // The lowest value that still fits; one less was refused above.
    m_store << static_cast<long>(INT_MIN);
    EXPECT_EQ(Written(), (Bytes{0x00, 0x00, 0x00, 0x80}));
}

TEST_F(StoreFixture, texts_are_a_unit_count_then_utf16_units)
{
    m_store << UT_String("abc") << UT_String();
    // The count is in units and not in bytes: 3 stands before six bytes. There is no terminator,
    // so an empty text is just its zero count.
    EXPECT_EQ(Written(), (Bytes{3, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0, 0, 0, 0, 0}));

    // The second variable starts with a text, which shows that reading an empty one clears it.
    UT_String a, empty("x");
    ReadFrom(Written()) >> a >> empty;
    EXPECT_EQ(a, UT_String("abc"));
    EXPECT_TRUE(empty.empty());
}

// One stored text with the file version that decides how its bytes are decoded.
struct OldTextCase
{
    int version;
    Bytes bytes;
    std::u16string expected;
};

// The decoding does not follow the order of the versions: 31 reads UTF-8, but 30 and the higher 40
// read Mac Roman, and 41 reads UTF-16 units. The bytes C3 A9 are one letter in UTF-8 and two
// characters in Mac Roman. The count means bytes in the old forms but units at 41, where a count
// of 1 covers two bytes.
TEST_F(StoreFixture, old_texts_are_bytes_decoded_by_version)
{
    const OldTextCase cases[] = {
        {31, {3, 0, 0, 0, 0xC3, 0xA9, 0x61}, u"\u00e9a"},
        {30, {3, 0, 0, 0, 0xC3, 0xA9, 0x61}, u"\u221a\u00a9a"},
        {40, {2, 0, 0, 0, 0x8E, 0xF0}, u"\u00e9\uf8ff"},
        {31, {2, 0, 0, 0, 0xFF, 0x41}, u"\ufffdA"}, // invalid UTF-8: a replacement character
        {30, {0, 0, 0, 0}, u""},
        {41, {1, 0, 0, 0, 0x41, 0x00}, u"A"},
    };
    for (const auto& c : cases) {
        UT_String text;
        ReadFrom(c.bytes, c.version) >> text;
        EXPECT_EQ(text, UT_String(c.expected)) << "version " << c.version;
    }
}

TEST_F(StoreFixture, a_text_count_beyond_the_data_is_refused_before_allocating)
{
    // One version for each of the three decodings, since each has to check the count itself. The
    // count claims 2147483647 units while two bytes follow.
    for (int version : {57, 31, 30}) {
        UT_String text("kept");
        auto& in = ReadFrom({0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x00}, version);
        EXPECT_EQ(DB_ExceptionText([&] { in >> text; }), UnexpectedData()) << version;
        // A refused text leaves the target as it was.
        EXPECT_EQ(text, UT_String("kept"));
    }
}

TEST_F(StoreFixture, null_terminated_strings_round_trip_and_are_bounded)
{
    m_store.WriteStringNull("hi");
    EXPECT_EQ(Written(), (Bytes{'h', 'i', 0}));

    // This overload allocates with new[], so the caller has to release the array.
    std::unique_ptr<char[]> text(ReadFrom(Written()).ReadStringNull());
    EXPECT_STREQ(text.get(), "hi");

    char buffer[4] = {};
    auto& in = ReadFrom({'a', 'b', 'c', 'd', 'e', 0});
    // False means that the three bytes are full and no NUL was met. They hold no terminator, and
    // the rest of the text stays in the stream for the next call.
    EXPECT_FALSE(in.ReadStringNull(buffer, 3));
    EXPECT_EQ(std::string(buffer, 3), "abc");
    // Continues at 'd', and the NUL fits within the four bytes this time.
    EXPECT_TRUE(in.ReadStringNull(buffer, 4));
    EXPECT_STREQ(buffer, "de");

    // No NUL before the end: the stream's own error, nothing kept.
    auto& open = ReadFrom({'a', 'b'});
    // The delete[] matters only if the call wrongly returns an array; normally the exception comes
    // first.
    EXPECT_EQ(DB_ExceptionText([&] { delete[] open.ReadStringNull(); }), UT_String("Read paste end of file"));
}

TEST_F(StoreFixture, containers_are_a_count_then_the_elements)
{
    const std::vector<int> numbers = {1, -1};
    const std::list<UT_String> names = {UT_String("a")};
    const std::map<short, bool> flags = {{2, true}, {1, false}};
    m_store << numbers << names << flags;
    EXPECT_EQ(Written(), (Bytes{2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, // vector
                                1, 0, 0, 0, 1, 0, 0, 0, 'a',  0,                // list
                                2, 0, 0, 0, 1, 0, 0, 2, 0,    1}));             // map, keys ascending

    // The vector and the map start with other contents, which must be replaced and not added to.
    std::vector<int> numbersRead = {9, 9, 9};
    std::list<UT_String> namesRead;
    std::map<short, bool> flagsRead = {{7, true}};
    ReadFrom(Written()) >> numbersRead >> namesRead >> flagsRead;
    EXPECT_EQ(numbersRead, numbers);
    EXPECT_EQ(namesRead, names);
    EXPECT_EQ(flagsRead, flags);
}

TEST_F(StoreFixture, a_repeated_map_key_keeps_the_last_value)
{
    std::map<int, int> read;
    // Two pairs with key 5, first with value 1, then with 2. The count is the number of pairs
    // read, not the size of the resulting map.
    ReadFrom({2, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0}) >> read;
    EXPECT_EQ(read, (std::map<int, int>{{5, 2}}));
}

TEST_F(StoreFixture, negative_or_oversized_container_counts_are_unexpected_data)
{
    const Bytes damaged[] = {
        {0xFF, 0xFF, 0xFF, 0xFF},             // -1
        {0x00, 0x00, 0x00, 0x80},             // INT_MIN
        {0x00, 0x00, 0x00, 0x10, 1, 2, 3, 4}, // far more than the data
    };
    // The third count is 0x10000000, over 268 million elements with four bytes left. Comparing it
    // with the remaining data before reserving memory is what avoids a huge allocation.
    for (const auto& bytes : damaged) {
        std::vector<double> values;
        auto& in = ReadFrom(bytes);
        EXPECT_EQ(DB_ExceptionText([&] { in >> values; }), UnexpectedData());
        std::map<int, UT_String> map;
        auto& again = ReadFrom(bytes);
        EXPECT_EQ(DB_ExceptionText([&] { again >> map; }), UnexpectedData());
    }
}

TEST_F(StoreFixture, a_typed_object_is_its_type_id_then_its_body)
{
    DB_TestShape shape(-2, UT_String("a"));
    EXPECT_TRUE(m_store.StoreObject(&shape));
    // The type id is 60001, 0xEA61, stored low byte first. The body has no length of its own: the
    // four bytes of value and the text follow directly.
    EXPECT_EQ(Written(), (Bytes{0x61, 0xEA, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 'a', 0}));

    std::unique_ptr<CPersistentObjBase> read(ReadFrom(Written()).LoadDynamic());
    auto* readShape = dynamic_cast<DB_TestShape*>(read.get());
    ASSERT_NE(readShape, nullptr);
    EXPECT_EQ(readShape->value, -2);
    EXPECT_EQ(readShape->name, UT_String("a"));

    // Loading into an existing object still reads the type id first, so it takes the same bytes as
    // LoadDynamic.
    DB_TestShape into;
    into.LoadObject(ReadFrom(Written()));
    EXPECT_EQ(into.value, -2);
}

TEST_F(StoreFixture, an_object_of_an_unregistered_class_writes_nothing)
{
    DB_TestUnregisteredShape shape;
    // The result is the only sign of failure here. Nothing is thrown, so a caller that ignores it
    // goes on with a stream that lacks the object.
    EXPECT_FALSE(m_store.StoreObject(&shape));
    EXPECT_FALSE(shape.StoreObject(m_store));
    EXPECT_EQ(m_file.GetLength(), 0u);
}

TEST_F(StoreFixture, a_class_without_default_constructor_is_made_by_its_creator)
{
    DB_TestCreated source(1);
    source.payload = {4, 5};
    m_store.StoreObject(&source);
    std::unique_ptr<CPersistentObjBase> read(ReadFrom(Written()).LoadDynamic());
    auto* created = dynamic_cast<DB_TestCreated*>(read.get());
    ASSERT_NE(created, nullptr);
    // The source was made with 1, so -7 can only come from the registered creator. The origin is
    // not part of the stored body, but the payload is.
    EXPECT_EQ(created->origin, -7);
    EXPECT_EQ(created->payload, source.payload);
}

TEST_F(StoreFixture, an_unknown_type_id_skips_ten_bytes_then_reports_unexpected_data)
{
    // Two bytes of id, ten to be skipped and one more, which must still be unread afterwards.
    Bytes bytes = {14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xAA};
    auto& in = ReadFrom(bytes);
    EXPECT_EQ(DB_ExceptionText([&] { delete in.LoadDynamic(); }), UnexpectedData());
    EXPECT_EQ(in.GetBytesLeft(), 1u);

    // Fewer than 10 bytes left: the stream's own error.
    auto& shortInput = ReadFrom({14, 0, 1, 2});
    EXPECT_EQ(DB_ExceptionText([&] { delete shortInput.LoadDynamic(); }),
              UT_String("Read paste end of file"));
}

TEST_F(StoreFixture, loading_into_an_object_of_another_class_is_unexpected_data)
{
    DB_TestShape shape;
    m_store.StoreObject(&shape);
    DB_TestNode node;
    auto& in = ReadFrom(Written());
    // The stream holds a shape and the target is a node. The id is compared before the body is
    // read, as a node would misread a shape's bytes.
    EXPECT_EQ(DB_ExceptionText([&] { node.LoadObject(in); }), UnexpectedData());
    DB_TestUnregisteredShape unregistered;
    auto& again = ReadFrom(Written());
    EXPECT_EQ(DB_ExceptionText([&] { again.LoadObject(&unregistered); }), UnexpectedData());
}

TEST_F(StoreFixture, a_body_that_ends_early_gives_the_stream_error_and_leaks_nothing)
{
    DB_TestNode node;
    node.label = UT_String("root");
    node.children.push_back(new DB_TestNode);
    node.children.back()->shape = new DB_TestShape(3, UT_String("s"));
    m_store.StoreObject(&node);
    Bytes bytes = Written();
    // Cuts the stream at each possible length, so the input ends in turn within an id, a label, a
    // count, a child and a shared shape. The child and its shape were allocated on the way and
    // must be freed when the exception passes.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        auto& in = ReadFrom(Bytes(bytes.begin(), bytes.begin() + cut));
        EXPECT_THROW(delete in.LoadDynamic(), DB_Exception) << cut;
    }
}

TEST_F(StoreFixture, a_shared_object_is_written_once_then_referred_to_by_index)
{
    UT_SharedPtr<DB_TestShape> shape(new DB_TestShape(1, UT_String()));
    UT_SharedPtr<DB_TestShape> none;
    m_store << shape << shape << none;
    // The first time, marker 1 announces a typed object, which becomes number 1. After that,
    // marker 0 and a four-byte index are enough. Numbers start at 1, because index 0 stands for
    // null.
    EXPECT_EQ(Written(), (Bytes{1, 0, 0x61, 0xEA, 1, 0, 0, 0, 0, 0, 0, 0, // marker 1, typed object
                                0, 0, 1,    0,    0, 0,                   // marker 0, index 1
                                0, 0, 0,    0,    0, 0}));                // null

    // The third pointer starts with an object, which shows that reading null lets go of it.
    UT_SharedPtr<DB_TestShape> first, second, third(new DB_TestShape);
    ReadFrom(Written()) >> first >> second >> third;
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->value, 1);
    // The reader's table holds a share of its own. With the table gone, the count of 2 is exactly
    // first and second.
    m_reader.reset();
    EXPECT_EQ(first->GetShareCount(), 2u);
    EXPECT_FALSE(third);
}

TEST_F(StoreFixture, a_reference_beyond_the_table_reads_as_null)
{
    // The table is empty, so index 99 has no entry. It gives null and no exception, so damaged
    // references have to be handled as null pointers.
    auto& in = ReadFrom({0, 0, 99, 0, 0, 0});
    EXPECT_EQ(in.LoadRegisteredObj(), nullptr);
}

TEST_F(StoreFixture, a_reference_to_private_data_of_a_class_never_reads_as_an_object)
{
    int privateData = 0;
    auto& in = ReadFrom({0, 0, 1, 0, 0, 0});
    // The table also takes plain addresses, which a class may register for its own use. The entry
    // keeps its number and can be asked for directly, but it must not be taken for an object when
    // a damaged index leads to it.
    EXPECT_EQ(in.GetRegisterObjList().RegisterLoad(&privateData), 1u);
    EXPECT_EQ(in.LoadRegisteredObj(), nullptr);
    EXPECT_EQ(in.GetRegisterObjList().GetRegisteredObj(1), &privateData);
}

TEST_F(StoreFixture, a_shared_object_of_another_class_reads_as_null_and_is_released)
{
    UT_SharedPtr<DB_TestShape> shape(new DB_TestShape);
    m_store << shape << shape;
    UT_SharedPtr<DB_TestShape> first;
    struct Other : UT_ShareBase, CPersistentObjBase
    {
        void Load(CPersistentStore&) override {}
        void Store(CPersistentStore&) const override {}
    };
    UT_SharedPtr<Other> wrong, wrongAgain;
    // The first read meets the object itself, the second only its index. Both must check the
    // class, otherwise the second would return a pointer of the wrong type.
    ReadFrom(Written()) >> wrong >> wrongAgain;
    EXPECT_FALSE(wrong);
    EXPECT_FALSE(wrongAgain);
}

TEST_F(StoreFixture, shared_objects_of_a_dropped_object_stay_valid_for_later_references)
{
    // A node of the wrong class is dropped by the vector reader; the shape it
    // brought in is referred to again afterwards.
    UT_SharedPtr<DB_TestShape> shape(new DB_TestShape(9, UT_String("kept")));
    DB_TestNode dropped;
    dropped.shape = shape;
    // The node lives on the stack and the vector only points at it, as writing does not take
    // ownership.
    const std::vector<DB_TestNode*> nodes = {&dropped};
    DB_StoreDynamicVector(m_store, nodes);
    m_store << shape;

    std::vector<DB_TestShape*> wrongClass;
    UT_SharedPtr<DB_TestShape> later;
    auto& in = ReadFrom(Written());
    // The node is not a shape, so it is destroyed and its entry becomes null, which keeps the
    // vector's length. The shape it brought in survives because the table holds a share, and the
    // index read next still finds it.
    DB_LoadDynamicVector(in, wrongClass);
    in >> later;
    EXPECT_EQ(wrongClass, std::vector<DB_TestShape*>{nullptr});
    ASSERT_TRUE(later);
    EXPECT_EQ(later->name, UT_String("kept"));
    m_reader.reset(); // the table lets go; the pointer still holds the shape
    EXPECT_EQ(later->GetShareCount(), 1u);
}

// Registers itself as a plain (not reference-counted) shared object when
// read, as a drawing registers its paths.
class SelfRegistering : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = 60004;

    void Store(CPersistentStore& store) const override { store << value; }
    void Load(CPersistentStore& store) override
    {
        store >> value;
        // Puts the bare address into the table, which holds no share in this case. Deleting the
        // object while the table is in use would leave a dangling entry.
        store.GetRegisterObjList().RegisterLoad(this);
    }

    int value = 0;
};
CPersistentType<SelfRegistering> s_selfRegisteringType("DB_TestSelfRegistering");

TEST_F(StoreFixture, an_object_read_as_another_class_is_null_and_stays_valid_for_later_references)
{
    SelfRegistering written;
    written.value = 41;
    // StoreObject writes the id and body without a marker, so the number is handed out only when
    // Load registers the object.
    m_store.StoreObject(&written);
    m_store << 1u; // a later reference to it
    auto& in = ReadFrom(Written());
    // The object has the wrong class and null is returned, but it must not be deleted at this
    // point, because its address is already in the table.
    EXPECT_EQ(DB_LoadDynamicAs<DB_TestShape>(in), nullptr);
    auto* later = static_cast<SelfRegistering*>(in.GetRegisterObjList().LoadRegisteredObjReference(in));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->value, 41);
}

TEST_F(StoreFixture, nested_shared_objects_are_numbered_first_on_both_sides)
{
    // root -> child (shape A) ; root refers to shape B first, then A again.
    UT_SharedPtr<DB_TestShape> a(new DB_TestShape(1, UT_String("A")));
    UT_SharedPtr<DB_TestShape> b(new DB_TestShape(2, UT_String("B")));
    DB_TestNode root;
    // A node stores its shape before its children, so B becomes number 1 and A, met in the first
    // child, number 2. The other two children refer back to 1 and 2. If the reader numbered them
    // in another order, these references would lead to the wrong shape.
    root.shape = b;
    root.children.push_back(new DB_TestNode);
    root.children.back()->shape = a;
    root.children.push_back(new DB_TestNode);
    root.children.back()->shape = b;
    root.children.push_back(new DB_TestNode);
    root.children.back()->shape = a;
    m_store.StoreObject(&root);

    std::unique_ptr<CPersistentObjBase> read(ReadFrom(Written()).LoadDynamic());
    auto* copy = dynamic_cast<DB_TestNode*>(read.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->children.size(), 3u);
    EXPECT_EQ(copy->shape->name, UT_String("B"));
    EXPECT_EQ(copy->children[0]->shape->name, UT_String("A"));
    EXPECT_EQ(copy->children[1]->shape.get(), copy->shape.get());
    EXPECT_EQ(copy->children[2]->shape.get(), copy->children[0]->shape.get());
}

TEST_F(StoreFixture, rewind_forgets_the_shared_objects_written)
{
    UT_SharedPtr<DB_TestShape> shape(new DB_TestShape);
    m_store << shape;
    const auto once = m_file.GetLength();
    m_store.Rewind();
    m_store << shape;
    // Rewind empties the table but not the file, so the second write appends the whole object
    // again. If the table had been kept, only six bytes for marker and index would have followed.
    EXPECT_EQ(m_file.GetLength(), 2 * once);
}

TEST_F(StoreFixture, a_nested_store_shares_the_context_but_numbers_on_its_own)
{
    m_store.SetFileVersion(31);
    m_store.SetSystem(true);
    m_store.SetRewriteDrawings(true);
    // Any distinct address will do, as the test only compares this pointer.
    auto* palettes = reinterpret_cast<CM_PaletteList*>(&m_file);
    EXPECT_EQ(m_store.SetColorContext(palettes, AS_DopeSheetId(4)), nullptr);
    UT_SharedPtr<DB_TestShape> shape(new DB_TestShape);
    m_store << shape;

    CPersistentStore nested(m_store);
    EXPECT_EQ(nested.GetFileVersion(), 31);
    EXPECT_TRUE(nested.IsStream1File());
    EXPECT_TRUE(nested.IsSystemMac());
    EXPECT_TRUE(nested.IsRewriteDrawings());
    EXPECT_EQ(nested.GetPalettes(), palettes);
    EXPECT_EQ(nested.GetDopeSheetId(), AS_DopeSheetId(4));
    EXPECT_EQ(nested.GetStreamName(), UT_String("<memory file>"));
    const auto before = m_file.GetLength();
    nested << shape;
    // The nested store writes to the same file but has an empty table, so it stores the shape in
    // full where m_store would have written a reference.
    EXPECT_EQ(m_file.GetLength(), 2 * before);

    // A store without a stream passes nothing on: its copy has the current version 57 instead of
    // 30, and no scene.
    CPersistentStore streamless(nullptr, true);
    streamless.SetFileVersion(30);
    CPersistentStore copy(streamless);
    EXPECT_EQ(copy.GetFileVersion(), 57);
    EXPECT_FALSE(copy.IsStream1File());
    EXPECT_TRUE(copy.GetStreamName().empty());
    EXPECT_EQ(copy.GetDopeSheetId(), AS_DopeSheetId(-1));
}

TEST_F(StoreFixture, a_memory_stream_stores_all_its_bytes_whatever_its_read_position)
{
    UT_SharedPtr<DB_MemFile> inner(new DB_MemFile);
    inner->Write("abcdef", 6);
    char skip[2];
    // Moves the read position to 2. Storing must still begin at the first byte and leave out none.
    inner->Read(skip, 2);
    EXPECT_TRUE(m_store.StoreObject(inner.get()));
    EXPECT_EQ(Written(), (Bytes{0x58, 0x02, 6, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f'}));

    std::unique_ptr<CPersistentObjBase> read(ReadFrom(Written()).LoadDynamic());
    auto* copy = dynamic_cast<DB_MemFile*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetLength(), 6u);
    // The loaded copy allocates exactly what the stream holds, without spare room, and can be read
    // from its start.
    EXPECT_EQ(copy->GetCapacity(), 6u);
    EXPECT_EQ(copy->GetPos(), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy->GetBuffer()), 6), "abcdef");
}

TEST_F(StoreFixture, a_memory_stream_length_beyond_the_data_is_refused)
{
    DB_MemFile target;
    target.Write("keep", 4);
    // The length claims 4294967295 bytes and one follows. It has to be checked before the target
    // is touched, so that the old four bytes survive.
    auto& in = ReadFrom({0xFF, 0xFF, 0xFF, 0xFF, 'x'});
    EXPECT_EQ(DB_ExceptionText([&] { target.Load(in); }), UnexpectedData());
    EXPECT_EQ(target.GetLength(), 4u);
}

TEST(DB_CopyObject, a_copy_is_equal_and_independent_and_shares_within_itself)
{
    UT_SharedPtr<DB_TestShape> shape(new DB_TestShape(5, UT_String("s")));
    DB_TestNode source;
    source.label = UT_String("root");
    source.shape = shape;
    // The root and its child point to the same shape, which the copy has to reproduce with a
    // single new shape of its own.
    source.children.push_back(new DB_TestNode);
    source.children.back()->shape = shape;

    DB_TestNode* copy = nullptr;
    DB_CopyObject(&source, copy, nullptr, AS_DopeSheetId(3));
    // The copy belongs to the caller.
    std::unique_ptr<DB_TestNode> owned(copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &source);
    EXPECT_EQ(copy->label, UT_String("root"));
    EXPECT_NE(copy->shape.get(), shape.get());
    EXPECT_EQ(copy->shape->value, 5);
    EXPECT_EQ(copy->children.at(0)->shape.get(), copy->shape.get());

    DB_TestUnregisteredShape unregistered;
    // Starts with a non-null pointer, so the null at the end shows that a failed copy clears it
    // and leaves no stale value.
    DB_TestShape* none = &unregistered;
    DB_CopyObject<DB_TestShape>(&unregistered, none, nullptr, AS_DopeSheetId());
    EXPECT_EQ(none, nullptr);
}

TEST_F(StoreFixture, deeply_nested_objects_are_refused_instead_of_exhausting_the_stack)
{
    // Each level: type id, empty label, null shape, one child.
    Bytes bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.insert(bytes.end(), {0x62, 0xEA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    auto& in = ReadFrom(bytes);
    // At 16 bytes a level this is 80000 bytes, and the innermost node announces a child that is
    // not there. Reading all levels would end in the stream's own error, so unexpected data shows
    // that a depth limit stopped it earlier.
    EXPECT_EQ(DB_ExceptionText([&] { delete in.LoadDynamic(); }), UnexpectedData());
}

TEST_F(StoreFixture, an_unregistered_shared_object_is_refused_rather_than_written_half)
{
    DB_TestUnregisteredShape shape;
    EXPECT_THROW(m_store.StoreRegisteredObj(&shape), DB_Exception);
    // Not even the marker may be written: a marker without an object behind it would make the rest
    // of the stream unreadable.
    EXPECT_EQ(m_file.GetLength(), 0u);
}

TEST_F(StoreFixture, ids_and_node_positions_have_their_fixed_encodings)
{
    UT_NodePosition position;
    position.Append(0);
    position.Append(2);
    // An id takes eight bytes and a scene id four. The position is a count and its steps, so the
    // path 0, 2 becomes 2, 0, 2.
    m_store << UT_Id(-2) << AS_DopeSheetId(7) << position;
    EXPECT_EQ(Written(), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0, //
                                2,    0,    0,    0,    0,    0,    0,    0,    2, 0, 0, 0}));
    UT_Id id(0);
    AS_DopeSheetId scene;
    UT_NodePosition readPosition;
    ReadFrom(Written()) >> id >> scene >> readPosition;
    EXPECT_EQ(id, UT_Id(-2));
    EXPECT_EQ(scene, AS_DopeSheetId(7));
    EXPECT_EQ(readPosition, position);
}

} // namespace
