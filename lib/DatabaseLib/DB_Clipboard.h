#pragma once
// The system clipboard for memory streams: the stream's bytes travel as one
// clipboard record of the caller's MIME type (PL_Clipboard).

#include "UT_String.h"

#include <QByteArray>

class DB_MemFile;

class DB_Clipboard
{
public:
    // Puts the bytes from the stream's read position to its end on the
    // clipboard, as its only data; the stream is not moved. False when there
    // is no clipboard or a step fails.
    static bool SetData(DB_MemFile& stream, const UT_String& mimeType);
    // False when there is no clipboard or no data of the type; otherwise
    // appends the record's payload to the stream (nothing when the data is
    // not a record of the program) and returns true.
    static bool GetData(DB_MemFile& stream, const UT_String& mimeType);
    static bool IsDataAvailable(const UT_String& mimeType);

    // The bytes SetData carries: from the read position to the end.
    static QByteArray Payload(const DB_MemFile& stream);
};
