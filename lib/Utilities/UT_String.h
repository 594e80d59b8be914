#pragma once
// The one text type of the program: a sequence of UTF-16 code units, held
// exactly as given (no normalisation, unpaired surrogates kept).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

using UT_Char = char16_t;

class UT_String : public std::u16string
{
public:
    using Base = std::u16string;

    UT_String() = default;
    UT_String(const Base& s) : Base(s) {}
    UT_String(Base&& s) noexcept : Base(std::move(s)) {}
    UT_String(std::u16string_view s) : Base(s) {}
    UT_String(size_type count, UT_Char unit) : Base(count, unit) {}
    // Decodes NUL-terminated UTF-8; every literal of the program becomes text this way.
    UT_String(const char* utf8);
    UT_String(const std::string& utf8);
    UT_String(const char16_t* utf16);
    UT_String(const unsigned short* utf16);
    UT_String(const char16_t* utf16, size_type count) : Base(utf16, count) {}
    UT_String(const UT_String& s, size_type pos, size_type n);
    template <class It> UT_String(It first, It last) : Base(first, last) {}
    UT_String(const QString& s);

    UT_String(const UT_String&) = default;
    UT_String(UT_String&&) noexcept = default;
    UT_String& operator=(const UT_String&) = default;
    UT_String& operator=(UT_String&&) noexcept = default;
    UT_String& operator=(const char* utf8) { return *this = UT_String(utf8); }

    std::string utf8() const;
    QString ToQString() const;

    // Locale-independent full Unicode case mapping (one unit may become several).
    UT_String lower() const;
    UT_String upper() const;
    // -1, 0 or 1: code units compared after case folding, no canonical equivalence.
    int compare_nocase(const UT_String& other) const;

    // Remove every unit found in the set from the start or the end; return *this.
    UT_String& TrimLeft(const UT_Char* set);
    UT_String& TrimLeft(const UT_String& set) { return TrimLeft(set.c_str()); }
    UT_String& TrimRight(const UT_Char* set);
    UT_String& TrimRight(const UT_String& set) { return TrimRight(set.c_str()); }
    UT_String& TrimLeft();  // blank, tab, line feed
    UT_String& TrimRight(); // blank, tab, line feed (a carriage return stays)

    // Throws std::out_of_range("UT_String::substr pos out of range") past the end.
    UT_String substr(size_type pos = 0, size_type n = npos) const;
};

UT_String operator+(const UT_String& a, const UT_String& b);
UT_String operator+(const UT_String& a, const char* utf8);
UT_String operator+(const char* utf8, const UT_String& b);
UT_String operator+(const UT_String& a, UT_Char unit);

// Canonically equivalent texts compare equal; results are -1, 0 or 1.
int UT_Compare(const UT_String& a, const UT_String& b);
int UT_CompareNoCase(const UT_String& a, const UT_String& b);

// The platform's 8-bit system encoding is UTF-8 on this platform; a character it
// cannot carry (an unpaired surrogate) becomes "?".
void UT_W2S(const UT_String& text, std::string& out);
std::string UT_W2S(const UT_String& text);
// Invalid 8-bit input gives an empty text.
void UT_A2W(const char* bytes, UT_String& out);
UT_String UT_A2W(const char* bytes);
void UT_S2W(const std::string& bytes, UT_String& out);
UT_String UT_S2W(const std::string& bytes);

// atoi/atof over the low 8 bits of each unit; UT_W2Float reads "," as ".".
int UT_W2Int(const UT_String& text);
double UT_W2Float(const UT_String& text);
// strtof over 8-bit text in the C locale, whatever locale the toolkit set:
// the numbers of a file read the same for every user.
float UT_A2Float(const char* text, char** end = nullptr);

// The stream form of a vector of texts is written by the object stream.
using UT_StringVector = std::vector<UT_String>;

template <> struct std::hash<UT_String>
{
    std::size_t operator()(const UT_String& s) const noexcept { return std::hash<std::u16string>()(s); }
};
