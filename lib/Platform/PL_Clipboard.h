#pragma once
// The system clipboard, carrying the program's records under the callers'
// MIME types. A record is the marker byte 1 followed by the payload, so that
// data of the same type put there by someone else is recognised and ignored.
// The memory-stream form lives in DatabaseLib (DB_Clipboard).
//
// GUI thread only; without a GUI application there is no clipboard and every
// call fails.

#include "UT_String.h"

#include <QByteArray>

class PL_Clipboard
{
public:
    static constexpr char kRecordMarker = 1;

    // The clipboard holds data of that type.
    static bool IsDataAvailable(const UT_String& mimeType);
    // Replaces the clipboard's content with one record holding the payload;
    // false when there is no clipboard or the record cannot be made.
    static bool SetData(const QByteArray& payload, const UT_String& mimeType);
    // False when there is no clipboard or no data of that type. Otherwise true,
    // with the record's payload, or an empty one when the data is not a record
    // of the program.
    static bool GetData(QByteArray& payload, const UT_String& mimeType);
};
