/*
 * Returns fixed values, building a new string on each call; the extensions carry no leading dot,
 * so callers that build file names must add one themselves.
 */
#include "PR_Config.h"

namespace config {

UT_String GetProductName()
{
    return UT_String("Celvane 4.0");
}

UT_String GetProjectExtension()
{
    return UT_String("qzp");
}

UT_String GetProjectDirExtension()
{
    return UT_String("qzpd");
}

UT_String GetDrawingExtension()
{
    return UT_String("qzd");
}

UT_String GetRegistryHeader()
{
    return UT_String("Software/Quorrel Technologies/Celvane/4.0");
}

UT_String GetContextHelpName()
{
    return UT_String("UI_HelpStrings");
}

bool NoCenterLineObject()
{
    return false;
}

bool PaintToolOnlyRepaint()
{
    return false;
}

} // namespace config
