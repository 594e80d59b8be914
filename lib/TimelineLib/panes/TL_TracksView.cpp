/*
 * Runs a window that stacks a frame ruler on top of a scrolling track area, with a zoom bar in the
 * scroll area's lower left corner. Ruler and tracks share one frame-to-cell mapper and are kept at
 * the same cell width and total width, so a frame has the same x in both. The child controls
 * report to OnNotified, which brings the others into line and passes on what the window's own
 * listeners need. Mouse and paint coordinates arrive relative to the window, and the ruler height
 * is subtracted before they reach the scroll area.
 */
#include "TL_TracksView.h"

#include "TL_Bitmap.h"
#include "TL_GraphicToolbox.h"
#include "TL_Layer.h"
#include "TL_LayerList.h"
#include "UT_LoadString.h"

#include <algorithm>

namespace {

constexpr int kOtherViewBitmapId = 11;
constexpr const char* kStringTable = "TL_Strings";

UT_String ViewText(const char* id)
{
    return UT_LoadString(UT_String(id), kStringTable);
}

} // namespace

// Shared by all instances: the first window that has a button and an implementation fills it, and
// later ones reuse the picture.
std::unique_ptr<TL_Bitmap> TL_TracksView::m_otherViewBitmap;

// The ruler's initial cell width is the reference: tracks and zoom bar copy it, so the three agree
// before the first zoom. The button exists only when asked for, so every later use of m_button is
// guarded.
TL_TracksView::TL_TracksView(bool withButton) : m_rangeMenu(ViewText("IDS_TL_SET_PLAYBACK_RANGE"))
{
    m_ruler.SetMapper(&m_mapper);
    m_tracks.SetMapper(&m_mapper);
    m_ruler.SetCellWidth(m_ruler.GetCellWidth());
    m_ruler.SetSize(m_tracks.GetWidth(), m_ruler.GetHeight());
    m_tracks.SetCellWidth(m_ruler.GetCellWidth());
    m_tracks.AddListener(*this);
    m_ruler.AddListener(*this);
    m_rulerPortion.AddListener(*this);
    m_scroll.AddListener(*this);
    m_zoomBar.AddListener(*this);
    m_rulerPortion.SetReference(&m_ruler);
    m_scroll.SetReference(&m_tracks);
    m_scroll.SetLeftBottomControl(&m_zoomBar);
    m_zoomBar.SetCellWidth(m_ruler.GetCellWidth());
    if (withButton) {
        m_button = std::make_unique<TL_ImageButton>(nullptr);
        m_button->AddListener(*this);
    }

    struct Entry
    {
        TL_SimpleMenuItem& item;
        const char* text;
    };
    for (const Entry& e :
         {Entry{m_changeCurrentFrame, "ID_INTERACTIVEPLAYBACK_CHANGECURRENTFRAME"},
          Entry{m_automaticFit, "ID_PLAYBACKRANGE_AUTOMATICFIT"}, Entry{m_free, "ID_PLAYBACKRANGE_FREE"},
          Entry{m_changeStart, "ID_CHANGEPLAYBACKSTARTFRAME"},
          Entry{m_changeEnd, "ID_CHANGEPLAYBACKENDFRAME"}, Entry{m_waveforms, "ID_SHOWSOUNDWAVEFORMS"},
          Entry{m_playSound, "ID_PLAYSOUND"}, Entry{m_scrubbing, "ID_SOUNDSCRUBBING"}})
        e.item.m_text = ViewText(e.text);
    m_rangeMenu.AddItem(m_automaticFit);
    m_rangeMenu.AddItem(m_free);
    SetRangeChecks(false);
}

TL_TracksView::~TL_TracksView() = default;

// The base class must take the implementation first, because GetBasicImplementation is used
// further down. The scroll area starts right below the ruler, and its scroll steps are one cell
// across and one layer down.
void TL_TracksView::SetImplementation(TL_WindowImplementation* implementation)
{
    TL_BasicWindow::SetImplementation(implementation);
    m_scroll.SetBasicWindow(this);
    m_ruler.SetBasicWindow(this);
    m_rulerPortion.SetBasicWindow(this);
    m_scroll.SetPosition(0, RulerHeight());
    m_scroll.SetXScrollIncrement(m_tracks.GetCellWidth());
    m_scroll.SetYScrollIncrement(TL_Layer::GetLayerHeight());
    m_ruler.SetPosition(0, 0);
    m_rulerPortion.SetPosition(0, 0);
    if (!m_button)
        return;
    m_button->SetBasicWindow(this);
    TL_BasicWindowImplementation* basic = GetBasicImplementation();
    // If the picture can't be created the pointer stays empty, the button is given null, and the
    // next window with a button tries again.
    if (!m_otherViewBitmap && basic) {
        if (TL_BitmapImplementation* picture = basic->CreateBitmapImplementation(kOtherViewBitmapId))
            m_otherViewBitmap = std::make_unique<TL_Bitmap>(picture);
    }
    m_button->SetBitmap(m_otherViewBitmap.get());
}

