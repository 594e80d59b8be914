/*
 * Keeps the row headers and two tracks views in step over one row list. Views and list report to
 * OnNotified, which passes a change from one view to the others, mostly comparing first so that a
 * view already up to date is left alone. Changes of frame and range go through the virtual
 * setters, where a subclass can join in. The extra view takes every value even while hidden, but
 * is not redrawn then.
 */
#include "TL_Timeline.h"

#include "TL_DragSelector.h"
#include "TL_LayerList.h"

TL_Timeline::TL_Timeline(TL_SplitterWindowImplementation* splitter) : TL_SplitterWindow(splitter)
{
    // The panes are made left to right: headers, extra view, main view.
    if (splitter) {
        m_layersView.SetImplementation(splitter->CreateBasicWindowImplementation());
        // Made second so that it becomes pane 1, the kExtraTracksPane that ShowBasicWindow is
        // given.
        m_extraTracksView.SetImplementation(splitter->CreateBasicWindowImplementation());
        m_tracksView.SetImplementation(splitter->CreateBasicWindowImplementation());
    }
    TL_BasicWindow* views[3] = {&m_layersView, &m_tracksView, &m_extraTracksView};
    // Each view that has a window names the other two, six calls in all.
    for (TL_BasicWindow* view : views)
        for (TL_BasicWindow* other : views)
            if (other != view && view->GetImplementation())
                view->AddDragExcludeWindow(other);
    m_layersView.AddListener(*this);
    m_tracksView.AddListener(*this);
    m_extraTracksView.AddListener(*this);
    if (splitter)
        splitter->ShowBasicWindow(kExtraTracksPane, false);
}

// The list is not owned and may live on, so it must let go of this listener and of the views
// before they are destroyed as members.
TL_Timeline::~TL_Timeline()
{
    if (m_layerList) {
        m_layerList->RemoveListener(*this);
        m_layerList->SetLayersView(nullptr);
        m_layerList->SetTracksView(nullptr);
    }
}

// Also called with the list already held, to hand its rows to the views again; the old list is
// detached just when a different one, or none, replaces it.
void TL_Timeline::SetLayerList(TL_LayerList* layers)
{
    if (m_layerList && m_layerList != layers) {
        m_layerList->RemoveListener(*this);
        m_layerList->SetLayersView(nullptr);
        m_layerList->SetTracksView(nullptr);
    }
    m_layerList = layers;
    if (layers) {
        layers->AddListener(*this);
        layers->SetLayersView(&m_layersView);
        layers->SetTracksView(&m_tracksView);
    }
    m_layersView.SetLayerList(layers);
    m_tracksView.SetLayerList(layers);
    m_extraTracksView.SetLayerList(layers);
}

void TL_Timeline::Update()
{
    m_layersView.OnSizeChanged();
    m_tracksView.OnSizeChanged();
    // Laid out even while hidden, so that its sizes are right when it is shown.
    m_extraTracksView.OnSizeChanged();
    m_layersView.Invalidate();
    m_tracksView.Invalidate();
    if (m_extraShown)
        m_extraTracksView.Invalidate();
}

void TL_Timeline::UpdateViews()
{
    // The qualified name calls the base window's version directly, whatever a view may override.
    m_layersView.TL_BasicWindow::Update();
    m_tracksView.TL_BasicWindow::Update();
    if (m_extraShown)
        m_extraTracksView.TL_BasicWindow::Update();
}

void TL_Timeline::SetPlaybackStartFrame(int frame, bool redraw)
{
    if (m_tracksView.GetStartFrameRange() != frame)
        m_tracksView.SetStartFrameRange(frame, redraw);
    // Compared apart from the main view, since either of them may be the one where the change
    // began.
    if (m_extraTracksView.GetStartFrameRange() != frame)
        m_extraTracksView.SetStartFrameRange(frame, redraw && m_extraShown);
}

void TL_Timeline::SetPlaybackEndFrame(int frame, bool redraw)
{
    if (m_tracksView.GetEndFrameRange() != frame)
        m_tracksView.SetEndFrameRange(frame, redraw);
    if (m_extraTracksView.GetEndFrameRange() != frame)
        m_extraTracksView.SetEndFrameRange(frame, redraw && m_extraShown);
}

void TL_Timeline::SetPlaybackFreeRange(bool free, bool redraw)
{
    if (m_tracksView.IsPlaybackRangeFree() != free)
        m_tracksView.SetPlaybackRangeFree(free, redraw);
    if (m_extraTracksView.IsPlaybackRangeFree() != free)
        m_extraTracksView.SetPlaybackRangeFree(free, redraw && m_extraShown);
}

void TL_Timeline::SetCurrentFrame(int frame, bool)
{
    // The row headers are redrawn just for a new frame, while both tracks views are handed the
    // frame each time.
    if (m_layersView.GetCurrentFrame() != frame) {
        m_layersView.SetCurrentFrame(frame, true);
        m_layersView.Invalidate();
    }
    m_tracksView.SetCurrentFrame(frame, true);
    m_extraTracksView.SetCurrentFrame(frame, m_extraShown);
}

