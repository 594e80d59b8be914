#pragma once
// The timeline window: a splitter of three panes, the row headers, an extra
// tracks view the main view's button shows and hides, and the main tracks
// view, all over one row list. It keeps the vertical scroll, the current
// frame and the playback range the same in every view; a subclass carries
// them to the program.

#include "TL_LayersView.h"
#include "TL_SplitterWindow.h"
#include "TL_TracksView.h"

class TL_LayerList;

class TL_Timeline : public TL_SplitterWindow, public TL_Listener
{
public:
    // The panes of the splitter, left to right.
    enum Pane { kLayersPane = 0, kExtraTracksPane = 1, kTracksPane = 2 };

    // Takes the splitter.
    explicit TL_Timeline(TL_SplitterWindowImplementation* splitter);
    ~TL_Timeline() override;

    // Not owned; none detaches the views.
    void SetLayerList(TL_LayerList* layers);
    TL_LayerList* GetLayerList() const { return m_layerList; }
    TL_LayersView* GetLayersView() { return &m_layersView; }
    TL_TracksView* GetTracksView() { return &m_tracksView; }
    TL_TracksView* GetExtraTracksView() { return &m_extraTracksView; }
    bool IsExtraTracksViewShown() const { return m_extraShown; }

    // Every view lays itself out again and is redrawn (the extra one when shown).
    void Update();

    using TL_Listener::OnNotified;
    void OnNotified(TL_Notifier* sender, int id) override;
    virtual void SetPlaybackStartFrame(int frame, bool redraw);
    virtual void SetPlaybackEndFrame(int frame, bool redraw);
    virtual void SetPlaybackFreeRange(bool free, bool redraw);
    // Brings a fitted range to what the program holds.
    virtual void AdjustPlaybackRange(bool redraw) = 0;
    virtual void SetCurrentFrame(int frame, bool redraw);
    // A drag of a current-frame cursor begins or ends.
    virtual void StartDragCurrentFrame() {}
    virtual void StopDragCurrentFrame() {}

private:
    void ShowExtraTracksView(bool show);
    // The layers view and the main view repaint now, the extra one when shown.
    void UpdateViews();
    // What changed in one tracks view (scroll, the other view's button,
    // frame, range) passed on to the others.
    void FollowTracksView(TL_TracksView& view, TL_TracksView& other, bool isMain);

    TL_LayersView m_layersView;
    TL_TracksView m_tracksView{true};
    TL_TracksView m_extraTracksView{false};
    bool m_extraShown = false;
    TL_LayerList* m_layerList = nullptr;
};
