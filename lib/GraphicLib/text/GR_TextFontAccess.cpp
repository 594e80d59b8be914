#include "GR_TextFontAccess.h"

namespace {
GR_TextFontAccess const* g_access = nullptr;
}

void GR_TextFontAccess::Install(GR_TextFontAccess const* access)
{
    g_access = access;
}

GR_TextFontAccess const* GR_TextFontAccess::Get()
{
    return g_access;
}
