#pragma once
// A failure of the movie services, with the platform's error code.

#include <stdexcept>
#include <string>

class QT_Exception : public std::runtime_error
{
public:
    explicit QT_Exception(long code)
        : std::runtime_error("movie services error " + std::to_string(code)), m_code(code)
    {
    }

    long GetCode() const { return m_code; }

private:
    long m_code;
};
