/*
 * Finds out whether a character's placement stays constant, so that one matrix can stand for it.
 */
#include "flaMatrices.h"

bool flaMatrices::Static() const
{
    for (std::size_t i = 1; i < size(); ++i)
        if (*(*this)[i].matrix != *front().matrix)
            return false;
    return true;
}

flaMatrix flaMatrices::GetStaticMatrix() const
{
    return empty() ? flaMatrix() : *front().matrix;
}
