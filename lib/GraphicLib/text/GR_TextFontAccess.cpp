/*
 * Removes the font access from its link when it is destroyed.
 */
#include "GR_TextFontAccess.h"

GR_TextFontAccess::~GR_TextFontAccess()
{
    UT_Link<const GR_TextFontAccess>::Withdraw(this);
}
