#pragma once
// The canvas a frame is recorded for: its size, background and matrices,
// and no pixels.

#include "SR_BitMapCanvas.h"

class SR_RecordingCanvas : public SR_BitMapCanvas
{
public:
    SR_RecordingCanvas() = default;
    // No pixels to clear.
    bool BeginDraw(bool, bool, bool) override { return true; }
    void Compose(SR_Options const&, int, SR_Sampling const&) override {}
};
