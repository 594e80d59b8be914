/*
 * Follows messages from the free functions to whichever handler is current. A recording handler
 * stores each call and gives a fixed answer, so the tests can check both what arrived and what
 * came back. Setters install a handler for the length of a block and restore the previous one. The
 * fixture loads the German tables, which makes translated button labels differ from the English
 * words passed in.
 */
#include "UT_MessageHandler.h"
#include "UT_MessageBox.h"
#include "UT_MsgHandlerSetter.h"
#include "UT_ResourceFolder.h"
#include "UT_StringTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Remembers every call and answers with a fixed result.
class RecordingHandler : public UT_MessageHandler
{
public:
    struct Call
    {
        MessageType type;
        UT_String title, text, button1, button2, button3;
    };

    explicit RecordingHandler(int answer = 1) : m_answer(answer) {}

    int HandleMessage(MessageType type, const UT_String& title, const UT_String& text,
                      const UT_String& button1, const UT_String& button2, const UT_String& button3) override
    {
        // Stores the texts by value, so the calls can be examined after the caller's temporary
        // strings are gone.
        calls.push_back({type, title, text, button1, button2, button3});
        return m_answer;
    }

    std::vector<Call> calls;

private:
    int m_answer;
};

class MessageHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UT_ResourceFolder::SetPath(CELVANE_TEST_RESOURCES);
        UT_StringTables::Instance().SetLanguage("de");
    }
    void TearDown() override
    {
        UT_ResourceFolder::SetPath("");
        UT_StringTables::Instance().SetLanguage("");
    }
};

TEST_F(MessageHandlerTest, without_a_handler_reports_are_dropped_and_questions_answer_zero)
{
    // The rest of the test depends on no handler being installed, so it stops here if one is left
    // over from elsewhere.
    ASSERT_EQ(UT_MessageHandler::GetCurrent(), nullptr);
    UT_ErrorMessage(UT_String("lost"));
    UT_WarningMessage(UT_String("lost"));
    UT_InfoMessage(UT_String("lost"));
    // Zero marks that nobody answered; the recording handler defaults to 1, so the two cases stay
    // distinct.
    EXPECT_EQ(UT_MessageBox(UT_MessageHandler::Warning, UT_String("t"), UT_String("x"), UT_String("Yes"),
                            UT_String("No"), UT_String()),
              0);
    EXPECT_EQ(UT_AskSaveChange(true, UT_String("Doc"), UT_String()), 0);
}

TEST_F(MessageHandlerTest, standard_button_words_are_localised_and_other_labels_pass_unchanged)
{
    // The answer 2 must come back through UT_MessageBox unchanged.
    RecordingHandler handler(2);
    UT_MsgHandlerSetter setter(&handler);

    EXPECT_EQ(UT_MessageBox(UT_MessageHandler::Warning, UT_String("Title"), UT_String("Text"),
                            UT_String("Yes"), UT_String("No"), UT_String()),
              2);
    // Words are matched exactly: "yes" differs in case and "Cancel " has a trailing blank, so both
    // pass through as written. Only "Retry" is translated.
    EXPECT_EQ(UT_MessageBox(UT_MessageHandler::Error, UT_String(), UT_String("Text"), UT_String("yes"),
                            UT_String("Cancel "), UT_String("Retry")),
              2);
    UT_MessageBox(UT_MessageHandler::Information, UT_String(), UT_String(), UT_String("OK"),
                  UT_String("Cancel"), UT_String("Abort"));

    // An ASSERT, because indexing the calls below would run past the end if fewer had arrived.
    ASSERT_EQ(handler.calls.size(), 3u);
    const auto& first = handler.calls[0];
    EXPECT_EQ(first.type, UT_MessageHandler::Warning);
    EXPECT_EQ(first.title, UT_String("Title"));
    EXPECT_EQ(first.text, UT_String("Text"));
    EXPECT_EQ(first.button1, UT_String("Ja"));
    EXPECT_EQ(first.button2, UT_String("Nein"));
    EXPECT_EQ(first.button3, UT_String());

    const auto& second = handler.calls[1];
    EXPECT_EQ(second.button1, UT_String("yes"));
    EXPECT_EQ(second.button2, UT_String("Cancel "));
    EXPECT_EQ(second.button3, UT_String("Wiederholen"));

    const auto& third = handler.calls[2];
    EXPECT_EQ(third.button1, UT_String("Gut"));
    EXPECT_EQ(third.button2, UT_String("Abbrechen"));
    EXPECT_EQ(third.button3, UT_String("Stopp"));
}

