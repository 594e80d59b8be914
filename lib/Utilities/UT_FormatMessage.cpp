/*
 * Expands a printf-style format in one left-to-right pass. The parser collects flags, width,
 * precision and conversion into a Spec, and Convert checks that against the next argument's kind.
 * Numbers are printed by snprintf through a rebuilt format, while text and characters are padded
 * here. A conversion that fails is copied as written and uses up no argument.
 */
#include "UT_FormatMessage.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace {

// One parsed conversion. A width or precision of -1 means none was given, which differs from a
// precision of 0.
struct Spec
{
    std::string flags;
    int width = -1;
    int precision = -1;
    bool leftAlign = false;
    bool zeroPad = false;
    char conversion = 0;
};

bool IsFlag(char16_t c)
{
    return c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'0';
}
bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
bool IsLengthChar(char16_t c)
{
    return c == u'h' || c == u'l' || c == u'q' || c == u'L' || c == u'j' || c == u'z' || c == u't';
}

// strchr also finds the terminating NUL, so conversion 0 must be ruled out before this is asked;
// the parser does that.
bool IsIntegerConversion(char c)
{
    return std::strchr("diuoxXc", c) != nullptr;
}
bool IsFloatConversion(char c)
{
    return std::strchr("fFeEgG", c) != nullptr;
}

// snprintf under the "C" locale, whatever the process locale is.
std::string FormatC(const char* format, auto value)
{
    // Created once and kept for the whole run. uselocale switches the calling thread only, and the
    // previous locale must be put back before returning.
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t previous = uselocale(c);
    // The first call only measures. The second may write size() + 1 characters because a
    // std::string has room for the closing NUL.
    const int n = std::snprintf(nullptr, 0, format, value);
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0)
        std::snprintf(out.data(), out.size() + 1, format, value);
    uselocale(previous);
    return out;
}

// Rebuilds a format for snprintf: flags "-", width 8, precision 3, length "ll" and conversion d
// give "%-8.3lld".
std::string NumericFormat(const Spec& spec, const char* length)
{
    std::string f = "%" + spec.flags;
    if (spec.width >= 0)
        f += std::to_string(spec.width);
    if (spec.precision >= 0)
        f += "." + std::to_string(spec.precision);
    f += length;
    f += spec.conversion;
    return f;
}

// Pads with blanks to the width, counted in UTF-16 units: "ab" at width 5 gets three. Longer text
// is never cut.
void Pad(UT_String& out, const UT_String& text, const Spec& spec)
{
    const std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    const std::size_t fill = text.size() < width ? width - text.size() : 0;
    if (!spec.leftAlign)
        out.append(fill, u' ');
    out += text;
    if (spec.leftAlign)
        out.append(fill, u' ');
}

// Appends one converted argument; false when the argument does not fit the conversion.
bool Convert(UT_String& out, const Spec& spec, const UT_FormatArg& arg)
{
    using Kind = UT_FormatArg::Kind;
    const char c = spec.conversion;
    if (IsIntegerConversion(c)) {
        if (arg.kind() != Kind::Signed && arg.kind() != Kind::Unsigned)
            return false;
        if (c == 'c') {
            Pad(out, UT_String(1, static_cast<char16_t>(arg.asUnsigned())), spec);
            return true;
        }
        const bool isSigned = c == 'd' || c == 'i';
        std::string text;
        if (isSigned) {
            const long long v =
                arg.kind() == Kind::Signed ? arg.asSigned() : static_cast<long long>(arg.asUnsigned());
            text = FormatC(NumericFormat(spec, "ll").c_str(), v);
        } else {
            // A negative int given to %x or %u prints as its 32-bit pattern, as printf does.
            unsigned long long v = arg.asUnsigned();
            // So -1 under %x gives ffffffff, while a value below INT32_MIN keeps all its 64 bits.
            if (arg.kind() == Kind::Signed && arg.asSigned() < 0 && arg.asSigned() >= INT32_MIN)
                v = static_cast<uint32_t>(arg.asSigned());
            text = FormatC(NumericFormat(spec, "ll").c_str(), v);
        }
        // snprintf has already applied the width, so Pad is not needed here.
        out += UT_String(text);
        return true;
    }
    if (IsFloatConversion(c)) {
        // An integer argument is refused here, not converted to floating point.
        if (arg.kind() != Kind::Floating)
            return false;
        out += UT_String(FormatC(NumericFormat(spec, "").c_str(), arg.asFloating()));
        return true;
    }
    if (c == 'S' || c == 's') {
        UT_String text;
        if (c == 'S' && arg.kind() == Kind::Utf16)
            text = UT_String(arg.asUtf16());
        else if (c == 's' && arg.kind() == Kind::Narrow)
            text = UT_A2W(arg.asNarrow());
        else
            return false;
        // For text the precision is a maximum length, applied before padding.
        if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision))
            text.resize(static_cast<std::size_t>(spec.precision));
        Pad(out, text, spec);
        return true;
    }
    return false;
}

} // namespace

