#pragma once
// A range of frames of one level: a start and a length.

struct AS_FramesSelection
{
    AS_FramesSelection() = default;
    AS_FramesSelection(int s, int l) : start(s), length(l) {}

    int GetFirstRange() const { return length != 0 ? start : -1; }
    int GetRangeDuration() const { return length; }
    int GetMinFrame() const { return start; }
    int GetMaxFrame() const { return start + length - 1; }

    friend bool operator==(const AS_FramesSelection&, const AS_FramesSelection&) = default;

    int start = 0;
    int length = 0;
};
