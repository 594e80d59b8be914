#pragma once
// The scene's streamed sound in an exported SWF movie: the clips of the
// sound elements marked as streamed (and, when asked, of media links) are
// gathered scene by scene, mixed at 22050 Hz stereo and written as one ADPCM
// block per movie frame. Stretches without sound get no blocks.

#include "AS_SoundCol.h"
#include "UT_SharedPtr.h"

class AS_CellIterator;
class MMX_SoundBuffer;
class MMX_SoundData;
class MMX_SoundDataIterator;
class flaBuffer;
class flaMovie;
class flaSound;

class FL_ExportSound
{
public:
    // startFrame: the movie frame where the first scene's first frame is
    // written (2 after a preloader, else 0).
    FL_ExportSound(flaMovie& movie, unsigned startFrame);

    // The scene of iterator, whose selection's top frame is written at
    // movie frame frameOffset.
    void CollectStreamedSounds(const AS_CellIterator& iterator, unsigned frameOffset, bool includeMediaLinks);
    // One block in each of totalFrames movie frames from the start frame
    // where sound plays; the frames are made when missing.
    void ExportAllStreams(int totalFrames);
    bool AlreadyExportAsStream(MMX_SoundBuffer* clip) const;

    // Event sounds. The SWF rate of a source rate: up to 8250 Hz 5500, up to
    // 16537 11025, up to 33075 22050, above 44100.
    static unsigned long SwfRate(unsigned long sourceRate);
    // Restarts the iterator at the SWF rate, 16 bits when force16, else the
    // source's size, and the source's channels.
    static void ResetSoundFile(MMX_SoundDataIterator& iterator, bool force16);
    // The sound decoded whole and encoded as 5-bit ADPCM at its SWF rate;
    // null (the decoding error reported under the sound's name) when it
    // cannot be decoded or holds no sample.
    static flaSound* ConvertSoundADPCM(UT_SharedPtr<MMX_SoundData> const& sound);

    const AS_SoundCol& GetStreamColumn() const { return m_streamColumn; }
    unsigned GetFirstFrame() const { return m_firstFrame; }

private:
    flaMovie& m_movie;
    unsigned m_startFrame;
    AS_SoundCol m_streamColumn;
    unsigned m_firstFrame = 0;
    bool m_firstFrameSet = false;
};

// ADPCM (5 bits a sample) of count sample frames, padded with silence to
// padded frames, into out.
void MakeADPCMBuffer(short const* samples, unsigned count, unsigned padded, int channels, flaBuffer& out);
