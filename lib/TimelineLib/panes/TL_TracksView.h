#pragma once
// The timeline's window of frames: the frame ruler on top, the track area in
// a scrolling area below it with the zoom bar in its corner and, in the main
// view, a button that shows or hides a second view. It owns the mapper the
// ruler and the track area share and tells its listeners about every change:
// 0 (scroll, range, a change of the tracks), 1 (before a paint), 2 (the
// current frame moved), 9898 and 9899 (a drag of the current frame).

#include "TL_BasicWindow.h"
#include "TL_ImageButton.h"
#include "TL_Menu.h"
#include "TL_PortionVisualControl.h"
#include "TL_ScrollVisualControl.h"
#include "TL_TimelineBar.h"
#include "TL_TimelineMapper.h"
#include "TL_TimelineRuler.h"
#include "TL_TracksControl.h"

#include <memory>

class TL_LayerList;

class TL_TracksView : public TL_BasicWindow, public TL_Notifier, public TL_Listener
{
public:
    static constexpr int kButtonWidth = 16;

    explicit TL_TracksView(bool withButton);
    ~TL_TracksView() override;

    void SetImplementation(TL_WindowImplementation* implementation) override;
    void SetLayerList(TL_LayerList* layers);

    void SetCurrentFrame(int frame, bool redraw);
    int GetCurrentFrame() const { return m_ruler.GetCurrentFrame(); }
    void SetStartFrameRange(int frame, bool redraw);
    void SetEndFrameRange(int frame, bool redraw);
    int GetStartFrameRange() const { return m_ruler.GetStartFrameRange(); }
    int GetEndFrameRange() const { return m_ruler.GetEndFrameRange(); }
    bool IsPlaybackRangeFree() const { return m_ruler.IsPlaybackRangeFree(); }
    void SetPlaybackRangeFree(bool free, bool redraw);
    void PlaybackRangeFree();
    void PlaybackRangeAutomaticFit();
    void ChangeCurrentFrame();
    void ChangePlaybackStartFrame();
    void ChangePlaybackEndFrame();
    void OnZoomIn() { m_zoomBar.OnZoomIn(); }
    void OnZoomOut() { m_zoomBar.OnZoomOut(); }
    int GetYScrollPosition() const { return m_scroll.GetYScrollPosition(); }
    void SetYScrollPosition(int y, bool refresh);
    bool GetExtraTracksViewButtonState() const { return m_button && m_button->GetState(); }

    int GetMaximumControlsWidth();
    // True when the track area and the ruler changed width.
    bool UpdateControlsWidth();
    void UpdateCellWidth();

    TL_TimelineRuler& GetRuler() { return m_ruler; }
    TL_PortionVisualControl& GetRulerPortion() { return m_rulerPortion; }
    TL_TracksControl& GetTracksControl() { return m_tracks; }
    TL_ScrollVisualControl& GetScrollArea() { return m_scroll; }
    TL_TimelineBar& GetZoomBar() { return m_zoomBar; }
    TL_ImageButton* GetButton() { return m_button.get(); }
    TL_TimelineMapper& GetMapper() { return m_mapper; }

    void OnSizeChanged() override;
    void OnPaint(TL_GraphicToolbox* toolbox, const UT_Rect& rect) override;
    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnRightButtonDown(int x, int y, Flags flags) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnLeftDoubleClick(int x, int y, Flags flags) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseWheel(int x, int y, int delta, int orientation, Flags flags) override;
    void OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnPauseMouseOperation(TL_VisualControl* capture) override;
    void OnExternalDrop(unsigned long dropKinds) override;
    void FillMenu(TL_Menu& menu, int x, int y) override;
    void ExecuteMenuCommand(int id) override;
    using TL_Listener::OnNotified;
    void OnNotified(TL_Notifier* sender, int id) override;

private:
    int RulerHeight() const { return m_ruler.GetHeight(); }
    // Asks for a frame from 1 to the row list's limit; false on cancel.
    bool AskFrame(const char* title, const char* label, int& frame);
    void SetRangeChecks(bool free);

    static std::unique_ptr<TL_Bitmap> m_otherViewBitmap;

    TL_TimelineMapper m_mapper;
    TL_TimelineRuler m_ruler{nullptr};
    TL_PortionVisualControl m_rulerPortion{nullptr};
    TL_TracksControl m_tracks{nullptr, 8};
    TL_ScrollVisualControl m_scroll{nullptr};
    TL_TimelineBar m_zoomBar{nullptr};
    std::unique_ptr<TL_ImageButton> m_button;
    TL_LayerList* m_layers = nullptr;
    TL_SimpleMenuItem m_changeCurrentFrame{UT_String("interactiveplaybackChangecurrentframe")};
    TL_Menu m_rangeMenu;
    TL_SimpleMenuItem m_automaticFit{UT_String("playbackrangeAutomaticfit")};
    TL_SimpleMenuItem m_free{UT_String("playbackrangeFree")};
    TL_SimpleMenuItem m_changeStart{UT_String("changeplaybackstartframe")};
    TL_SimpleMenuItem m_changeEnd{UT_String("changeplaybackendframe")};
    TL_SimpleMenuItem m_waveforms{UT_String("showsoundwaveforms")};
    TL_SimpleMenuItem m_playSound{UT_String("SoundPlaybackSP")};
    TL_SimpleMenuItem m_scrubbing{UT_String("SoundScrubbingSP")};
    int m_lastYScroll = 0;
};
