#pragma once
// The line of one edge, y = slope x + intercept, and its direction (+1 when
// the edge runs towards larger x).

struct SR_PartialSegmentInfo
{
    int direction = 1;
    float slope = 0.0f;
    float intercept = 0.0f;
};
