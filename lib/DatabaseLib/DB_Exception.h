#pragma once
// The one exception of the persistence layer. It carries a text meant for the
// user, already localised where it comes from a string table.

#include "UT_String.h"

#include <exception>
#include <string>

class DB_Exception : public std::exception
{
public:
    explicit DB_Exception(const UT_String& message);
    // Each byte of the ASCII text becomes one UTF-16 unit.
    explicit DB_Exception(const char* message);
    ~DB_Exception() override;

    const UT_String& GetMessage() const { return m_message; }
    // The message in the system encoding. Each exception keeps its own copy, so
    // the pointer lives as long as the exception and no two threads share it.
    const char* what() const noexcept override;

private:
    UT_String m_message;
    std::string m_what;
};
