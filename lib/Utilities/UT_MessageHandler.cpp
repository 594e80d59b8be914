/*
 * Supplies the base answers of a message handler and ties its lifetime to the process-wide link.
 */
#include "UT_MessageHandler.h"

#include "UT_Link.h"

UT_MessageHandler::~UT_MessageHandler()
{
    UT_Link<UT_MessageHandler>::Withdraw(this);
}

int UT_MessageHandler::AskSaveChange(bool, const UT_String&, const UT_String&)
{
    return 2;
}

int UT_MessageHandler::HandleAnnoyingMessage(MessageType type, const UT_String& text, bool& dontShowAgain)
{
    dontShowAgain = false;
    // Shown as an ordinary message with the handler's own title and one default button.
    return HandleMessage(type, UT_String(), text, UT_String(), UT_String(), UT_String());
}

UT_MessageHandler* UT_MessageHandler::GetCurrent()
{
    return UT_Link<UT_MessageHandler>::Get();
}
