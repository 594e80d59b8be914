#include "UT_MessageHandler.h"

namespace {
// Not owned; changed only by UT_MsgHandlerSetter.
UT_MessageHandler* g_MessageHandler = nullptr;
} // namespace

int UT_MessageHandler::AskSaveChange(bool, const UT_String&, const UT_String&)
{
    return 2;
}

int UT_MessageHandler::HandleAnnoyingMessage(MessageType type, const UT_String& text, bool& dontShowAgain)
{
    dontShowAgain = false;
    return HandleMessage(type, UT_String(), text, UT_String(), UT_String(), UT_String());
}

UT_MessageHandler* UT_MessageHandler::GetCurrent()
{
    return g_MessageHandler;
}

void UT_MessageHandler::SetCurrent(UT_MessageHandler* handler)
{
    g_MessageHandler = handler;
}
