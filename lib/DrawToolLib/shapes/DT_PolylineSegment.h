#pragma once
// One committed run of the polyline tool's chain: its path (one or more
// cubic or straightened curves), its line style, and whether its start and
// end were snapped to the drawing and must be cut into it.

#include "GR_BezierPath2d.h"
#include "GR_LineStyle.h"

struct DT_PolylineSegment
{
    GR_BezierPath2d path;
    GR_LineStyle lineStyle;
    bool startSnapped = false;
    bool endSnapped = false;
};
