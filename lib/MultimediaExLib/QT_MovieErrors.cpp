/*
 * Keeps one error slot that holds the first nonzero code until it is cleared.
 */
#include "QT_MovieErrors.h"

namespace {
long s_moviesStickyError = 0;
}

long GetMoviesStickyError()
{
    return s_moviesStickyError;
}

void ClearMoviesStickyError()
{
    s_moviesStickyError = 0;
}

void SetMoviesStickyError(long code)
{
    if (s_moviesStickyError == 0)
        s_moviesStickyError = code;
}
