#pragma once
// The preloader of an exported movie: two frames before the scenes that
// show a loading bar and its percentage, looping until the whole file is
// loaded, then jumping to frame 2, where the scenes begin.

class flaMovie;

// Appends the two frames (the movie must have none yet) and marks the movie
// as carrying a preloader.
void FL_BuildPreloader(flaMovie& movie);

// The movie frame where the first scene starts after a preloader.
constexpr unsigned kPreloaderFrameCount = 2;
