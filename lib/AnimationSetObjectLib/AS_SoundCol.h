#pragma once
// The clips of a scene with their frame positions, gathered for playback and
// export (AS_CollectSound).

#include "AS_SoundColElem.h"

#include <vector>

class AS_CellIterator;

class AS_SoundCol : public std::vector<AS_SoundColElem>
{
public:
    AS_SoundCol() = default;

    void AddOffset(int n);
    // The largest stop + offset; 0 without entries or when all are negative.
    int GetLastFrame() const;
    void Merge(const AS_SoundCol& other);
};

// Appends the clips of the sound elements visible in the scene, from the
// iterator's current level on, each moved by offset; onlyStreamed keeps the
// elements marked as streamed.
void AS_CollectSound(AS_CellIterator& iterator, bool onlyStreamed, bool withMediaLinks,
                     AS_SoundCol& collection, int offset);
