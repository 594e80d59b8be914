/*
 * Checks the streams that data is saved to and loaded from: one in memory, one over a caller's
 * buffer and one on a file, the last also through CPersistentStore, together with the exception
 * they report errors by. Most tests write a run of rising bytes, so that a byte's value tells the
 * place it was read from. Failing reads and writes are run inside DB_ExceptionText, whose result
 * is compared with the expected message, and the position or content is then often checked to be
 * unchanged. The file tests close what they wrote before opening it again to read.
 */
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_ExceptionText.h"
#include "DB_File.h"
#include "DB_MemFile.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Bytes counting up from first; past 255 they wrap to 0, so in a long run the values repeat every
// 256 bytes.
std::vector<unsigned char> ByteRun(int count, int first = 0)
{
    std::vector<unsigned char> bytes(count);
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(first + i);
    return bytes;
}

TEST(DB_Exception, each_exception_keeps_its_own_what_text)
{
    DB_Exception first("first text");
    DB_Exception second(UT_String("zweite \u00e9"));
    // This pointer is taken before the second what() is called, so a text buffer shared between
    // exceptions would show up in the last comparison.
    const char* firstWhat = first.what();
    // The text comes out as UTF-8: U+00E9 becomes the two bytes C3 A9.
    EXPECT_STREQ(second.what(), "zweite \xc3\xa9");
    EXPECT_STREQ(firstWhat, "first text");
    EXPECT_EQ(first.GetMessage(), UT_String("first text"));
}

TEST(DB_MemFile, writing_after_a_partial_read_appends_and_reading_continues)
{
    DB_MemFile file;
    const auto bytes = ByteRun(16);
    file.Write(bytes.data(), 10);
    unsigned char read[6] = {};
    file.Read(read, 4);
    // Writing goes on at the end, at 10, though reading stands at 4: the two must not share a
    // position.
    file.Write(bytes.data() + 10, 6);
    EXPECT_EQ(file.GetLength(), 16u);
    EXPECT_EQ(file.GetPos(), 4u);
    file.Read(read, 6);
    // The second read went on where the first stopped, so it holds the bytes 4 to 9.
    EXPECT_EQ(0, std::memcmp(read, bytes.data() + 4, 6));
    EXPECT_EQ(0, std::memcmp(file.GetBuffer(), bytes.data(), 16));
}

TEST(DB_MemFile, capacity_starts_at_4096_doubles_and_jumps_to_large_writes)
{
    const auto big = ByteRun(10000);
    DB_MemFile small;
    small.Write(big.data(), 1);
    EXPECT_EQ(small.GetCapacity(), 4096u);
    // 4097 bytes in all no longer fit in 4096, so the capacity doubles once.
    small.Write(big.data(), 4096);
    EXPECT_EQ(small.GetCapacity(), 8192u);

    DB_MemFile large;
    // Doubling to 8192 would not hold 10000 bytes, so the capacity becomes just what the write
    // needs.
    large.Write(big.data(), 10000);
    EXPECT_EQ(large.GetCapacity(), 10000u);
}

TEST(DB_MemFile, reading_past_the_end_throws_and_keeps_the_position)
{
    DB_MemFile file;
    const auto bytes = ByteRun(8);
    file.Write(bytes.data(), 8);
    unsigned char read[9] = {};
    file.Read(read, 2);
    // A read of nothing is allowed and does not move the position.
    file.Read(read, 0);
    // From position 2, seven bytes would end at 9, one past the length of 8.
    EXPECT_EQ(DB_ExceptionText([&] { file.Read(read, 7); }), UT_String("End of file on mem file"));
    EXPECT_EQ(file.GetPos(), 2u);
    file.Read(read, 6); // exactly the rest
    EXPECT_EQ(file.GetPos(), 8u);
}

TEST(DB_MemFile, a_write_that_would_pass_the_32_bit_limit_throws_and_changes_nothing)
{
    DB_MemFile file;
    const auto bytes = ByteRun(4);
    file.Write(bytes.data(), 4);
    // The size alone says the write cannot fit; the bytes are never touched.
    EXPECT_EQ(DB_ExceptionText([&] { file.Write(bytes.data(), 0xFFFFFFFDul); }),
              UT_String("Unable to write to mem file"));
    EXPECT_EQ(file.GetLength(), 4u);
    EXPECT_EQ(0, std::memcmp(file.GetBuffer(), bytes.data(), 4));
}

TEST(DB_MemFile, reset_keeps_the_content)
{
    DB_MemFile file;
    const auto bytes = ByteRun(3, 7);
    file.Write(bytes.data(), 3);
    unsigned char read[3] = {};
    file.Read(read, 3);
    file.Reset();
    EXPECT_EQ(file.GetPos(), 0u);
    EXPECT_EQ(file.GetLength(), 3u);
    file.Read(read, 3);
    // The run starts at 7, so its third byte is 9; reading it again shows that Reset moved only
    // the position.
    EXPECT_EQ(read[2], 9);
    EXPECT_EQ(file.GetStreamName(), UT_String("<memory file>"));
}

TEST(DB_BufferFile, reads_within_the_buffer_and_ignores_writes)
{
    auto bytes = ByteRun(5, 1);
    DB_BufferFile file;
    file.SetBuffer(bytes.data(), 5, false);
    // Must leave both the buffer and the position alone: the read below still starts at the first
    // byte, and the bytes are compared at the end.
    file.Write("xyz", 3);
    unsigned char read[5] = {};
    file.Read(read, 2);
    EXPECT_EQ(read[1], 2);
    // Three bytes are left, so four are refused whole and the position stays at 2.
    EXPECT_EQ(DB_ExceptionText([&] { file.Read(read, 4); }), UT_String("Read paste end of file"));
    EXPECT_EQ(file.GetPos(), 2u);
    file.Read(read, 3);
    EXPECT_EQ(read[2], 5);
    EXPECT_EQ(bytes, ByteRun(5, 1));
    file.Reset();
    EXPECT_EQ(file.GetPos(), 0u);
    EXPECT_EQ(file.GetStreamName(), UT_String("<buffer file>"));
}

