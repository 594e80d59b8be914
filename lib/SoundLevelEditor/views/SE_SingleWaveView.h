#pragma once
// The selected clip's view of the sound element editor: the clip's whole
// sound on a ruler in seconds, its in-to-out window in the sound colour with
// the further loops in grey, its start and stop markers and the volume
// envelope of both channels. The user drags the in and out points, the
// window, the stop frame and the envelope points, clicks the ruler to move
// the playback pointer and drags the pointer to scrub.

#include "MMX_EnvelopeDesc.h"
#include "SE_PlaybackPointerDisplay.h"
#include "SE_SoundLevelDragOperation.h"
#include "SE_View.h"

#include <functional>
#include <memory>

class MMX_SoundDataIteratorInterface;
class MMX_SoundPlayer;
class SE_Ruler;
class SE_SoundLevelDlgData;
class SE_WaveViewWithSel;

class SE_SingleWaveView : public SE_View
{
public:
    static constexpr int kId = ('S' << 24) | ('W' << 16) | ('a' << 8) | 'v';
    // Scroll types of SetPlaybackPointer, as in the clip view.
    enum PointerScrollType { kMoveImage = 0, kBringIntoView = 1, kPage = 2 };

    // Makes the scrub player over its iterator (owned by the player).
    using ScrubPlayerFactory = std::function<MMX_SoundPlayer*(MMX_SoundDataIteratorInterface*)>;

    explicit SE_SingleWaveView(int height);
    ~SE_SingleWaveView() override;

    // Null for the default sound output.
    static void SetScrubPlayerFactory(ScrubPlayerFactory factory);

    // Null while no clip is selected.
    void SetDisplayData(SE_SoundLevelDlgData* model);
    SE_SoundLevelDlgData* GetDisplayData() const { return m_model; }
    void UpdateDisplay();
    // Seconds in the sound file; -1 for none.
    void SetPlaybackPointer(float t, PointerScrollType type);
    float GetPlaybackPointer() const { return m_pointer; }
    void ResetPlayBackPointer() { m_pointer = 0.0f; }
    void StartScrubbing(float offset);
    void DoScrub(float time);
    void StopScrubbing();
    bool IsScrubbing() const { return m_scrubbing; }
    bool HasScrubPlayer() const { return m_player != nullptr; }

    SE_Ruler* GetRuler() const { return m_ruler; }
    SE_WaveViewWithSel* GetWaveView() const { return m_wave; }
    int GetWaveHeight() const { return m_height; }

    void MouseDown(int x, int y) override;
    void Draw(PL_DeviceContext& dc, bool pointerOnly) override;
    void ResizeImageBy(int dw, int dh) override;
    void OnCreateInit() override;
    void OnMouseUp(int x, int y) override;
    void OnPulse() override;

private:
    SE_Ruler* m_ruler = nullptr;
    SE_WaveViewWithSel* m_wave = nullptr;
    SE_SoundLevelDlgData* m_model = nullptr;
    float m_pointer = -1.0f;
    SE_PlaybackPointerDisplay m_pointerDisplay{true};
    int m_height;
    bool m_scrubbing = false;
    int m_grabX = 0;
    MMX_SoundPlayer* m_player = nullptr;
};

// The selected clip drawn in the selected clip's view; x = t x pixels per
// second for a time t in the sound file.
class SE_WaveViewWithSel : public SE_View
{
public:
    SE_WaveViewWithSel() = default;
    ~SE_WaveViewWithSel() override;

    void SetDisplayData(SE_SoundLevelDlgData* model);
    void UpdateDisplaySize(int height);
    // The sound with its window repeated, rounded up to a tenth of a second.
    float GetNbOfSecondWidth() const;
    // The running drag's values while one runs, else the selected clip's.
    float GetSelectionStartTime() const;
    float GetSelectionStopTime() const;
    long GetSelectionStopFrame() const;
    bool GetSelectionEnvelope(MMX_EnvelopeDesc& envelope) const;
    void CalcSelRect(UT_Rect& selection, UT_Rect& loops, float pps);
    void DrawWave(PL_DeviceContext& dc, float pps);
    void DrawEnvelope(PL_DeviceContext& dc, UT_Rect& loops, float pps);
    void DrawStartFrame(PL_DeviceContext& dc, UT_Rect& loops);
    void DrawStopFrame(PL_DeviceContext& dc, UT_Rect& loops, float pps);
    bool DoLineHitDetection(int x, int y, const UT_Point& a, const UT_Point& b) const;
    bool InDrag() const { return m_drag != nullptr; }
    const SE_SoundBufferDragOperation* GetDrag() const { return m_drag.get(); }

    void OnDraw(PL_DeviceContext& dc) override;
    void OnMouseDown(int x, int y) override;
    void OnMouseUp(int x, int y) override;
    bool OnAdjustCursor(int x, int y) override;
    void OnPulse() override;

private:
    bool HasSelection() const;
    int StopFrameColumn(const UT_Rect& loops, float pps) const;
    // The envelope's handles in the loop rectangle, upper and lower band.
    void Handles(const MMX_EnvelopeDesc& envelope, const UT_Rect& loops, float pps,
                 std::vector<UT_Point>& upper, std::vector<UT_Point>& lower) const;

    SE_SoundLevelDlgData* m_model = nullptr;
    std::unique_ptr<SE_SoundBufferDragOperation> m_drag;
};
