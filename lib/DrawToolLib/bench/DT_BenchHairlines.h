#pragma once
// Drawing content for the selection benchmarks: short hairlines on a grid,
// one per cell, filling the cells row by row from the origin.

#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_Point2d.h"
#include "GR_StrokeData.h"
#include "GR_VectorStroke.h"

#include <cmath>

// The cell size of a grid of that many cells filling the view past the margin.
inline double DT_GridStep(int width, int height, double margin, int strokes)
{
    const double area = (width - margin) * (height - margin);
    return std::sqrt(area / strokes) * 0.98;
}

inline void DT_AddHairlineGrid(GR_Layer& layer, int count, GR_Point2d const& origin, double step, int columns)
{
    for (int i = 0; i < count; ++i) {
        GR_StrokeData data;
        data.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
        const double x = origin.x + (i % columns) * step;
        const double y = origin.y + (i / columns) * step;
        data.m_path.Append(GR_Point2d(x + 1, y + 1), true);
        data.m_path.Append(GR_Point2d(x + step * 0.6, y + step * 0.4), true);
        auto* stroke = new GR_VectorStroke(data, &layer);
        if (!layer.Insert(stroke))
            delete stroke;
    }
}