// Without a list, or with a negative frame count, the ruler's last frame is 0.
void TL_TracksView::SetLayerList(TL_LayerList* layers)
{
    m_layers = layers;
    m_tracks.SetLayerList(layers);
    m_ruler.SetLastFrame(layers ? std::max(layers->GetNumberOfFrames(true), 0) : 0);
}

// Unlike ChangeCurrentFrame, this doesn't call NotifyListeners itself, so a caller can push a
// frame in without being told about its own change. The width is recomputed because the minimal
// widths of ruler and tracks both enter it.
void TL_TracksView::SetCurrentFrame(int frame, bool redraw)
{
    m_ruler.SetCurrentFrame(frame, redraw);
    m_tracks.SetCurrentFrame(frame, redraw);
    UpdateControlsWidth();
}

void TL_TracksView::SetStartFrameRange(int frame, bool redraw)
{
    m_ruler.SetStartFrameRange(frame);
    UpdateControlsWidth();
    if (redraw)
        m_rulerPortion.Refresh();
}

void TL_TracksView::SetEndFrameRange(int frame, bool redraw)
{
    m_ruler.SetEndFrameRange(frame);
    UpdateControlsWidth();
    if (redraw)
        m_rulerPortion.Refresh();
}

// Keeps the two menu items exclusive: exactly one of them is checked.
void TL_TracksView::SetRangeChecks(bool free)
{
    m_free.m_checked = free;
    m_automaticFit.m_checked = !free;
}

void TL_TracksView::SetPlaybackRangeFree(bool free, bool redraw)
{
    SetRangeChecks(free);
    m_ruler.SetPlaybackRangeFree(free);
    if (redraw)
        m_rulerPortion.Refresh();
}

void TL_TracksView::PlaybackRangeFree()
{
    SetPlaybackRangeFree(true, true);
    TL_Notifier::NotifyListeners(0);
}

// Fits the range to the layers' effective frames. The end is inclusive: start 5 with 10 frames
// gives 5 to 14. Counting at least one frame keeps the end from falling before the start, and
// without layers the range is 0 to 0.
void TL_TracksView::PlaybackRangeAutomaticFit()
{
    SetRangeChecks(false);
    const int start = m_layers ? m_layers->GetEffectiveStartFrame() : 0;
    const int count = m_layers ? std::max(m_layers->GetEffectiveNumberOfFrames(true), 1) : 1;
    m_ruler.SetStartFrameRange(start);
    m_ruler.SetEndFrameRange(start + count - 1);
    m_ruler.SetPlaybackRangeFree(false);
    m_rulerPortion.Refresh();
    TL_Notifier::NotifyListeners(0);
}

// Users see frames counted from 1, while the code counts from 0: with current frame 4 the dialog
// opens on 5, and entering 8 yields 7. On cancel it returns false and leaves the frame argument
// untouched.
bool TL_TracksView::AskFrame(const char* title, const char* label, int& frame)
{
    const int max = m_layers ? m_layers->GetMaxNumberOfFrames() : 1;
    int value = GetCurrentFrame() + 1;
    if (!ShowIntegerInputDialog(ViewText(title), ViewText(label), 1, std::max(max, 1), value))
        return false;
    // Whatever the dialog gives back stays within the frames offered.
    frame = std::clamp(value, 1, std::max(max, 1)) - 1;
    return true;
}

void TL_TracksView::ChangeCurrentFrame()
{
    int frame = 0;
    if (!AskFrame("IDS_TL_CHANGE_CURRENT_FRAME", "IDS_TL_SET_CURRENT_FRAME", frame))
        return;
    m_tracks.SetCurrentFrame(frame, true);
    m_ruler.SetCurrentFrame(frame, true);
    UpdateControlsWidth();
    TL_Notifier::NotifyListeners(0);
}

// A start beyond the end drags the end along, so the range never becomes inverted: 3 to 10 with a
// new start of 15 becomes 15 to 15.
void TL_TracksView::ChangePlaybackStartFrame()
{
    int frame = 0;
    if (!AskFrame("IDS_TL_CHANGE_PLAYBACK_START_FRAME", "IDS_TL_SET_CURRENT_PLAYBACK_START_FRAME", frame))
        return;
    m_ruler.SetStartFrameRange(frame);
    if (m_ruler.GetEndFrameRange() < frame)
        m_ruler.SetEndFrameRange(frame);
    m_rulerPortion.Refresh();
    TL_Notifier::NotifyListeners(0);
}

