#pragma once
// The movie services' sticky error: the first failure of a movie operation
// is kept until it is cleared, so that a caller can check one sequence of
// operations at its end. GUI thread only.

// 0 when no movie operation failed since the last clear.
long GetMoviesStickyError();
void ClearMoviesStickyError();
// Keeps the code unless an error is already kept; 0 does nothing.
void SetMoviesStickyError(long code);
