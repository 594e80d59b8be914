/*
 * Copies a stroke's attributes onto another path and streams them, with or without the path.
 */
#include "GR_StrokeData.h"

#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"
#include "GR_BezierPath2dRecord.h"

GR_StrokeData::GR_StrokeData(GR_BezierPath2d const& path, GR_StrokeData const& attributes)
    : m_path(path), m_colors{attributes.m_colors[0], attributes.m_colors[1]},
      m_lineStyle(attributes.m_lineStyle)
{
}

void GR_StrokeData::Store(CPersistentStore& store, bool withPath) const
{
    store << m_lineStyle << m_colors[0] << m_colors[1] << m_startByCutter << m_endByCutter;
    if (withPath)
        store << m_path;
}

void GR_StrokeData::Load(CPersistentStore& store, bool withPath)
{
    // Fields must be read in the order Store writes them, and withPath must match the value used
    // for storing, or the stream goes out of step.
    store >> m_lineStyle >> m_colors[0] >> m_colors[1] >> m_startByCutter >> m_endByCutter;
    if (withPath)
        store >> m_path;
}