UT_String UT_FormatMessageArgs(std::u16string_view format, std::span<const UT_FormatArg> args)
{
    UT_String out;
    std::size_t next = 0; // next unused argument
    std::size_t i = 0;
    // Each round moves i forward, even on a malformed conversion, so the loop ends.
    while (i < format.size()) {
        const char16_t ch = format[i];
        if (ch != u'%') {
            out.push_back(ch);
            ++i;
            continue;
        }
        const std::size_t start = i++;
        if (i < format.size() && format[i] == u'%') {
            out.push_back(u'%');
            ++i;
            continue;
        }
        Spec spec;
        // Counts arguments tentatively, "*" ones included. next moves only on success, so "%d %s"
        // with the single narrow text "x" gives "%d x".
        std::size_t used = next;
        bool ok = true;
        while (i < format.size() && IsFlag(format[i])) {
            spec.flags.push_back(static_cast<char>(format[i]));
            spec.leftAlign |= format[i] == u'-';
            spec.zeroPad |= format[i] == u'0';
            ++i;
        }
        // Reads a width or precision; true when it came from a "*" argument.
        // Argument values are clamped like written ones, so no text grows huge.
        auto readNumber = [&](int& value) {
            constexpr long long limit = 100000;
            if (i < format.size() && format[i] == u'*') {
                ++i;
                long long v = 0;
                if (used < args.size() && args[used].kind() == UT_FormatArg::Kind::Signed)
                    v = args[used++].asSigned();
                else if (used < args.size() && args[used].kind() == UT_FormatArg::Kind::Unsigned)
                    v = static_cast<long long>(
                        std::min<unsigned long long>(args[used++].asUnsigned(), limit));
                else
                    ok = false;
                value = static_cast<int>(std::clamp(v, -limit, limit));
                return true;
            }
            // Reading stops once the value reaches 100000, so at most six significant digits are
            // taken. In "%1234567d" the 7 is then read as the conversion, is refused, and the
            // whole text comes out literally.
            if (i < format.size() && IsDigit(format[i])) {
                value = 0;
                while (i < format.size() && IsDigit(format[i]) && value < 100000)
                    value = value * 10 + (format[i++] - u'0');
            }
            return false;
        };
        // An argument of -6 becomes width 6 with the "-" flag. The flag must go into flags as
        // well, since snprintf sees only those.
        if (readNumber(spec.width) && spec.width < 0) { // "*" with a negative value: left align
            spec.leftAlign = true;
            spec.flags.push_back('-');
            spec.width = -spec.width;
        }
        // A "." without digits means precision 0; a negative "*" value counts as no precision.
        if (i < format.size() && format[i] == u'.') {
            ++i;
            spec.precision = 0;
            readNumber(spec.precision);
            if (spec.precision < 0)
                spec.precision = -1;
        }
        // Length modifiers are skipped because each argument carries its own type: %hhd with 300
        // prints 300.
        while (i < format.size() && IsLengthChar(format[i]))
            ++i;
        // The end of the format or a non-ASCII character leaves conversion at 0.
        if (i < format.size() && format[i] < 0x80)
            spec.conversion = static_cast<char>(format[i]);
        // The character at i is not consumed here, so the next round handles it: "%*d" without
        // arguments yields "%*" and then "d".
        if (spec.conversion == 0 || !ok) {
            // Not a conversion we know: copy what was read literally.
            out.append(format.substr(start, i - start));
            continue;
        }
        ++i;
        if (used < args.size() && Convert(out, spec, args[used])) {
            next = used + 1;
        } else {
            out.append(format.substr(start, i - start));
        }
    }
    return out;
}
