#pragma once
// A point of a shape, in movie units.

struct flaPoint
{
    float x = 0.0f;
    float y = 0.0f;
};