// Mirror case of the start frame: an end before the start pulls the start back to it, so 8 to 20
// with a new end of 5 becomes 5 to 5.
void TL_TracksView::ChangePlaybackEndFrame()
{
    int frame = 0;
    if (!AskFrame("IDS_TL_CHANGE_PLAYBACK_END_FRAME", "IDS_TL_SET_CURRENT_PLAYBACK_END_FRAME", frame))
        return;
    m_ruler.SetEndFrameRange(frame);
    if (m_ruler.GetStartFrameRange() > frame)
        m_ruler.SetStartFrameRange(frame);
    UpdateControlsWidth();
    m_rulerPortion.Refresh();
    m_scroll.Refresh();
    TL_Notifier::NotifyListeners(0);
}

// The position is remembered before the scroll area is moved, so a notification from that move
// finds no difference in OnNotified and isn't passed on to the listeners.
void TL_TracksView::SetYScrollPosition(int y, bool refresh)
{
    m_lastYScroll = y;
    m_scroll.SetYScrollPosition(y);
    if (refresh)
        m_scroll.Refresh();
}

// Width shared by ruler and tracks, in whole cells. It covers the larger of both minimal widths
// and the visible portion, but the cap by the layers' maximum frame count comes last and wins, so
// the result can be narrower than the portion.
int TL_TracksView::GetMaximumControlsWidth()
{
    const int cw = std::max(m_tracks.GetCellWidth(), 1);
    int w =
        std::max({m_ruler.GetMinimalWidth(), m_scroll.GetPortion().GetWidth(), m_tracks.GetMinimalWidth()});
    // Rounds to whole cells with room to spare: with 8-pixel cells, 100 becomes 104, and an exact
    // 96 also becomes 104, a full extra cell.
    w = cw * (1 + w / cw);
    if (m_layers) {
        // The index of the last possible frame plus one is the number of cells, which also holds
        // when one cell stands for several frames.
        const int cells = m_mapper.GetMappedIndex(m_layers->GetMaxNumberOfFrames() - 1) + 1;
        w = std::min(w, cells * cw);
    }
    return w;
}

// Returns true only if the width changed, which callers use to decide on a repaint. Comparing with
// the tracks alone is enough because the ruler is always resized together with them.
bool TL_TracksView::UpdateControlsWidth()
{
    const int w = GetMaximumControlsWidth();
    if (w == m_tracks.GetWidth())
        return false;
    m_tracks.SetSize(w, m_tracks.GetHeight());
    m_ruler.SetSize(w, m_ruler.GetHeight());
    m_scroll.UpdateFromContentSize();
    return true;
}

// Applies a new zoom while keeping the current frame at the same x in the visible portion. The old
// cell index, cell width and scroll position must be read before the mapper and the widths change.
void TL_TracksView::UpdateCellWidth()
{
    const int frame = GetCurrentFrame();
    const int c0 = m_mapper.GetMappedIndex(frame);
    const int w0 = m_tracks.GetCellWidth();
    const int p0 = m_rulerPortion.GetXPortionPosition();
    const int w1 = m_zoomBar.GetCellWidth();
    m_mapper.SetFramesPerCell(m_zoomBar.GetFramesPerCell());
    m_ruler.SetCellWidth(w1);
    m_tracks.SetCellWidth(w1);
    const int width = GetMaximumControlsWidth();
    m_tracks.SetSize(width, m_tracks.GetHeight());
    m_ruler.SetSize(width, m_ruler.GetHeight());
    // New cell position minus the frame's old distance from the portion's left edge. For example,
    // cell 20 at width 10 scrolled by 50 sits at 150; at width 20 with unchanged mapping the new
    // scroll is 400 - 150 = 250. The 64-bit arithmetic keeps the products from overflowing before
    // the clamp.
    const long long wanted =
        static_cast<long long>(m_mapper.GetMappedIndex(frame)) * w1 - (static_cast<long long>(c0) * w0 - p0);
    // The upper limit uses the ruler's new width, so the resize above has to come first. If
    // everything fits into the portion, the limit is 0.
    const int p1 = static_cast<int>(
        std::clamp<long long>(wanted, 0, std::max(m_ruler.GetWidth() - m_rulerPortion.GetWidth(), 0)));
    m_rulerPortion.SetXPortionPosition(p1);
    m_rulerPortion.Refresh();
    m_scroll.UpdateFromContentSize();
    m_scroll.SetXScrollPosition(p1);
    m_scroll.Refresh();
    m_scroll.SetXScrollIncrement(w1);
}

