#pragma once
// What the manager asks of the text tool besides the tool operations: whether
// it is typing (it then takes every key), and key presses with their text.

#include "PL_Keyboard.h"
#include "UT_String.h"

class DT_TypingTool
{
public:
    virtual ~DT_TypingTool() = default;
    virtual bool isTyping() const = 0;
    virtual bool OnKeyDown(PL_Keyboard::Key key, bool repeat, UT_String const& text) = 0;
};
