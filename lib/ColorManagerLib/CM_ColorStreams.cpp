/*
 * Writes and reads colours and markers field by field; the reading order must match the writing
 * order, since nothing in the record names a field. A marker nests the colour's own operator.
 */
#include "CM_ColorStreams.h"

#include "CPersistentStore.h"

CPersistentStore& operator<<(CPersistentStore& store, const CM_Rgba& colour)
{
    return store << colour.r << colour.g << colour.b << colour.a;
}

CPersistentStore& operator>>(CPersistentStore& store, CM_Rgba& colour)
{
    return store >> colour.r >> colour.g >> colour.b >> colour.a;
}

CPersistentStore& operator<<(CPersistentStore& store, const CM_GradientData& marker)
{
    return store << marker.m_position << marker.m_color << marker.m_id;
}

CPersistentStore& operator>>(CPersistentStore& store, CM_GradientData& marker)
{
    return store >> marker.m_position >> marker.m_color >> marker.m_id;
}
