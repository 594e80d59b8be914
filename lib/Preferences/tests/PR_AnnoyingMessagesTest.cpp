/*
 * Follows silenceable messages from the call to the stored setting. A test installs a handler,
 * raises messages by id, then checks what the handler collected and what the store remembers. A
 * ticked box comes back through the dontShowAgain flag and becomes an entry of value 1 in the
 * AnnoyingMessage section, which keeps later messages with that id from the handler until all are
 * shown again.
 */
#include "PR_AnnoyingMessages.h"
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "UT_LoadString.h"
#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"

#include <vector>

namespace {

// Shows nothing; answers silenceable messages with the box ticked or not.
class TickingHandler : public UT_MessageHandler
{
public:
    explicit TickingHandler(bool tick) : m_tick(tick) {}

    int HandleMessage(MessageType, const UT_String&, const UT_String& text, const UT_String&,
                      const UT_String&, const UT_String&) override
    {
        shown.push_back(text);
        return 1;
    }
    int HandleAnnoyingMessage(MessageType type, const UT_String& text, bool& dontShowAgain) override
    {
        EXPECT_EQ(type, Information);
        // The flag has to arrive clear, so that a handler which leaves it alone silences nothing.
        EXPECT_FALSE(dontShowAgain);
        shown.push_back(text);
        dontShowAgain = m_tick;
        return 1;
    }

    std::vector<UT_String> shown;

private:
    bool m_tick;
};

// Keeps the base class's silenceable message.
class PlainHandler : public TickingHandler
{
public:
    // The tick passed here has no effect, because the override below never reads m_tick.
    PlainHandler() : TickingHandler(true) {}
    int HandleAnnoyingMessage(MessageType type, const UT_String& text, bool& dontShowAgain) override
    {
        // The base version reaches HandleMessage, which records the text; that is how the test can
        // count these messages.
        return UT_MessageHandler::HandleAnnoyingMessage(type, text, dontShowAgain);
    }
};

using AnnoyingMessagesTest = PR_TestStore;

TEST_F(AnnoyingMessagesTest, a_silenced_message_stays_hidden_until_all_are_shown_again)
{
    TickingHandler handler(true);
    // Declared after the handler and so destroyed before it: the handler outlives its
    // installation.
    UT_MsgHandlerSetter setter(&handler);

    // The id and its string table share one literal, split by a zero byte. The setting is kept
    // under the part before it.
    UT_AnnoyingInfoMessage("IDS_PR_DEFAULT_NAME\0PR_Strings");
    ASSERT_EQ(handler.shown.size(), 1u);
    EXPECT_EQ(handler.shown[0], UT_LoadString(UT_String("IDS_PR_DEFAULT_NAME"), "PR_Strings"));
    // A missing id loads as itself, so the check above would also pass with no table; this one
    // rules that out.
    EXPECT_NE(handler.shown[0], UT_String("IDS_PR_DEFAULT_NAME"));
    EXPECT_FALSE(UT_ShouldShowThisAnnoyingMessage("IDS_PR_DEFAULT_NAME"));
    EXPECT_EQ(PR_Preferences::GetInstance().LoadUserPref(UT_String("AnnoyingMessage"),
                                                         UT_String("IDS_PR_DEFAULT_NAME"), 0),
              1);

    UT_AnnoyingInfoMessage("IDS_PR_DEFAULT_NAME\0PR_Strings");
    EXPECT_EQ(handler.shown.size(), 1u);

    ShowMeAllAnnoyingMessageAgain();
    EXPECT_TRUE(UT_ShouldShowThisAnnoyingMessage("IDS_PR_DEFAULT_NAME"));
    UT_AnnoyingInfoMessage("IDS_PR_DEFAULT_NAME\0PR_Strings");
    EXPECT_EQ(handler.shown.size(), 2u);
}

TEST_F(AnnoyingMessagesTest, a_message_is_remembered_only_when_the_box_was_ticked)
{
    TickingHandler handler(false);
    UT_MsgHandlerSetter setter(&handler);
    UT_AnnoyingInfoMessage("IDS_TIP");
    UT_AnnoyingInfoMessage("IDS_TIP");
    EXPECT_EQ(handler.shown.size(), 2u);
    // A plain id reads the default table, where a missing id shows itself.
    EXPECT_EQ(handler.shown[0], UT_String("IDS_TIP"));
    EXPECT_TRUE(UT_ShouldShowThisAnnoyingMessage("IDS_TIP"));
}

TEST_F(AnnoyingMessagesTest, a_handler_with_the_base_behaviour_never_silences)
{
    PlainHandler handler;
    UT_MsgHandlerSetter setter(&handler);
    UT_AnnoyingInfoMessage("IDS_TIP");
    UT_AnnoyingInfoMessage("IDS_TIP");
    EXPECT_EQ(handler.shown.size(), 2u);
    EXPECT_TRUE(UT_ShouldShowThisAnnoyingMessage("IDS_TIP"));
}

TEST_F(AnnoyingMessagesTest, without_a_handler_nothing_shows_and_nothing_is_remembered)
{
    UT_MsgHandlerSetter none(nullptr);
    UT_AnnoyingInfoMessage("IDS_TIP");
    EXPECT_TRUE(UT_ShouldShowThisAnnoyingMessage("IDS_TIP"));

    // Silencing works directly on the store, with no handler, and touches this id alone.
    UT_DontShowThisAnnoyingMessageAgain("IDS_TIP");
    EXPECT_FALSE(UT_ShouldShowThisAnnoyingMessage("IDS_TIP"));
    EXPECT_TRUE(UT_ShouldShowThisAnnoyingMessage("IDS_OTHER"));
}

} // namespace
