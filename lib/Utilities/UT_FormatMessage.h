#pragma once
// printf-style formatting into a UT_String, without locale ("." decimal point,
// no grouping). Arguments are type-checked: formats come from translatable
// tables, so a conversion whose argument is missing or of the wrong kind is
// copied into the result literally instead of reading garbage, and surplus
// arguments are ignored.
//
// Conversions: d i u o x X c (integers), f F e E g G (floating point),
// S (UTF-16 text: UT_String or a NUL-terminated UTF-16 pointer),
// s (8-bit text in the system encoding: char pointer or std::string), %%.
// Flags "-+ #0", width and precision (also "*", taking an int argument) and
// the length modifiers h hh l ll q L j z t are accepted.

#include "UT_String.h"

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

class UT_FormatArg
{
public:
    enum class Kind { Signed, Unsigned, Floating, Utf16, Narrow };

    template <class T>
    requires(std::is_integral_v<T>&& std::is_signed_v<T>) UT_FormatArg(T v)
        : m_kind(Kind::Signed), m_signed(v)
    {
    }
    template <class T>
    requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool>) UT_FormatArg(T v)
        : m_kind(Kind::Unsigned), m_unsigned(v)
    {
    }
    UT_FormatArg(bool v) : m_kind(Kind::Signed), m_signed(v ? 1 : 0) {}
    template <class T>
    requires std::is_enum_v<T> UT_FormatArg(T v) : m_kind(Kind::Signed), m_signed(static_cast<long long>(v))
    {
    }
    UT_FormatArg(double v) : m_kind(Kind::Floating), m_floating(v) {}
    UT_FormatArg(float v) : m_kind(Kind::Floating), m_floating(v) {}
    UT_FormatArg(const UT_String& s) : m_kind(Kind::Utf16), m_utf16(s.c_str()) {}
    UT_FormatArg(const char16_t* s) : m_kind(Kind::Utf16), m_utf16(s) {}
    UT_FormatArg(const unsigned short* s) : m_kind(Kind::Utf16), m_utf16(reinterpret_cast<const char16_t*>(s))
    {
    }
    UT_FormatArg(const char* s) : m_kind(Kind::Narrow), m_narrow(s) {}
    UT_FormatArg(const std::string& s) : m_kind(Kind::Narrow), m_narrow(s.c_str()) {}

    Kind kind() const { return m_kind; }
    long long asSigned() const { return m_signed; }
    unsigned long long asUnsigned() const { return m_unsigned; }
    double asFloating() const { return m_floating; }
    const char16_t* asUtf16() const { return m_utf16; }
    const char* asNarrow() const { return m_narrow; }

private:
    Kind m_kind;
    union {
        long long m_signed;
        unsigned long long m_unsigned;
        double m_floating;
        const char16_t* m_utf16;
        const char* m_narrow;
    };
};

UT_String UT_FormatMessageArgs(std::u16string_view format, std::span<const UT_FormatArg> args);

template <class... Args> UT_String UT_FormatMessage(const char16_t* format, const Args&... args)
{
    const UT_FormatArg list[] = {UT_FormatArg(args)..., UT_FormatArg(0)};
    return UT_FormatMessageArgs(format ? std::u16string_view(format) : std::u16string_view(),
                                std::span<const UT_FormatArg>(list, sizeof...(Args)));
}

template <class... Args> UT_String UT_FormatMessage(const unsigned short* format, const Args&... args)
{
    return UT_FormatMessage(reinterpret_cast<const char16_t*>(format), args...);
}

template <class... Args> UT_String UT_FormatMessage(const char* format, const Args&... args)
{
    const UT_String f(format ? format : "");
    return UT_FormatMessage(f.c_str(), args...);
}

template <class... Args> UT_String UT_FormatMessage(const UT_String& format, const Args&... args)
{
    return UT_FormatMessage(format.c_str(), args...);
}