// The scroll area is sized first because the tracks' width and height depend on its portion. The
// tracks fill at least the visible height, and the strip of kButtonWidth beside the ruler is
// reserved even without a button.
void TL_TracksView::OnSizeChanged()
{
    const int width = GetWidth();
    const int below = std::max(GetHeight() - RulerHeight(), 0);
    m_scroll.SetSize(width, below);
    m_rulerPortion.SetSize(std::max(width - kButtonWidth, 0), RulerHeight());
    m_tracks.SetSize(GetMaximumControlsWidth(),
                     std::max(m_tracks.GetMinimalHeight(), m_scroll.GetPortionHeight()));
    // Tracks taller than the space below the ruler get the remembered scroll position back;
    // otherwise there is nothing to scroll and the position returns to 0.
    if (m_tracks.GetHeight() > below)
        m_scroll.SetYScrollPosition(m_lastYScroll);
    else if (m_scroll.GetYScrollPosition() != 0) {
        m_lastYScroll = 0;
        m_scroll.SetYScrollPosition(0);
        m_scroll.Refresh();
    }
    m_scroll.UpdateFromContentSize();
    m_ruler.SetSize(m_tracks.GetWidth(), RulerHeight());
    if (m_button) {
        m_button->SetPosition(m_rulerPortion.GetWidth(), 0);
        m_button->SetSize(kButtonWidth, RulerHeight());
    }
}

// Listeners are notified with id 1 before anything is drawn, so they can act ahead of the
// painting.
void TL_TracksView::OnPaint(TL_GraphicToolbox* toolbox, const UT_Rect& rect)
{
    TL_Notifier::NotifyListeners(1);
    const int ruler = RulerHeight();
    // The dirty rectangle is split at the ruler's lower edge. With a 20-pixel ruler and a
    // rectangle from 10 to 50, the scroll area draws 30 pixels from its own top 0, and the ruler
    // draws 10 pixels from 10.
    if (rect.bottom > ruler) {
        const int top = std::max(rect.top, ruler);
        m_scroll.Draw(toolbox, 0, 0, rect.left, top - ruler, rect.right - rect.left, rect.bottom - top);
    }
    if (rect.top >= ruler)
        return;
    m_rulerPortion.Draw(toolbox, 0, 0, rect.left, rect.top, rect.right - rect.left, ruler - rect.top);
    if (m_button) {
        m_button->Draw(toolbox, 0, 0, 0, 0, m_button->GetWidth(), m_button->GetHeight());
        return;
    }
    // With no button, the reserved corner still has to be painted, so a plain box fills it.
    const int x = m_rulerPortion.GetWidth();
    toolbox->DrawBox(x, 0, std::max(GetWidth() - x, 0), ruler, toolbox->GetHilightColor(),
                     toolbox->GetFaceColor(), toolbox->GetDarkShadowColor(), true, true, true, true, 0);
}

// Returns the control that captures the mouse, or null. In the ruler band the ruler portion is
// asked first, and the button gets the press only if the portion doesn't capture it.
TL_VisualControl* TL_TracksView::OnLeftButtonDown(int x, int y, Flags flags)
{
    const int ruler = RulerHeight();
    if (y >= ruler)
        return m_scroll.OnLeftButtonDown(x, y - ruler, flags);
    if (TL_VisualControl* capture = m_rulerPortion.OnLeftButtonDown(x, y, flags))
        return capture;
    return m_button ? m_button->OnLeftButtonDown(x - m_button->GetPositionX(), y, flags) : nullptr;
}

void TL_TracksView::OnLeftDoubleClick(int x, int y, Flags flags)
{
    const int ruler = RulerHeight();
    if (y >= ruler) {
        m_scroll.OnLeftDoubleClick(x, y - ruler, flags);
        return;
    }
    m_rulerPortion.OnLeftDoubleClick(x, y, flags);
}

// Goes to every child without a hit test, each in its own coordinates, so a press on the ruler
// reaches the scroll area with a negative y.
void TL_TracksView::OnRightButtonDown(int x, int y, Flags flags)
{
    m_rulerPortion.OnRightButtonDown(x, y, flags);
    if (m_button)
        m_button->OnRightButtonDown(x - m_button->GetPositionX(), y, flags);
    m_scroll.OnRightButtonDown(x, y - RulerHeight(), flags);
}

// Both areas receive the release along with the capturing control, since a drag begun in one may
// end over the other.
void TL_TracksView::OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture)
{
    m_rulerPortion.OnLeftButtonUp(x, y, flags, capture);
    m_scroll.OnLeftButtonUp(x, y - RulerHeight(), flags, capture);
}

