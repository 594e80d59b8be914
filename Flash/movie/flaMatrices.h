#pragma once
// The placement matrices of one character across a movie, each with its
// level: 0 for the movie's own frames, one more per sprite nesting.

#include "flaMatrix.h"

#include <vector>

struct flaMatrixLevel
{
    flaMatrix* matrix;
    int level;
};

class flaMatrices : public std::vector<flaMatrixLevel>
{
public:
    // Fewer than two entries, or all matrices bitwise equal to the first.
    bool Static() const;
    // The first matrix, or the identity for an empty list.
    flaMatrix GetStaticMatrix() const;
};