TEST_F(MessageHandlerTest, the_short_forms_show_one_default_button_of_their_kind)
{
    RecordingHandler handler;
    UT_MsgHandlerSetter setter(&handler);
    UT_ErrorMessage(UT_String("e"));
    UT_WarningMessage(UT_String("w"));
    UT_InfoMessage(UT_String("i"));

    // Listed in the order of the three calls above, so the index pairs each recorded call with its
    // kind.
    const UT_MessageHandler::MessageType expected[] = {UT_MessageHandler::Error, UT_MessageHandler::Warning,
                                                       UT_MessageHandler::Information};
    ASSERT_EQ(handler.calls.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(handler.calls[i].type, expected[i]);
        // Title and labels arrive empty, so the handler has to supply its own default button.
        EXPECT_TRUE(handler.calls[i].title.empty());
        EXPECT_TRUE(handler.calls[i].button1.empty());
        EXPECT_TRUE(handler.calls[i].button2.empty());
        EXPECT_TRUE(handler.calls[i].button3.empty());
    }
}

TEST_F(MessageHandlerTest, nested_setters_restore_the_handlers_in_reverse_order)
{
    RecordingHandler outer, inner;
    // Read rather than assumed null, so the final check holds whatever was installed before.
    UT_MessageHandler* before = UT_MessageHandler::GetCurrent();
    {
        UT_MsgHandlerSetter first(&outer);
        {
            UT_MsgHandlerSetter second(&inner);
            EXPECT_EQ(UT_MessageHandler::GetCurrent(), &inner);
            {
                // A null handler can be installed like any other. It hides inner for this block,
                // so the message reaches neither recorder, and inner is current again afterwards.
                UT_MsgHandlerSetter none(nullptr);
                UT_InfoMessage(UT_String("dropped"));
            }
            UT_InfoMessage(UT_String("inner"));
        }
        EXPECT_EQ(UT_MessageHandler::GetCurrent(), &outer);
        UT_InfoMessage(UT_String("outer"));
    }
    EXPECT_EQ(UT_MessageHandler::GetCurrent(), before);
    // Exactly one message each shows that "dropped" was not passed on to an enclosing handler.
    ASSERT_EQ(inner.calls.size(), 1u);
    EXPECT_EQ(inner.calls[0].text, UT_String("inner"));
    ASSERT_EQ(outer.calls.size(), 1u);
    EXPECT_EQ(outer.calls[0].text, UT_String("outer"));
}

TEST_F(MessageHandlerTest, the_base_handler_never_silences_and_never_asks_to_save)
{
    RecordingHandler handler(1);
    UT_MsgHandlerSetter setter(&handler);

    // Starts as true, so the false expected below proves that the base implementation writes to
    // it.
    bool dontShowAgain = true;
    // The base class forwards to HandleMessage with an empty title, which is why the call is
    // recorded and the fixed answer 1 comes back.
    EXPECT_EQ(handler.HandleAnnoyingMessage(UT_MessageHandler::Information, UT_String("tip"), dontShowAgain),
              1);
    EXPECT_FALSE(dontShowAgain);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].text, UT_String("tip"));
    EXPECT_TRUE(handler.calls[0].title.empty());

    // The installed handler answers 1 and having no handler gives 0, so this 2 is the base class's
    // own reply to the save question.
    EXPECT_EQ(UT_AskSaveChange(false, UT_String("Doc"), UT_String()), 2);
}

} // namespace
