#pragma once
// The model of the sound element editor: a working copy of the clips of one
// sound element (the caller's vector, kept in start order without overlap),
// the zoom, the selected clip and the playback range. Every edit is limited;
// an edit whose limited value is the stored one changes nothing and tells
// nobody, any other tells every observer what changed. What the user must be
// asked (a file, a progress window) goes through the window's asker.

#include "AS_DopeSheetSoundCell.h"
#include "MMX_SoundData.h"
#include "OB_Observable.h"
#include "SE_UpdateData.h"
#include "UT_Point.h"
#include "UT_Size.h"
#include "UT_String.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class AS_SoundCol;
class MMX_EnvelopeDesc;
class MMX_SoundBuffer;
class PL_DeviceContext;
class PL_FileSpec;
class SE_SoundEditorAsker;
struct MMX_SoundBufferDesc;

class SE_SoundLevelDlgData : public OB_Observable<SE_DataObserverInterface, const SE_UpdateData,
                                                  &SE_DataObserverInterface::OnUpdateSoundData>
{
public:
    using WaveIterator = MMX_SoundData::WaveForm::const_iterator;
    using WaveSamples = std::pair<WaveIterator, WaveIterator>;

    SE_SoundLevelDlgData(std::vector<AS_DopeSheetSoundCell>& clips, bool& streamed, long frameRate,
                         unsigned long soundColour);
    ~SE_SoundLevelDlgData() override;
    SE_SoundLevelDlgData(const SE_SoundLevelDlgData&) = delete;
    SE_SoundLevelDlgData& operator=(const SE_SoundLevelDlgData&) = delete;

    unsigned long GetQuorrelSoundColor() const { return m_soundColour; }
    long GetFrameRate() const { return m_frameRate; }
    // 948 x zoom + 12: 12 to 960 pixels a second.
    float GetPixelPerSecond() const { return 948.0f * m_zoom + 12.0f; }
    float GetPixelPerFrame() const;
    float GetZoomFactor() const { return m_zoom; }
    int GetSelection() const { return m_selection; }
    int GetNbOfBuffer() const { return static_cast<int>(m_clips.size()); }

    // Clip indexes are checked: an index out of range throws std::out_of_range.
    MMX_SoundBuffer* GetSoundBuffer(int i) const;
    bool GetSoundFormat(int i, MMX_SoundData::SoundFormat& format) const;
    void GetFileName(int i, UT_String& name) const;
    long GetStartFrame(int i) const;
    long GetStopFrame(int i) const;
    float GetStartTime(int i) const;
    float GetStopTime(int i) const;
    float GetVolume(int i) const;
    long GetLooping(int i) const;
    // True when the envelope has a point.
    bool GetEnvelope(int i, MMX_EnvelopeDesc& envelope) const;
    long GetFirstStartFrame() const;
    long GetLastStopFrame() const;

    void GetRange(float& start, float& stop) const;
    void GetPlaybackRangeSelection(long& start, long& stop) const;
    bool ScrubbingEnabled() const { return m_scrubbing; }
    void SetScrubbing(bool on) { m_scrubbing = on; }
    bool Streamed() const { return m_streamed; }
    void SetStreamed(bool on) { m_streamed = on; }

    // The values the matching setters would store.
    float ClipStartTime(int i, float t) const;
    float ClipStopTime(int i, float t) const;
    long ClipStartFrame(int i, long f) const;
    long ClipStopFrame(int i, long f) const;
    // False for a negative frame or one inside a clip.
    bool InsertIsOK(long frame) const;

    // The mouth code (0 read as 8) and the user's drawing name at a frame;
    // false when no clip covers it.
    bool GetLipSyncInfo(long frame, UT_String& name, int& code) const;
    bool LipSyncExistAtFrame(long frame) const;

    void SetZoomFactor(float zoom);
    void SetSelection(int i);
    void SetRange(float start, float stop);
    void SetVolume(int i, float volume);
    void SetStartTime(int i, float t);
    void SetStopTime(int i, float t);
    void SetStartTimeStopTime(int i, float in, float out);
    void SetStartFrame(int i, long f);
    void SetStopFrame(int i, long f);
    void SetLooping(int i, long count);
    void SetEnvelope(int i, const MMX_EnvelopeDesc& envelope);
    void SetSoundDesc(int i, const MMX_SoundBufferDesc& desc);
    // New start frames by clip index; nothing changes when the clips would
    // overlap or none moves.
    void MoveSounds(const std::map<int, long>& newStarts);

    // Asks for a sound file (starting in the music folder) and adds it at the
    // frame, between clips only.
    void ImportSoundBuffer(long frame, SE_SoundEditorAsker& asker);
    // The same with the file chosen; its waveform is computed under the
    // asker's progress.
    void ImportSoundFile(long frame, const PL_FileSpec& file, SE_SoundEditorAsker& asker);
    // Places a new clip (owned by the clip list from now on) at the frame,
    // shortened to end at the next clip. False, and the clip deleted, when
    // the frame is refused.
    bool InsertSoundBuffer(long frame, MMX_SoundBuffer* clip);
    void EraseSoundBuffer(int i);

    void SetLipSyncInfo(long frame, int code);
    // The clip's mouths, detected by the asker's engine.
    void ComputeLipSync(int i, SE_SoundEditorAsker& asker);

    // The clips for the editor's playback, built anew (owned by the model).
    AS_SoundCol* InitLevelPlayBack();

    void DrawWave(int clip, PL_DeviceContext& dc, float pps, const UT_Point& origin, const UT_Size& size,
                  float startTime, float stopTime, unsigned long colour, bool split) const;
    // One band of a waveform: columns of min/max strokes joined together.
    static void DrawWave(PL_DeviceContext& dc, WaveSamples samples, long rightLimit, double x, double step,
                         double scale, long centreY, bool first);

private:
    MMX_SoundBufferDesc Desc(int i) const;
    AS_DopeSheetSoundCell& Cell(int i) { return m_clips.at(static_cast<std::size_t>(i)); }
    const AS_DopeSheetSoundCell& Cell(int i) const { return m_clips.at(static_cast<std::size_t>(i)); }
    float Duration(int i) const;
    int ClipAt(long frame) const;
    // A clip edge moved; the range markers on its way follow it.
    void SetEdgeFrame(int i, long f, bool start);
    void Notify(std::uint32_t bits);
    void DropLevelPlayBack();
    static float FollowEdge(float marker, long from, long to);

    std::vector<AS_DopeSheetSoundCell>& m_clips;
    std::unique_ptr<AS_SoundCol> m_playback;
    bool& m_streamed;
    unsigned long m_soundColour;
    long m_frameRate;
    float m_zoom = 1.0f;
    int m_selection = -1;
    float m_rangeStart = 0.0f;
    float m_rangeStop = 0.0f;
    bool m_scrubbing = false;
};
