#pragma once
// The drawing of the selecting tools' benchmarks: short hairlines, one per
// cell of a grid filling a view past a margin, in drawing units that are the
// view's pixels.

#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorStroke.h"

#include <cmath>

// The cell size of a grid of that many cells filling the view past the margin.
inline double DT_GridStep(int width, int height, double margin, int strokes)
{
    const double area = (width - margin) * (height - margin);
    return std::sqrt(area / strokes) * 0.98;
}

// Inserts the hairlines straight into the layer; returns the column count.
inline int DT_AddHairlineGrid(GR_Layer& layer, int width, double margin, double step, int strokes)
{
    const int columns = static_cast<int>((width - margin) / step);
    for (int i = 0; i < strokes; ++i) {
        GR_StrokeData data;
        data.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
        const double x = margin + (i % columns) * step;
        const double y = margin + (i / columns) * step;
        data.m_path.Append(GR_Point2d(x + 1, y + 1), true);
        data.m_path.Append(GR_Point2d(x + step * 0.6, y + step * 0.4), true);
        auto* stroke = new GR_VectorStroke(data, &layer);
        if (!layer.Insert(stroke))
            delete stroke;
    }
    return columns;
}