TEST(DB_BufferFile, replacing_an_owned_buffer_releases_it_and_a_borrowed_one_is_left_alone)
{
    // Run under the address sanitizer: a leak or a double release fails here.
    auto borrowed = ByteRun(4);
    DB_BufferFile file;
    // The last argument says whether the stream owns the buffer. This one must be freed when the
    // next takes its place, the borrowed one must not, and the last goes with the stream.
    file.SetBuffer(new unsigned char[8](), 8, true);
    file.SetBuffer(borrowed.data(), 4, false);
    file.SetBuffer(new unsigned char[2](), 2, true);
    EXPECT_EQ(borrowed, ByteRun(4));
}

// The test framework builds this object anew for each test, so each has an empty folder of its
// own, which QTemporaryDir removes afterwards.
class DB_FileTest : public ::testing::Test
{
protected:
    PL_FileSpec Spec(const char* name) const
    {
        return PL_FileSpec(UT_String(m_dir.path()) + UT_String("/") + UT_String(name));
    }

    QTemporaryDir m_dir;
};

TEST_F(DB_FileTest, a_missing_input_file_leaves_the_stream_closed)
{
    DB_File file;
    EXPECT_FALSE(file.OpenForInput(Spec("missing.qzp")));
    EXPECT_FALSE(file.IsOpen());
    // Reset and Close must also be harmless on a stream that never opened, and Close then reports
    // no error.
    file.Reset();
    EXPECT_EQ(file.Close(), 0);
}

TEST_F(DB_FileTest, bytes_written_read_back_and_the_end_is_reported)
{
    const auto bytes = ByteRun(100);
    {
        DB_File out;
        ASSERT_TRUE(out.CreateForOutput(Spec("data.bin")));
        out.Write(bytes.data(), 100);
        // The stream's name is the file's name without its folder.
        EXPECT_EQ(out.GetStreamName(), UT_String("data.bin"));
        EXPECT_EQ(out.Close(), 0);
    }
    DB_File in;
    ASSERT_TRUE(in.OpenForInput(Spec("data.bin")));
    EXPECT_EQ(in.GetBytesLeft(), 100u);
    std::vector<unsigned char> read(100);
    in.Read(read.data(), 60);
    EXPECT_EQ(in.GetBytesLeft(), 40u);
    // One byte more than the 40 left. After the failed read, Reset must make the whole file
    // readable again.
    EXPECT_EQ(DB_ExceptionText([&] { in.Read(read.data(), 41); }),
              UT_LoadString(UT_String("IDS_DB_READING_PAST_EOF"), "DB_Strings"));
    in.Reset();
    in.Read(read.data(), 100);
    EXPECT_EQ(read, bytes);
}

TEST_F(DB_FileTest, reads_cross_the_read_ahead_blocks_and_the_bytes_left_stay_exact)
{
    // Larger than a few read-ahead blocks; odd sizes straddle every boundary.
    constexpr int kValues = 70'000;
    {
        DB_File out;
        ASSERT_TRUE(out.CreateForOutput(Spec("values.bin")));
        CPersistentStore store(out, true);
        // Each value takes 3 bytes, two for the short and one for the char, 210000 in all. Blocks
        // of an even power of two never end on a multiple of 3, so values get split across them.
        for (int i = 0; i < kValues; ++i)
            store << static_cast<unsigned short>(i) << static_cast<unsigned char>(i);
        EXPECT_EQ(out.Close(), 0);
    }
    DB_File in;
    ASSERT_TRUE(in.OpenForInput(Spec("values.bin")));
    CPersistentStore store(in, true);
    // The second round starts from Rewind after a read past the end, so it shows that neither the
    // error nor old read-ahead bytes linger.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kValues / 2; ++i) {
            unsigned short value = 0;
            unsigned char low = 0;
            store >> value >> low;
            ASSERT_EQ(value, static_cast<unsigned short>(i));
            ASSERT_EQ(low, static_cast<unsigned char>(i));
        }
        // Half of the values, 35000, are still unread, which makes 105000 bytes.
        EXPECT_EQ(store.GetBytesLeft(), 3u * (kValues - kValues / 2));
        // A read longer than a block, from the middle of one.
        std::vector<unsigned char> rest(3 * (kValues - kValues / 2));
        store.LoadBuffer(rest.data(), static_cast<unsigned int>(rest.size()));
        // Three bytes from the end the last short begins, low byte first: 69999 leaves 111 when
        // divided by 256.
        EXPECT_EQ(rest[rest.size() - 3], static_cast<unsigned char>(kValues - 1));
        EXPECT_EQ(store.GetBytesLeft(), 0u);
        unsigned char past = 0;
        EXPECT_EQ(DB_ExceptionText([&] { store >> past; }),
                  UT_LoadString(UT_String("IDS_DB_READING_PAST_EOF"), "DB_Strings"));
        store.Rewind();
        EXPECT_EQ(store.GetBytesLeft(), 3u * kValues);
    }
}

TEST_F(DB_FileTest, the_end_of_file_text_comes_from_the_string_table)
{
    // The tests above take their expected text from the same lookup, so they would still agree if
    // it merely gave the name back. This one makes sure that a real text is there.
    EXPECT_NE(UT_LoadString(UT_String("IDS_DB_READING_PAST_EOF"), "DB_Strings"),
              UT_String("IDS_DB_READING_PAST_EOF"));
}

} // namespace
