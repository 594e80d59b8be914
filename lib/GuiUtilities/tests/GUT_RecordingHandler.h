#pragma once
// A message handler for tests: records every box instead of showing it and
// gives the answers queued in `answers` (then 1, the first button). Current
// for its own lifetime.

#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"

#include <deque>
#include <vector>

class GUT_RecordingHandler : public UT_MessageHandler
{
public:
    struct Box
    {
        MessageType type;
        UT_String title, text, button1, button2;
    };

    int HandleMessage(MessageType type, const UT_String& title, const UT_String& text,
                      const UT_String& button1, const UT_String& button2, const UT_String&) override
    {
        boxes.push_back(Box{type, title, text, button1, button2});
        if (answers.empty())
            return 1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Box> boxes;
    std::deque<int> answers;

private:
    UT_MsgHandlerSetter m_current{this};
};
