#pragma once
// A four-character code as the movie services spell types: 'flsh'.

constexpr unsigned long QT_FourCC(const char (&text)[5])
{
    return (static_cast<unsigned long>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<unsigned long>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<unsigned long>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<unsigned long>(static_cast<unsigned char>(text[3]));
}
