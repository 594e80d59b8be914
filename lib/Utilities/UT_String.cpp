/*
 * Converts text between UTF-16, UTF-8 and QString, and compares, trims and parses it. UTF-8
 * conversion runs in pieces through a small stack buffer, while case mapping and normalisation go
 * by way of QString. The constructors keep whatever the converter yields, whereas UT_A2W and its
 * relatives check the whole input first. The comparisons and UT_NoCaseKey have a shortcut for
 * ASCII text, which must give the same answer as the full route.
 */
#include "UT_String.h"

#include "UT_ConvertUTF.h"
#include "UT_NoCaseKey.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdexcept>

namespace {

constexpr UT_Char kBlanks[] = {u' ', u'\t', u'\n', 0};

void AppendUtf8(UT_String& out, const unsigned char* source, const unsigned char* end)
{
    char16_t buffer[64];
    // The converter moves source forward, so each round goes on where the full buffer stopped it.
    // Any result other than targetExhausted ends the loop, and what was converted until then stays
    // in out.
    for (;;) {
        char16_t* target = buffer;
        const UT_ConversionResult r = ConvertUTF8toUTF16(&source, end, &target, buffer + 64);
        out.append(buffer, static_cast<std::size_t>(target - buffer));
        if (r != targetExhausted)
            break; // done, or a truncated final sequence that is dropped
    }
}

std::size_t Utf16Length(const char16_t* s)
{
    std::size_t n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

bool InSet(UT_Char unit, const UT_Char* set)
{
    // The set ends at its zero unit, so a zero in the text never matches; a null set matches
    // nothing.
    for (; set && *set; ++set)
        if (*set == unit)
            return true;
    return false;
}

int Sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// The low 8 bits of each unit, as atoi and atof see them.
std::string Narrow(const UT_String& text, bool commaIsPoint)
{
    std::string s;
    s.reserve(text.size());
    for (UT_Char u : text) {
        // Higher bits are cut, not refused: U+0131 reads as the digit 1, and U+0100 becomes zero
        // and ends the text.
        char c = static_cast<char>(u & 0xFF);
        if (c == 0)
            break;
        if (commaIsPoint && c == ',')
            c = '.';
        s.push_back(c);
    }
    return s;
}

locale_t CLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// Strict UTF-8 check: the system encoding refuses malformed bytes.
bool IsValidUtf8(const unsigned char* s, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only start overlong forms of ASCII, and a lead above 0xF4 would pass
        // 0x10FFFF, so these are refused along with stray continuation bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else
            return false;
        // The lead and its extra bytes must all fit: a three-byte lead with two bytes left has 2
        // <= 2 and fails before the loop reads past the end.
        if (n - i <= static_cast<std::size_t>(extra))
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Sequences with well-formed bytes can still fail here: E0 80 80 decodes to 0, which is
        // overlong, and ED A0 80 to 0xD800, a surrogate.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

UT_String::UT_String(const char* utf8)
{
    if (!utf8)
        return;
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8);
    AppendUtf8(*this, begin, begin + std::strlen(utf8));
}

UT_String::UT_String(const std::string& utf8)
{
    // Up to the first NUL, as the C-string form reads it.
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8.c_str());
    AppendUtf8(*this, begin, begin + std::strlen(utf8.c_str()));
}

UT_String::UT_String(const char16_t* utf16)
{
    if (utf16)
        assign(utf16, Utf16Length(utf16));
}

UT_String::UT_String(const unsigned short* utf16) : UT_String(reinterpret_cast<const char16_t*>(utf16)) {}

UT_String::UT_String(const UT_String& s, size_type pos, size_type n) : Base(s, pos, n) {}

UT_String::UT_String(const QString& s)
    : Base(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()))
{
}

std::string UT_String::utf8() const
{
    std::string out;
    const char16_t* source = data();
    const char16_t* end = data() + size();
    unsigned char buffer[64];
    for (;;) {
        unsigned char* target = buffer;
        const UT_ConversionResult r = ConvertUTF16toUTF8(&source, end, &target, buffer + 64);
        out.append(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(target - buffer));
        if (r != targetExhausted)
            break;
    }
    return out;
}

QString UT_String::ToQString() const
{
    return QString::fromUtf16(data(), static_cast<qsizetype>(size()));
}

UT_String UT_String::lower() const
{
    return UT_String(ToQString().toLower());
}

UT_String UT_String::upper() const
{
    return UT_String(ToQString().toUpper());
}

int UT_String::compare_nocase(const UT_String& other) const
{
    // Nothing is normalised here, so a precomposed letter and the same letter with a combining
    // mark stay different, unlike in UT_CompareNoCase.
    const QString a = ToQString().toCaseFolded();
    const QString b = other.ToQString().toCaseFolded();
    return Sign(UT_String(a).compare(UT_String(b)));
}

UT_String& UT_String::TrimLeft(const UT_Char* set)
{
    size_type i = 0;
    while (i < size() && InSet((*this)[i], set))
        ++i;
    erase(0, i);
    return *this;
}

UT_String& UT_String::TrimRight(const UT_Char* set)
{
    size_type n = size();
    while (n > 0 && InSet((*this)[n - 1], set))
        --n;
    erase(n);
    return *this;
}

UT_String& UT_String::TrimLeft()
{
    return TrimLeft(kBlanks);
}

UT_String& UT_String::TrimRight()
{
    return TrimRight(kBlanks);
}

