/*
 * Records a change as a clearable flag and a growing stamp.
 */
#include "GR_DrawingObj.h"

void GR_DrawingObj::UpdateModificationFlags()
{
    m_modified = true;
    m_stamp.Renew();
}
