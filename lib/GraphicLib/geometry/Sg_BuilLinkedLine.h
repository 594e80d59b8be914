#pragma once
// A polyline of two straight pieces through three points (anchor handles).

#include "GR_BezierPath2d.h"

GR_BezierPath2d Sg_BuilLinkedLine(GR_Point2d const& p1, GR_Point2d const& p2, GR_Point2d const& p3);