UT_String UT_String::substr(size_type pos, size_type n) const
{
    // A pos equal to size() is allowed and gives an empty text; n is cut to what remains. The
    // result is wrapped because the base method returns a plain u16string.
    if (pos > size())
        throw std::out_of_range("UT_String::substr pos out of range");
    return UT_String(Base::substr(pos, n));
}

UT_String operator+(const UT_String& a, const UT_String& b)
{
    UT_String r(a);
    r.append(b);
    return r;
}

UT_String operator+(const UT_String& a, const char* utf8)
{
    return a + UT_String(utf8);
}

UT_String operator+(const char* utf8, const UT_String& b)
{
    return UT_String(utf8) + b;
}

UT_String operator+(const UT_String& a, UT_Char unit)
{
    UT_String r(a);
    r.push_back(unit);
    return r;
}

namespace {

// Plain ASCII text needs no normalising, and folding its case is A-Z alone:
// the common case compares without building any string.
bool IsAscii(const UT_String& text)
{
    return std::all_of(text.begin(), text.end(), [](UT_Char unit) { return unit < 0x80; });
}

UT_Char FoldAscii(UT_Char unit)
{
    return unit >= u'A' && unit <= u'Z' ? UT_Char(unit - u'A' + u'a') : unit;
}

int CompareAsciiNoCase(const UT_String& a, const UT_String& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    // Folding goes to lower case, as toCaseFolded does, so "_" (0x5F) sorts before "A" (folded to
    // 0x61) on both routes.
    for (std::size_t i = 0; i < n; ++i)
        if (const UT_Char x = FoldAscii(a[i]), y = FoldAscii(b[i]); x != y)
            return x < y ? -1 : 1;
    // When one text is a prefix of the other, the shorter comes first: "ab" against "ABC" gives
    // -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int UT_Compare(const UT_String& a, const UT_String& b)
{
    if (IsAscii(a) && IsAscii(b))
        return Sign(a.compare(b));
    // Decomposition turns U+00E9 into "e" and U+0301, so both spellings of the letter compare
    // equal. The order is by code unit, which puts characters above U+FFFF, stored as surrogates,
    // before U+E000.
    const QString na = a.ToQString().normalized(QString::NormalizationForm_D);
    const QString nb = b.ToQString().normalized(QString::NormalizationForm_D);
    return Sign(UT_String(na).compare(UT_String(nb)));
}

int UT_CompareNoCase(const UT_String& a, const UT_String& b)
{
    if (IsAscii(a) && IsAscii(b))
        return CompareAsciiNoCase(a, b);
    const QString na = a.ToQString().normalized(QString::NormalizationForm_D).toCaseFolded();
    const QString nb = b.ToQString().normalized(QString::NormalizationForm_D).toCaseFolded();
    return Sign(UT_String(na).compare(UT_String(nb)));
}

UT_String UT_NoCaseKey(const UT_String& text)
{
    // Both routes must fold exactly as UT_CompareNoCase does, or equal names would get different
    // keys. They can meet: the Kelvin sign U+212A takes the full route and gives "k", as "K" does
    // on the short one.
    if (IsAscii(text)) {
        UT_String key(text);
        for (UT_Char& unit : key)
            unit = FoldAscii(unit);
        return key;
    }
    return UT_String(text.ToQString().normalized(QString::NormalizationForm_D).toCaseFolded());
}

void UT_W2S(const UT_String& text, std::string& out)
{
    // UTF-8, with "?" for each unit that is half of a missing surrogate pair.
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        const bool low = u >= 0xDC00 && u <= 0xDFFF;
        // A complete pair has to be encoded in one call: D83D DE00 becomes the four bytes F0 9F 98
        // 80, and the extra ++i steps over its second half.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out += UT_String(text, i, 2).utf8();
            ++i;
        } else if (high || low) {
            out.push_back('?');
        } else {
            out += UT_String(1, u).utf8();
        }
    }
}

std::string UT_W2S(const UT_String& text)
{
    std::string out;
    UT_W2S(text, out);
    return out;
}

void UT_A2W(const char* bytes, UT_String& out)
{
    // Cleared first, so null and malformed input leave an empty text rather than the caller's old
    // one.
    out.clear();
    if (!bytes)
        return;
    const std::size_t n = std::strlen(bytes);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    if (IsValidUtf8(b, n))
        AppendUtf8(out, b, b + n);
}

UT_String UT_A2W(const char* bytes)
{
    UT_String out;
    UT_A2W(bytes, out);
    return out;
}

void UT_S2W(const std::string& bytes, UT_String& out)
{
    // Passing the C string means that bytes after an embedded NUL are not read.
    UT_A2W(bytes.c_str(), out);
}

UT_String UT_S2W(const std::string& bytes)
{
    return UT_A2W(bytes.c_str());
}

int UT_W2Int(const UT_String& text)
{
    // atoi, with out-of-range numbers clamped instead of left undefined.
    const long long v = std::strtoll(Narrow(text, false).c_str(), nullptr, 10);
    // strtoll stops at its own 64-bit limits, then the clamp brings "3000000000" down to
    // 2147483647. Text without a leading number gives 0.
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Every comma becomes a point, so "2,5" gives 2.5, but "1,234.5" turns into "1.234.5" and reads as
// 1.234.
double UT_W2Float(const UT_String& text)
{
    // atof, but independent of the process locale the toolkit may have set.
    return strtod_l(Narrow(text, true).c_str(), nullptr, CLocale());
}

float UT_A2Float(const char* text, char** end)
{
    // Commas are left alone here: "2,5" gives 2, and end, when given, is set to the comma.
    return strtof_l(text, end, CLocale());
}
