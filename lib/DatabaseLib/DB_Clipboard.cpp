/*
 * Carries a memory stream's unread bytes to the system clipboard and appends clipboard bytes to a
 * stream, turning standard exceptions from the stream or the clipboard write into a false result.
 * The outgoing bytes are copied into a QByteArray, so the clipboard data does not depend on the
 * stream's buffer.
 */
#include "DB_Clipboard.h"

#include "DB_MemFile.h"
#include "PL_Clipboard.h"

#include <exception>

bool DB_Clipboard::SetData(DB_MemFile& stream, const UT_String& mimeType)
{
    try {
        return PL_Clipboard::SetData(Payload(stream), mimeType);
    } catch (const std::exception&) {
        return false;
    }
}

bool DB_Clipboard::GetData(DB_MemFile& stream, const UT_String& mimeType)
{
    // Fetched whole before the stream is touched, so a failed fetch leaves the stream as it was.
    QByteArray payload;
    if (!PL_Clipboard::GetData(payload, mimeType))
        return false;
    try {
        if (!payload.isEmpty())
            stream.Write(payload.constData(), static_cast<unsigned long>(payload.size()));
    } catch (const std::exception&) {
        return false; // the stream refused to grow and kept its content
    }
    return true;
}

bool DB_Clipboard::IsDataAvailable(const UT_String& mimeType)
{
    return PL_Clipboard::IsDataAvailable(mimeType);
}

QByteArray DB_Clipboard::Payload(const DB_MemFile& stream)
{
    // An empty remainder needs no arithmetic on the buffer pointer.
    if (stream.GetBytesLeft() == 0)
        return QByteArray();
    const auto* start = reinterpret_cast<const char*>(stream.GetBuffer()) + stream.GetPos();
    return QByteArray(start, qsizetype(stream.GetBytesLeft()));
}
