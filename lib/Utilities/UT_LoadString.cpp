/*
 * Looks up a text by id in the named or default table and strips its ampersands. The combined form
 * first splits its literal into id and table name.
 */
#include "UT_LoadString.h"

#include "UT_StringTables.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr char kDefaultTable[] = "Localizable";

UT_String WithoutAmpersands(UT_String text)
{
    text.erase(std::remove(text.begin(), text.end(), u'&'), text.end());
    return text;
}
} // namespace

UT_String UT_LoadString(const UT_String& id, const char* table)
{
    const std::string name = (table && *table) ? table : kDefaultTable;
    const auto found = UT_StringTables::Instance().Lookup(id, name);
    // The fallback id loses its ampersands too.
    return WithoutAmpersands(found ? *found : id);
}

UT_String UT_LoadStringCombined(const char* idAndTable, std::size_t length)
{
    if (!idAndTable || length == 0)
        return UT_String();
    const std::size_t idLength = strnlen(idAndTable, length);
    const std::string id(idAndTable, idLength);
    std::string table;
    // "OK\0DB_Strings" has length 14, so the table name starts at 3. Plain "OK" has length 3,
    // which leaves the table empty and selects the default.
    if (idLength + 1 < length)
        table.assign(idAndTable + idLength + 1, strnlen(idAndTable + idLength + 1, length - idLength - 1));
    return UT_LoadString(UT_String(id), table.c_str());
}
