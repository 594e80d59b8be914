#pragma once
// The clip view of the sound element editor: the clips of the element laid
// out on the scene frames under a frame ruler with the playback range, the
// playback pointer, scrubbing by dragging the pointer, and drags that move a
// clip or its start or stop frame. Frame F (counted from 1) covers the image
// columns F x p up to (F + 1) x p, p the pixels per frame.

#include "SE_PlaybackPointerDisplay.h"
#include "SE_SoundLevelDragOperation.h"
#include "SE_UpdateData.h"
#include "SE_View.h"

#include <functional>
#include <memory>

class MMX_SoundDataIteratorInterface;
class MMX_SoundPlayer;
class SE_Ruler;
class SE_SoundLevelDlgData;
class SE_SoundLevelEditorDlg;

class SE_SoundLevelView : public SE_View, public SE_DataObserverInterface
{
public:
    static constexpr int kId = ('T' << 24) | ('r' << 16) | ('a' << 8) | 'c';
    // Scroll types of SetPlaybackPointer.
    enum PointerScrollType { kMoveImage = 0, kBringIntoView = 1, kPage = 2 };
    enum drag_type { kDragStartFrame = 0, kDragStopFrame = 1, kDragClip = 2 };

    // Makes the scrub player over its iterator (owned by the player).
    using ScrubPlayerFactory = std::function<MMX_SoundPlayer*(MMX_SoundDataIteratorInterface*)>;

    SE_SoundLevelView(SE_SoundLevelDlgData* model, int height);
    ~SE_SoundLevelView() override;

    virtual void SetController(SE_SoundLevelEditorDlg* controller) { m_controller = controller; }
    // Null for the default sound output.
    static void SetScrubPlayerFactory(ScrubPlayerFactory factory);

    void SetPlaybackPointer(int frame, PointerScrollType type);
    int GetPlaybackPointer() const { return m_pointer; }
    void UpdateDisplay();
    void ReInitDisplay();
    void ExtendPlaybackRange();
    void OnUpdateSoundData(const SE_UpdateData& data) override;

    SE_Ruler* GetRuler() const { return m_ruler; }
    int GetClipHeight() const { return m_clipHeight; }
    float GetPixelPerFrame() const;
    void GetStartAndStopFrame(long clip, long& start, long& stop) const;
    void GetStartAndStopTime(long clip, float& start, float& stop) const;
    bool BufferIsSelected(long clip) const;
    unsigned long GetQuorrelSoundColor() const;
    long GetFrameRate() const;
    long GetLooping(long clip) const;
    void DrawWave(long clip, PL_DeviceContext& dc, float pixelsPerSecond, const UT_Point& origin,
                  const UT_Size& size, float startTime, float stopTime);
    void SetSelection(long clip);
    void StartDrag(drag_type type, long clip, int x);
    void StopDrag();
    bool InDrag() const { return m_drag != nullptr; }
    bool IsScrubbing() const { return m_scrubbing; }
    bool HasScrubPlayer() const { return m_player != nullptr; }

    void StartScrubbing();
    void DoScrub(int frame);
    void StopScrubbing();

    void MouseDown(int x, int y) override;
    void Draw(PL_DeviceContext& dc, bool pointerOnly) override;
    void ResizeImageBy(int dw, int dh) override;
    void OnCreateInit() override;
    void OnMouseUp(int x, int y) override;
    void OnPulse() override;

private:
    int PointerColumn(int frame) const;
    void Layout();

    SE_Ruler* m_ruler = nullptr;
    SE_SoundLevelDlgData* m_model;
    SE_SoundLevelEditorDlg* m_controller = nullptr;
    int m_pointer = 1;
    SE_PlaybackPointerDisplay m_pointerDisplay{true};
    int m_clipHeight;
    bool m_scrubbing = false;
    int m_grabOffset = 0;
    std::unique_ptr<SE_SoundLevelDragOperation> m_drag;
    MMX_SoundPlayer* m_player = nullptr;
};

// One clip of the clip view: its waveform once per loop, its selection
// colour and its start and stop markers. Its identifier is the clip + 1.
class SE_WaveViewForSoundLevel : public SE_View
{
public:
    explicit SE_WaveViewForSoundLevel(int height) : m_height(height) {}

    void SetDisplayData(long clip);
    long GetClip() const { return GetId() - 1; }
    void UpdateDisplay();
    void DrawWave(PL_DeviceContext& dc);
    void DrawStartFrame(PL_DeviceContext& dc, bool selected, long frame);
    void DrawStopFrame(PL_DeviceContext& dc, bool selected, long frame);

    void ResizeViewBy(int dw, int dh) override { SE_View::ResizeViewBy(dw, dh); }
    void OnDraw(PL_DeviceContext& dc) override;
    void OnMouseDown(int x, int y) override;
    void OnMouseUp(int x, int y) override;
    bool OnAdjustCursor(int x, int y) override;

private:
    SE_SoundLevelView* Owner() const;

    int m_height;
};
