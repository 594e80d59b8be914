#pragma once
// Makes a name unique among the names an owner already uses ("Drawing",
// "Drawing 2", "Drawing 3" ...). The owner answers through one of its const
// member functions whether a name is taken.

#include "UT_FormatMessage.h"
#include "UT_String.h"

template <class T> class UT_MakeUnique
{
public:
    using IsUsed = bool (T::*)(const UT_String& name) const;

    UT_MakeUnique(const T& owner, IsUsed isUsed) : m_owner(owner), m_isUsed(isUsed) {}

    // The name itself when free; otherwise the base and the next free number:
    // a name ending in a blank and a non-zero number counts on from there.
    // A caller that only ever adds names may keep `next` between calls for
    // one name: the search then starts where the last one ended, which gives
    // the same answer without trying every taken number again.
    UT_String MakeUnique(const UT_String& name, long long* next = nullptr) const
    {
        if (!Used(name))
            return name;
        UT_String base = name;
        long long number = 2;
        const auto blank = name.rfind(u' ');
        if (blank != UT_String::npos) {
            const int n = UT_W2Int(name.substr(blank + 1));
            if (n != 0) {
                base = name.substr(0, blank);
                number = static_cast<long long>(n) + 1;
            }
        }
        if (next && *next > number)
            number = *next;
        for (;; ++number) {
            const UT_String candidate = UT_FormatMessage("%S %lld", base, number);
            if (!Used(candidate)) {
                if (next)
                    *next = number + 1;
                return candidate;
            }
        }
    }

private:
    bool Used(const UT_String& name) const { return (m_owner.*m_isUsed)(name); }

    const T& m_owner;
    IsUsed m_isUsed;
};
