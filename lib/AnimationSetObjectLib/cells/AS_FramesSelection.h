#pragma once
// A range of frames of one level: a start and a length.

class CPersistentStore;

struct AS_FramesSelection
{
    AS_FramesSelection() = default;
    AS_FramesSelection(int s, int l) : start(s), length(l) {}

    // A level has one range: the first is the range's start, there is no next.
    int GetFirstRange() const { return length != 0 ? start : -1; }
    int GetNextRange() const { return -1; }
    int GetRangeDuration() const { return length; }
    int GetRangePos() const { return start; }
    int GetMinFrame() const { return start; }
    int GetMaxFrame() const { return start + length - 1; }
    // The start when the range holds the frame, else -1.
    int GotoRangeIncludingFrame(int frame) const
    {
        return frame >= start && frame <= GetMaxFrame() ? start : -1;
    }

    friend bool operator==(const AS_FramesSelection&, const AS_FramesSelection&) = default;

    int start = 0;
    int length = 0;
};

// Start, then length, each int32.
CPersistentStore& operator<<(CPersistentStore& store, const AS_FramesSelection& frames);
CPersistentStore& operator>>(CPersistentStore& store, AS_FramesSelection& frames);
