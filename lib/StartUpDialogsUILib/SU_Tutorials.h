#pragma once
// The tutorials of the start page, read from a tutorials file: the
// "tutorial" elements meant for the interface language whose target is a web
// address or an existing file, in file order. A missing or broken file gives
// no entries, without a message.

#include "SU_Tutorial.h"
#include "UT_String.h"

#include <vector>

class SU_Tutorials
{
public:
    explicit SU_Tutorials(UT_String const& path);

    int count() const { return static_cast<int>(m_tutorials.size()); }
    // Null for an index out of range.
    SU_Tutorial const* tutorial(int index) const;

    // "fr" under a French interface, "en" otherwise.
    static UT_String InterfaceLanguage();

private:
    std::vector<SU_Tutorial> m_tutorials;
    UT_String m_language;
};
