/*
 * The text is looked up in two steps: a table of movie-service codes first, then FFmpeg's own
 * description, which wins when there is one. Except for the null-pointer code, the number follows
 * in brackets.
 */
#include "QT_Exception.h"

extern "C" {
#include <libavutil/error.h>
}

namespace {

struct NamedCode
{
    long code;
    const char* text;
};

constexpr NamedCode kNamedCodes[] = {
    {-8961, "No codec error"},
    {-2048, "No movie found"},
    {-2015, "Invalid time error"},
    {-2014, "Invalid duration error"},
    {-2010, "Invalid movie error"},
    {-2009, "Invalid track error"},
    {-2008, "Invalid media error"},
    {-223, "Invalid compression type"},
    {-157, "Invalid pixel depth error"},
    {-117, "Block is locked error"},
    {-109, "NIL master pointer error"},
    {-108, "Memory full error"},
    {-50, "Parameter error"},
    {-43, "File not found error"},
    {-39, "End of file error"},
};

// FFmpeg's own codes are tagged with four characters, far outside the 16-bit
// range of the movie services' codes (its errno codes are not named: they
// would shadow those).
std::string FFmpegText(long code)
{
    // The lower bound keeps the code within the range of int for the cast below.
    if (code > -0x10000 || code < -0x7FFFFFFFL)
        return {};
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(static_cast<int>(code), text, sizeof text) < 0)
        return {};
    return text;
}

} // namespace

const char* QT_Exception::what() const noexcept
{
    // Building the string can run out of memory and what() must not throw, so the fallback is a
    // literal that needs no allocation. Otherwise the returned pointer lasts until the next call
    // on this object.
    try {
        if (m_code == kNullPointer) {
            m_text = "NULL pointer exception";
            return m_text.c_str();
        }
        m_text = "unknown";
        for (const NamedCode& named : kNamedCodes) {
            if (named.code == m_code)
                m_text = named.text;
        }
        if (const std::string ffmpeg = FFmpegText(m_code); !ffmpeg.empty())
            m_text = ffmpeg;
        m_text += "(" + std::to_string(m_code) + ")";
        return m_text.c_str();
    } catch (...) {
        return "unknown";
    }
}
