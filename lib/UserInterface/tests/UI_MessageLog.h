#pragma once
// A message handler for tests: records the text of every box instead of
// showing it, answering with the first button. Current for its lifetime.

#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"

#include <QStringList>

class UI_MessageLog : public UT_MessageHandler
{
public:
    int HandleMessage(MessageType, const UT_String&, const UT_String& text, const UT_String&,
                      const UT_String&, const UT_String&) override
    {
        texts.push_back(text.ToQString());
        return 1;
    }
    QStringList texts;

private:
    UT_MsgHandlerSetter m_current{this};
};
