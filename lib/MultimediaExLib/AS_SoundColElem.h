#pragma once
// One clip placed on scene frames for playback or export: it sounds from
// start + offset to stop + offset, skipping its first frames when asked.

class MMX_SoundBuffer;

struct AS_SoundColElem
{
    // The clip at its own frames.
    explicit AS_SoundColElem(MMX_SoundBuffer* clip) { Init(clip); }
    // A clip of a media's sound element, placed through a media sequence that
    // shows media frame linkOffset at scene frame start and stops at stop.
    AS_SoundColElem(MMX_SoundBuffer* clip, int linkOffset, int start, int stop);
    void Init(MMX_SoundBuffer* clip);

    int offset = 0;
    int skip = 0;
    int start = 0;
    int stop = 0;
    MMX_SoundBuffer* clip = nullptr; // not owned
};
