#pragma once
// The scene's streamed sound in an exported SWF movie: the clips of the
// sound elements marked as streamed (and, when asked, of media links) are
// gathered scene by scene, mixed at 22050 Hz stereo and written as one ADPCM
// block per movie frame. Stretches without sound get no blocks.

#include "AS_SoundCol.h"
#include "UT_SharedPtr.h"

#include <map>

class AS_CellIterator;
class MMX_SoundBuffer;
class MMX_SoundData;
class MMX_SoundDataIterator;
class flaBuffer;
class flaMovie;
class flaSound;
class flaSoundInfo;
class MMX_EnvelopeDesc;
class AS_SoundLevel;
class FL_SizeReporter;
class flaFrame;

// What a sound level's range says of its clip, in the clip's seconds and the
// level's frames.
struct FL_SoundStart
{
    int soundId = 0;
    double inPoint = 0.0;  // seconds
    double outPoint = 0.0; // seconds; 0 for the clip's end
    unsigned loops = 1;
    float volume = 1.0f;
    long startFrame = 0;
    long endFrame = 0;
    double frameRate = 24.0;
};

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

    // The StartSound of a level's range: in and out points at 44.1 kHz (the
    // range's length, or the clip's out point when it loops, limited to it
    // when it plays once), the loops, and at most 8 envelope points scaled
    // by the volume (32767 full level).
    static void MakeSoundStart(FL_SoundStart const& start, MMX_EnvelopeDesc const& envelope,
                               flaSoundInfo& info);
    // Whether a looping clip outlasts its range, so that a stop is placed at
    // the range's last frame.
    static bool NeedsStopAtEnd(FL_SoundStart const& start);
    // Seconds as 44.1 kHz samples, clamped to 0 and 4294967295.
    static unsigned SamplesAt44k(double seconds);

    // A sound level's event sound at cellFrame of its scene, written into
    // frame: the start at the range's first frame (the sound made once per
    // sound data, an MP3 taken as it is when the format allows), and a stop
    // at its last frame when a looping clip outlasts the range. False when
    // nothing was placed.
    bool ExportLevel(flaFrame& frame, long cellFrame, AS_SoundLevel& level, unsigned costParent,
                     FL_SizeReporter* sizeReporter);

    const AS_SoundCol& GetStreamColumn() const { return m_streamColumn; }
    unsigned GetFirstFrame() const { return m_firstFrame; }

private:
    flaMovie& m_movie;
    unsigned m_startFrame;
    AS_SoundCol m_streamColumn;
    unsigned m_firstFrame = 0;
    bool m_firstFrameSet = false;
    // Sound ids by sound data; 0 for a sound that could not be converted.
    std::map<MMX_SoundData const*, int> m_eventSounds;
};

// ADPCM (5 bits a sample) of count sample frames, padded with silence to
// padded frames, into out.
void MakeADPCMBuffer(short const* samples, unsigned count, unsigned padded, int channels, flaBuffer& out);
