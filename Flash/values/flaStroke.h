#pragma once
// The ordered points of one path piece of a shape.

#include "flaPoint.h"

#include <vector>

class flaMatrix;

class flaStroke : public std::vector<flaPoint>
{
public:
    // Maps every point by the matrix.
    void Transform(flaMatrix const& m);
};
