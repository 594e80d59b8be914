#pragma once
// The message handler of the user interface: plain messages and questions as
// application-modal alerts that stay above the floating tool windows, the
// ask-to-save question, and silenceable messages with a don't-show-again box.
// main() installs one with UT_MsgHandlerSetter before the application object
// exists. GUI thread only; every call runs a nested modal loop.

#include "UT_MessageHandler.h"

class GUT_MessageHandler : public UT_MessageHandler
{
public:
    ~GUT_MessageHandler() override;

    int HandleMessage(MessageType type, const UT_String& title, const UT_String& text,
                      const UT_String& button1, const UT_String& button2, const UT_String& button3) override;
    int AskSaveChange(bool quitting, const UT_String& documentName, const UT_String& text) override;
    int HandleAnnoyingMessage(MessageType type, const UT_String& text, bool& dontShowAgain) override;
};
