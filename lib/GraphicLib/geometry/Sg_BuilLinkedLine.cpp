/*
 * Joins the points in argument order, so p2 is the shared corner.
 */
#include "Sg_BuilLinkedLine.h"

GR_BezierPath2d Sg_BuilLinkedLine(GR_Point2d const& p1, GR_Point2d const& p2, GR_Point2d const& p3)
{
    GR_BezierPath2d path;
    path.Append(p1, true);
    path.Append(p2, true);
    path.Append(p3, true);
    return path;
}
