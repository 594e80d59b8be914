#pragma once
// The replaceable sink of every user message. Libraries below the user
// interface report errors, warnings and questions through the free functions of
// UT_MessageBox.h; whoever installed a handler (UT_MsgHandlerSetter) decides how
// they are shown. With no handler installed every report is dropped. The
// handler is a UT_Link like every other link to a higher library.

#include "UT_String.h"

class UT_MessageHandler
{
public:
    enum MessageType { Error = 0, Warning = 1, Information = 2 };

    virtual ~UT_MessageHandler();

    // Returns 1 for the first (default) button, 0 for the second (cancel) and 2
    // for the third. An empty title means the handler's own; an empty button1
    // means one default button; an empty button2 or button3 means no such button.
    virtual int HandleMessage(MessageType type, const UT_String& title, const UT_String& text,
                              const UT_String& button1, const UT_String& button2,
                              const UT_String& button3) = 0;

    // Whether to save a document's changes before it closes: 1 save, 2 don't
    // save, 0 cancel. This base answers "don't save" without asking.
    virtual int AskSaveChange(bool quitting, const UT_String& documentName, const UT_String& text);

    // A message with a don't-show-again choice. This base offers no choice:
    // dontShowAgain comes back false.
    virtual int HandleAnnoyingMessage(MessageType type, const UT_String& text, bool& dontShowAgain);

    // The installed handler, or null.
    static UT_MessageHandler* GetCurrent();
};
