/*
 * Rounds through floor, so negative halves go up too: with step 1, -2.5 gives -2.
 */
#include "UT_Round.h"

#include <cmath>

double UT_Round(double value, double step)
{
    return step * std::floor(value / step + 0.5);
}
