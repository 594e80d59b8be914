#include "DB_Clipboard.h"
#include "DB_MemFile.h"

#include <gtest/gtest.h>

// These tests run without a GUI application, so there is no clipboard; the
// record itself is tested with PL_Clipboard.
TEST(DB_Clipboard, without_a_clipboard_both_directions_fail_and_leave_the_stream_alone)
{
    DB_MemFile stream;
    stream.Write("abcdef", 6);
    char first;
    stream.Read(&first, 1);

    const UT_String type("application/x-celvane-test");
    EXPECT_FALSE(DB_Clipboard::SetData(stream, type));
    EXPECT_FALSE(DB_Clipboard::IsDataAvailable(type));
    EXPECT_FALSE(DB_Clipboard::GetData(stream, type));
    EXPECT_EQ(stream.GetLength(), 6u);
    EXPECT_EQ(stream.GetPos(), 1u);
}

TEST(DB_Clipboard, the_payload_is_what_is_left_after_the_read_position)
{
    DB_MemFile stream;
    EXPECT_TRUE(DB_Clipboard::Payload(stream).isEmpty());
    stream.Write("abcdef", 6);
    char skipped[2];
    stream.Read(skipped, 2);
    EXPECT_EQ(DB_Clipboard::Payload(stream), QByteArray("cdef"));
    EXPECT_EQ(stream.GetPos(), 2u);
    stream.Read(skipped, 2);
    stream.Read(skipped, 2);
    EXPECT_TRUE(DB_Clipboard::Payload(stream).isEmpty());
}
