/*
 * Reads lines and finds tokens in an open file by byte position, whatever its line ends are.
 * GetLine is the base: it returns one piece and the position of the next, and an unchanged
 * position means nothing more can be read. GetTokenPosition walks the file with it. The caller
 * keeps ownership of the FILE, whose read position moves with each call.
 */
#include "IM_FileToken.h"

#include "IM_IllustratorAi.h"
#include "UT_String.h"

#include <cstring>

IM_FileToken::IM_FileToken(std::FILE* file) : m_buffer{}, m_file(file)
{
    if (!m_file)
        return;
    std::int64_t found = 0;
    // Searching for a line feed reads up to the first one, or the whole file if there is none; 13
    // is the carriage return. The value is shared by all readers, so callers that only peek into a
    // file save and restore it.
    if (!GetTokenPosition("\n", found, 0))
        IM_IllustratorAi::g_cEOLtoken = 13;
    std::rewind(m_file);
}

void IM_FileToken::GetLine(std::int64_t position, std::string& line, std::int64_t& next)
{
    line.clear();
    next = position;
    if (!m_file || std::fseek(m_file, static_cast<long>(position), SEEK_SET) != 0)
        return;
    // The first pass counts the bytes up to the line end, the second reads them in one go. A
    // carriage return followed by a line feed counts as one line end of two bytes.
    std::int64_t length = 0;
    int c = 0;
    while ((c = std::fgetc(m_file)) != EOF) {
        ++length;
        if (c == '\n')
            break;
        if (c == '\r') {
            const int after = std::fgetc(m_file);
            if (after == '\n')
                ++length;
            break;
        }
        if (length >= kBufferSize)
            break;
    }
    // A piece cut at the buffer size gives back its last byte, which starts the next piece: a line
    // of 600 bytes comes as 511 and 89.
    if (length >= kBufferSize)
        length = kBufferSize - 1;
    next = position + length;
    std::memset(m_buffer, 0, sizeof(m_buffer));
    if (length == 0 || std::fseek(m_file, static_cast<long>(position), SEEK_SET) != 0)
        return;
    const std::size_t read = std::fread(m_buffer, 1, static_cast<std::size_t>(length), m_file);
    line.assign(m_buffer, read);
}

bool IM_FileToken::GetTokenPosition(const char* token, std::int64_t& found, std::int64_t start)
{
    if (!m_file || !token || !*token)
        return false;
    std::string line;
    std::int64_t position = start;
    // A token may straddle two pieces of a long line: the previous piece's
    // tail is searched with the next.
    std::string tail;
    const std::size_t tokenLength = std::strlen(token);
    for (;;) {
        std::int64_t next = position;
        GetLine(position, line, next);
        if (next <= position)
            return false;
        const std::string joined = tail + line;
        const std::size_t at = joined.find(token);
        if (at != std::string::npos) {
            // The match may begin in the tail, which lies before position. With position 511, a
            // tail of 4 bytes and a match at index 2, the token starts at 509.
            found = position - static_cast<std::int64_t>(tail.size()) + static_cast<std::int64_t>(at);
            return true;
        }
        const bool lineEnded = !line.empty() && (line.back() == '\n' || line.back() == '\r');
        // One byte less than the token is enough to complete a split match. After a line end the
        // tail is dropped, so a token is not matched across two lines.
        tail = lineEnded || joined.size() < tokenLength ? std::string()
                                                        : joined.substr(joined.size() - (tokenLength - 1));
        position = next;
    }
}

bool IM_FileToken::GetFloatFromString(const std::string& line, unsigned count, float* values, char open,
                                      char close)
{
    static const char* const digits = "0123456789";
    unsigned stored = 0;
    std::size_t at = 0;
    const std::string starts = std::string(digits) + open;
    while (stored < count) {
        at = line.find_first_of(starts, at);
        if (at == std::string::npos)
            break;
        // Bracketed text is skipped whole, so digits in a name are not taken for values. An
        // opening sign without its closing one ends the search.
        if (line[at] == open) {
            const std::size_t end = line.find(close, at + 1);
            if (end == std::string::npos)
                break;
            at = end + 1;
            continue;
        }
        std::size_t begin = at;
        if (begin > 0 && line[begin - 1] == '-')
            --begin;
        std::size_t end = line.find_first_not_of("0123456789.eE+-", at);
        if (end == std::string::npos)
            end = line.size();
        std::string number = line.substr(begin, end - begin);
        // The character set also admits signs that belong to no number; trailing ones are cut off,
        // so "12-" reads as 12.
        while (!number.empty() && (number.back() == '+' || number.back() == '-'))
            number.pop_back();
        char* read = nullptr;
        const float value = UT_A2Float(number.c_str(), &read);
        if (read == number.c_str())
            break;
        values[stored++] = value;
        at = end;
    }
    return stored == count;
}
