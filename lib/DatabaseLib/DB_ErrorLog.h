#pragma once
// Gathers the messages of all persistence failures of one operation and shows
// them together in one error box, once, when the log is destroyed with its
// display flag set.

#include "UT_String.h"

#include <cstddef>
#include <vector>

class DB_Exception;

class DB_ErrorLog
{
public:
    // After this many messages one line says that more are not listed.
    static constexpr std::size_t kListedMessages = 11;

    DB_ErrorLog();
    ~DB_ErrorLog();

    DB_ErrorLog(const DB_ErrorLog&) = delete;
    DB_ErrorLog& operator=(const DB_ErrorLog&) = delete;

    void AddErrorMessage(const DB_Exception& exception);
    void AddErrorMessage(const UT_String& message);
    bool IsEmpty() const { return m_messages.empty(); }
    const std::vector<UT_String>& GetMessages() const { return m_messages; }

    // Shows the messages under the heading; nothing when there are none.
    void DisplayErrorMessages(const UT_String& heading) const;
    // The text DisplayErrorMessages shows.
    UT_String FormatErrorMessages(const UT_String& heading) const;

    bool GetDisplayFlag() const { return m_display; }
    void SetDisplayFlag(bool display) { m_display = display; }
    const UT_String& GetHeading() const { return m_heading; }
    void SetHeading(const UT_String& heading) { m_heading = heading; }

private:
    std::vector<UT_String> m_messages;
    bool m_display = false;
    UT_String m_heading;
};
