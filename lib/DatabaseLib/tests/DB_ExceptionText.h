#pragma once
// The text of the DB_Exception an action throws, or "(nothing thrown)".

#include "DB_Exception.h"

template <class Action> UT_String DB_ExceptionText(Action action)
{
    try {
        action();
    } catch (const DB_Exception& e) {
        return e.GetMessage();
    }
    return UT_String("(nothing thrown)");
}
