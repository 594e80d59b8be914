#include "GUT_ElementRenamer.h"

namespace {
GUT_ElementRenamer* g_renamer = nullptr;
}

GUT_ElementRenamer* GUT_ElementRenamer::Get()
{
    return g_renamer;
}

void GUT_ElementRenamer::Install(GUT_ElementRenamer* renamer)
{
    g_renamer = renamer;
}
