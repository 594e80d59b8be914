#include "DB_ErrorLog.h"
#include "DB_Exception.h"
#include "DB_RecordingMessageHandler.h"

#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

UT_String MoreErrorsLine()
{
    return UT_LoadString(UT_String("IDS_DB_MORE_ERRORS"), "DB_Strings") + UT_String("\n");
}

UT_String Lines(int from, int to)
{
    UT_String text;
    for (int i = from; i <= to; ++i)
        text += UT_String("error " + std::to_string(i) + "\n");
    return text;
}

void AddErrors(DB_ErrorLog& log, int count)
{
    for (int i = 1; i <= count; ++i)
        log.AddErrorMessage(UT_String("error " + std::to_string(i)));
}

TEST(DB_ErrorLog, lists_eleven_messages_at_most_then_the_more_errors_line)
{
    struct Case
    {
        int count;
        UT_String expected;
    };
    const Case cases[] = {
        {1, Lines(1, 1)},
        {10, Lines(1, 10)},
        {11, Lines(1, 11) + MoreErrorsLine()},
        {12, Lines(1, 11) + MoreErrorsLine()},
        {40, Lines(1, 11) + MoreErrorsLine()},
    };
    for (const Case& c : cases) {
        DB_ErrorLog log;
        AddErrors(log, c.count);
        EXPECT_EQ(log.FormatErrorMessages(UT_String()), c.expected) << c.count << " messages";
        EXPECT_EQ(log.FormatErrorMessages(UT_String("Heading")), UT_String("Heading\n\n") + c.expected);
    }
}

TEST(DB_ErrorLog, shows_one_error_box_when_destroyed_with_the_display_flag)
{
    DB_RecordingMessageHandler handler;
    {
        auto log = std::make_unique<DB_ErrorLog>();
        EXPECT_TRUE(log->IsEmpty());
        log->AddErrorMessage(DB_Exception("Unable to write to file"));
        log->AddErrorMessage(UT_String("second"));
        EXPECT_FALSE(log->IsEmpty());
        log->SetHeading(UT_String("Could not save"));
        log->SetDisplayFlag(true);
    }
    ASSERT_EQ(handler.boxes.size(), 1u);
    const auto& box = handler.boxes[0];
    EXPECT_EQ(box.type, UT_MessageHandler::Error);
    EXPECT_EQ(box.text, UT_String("Could not save\n\nUnable to write to file\nsecond\n"));
    EXPECT_TRUE(box.title.empty());
    EXPECT_TRUE(box.button1.empty() && box.button2.empty() && box.button3.empty());
}

TEST(DB_ErrorLog, stays_silent_without_the_display_flag_or_without_messages)
{
    DB_RecordingMessageHandler handler;
    {
        DB_ErrorLog unflagged;
        unflagged.AddErrorMessage(UT_String("dropped"));
        DB_ErrorLog empty;
        empty.SetDisplayFlag(true);
        empty.DisplayErrorMessages(UT_String("Heading"));
    }
    EXPECT_TRUE(handler.boxes.empty());

    DB_ErrorLog log;
    log.AddErrorMessage(UT_String("shown on request"));
    log.DisplayErrorMessages(UT_String());
    ASSERT_EQ(handler.boxes.size(), 1u);
    EXPECT_EQ(handler.boxes[0].text, UT_String("shown on request\n"));
}

} // namespace
