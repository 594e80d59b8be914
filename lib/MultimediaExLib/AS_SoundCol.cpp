/*
 * Works out at which scene frames a clip sounds and keeps such entries in one list that can be
 * shifted, measured and joined with another.
 */
#include "AS_SoundCol.h"

#include "MMX_SoundBuffer.h"

#include <algorithm>

AS_SoundColElem::AS_SoundColElem(MMX_SoundBuffer* buffer, int linkOffset, int sceneStart, int sceneStop)
    : clip(buffer)
{
    const MMX_SoundBufferDesc& desc = clip->GetProperties();
    const int clipStart = static_cast<int>(desc.start);
    // With sceneStart 100, a clip starting at 30 and linkOffset 10 begins late, at frame 120, with
    // no skip. A clip starting at 10 with linkOffset 30 begins at 100 and skips 20 frames.
    if (clipStart > linkOffset) {
        skip = 0;
        start = sceneStart + clipStart - linkOffset;
    } else {
        skip = linkOffset - clipStart;
        start = sceneStart;
    }
    stop = std::min(sceneStart + static_cast<int>(desc.stop) - linkOffset, sceneStop);
}

void AS_SoundColElem::Init(MMX_SoundBuffer* buffer)
{
    clip = buffer;
    offset = 0;
    skip = 0;
    start = static_cast<int>(clip->GetProperties().start);
    stop = static_cast<int>(clip->GetProperties().stop);
}

void AS_SoundCol::AddOffset(int n)
{
    for (AS_SoundColElem& element : *this)
        element.offset += n;
}

int AS_SoundCol::GetLastFrame() const
{
    int last = 0;
    for (const AS_SoundColElem& element : *this)
        last = std::max(last, element.stop + element.offset);
    return last;
}

void AS_SoundCol::Merge(const AS_SoundCol& other)
{
    insert(end(), other.begin(), other.end());
}
