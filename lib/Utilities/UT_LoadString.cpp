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
    return WithoutAmpersands(found ? *found : id);
}

UT_String UT_LoadString(const char* idAndTable)
{
    if (!idAndTable)
        return UT_String();
    const char* table = idAndTable + std::strlen(idAndTable) + 1;
    return UT_LoadString(UT_String(idAndTable), table);
}
