/*
 * Collects message texts and joins them under an optional heading into one string for an error
 * box, shown on request or from the destructor. Messages are stored as copies, so an exception
 * need not outlive the call that adds it. The listing limit applies only while formatting: 30
 * stored messages give 11 listed ones and a closing line.
 */
#include "DB_ErrorLog.h"

#include "DB_Exception.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

DB_ErrorLog::DB_ErrorLog() = default;

DB_ErrorLog::~DB_ErrorLog()
{
    if (m_display && !m_messages.empty()) {
        // A destructor must not throw; a failing handler loses only the box.
        try {
            DisplayErrorMessages(m_heading);
        } catch (...) {
        }
    }
}

void DB_ErrorLog::AddErrorMessage(const DB_Exception& exception)
{
    m_messages.push_back(exception.GetMessage());
}

void DB_ErrorLog::AddErrorMessage(const UT_String& message)
{
    m_messages.push_back(message);
}

UT_String DB_ErrorLog::FormatErrorMessages(const UT_String& heading) const
{
    UT_String text;
    if (!heading.empty())
        text += heading + UT_String("\n\n");
    for (std::size_t i = 0; i < m_messages.size(); ++i) {
        text += m_messages[i] + UT_String("\n");
        // The line follows the eleventh message even when it is the last.
        if (i + 1 == kListedMessages) {
            text += UT_LoadString(UT_String("IDS_DB_MORE_ERRORS"), "DB_Strings") + UT_String("\n");
            break;
        }
    }
    return text;
}

void DB_ErrorLog::DisplayErrorMessages(const UT_String& heading) const
{
    // Returns before formatting, so a heading alone never brings up a box.
    if (m_messages.empty())
        return;
    UT_MessageBox(UT_MessageHandler::Error, UT_String(), FormatErrorMessages(heading), UT_String(),
                  UT_String(), UT_String());
}
