#pragma once
// The clips of a scene with their frame positions, gathered for playback and
// export and mixed into one stream.

#include "AS_SoundColElem.h"

#include <vector>

class AS_SoundCol : public std::vector<AS_SoundColElem>
{
public:
    AS_SoundCol() = default;

    void AddOffset(int n);
    // The largest stop + offset; 0 without entries or when all are negative.
    int GetLastFrame() const;
    void Merge(const AS_SoundCol& other);
};
