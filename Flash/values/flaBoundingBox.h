#pragma once
// An axis-aligned box; the empty box has its minima above its maxima.

class flaBoundingBox
{
public:
    flaBoundingBox() = default;
    void SetBounds(double xMin, double xMax, double yMin, double yMax);
    bool IsEmpty() const { return xMin > xMax || yMin > yMax; }
    // Grows the box to hold the point.
    void Add(double x, double y);

    double xMin = 999999999.0;
    double xMax = -999999999.0;
    double yMin = 999999999.0;
    double yMax = -999999999.0;
};
