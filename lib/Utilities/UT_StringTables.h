#pragma once
// The string tables of the resource folder in the interface language.
// Tables are compiled Qt Linguist files, strings/<lang>/<Table>.qm, one context
// per table name with the string id as source text. Ids missing from the
// chosen language fall back to English.

#include "UT_String.h"

#include <memory>
#include <optional>
#include <string>

class UT_StringTables
{
public:
    static UT_StringTables& Instance();

    // Language code such as "en" or "fr"; "" chooses the system locale's.
    void SetLanguage(const std::string& language);
    std::string Language() const;

    // The localised text, or nothing when no table of that name holds the id.
    std::optional<UT_String> Lookup(const UT_String& id, const std::string& table);

    // Forget loaded tables (after the resource folder or the language changed).
    void Reload();

    ~UT_StringTables();

private:
    UT_StringTables();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
