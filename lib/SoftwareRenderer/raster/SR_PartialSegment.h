#pragma once
// The piece of an edge inside one pixel row, from x0 to x1: it changes the
// edge counters of the samples below it.

#include "SR_PartialSegmentInfo.h"

class SR_MaskLine;
class SR_Sampling;

struct SR_PartialSegment
{
    float x0 = 0.0f;
    float x1 = 0.0f;
    int info = 0; // index into the polygon's infos

    // Flips the samples below each of segments [0, count), each with its
    // line from infos, in line's masks as they stand. A piece all of whose
    // pixels the sampling (if any) already holds opaque is only touched:
    // nothing reads a mask over an opaque pixel.
    static void DrawAll(SR_MaskLine& line, int width, int row, SR_PartialSegment const* segments, int count,
                        SR_PartialSegmentInfo const* infos, SR_Sampling const* sampling = nullptr);
};
