#pragma once
// Records the message boxes shown while it lives instead of showing them.

#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"

#include <vector>

class MMX_RecordingMessages : public UT_MessageHandler
{
public:
    int HandleMessage(MessageType type, const UT_String&, const UT_String& text, const UT_String&,
                      const UT_String&, const UT_String&) override
    {
        types.push_back(type);
        texts.push_back(text);
        return 1;
    }

    std::vector<MessageType> types;
    std::vector<UT_String> texts;

private:
    UT_MsgHandlerSetter m_current{this};
};
