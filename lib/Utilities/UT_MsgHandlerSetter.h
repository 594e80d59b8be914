#pragma once
// Makes a message handler current for a scope and restores the previous one
// when the scope ends; guards nest as a stack. The handler is not owned and
// must outlive the guard.

#include "UT_MessageHandler.h"

class UT_MsgHandlerSetter
{
public:
    explicit UT_MsgHandlerSetter(UT_MessageHandler* handler);
    ~UT_MsgHandlerSetter();

    UT_MsgHandlerSetter(const UT_MsgHandlerSetter&) = delete;
    UT_MsgHandlerSetter& operator=(const UT_MsgHandlerSetter&) = delete;

private:
    UT_MessageHandler* m_previous;
};
