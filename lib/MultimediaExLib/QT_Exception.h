#pragma once
// The one exception of failing movie and sound platform calls: the code of
// the movie services (16-bit, widened with its sign), an FFmpeg error code, or
// 'nilp' for a call that gave a null object without a code.

#include <exception>
#include <string>

class QT_Exception : public std::exception
{
public:
    // 'nilp' as a 32-bit value.
    static constexpr long kNullPointer = 1852402800;

    explicit QT_Exception(long code) : m_code(code) {}
    ~QT_Exception() override = default;

    long GetCode() const { return m_code; }
    // "Memory full error(-108)", "unknown(7)", "NULL pointer exception"; the
    // text of an FFmpeg code is FFmpeg's. Rebuilt on each call.
    const char* what() const noexcept override;

private:
    long m_code;
    mutable std::string m_text;
};
