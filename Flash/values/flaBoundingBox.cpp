/*
 * Sets a box outright or widens it point by point; the first point added to an empty box becomes
 * both its corners.
 */
#include "flaBoundingBox.h"

void flaBoundingBox::SetBounds(double newXMin, double newXMax, double newYMin, double newYMax)
{
    xMin = newXMin;
    xMax = newXMax;
    yMin = newYMin;
    yMax = newYMax;
}

void flaBoundingBox::Add(double x, double y)
{
    if (x < xMin)
        xMin = x;
    if (x > xMax)
        xMax = x;
    if (y < yMin)
        yMin = y;
    if (y > yMax)
        yMax = y;
}
