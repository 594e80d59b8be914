#pragma once
// Lines and tokens of an open Illustrator or FreeHand file: the header check
// and the places where the page content and the gradient definitions start.

#include <cstdint>
#include <cstdio>
#include <string>

class IM_FileToken
{
public:
    static constexpr int kBufferSize = 512;

    // Decides the file's line end (a file without any line feed ends its
    // lines with carriage returns) and rewinds it.
    explicit IM_FileToken(std::FILE* file);

    IM_FileToken(const IM_FileToken&) = delete;
    IM_FileToken& operator=(const IM_FileToken&) = delete;

    // One line from position, its line end included; a line of 512 bytes or
    // more comes in pieces of 511.
    void GetLine(std::int64_t position, std::string& line, std::int64_t& next);
    // The file position of the token's first character at or after start.
    bool GetTokenPosition(const char* token, std::int64_t& found, std::int64_t start);

    // Exactly count numbers read from the line, text between open and close skipped.
    static bool GetFloatFromString(const std::string& line, unsigned count, float* values, char open,
                                   char close);

private:
    char m_buffer[kBufferSize];
    std::FILE* m_file;
};
