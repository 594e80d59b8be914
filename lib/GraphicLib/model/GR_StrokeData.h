#pragma once
// The detached form of a stroke: its path and attributes, as tools, importers
// and the clipboard hand strokes to a drawing.

#include "GR_BezierPath2d.h"
#include "GR_Color.h"
#include "GR_LineStyle.h"
#include "UT_SharedPtr.h"

class CPersistentStore;

class GR_StrokeData
{
public:
    GR_StrokeData() = default;
    // The path of the first, the colours and line style of the second; no
    // cutter ends.
    GR_StrokeData(GR_BezierPath2d const& path, GR_StrokeData const& attributes);

    GR_BezierPath2d m_path;
    UT_SharedPtr<GR_Color> m_colors[2];
    GR_LineStyle m_lineStyle;
    bool m_startByCutter = false;
    bool m_endByCutter = false;

    // The path goes with the attributes only where no stroke record holds it.
    void Store(CPersistentStore& store, bool withPath) const;
    void Load(CPersistentStore& store, bool withPath);
};
