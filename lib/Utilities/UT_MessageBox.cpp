/*
 * Passes messages and questions to the current handler, which is looked up anew on each call. The
 * three report functions go through UT_MessageBox, which localises the standard button labels
 * first; the save question goes straight to the handler.
 */
#include "UT_MessageBox.h"

#include "UT_LoadString.h"

#include <array>

namespace {
// The label itself serves as the string id. An empty label matches none of these and stays empty,
// which tells the handler there is no such button.
UT_String LocalisedButton(const UT_String& label)
{
    static const std::array<UT_String, 6> kStandardLabels = {UT_String("Yes"),   UT_String("No"),
                                                             UT_String("OK"),    UT_String("Cancel"),
                                                             UT_String("Abort"), UT_String("Retry")};
    for (const UT_String& standard : kStandardLabels)
        if (label == standard)
            return UT_LoadString(label, nullptr);
    return label;
}
} // namespace

int UT_MessageBox(UT_MessageHandler::MessageType type, const UT_String& title, const UT_String& text,
                  const UT_String& button1, const UT_String& button2, const UT_String& button3)
{
    UT_MessageHandler* handler = UT_MessageHandler::GetCurrent();
    if (!handler)
        return 0;
    return handler->HandleMessage(type, title, text, LocalisedButton(button1), LocalisedButton(button2),
                                  LocalisedButton(button3));
}

void UT_ErrorMessage(const UT_String& text)
{
    // The empty title and labels ask for the handler's own title and one default button, so the
    // answer carries nothing and is dropped.
    UT_MessageBox(UT_MessageHandler::Error, UT_String(), text, UT_String(), UT_String(), UT_String());
}

void UT_WarningMessage(const UT_String& text)
{
    UT_MessageBox(UT_MessageHandler::Warning, UT_String(), text, UT_String(), UT_String(), UT_String());
}

void UT_InfoMessage(const UT_String& text)
{
    UT_MessageBox(UT_MessageHandler::Information, UT_String(), text, UT_String(), UT_String(), UT_String());
}

int UT_AskSaveChange(bool quitting, const UT_String& documentName, const UT_String& text)
{
    UT_MessageHandler* handler = UT_MessageHandler::GetCurrent();
    return handler ? handler->AskSaveChange(quitting, documentName, text) : 0;
}
