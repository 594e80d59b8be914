#pragma once
// Makes a message handler current for a scope and restores the previous one
// when the scope ends; guards nest as a stack. The handler is not owned; one
// destroyed while installed leaves no handler behind.

#include "UT_Link.h"
#include "UT_MessageHandler.h"

class UT_MsgHandlerSetter
{
public:
    explicit UT_MsgHandlerSetter(UT_MessageHandler* handler) : m_scope(handler) {}

private:
    UT_Link<UT_MessageHandler>::Scope m_scope;
};