void TL_TracksView::OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture)
{
    m_rulerPortion.OnMouseTimer(x, y, flags, capture);
    m_scroll.OnMouseTimer(x, y - RulerHeight(), flags, capture);
}

void TL_TracksView::OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture)
{
    // The tip belongs to the corner right of the ruler and is suppressed during a captured gesture
    // or a drag.
    if (!capture && !GetDragObject() && y >= 0 && y < RulerHeight() && x >= m_rulerPortion.GetWidth()) {
        const UT_String tip = ViewText("IDS_TL_SPLIT");
        ShowToolTip(&tip);
    }
    m_rulerPortion.OnMouseMove(x, y, flags, capture);
    m_scroll.OnMouseMove(x, y - RulerHeight(), flags, capture);
}

// Without the command key the wheel is ignored here.
void TL_TracksView::OnMouseWheel(int x, int y, int delta, int orientation, Flags flags)
{
    if (flags.IsCommandPressed())
        m_scroll.OnMouseWheel(x, y - RulerHeight(), delta, orientation, flags);
}

void TL_TracksView::OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture)
{
    m_scroll.OnContinueMouseOperation(x, y - RulerHeight(), flags, capture);
}

void TL_TracksView::OnPauseMouseOperation(TL_VisualControl* capture)
{
    m_scroll.OnPauseMouseOperation(capture);
}

void TL_TracksView::OnExternalDrop(unsigned long dropKinds)
{
    m_scroll.OnExternalDrop(dropKinds);
}

void TL_TracksView::ExecuteMenuCommand(int id)
{
    m_scroll.ExecuteMenuCommand(id);
}

// Frame, playback and sound commands are offered only while no layer is selected; the scroll area
// adds its own entries in either case.
void TL_TracksView::FillMenu(TL_Menu& menu, int x, int y)
{
    if (!m_layers || m_layers->GetSelection().GetNumberOfLayers() == 0) {
        const TL_MenuSeparator& separator = TL_MenuSeparator::GetGlobalInstance();
        menu.AddItem(m_changeCurrentFrame);
        menu.AddItem(separator);
        menu.AddItem(m_rangeMenu);
        menu.AddItem(m_changeStart);
        menu.AddItem(m_changeEnd);
        menu.AddItem(separator);
        menu.AddItem(m_waveforms);
        menu.AddItem(m_playSound);
        menu.AddItem(m_scrubbing);
    }
    m_scroll.FillMenu(menu, x, y - RulerHeight());
}

// Central switchboard, keyed by the sender. Ruler ids are passed on unchanged, while changes in
// the tracks, the button and the vertical scroll go out as id 0.
void TL_TracksView::OnNotified(TL_Notifier* sender, int id)
{
    if (sender == &m_tracks) {
        if (UpdateControlsWidth())
            m_rulerPortion.Refresh();
        m_scroll.Refresh();
        TL_Notifier::NotifyListeners(0);
    } else if (sender == &m_zoomBar) {
        UpdateCellWidth();
    } else if (sender == &m_ruler) {
        if (id == TL_DragSelector::kPositionChanged) {
            if (UpdateControlsWidth()) {
                m_rulerPortion.Refresh();
                m_scroll.Refresh();
            }
        }
        TL_Notifier::NotifyListeners(id);
    } else if (sender == &m_rulerPortion) {
        // Horizontal scrolling is mirrored in both directions between ruler portion and scroll
        // area. The scroll branch writes back only when the positions differ, which ends the
        // exchange once they agree.
        m_scroll.SetXScrollPosition(m_rulerPortion.GetXPortionPosition());
        UpdateControlsWidth();
        m_tracks.Refresh();
    } else if (sender == &m_scroll) {
        if (m_scroll.GetXScrollPosition() != m_rulerPortion.GetXPortionPosition()) {
            m_rulerPortion.SetXPortionPosition(m_scroll.GetXScrollPosition());
            m_rulerPortion.Refresh();
        }
        if (m_scroll.IsInAutomaticScroll()) {
            UpdateControlsWidth();
            m_rulerPortion.Refresh();
        }
        if (m_scroll.GetYScrollPosition() != m_lastYScroll) {
            // Stored before notifying, so a listener that answers with SetYScrollPosition for the
            // same value doesn't set off another round.
            m_lastYScroll = m_scroll.GetYScrollPosition();
            TL_Notifier::NotifyListeners(0);
        }
    } else if (m_button && sender == m_button.get()) {
        TL_Notifier::NotifyListeners(0);
    }
}
