#pragma once
// Gathers the clips a scene plays.

#include "AS_SoundCol.h"

class AS_CellIterator;

// Appends the clips of the sound elements visible in the scene, from the
// iterator's current level on, each moved by offset; onlyStreamed keeps the
// elements marked as streamed.
void AS_CollectSound(AS_CellIterator& iterator, bool onlyStreamed, bool withMediaLinks,
                     AS_SoundCol& collection, int offset);
