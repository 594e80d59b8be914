#pragma once
// The message functions every library calls. Without an installed handler
// (UT_MsgHandlerSetter) reports are dropped and questions answer 0. GUI thread
// only; what the handler throws passes through.

#include "UT_MessageHandler.h"

// The labels "Yes", "No", "OK", "Cancel", "Abort" and "Retry" (exactly, case
// included) are localised from the default string table; other labels pass as given.
int UT_MessageBox(UT_MessageHandler::MessageType type, const UT_String& title, const UT_String& text,
                  const UT_String& button1, const UT_String& button2, const UT_String& button3);

void UT_ErrorMessage(const UT_String& text);
void UT_WarningMessage(const UT_String& text);
void UT_InfoMessage(const UT_String& text);

// 1 save, 2 don't save, 0 cancel (also without a handler).
int UT_AskSaveChange(bool quitting, const UT_String& documentName, const UT_String& text);
