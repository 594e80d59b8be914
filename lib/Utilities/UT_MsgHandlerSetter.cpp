/*
 * Installs a handler on construction and puts the one it replaced back on destruction.
 */
#include "UT_MsgHandlerSetter.h"

UT_MsgHandlerSetter::UT_MsgHandlerSetter(UT_MessageHandler* handler)
    : m_previous(UT_MessageHandler::GetCurrent())
{
    UT_MessageHandler::SetCurrent(handler);
}

UT_MsgHandlerSetter::~UT_MsgHandlerSetter()
{
    UT_MessageHandler::SetCurrent(m_previous);
}
