/*
 * Holds the text both as given and converted to bytes at construction, so what() only hands out a
 * pointer.
 */
#include "DB_Exception.h"

DB_Exception::DB_Exception(const UT_String& message) : m_message(message), m_what(UT_W2S(message)) {}

DB_Exception::DB_Exception(const char* message)
{
    // Going through unsigned char prevents sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
    // Null gives an empty message.
    for (const char* p = message ? message : ""; *p; ++p)
        m_message.push_back(static_cast<UT_Char>(static_cast<unsigned char>(*p)));
    m_what = UT_W2S(m_message);
}

DB_Exception::~DB_Exception() = default;

const char* DB_Exception::what() const noexcept
{
    return m_what.c_str();
}
