/*
 * Provides the one separator instance, with static lifetime, so menus can keep its address.
 */
#include "TL_Menu.h"

const TL_MenuSeparator TL_MenuSeparator::m_globalInstance;

const TL_MenuSeparator& TL_MenuSeparator::GetGlobalInstance()
{
    return m_globalInstance;
}