void TL_Timeline::ShowExtraTracksView(bool show)
{
    TL_SplitterWindowImplementation* splitter = GetSplitterImplementation();
    if (show) {
        // The flag goes up before the pane appears and down after it is hidden, so it holds for as
        // long as the pane is up.
        m_extraShown = true;
        m_extraTracksView.Invalidate();
        if (splitter)
            splitter->ShowBasicWindow(kExtraTracksPane, true);
    } else {
        if (splitter)
            splitter->ShowBasicWindow(kExtraTracksPane, false);
        m_extraShown = false;
    }
}

// Handles the first difference found, in the order scroll, button, frame, free range, and returns;
// start and end frame are taken together. If view is at frame 12 and other at 10, the frame is
// passed on and the ranges are not compared in this call.
void TL_Timeline::FollowTracksView(TL_TracksView& view, TL_TracksView& other, bool isMain)
{
    // The main view can be redrawn at any time, the extra one while it is shown.
    const bool otherRedraws = isMain ? m_extraShown : true;
    // The row headers serve as the reference: they hold the last scroll position that was shared
    // out.
    if (view.GetYScrollPosition() != m_layersView.GetYScrollPosition()) {
        const int y = view.GetYScrollPosition();
        m_layersView.SetYScrollPosition(y, true);
        other.SetYScrollPosition(y, otherRedraws);
        UpdateViews();
        return;
    }
    if (isMain && view.GetExtraTracksViewButtonState() != m_extraShown) {
        ShowExtraTracksView(view.GetExtraTracksViewButtonState());
        return;
    }
    // A frame typed into either view's dialog reaches the other and the
    // program, as a cursor drag does.
    if (view.GetCurrentFrame() != other.GetCurrentFrame()) {
        SetCurrentFrame(view.GetCurrentFrame(), true);
        return;
    }
    if (view.IsPlaybackRangeFree() != other.IsPlaybackRangeFree()) {
        SetPlaybackFreeRange(view.IsPlaybackRangeFree(), true);
        // Follows the new free setting, so that the range is fitted under the mode now in force.
        AdjustPlaybackRange(true);
        return;
    }
    bool moved = false;
    if (view.GetStartFrameRange() != other.GetStartFrameRange()) {
        SetPlaybackStartFrame(view.GetStartFrameRange(), true);
        moved = true;
    }
    if (view.GetEndFrameRange() != other.GetEndFrameRange()) {
        SetPlaybackEndFrame(view.GetEndFrameRange(), true);
        moved = true;
    }
    // Nothing compared above differs, so the notice was about something else; the other view
    // recomputes its widths and repaints.
    if (!moved) {
        other.UpdateControlsWidth();
        if (otherRedraws)
            other.Invalidate();
    }
    view.TL_BasicWindow::Update();
    if (otherRedraws)
        other.TL_BasicWindow::Update();
}

// The list is tested first, whatever the id. Drag and paint ids come next and count from any view;
// what is left is sorted by sender.
void TL_Timeline::OnNotified(TL_Notifier* sender, int id)
{
    if (sender == m_layerList) {
        // The rows changed.
        SetLayerList(m_layerList);
        // A fixed playback range has to be fitted again when the rows change.
        if (!m_tracksView.IsPlaybackRangeFree())
            AdjustPlaybackRange(true);
        Update();
        return;
    }
    if (id == TL_DragSelector::kDragStarted) {
        StartDragCurrentFrame();
        return;
    }
    if (id == TL_DragSelector::kDragEnded) {
        StopDragCurrentFrame();
        return;
    }
    if (id == 1) {
        // Marked rows are rebuilt before a view paints them.
        if (m_layerList) {
            // Both updates are told not to refresh, because a paint is already under way.
            m_layerList->Update(false);
            m_layersView.UpdateData(false);
        }
        return;
    }
    if (sender == &m_layersView) {
        const int y = m_layersView.GetYScrollPosition();
        // Equal positions end the exchange, as when the headers were scrolled to follow the main
        // view.
        if (y != m_tracksView.GetYScrollPosition()) {
            m_tracksView.SetYScrollPosition(y, true);
            m_extraTracksView.SetYScrollPosition(y, m_extraShown);
            UpdateViews();
        }
        return;
    }
    if (sender == &m_tracksView) {
        // A cursor move needs just the frame passed on; other notices do not say what changed, so
        // the views are compared.
        if (id == TL_DragSelector::kPositionChanged)
            SetCurrentFrame(m_tracksView.GetCurrentFrame(), true);
        else
            FollowTracksView(m_tracksView, m_extraTracksView, true);
        return;
    }
    if (sender == &m_extraTracksView) {
        if (id == TL_DragSelector::kPositionChanged)
            SetCurrentFrame(m_extraTracksView.GetCurrentFrame(), true);
        else
            FollowTracksView(m_extraTracksView, m_tracksView, false);
    }
}
