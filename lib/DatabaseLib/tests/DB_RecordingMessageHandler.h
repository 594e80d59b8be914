#pragma once
// A message handler for tests: records every box instead of showing it, and is
// current for its own lifetime.

#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"

#include <vector>

class DB_RecordingMessageHandler : public UT_MessageHandler
{
public:
    struct Box
    {
        MessageType type;
        UT_String title, text, button1, button2, button3;
    };

    int HandleMessage(MessageType type, const UT_String& title, const UT_String& text,
                      const UT_String& button1, const UT_String& button2, const UT_String& button3) override
    {
        boxes.push_back(Box{type, title, text, button1, button2, button3});
        return answer;
    }

    std::vector<Box> boxes;
    // The button every box answers: 1 the first, 0 the cancel button.
    int answer = 1;

private:
    UT_MsgHandlerSetter m_current{this};
};
