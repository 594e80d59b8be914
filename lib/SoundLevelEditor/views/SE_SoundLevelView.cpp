/*
 * Shows the clips of a sound element as child views under a frame ruler and turns mouse input into
 * pointer moves, scrubbing and clip drags. SE_SoundLevelView reads what it shows from the model
 * and answers the questions of the clip views, which reach it through their superview. A press
 * starts either scrubbing or a drag operation, OnPulse then follows the cursor, and the mouse-up
 * ends it. While a drag runs, its operation supplies the clip frames in place of the model. Model
 * and drag count frames from 0, while the ruler, the pointer and the labels count from 1, hence
 * the many steps of one.
 */
#include "SE_SoundLevelView.h"

#include "AS_SoundCol.h"
#include "MMX_SoundMixer.h"
#include "MMX_SoundPlayer.h"
#include "PL_DeviceContext.h"
#include "SE_Ruler.h"
#include "SE_SoundLevelDlgData.h"
#include "SE_SoundLevelEditorDlg.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Within this many pixels (exclusive) of the pointer or a range marker a
// press on the ruler takes it.
constexpr int kClipViewGrabDistance = 12;
// The ruler's height and the gap below it.
constexpr int kClipViewTop = 23;
// The width of the edges of a clip that drag its start or stop frame.
constexpr int kClipEdgeWidth = 8;
// The horizontal resize cursor.
constexpr RM_CursorManager::Cursor kClipResizeCursor = 7;

// One factory serves all the clip views. As a function-local static it is built on first use, so
// it can be set at any time during start-up.
SE_SoundLevelView::ScrubPlayerFactory& ScrubPlayerFactoryHook()
{
    static SE_SoundLevelView::ScrubPlayerFactory factory;
    return factory;
}

} // namespace

SE_SoundLevelView::SE_SoundLevelView(SE_SoundLevelDlgData* model, int height)
    : m_model(model), m_clipHeight(height)
{
    SetId(kId);
    ResizeViewTo(0, height);
    ResizeImageTo(0, height);
}

// The model is not owned, yet it must still be alive here, because the view takes itself off its
// observer list. The ruler and the clip views are deleted afterwards by the destructor of SE_View.
SE_SoundLevelView::~SE_SoundLevelView()
{
    StopScrubbing();
    if (m_model)
        m_model->RemoveObserver(this);
    m_model = nullptr;
    m_drag.reset();
}

void SE_SoundLevelView::SetScrubPlayerFactory(ScrubPlayerFactory factory)
{
    ScrubPlayerFactoryHook() = std::move(factory);
}

float SE_SoundLevelView::GetPixelPerFrame() const
{
    return m_model->GetPixelPerFrame();
}

int SE_SoundLevelView::PointerColumn(int frame) const
{
    // Half a frame is added to hit the middle of the frame's columns: with 10 pixels per frame,
    // frame 1 covers columns 10 to 19 and the pointer stands at 15.
    return static_cast<int>(std::trunc((static_cast<float>(frame) + 0.5f) * GetPixelPerFrame()));
}

// Fits the image and the ruler to the last stop frame plus 100 spare frames, which leave room to
// drag a clip further right. With a last stop of 50 and 10 pixels per frame the image is 1500
// wide.
void SE_SoundLevelView::Layout()
{
    const float p = GetPixelPerFrame();
    const auto width =
        static_cast<int>(std::trunc(static_cast<float>(m_model->GetLastStopFrame() + 100) * p));
    ResizeImageTo(width, GetImageSize().h);
    // A scroll step is one frame, but at least 20 pixels, so that scrolling stays usable when
    // zoomed far out.
    SetScrollUnit(UT_Point(std::max(20, static_cast<int>(std::trunc(p))), 1));
    if (m_ruler) {
        m_ruler->ResizeViewTo(GetImageSize().w, SE_Ruler::kHeight);
        m_ruler->SetRulerData(0.0f, static_cast<float>(m_model->GetLastStopFrame() + 100), p, 1.0f, 0);
    }
}

// Keeps the ruler as wide as the image. The ruler is null until OnCreateInit, and the image is
// already sized in the constructor.
void SE_SoundLevelView::ResizeImageBy(int dw, int dh)
{
    SE_View::ResizeImageBy(dw, dh);
    if (m_ruler)
        m_ruler->ResizeViewBy(dw, 0);
}

void SE_SoundLevelView::OnCreateInit()
{
    m_ruler = new SE_Ruler(m_model);
    m_ruler->Init(SE_Ruler::kId, UT_Size(GetImageSize().w, SE_Ruler::kHeight), UT_Point(), this,
                  UT_Size(GetImageSize().w, SE_Ruler::kHeight));
    m_ruler->CreateInit();
    m_model->AddObserver(this);
    Layout();
    // The model's frames move up by one onto the ruler's count: clips from 0 to 50 give the range
    // 1 to 51.
    m_model->SetRange(static_cast<float>(m_model->GetFirstStartFrame() + 1),
                      static_cast<float>(m_model->GetLastStopFrame() + 1));
    m_ruler->EnableRange(true);
    // The height given to the constructor includes the ruler. It has to come off before
    // ReInitDisplay, which hands m_clipHeight to each new clip view.
    m_clipHeight -= SE_Ruler::kHeight;
    ReInitDisplay();
}

// Rebuilds one child view per clip of the model and keeps the ruler. Needed when the number or
// order of clips changes, since a view knows its clip only by index.
void SE_SoundLevelView::ReInitDisplay()
{
    // A copy of the list, because each deleted view takes itself out of the original.
    const std::vector<SE_View*> subviews = GetSubViews();
    for (SE_View* view : subviews)
        if (view != m_ruler)
            delete view;
    for (int i = 0; i < m_model->GetNbOfBuffer(); ++i) {
        auto* view = new SE_WaveViewForSoundLevel(m_clipHeight);
        view->Init(0, UT_Size(0, m_clipHeight), UT_Point(), this, UT_Size(0, m_clipHeight));
        view->CreateInit();
        view->MoveViewBy(0, kClipViewTop);
        // Must come after Init, which sets the identifier to 0 and so leaves the view without a
        // clip. The vertical place set above survives, as later updates change only the column and
        // the size.
        view->SetDisplayData(i);
    }
    Refresh(true);
}

void SE_SoundLevelView::UpdateDisplay()
{
    // During a drag the image and ruler keep their size, so the scale under the cursor does not
    // shift while the clip moves.
    if (!InDrag())
        Layout();
    // Every child except the ruler is cast unchecked, so no other kind of view may be added to
    // this one.
    for (SE_View* view : std::vector<SE_View*>(GetSubViews()))
        if (view != m_ruler)
            static_cast<SE_WaveViewForSoundLevel*>(view)->UpdateDisplay();
}

// Widens the playback range to take in all clips and never narrows it. A range of 5 to 20 with
// clips from 0 to 30 becomes 1 to 31; a range that already covers them is left as it is.
void SE_SoundLevelView::ExtendPlaybackRange()
{
    float start = 0.0f;
    float stop = 0.0f;
    m_model->GetRange(start, stop);
    const float newStart = std::min(start, static_cast<float>(m_model->GetFirstStartFrame() + 1));
    const float newStop = std::max(stop, static_cast<float>(m_model->GetLastStopFrame() + 1));
    if (newStart != start || newStop != stop) {
        m_model->SetRange(newStart, newStop);
        if (m_ruler)
            m_ruler->EnableRange(true);
    }
}

void SE_SoundLevelView::OnUpdateSoundData(const SE_UpdateData& data)
{
    if (data.bits == SE_UpdateData::kFrames)
        UpdateDisplay();
}

// Moves the pointer, scrolls the image according to the type and tells the dialog when the frame
// really changed. Frames below 1 become 1.
void SE_SoundLevelView::SetPlaybackPointer(int frame, PointerScrollType type)
{
    frame = std::max(1, frame);
    const int x = PointerColumn(frame);
    // Has to run before m_pointer changes, since the old column is needed to work out how far
    // kMoveImage scrolls.
    const bool scroll = ScrollForPointer(x, PointerColumn(m_pointer), type);
    if (frame != m_pointer) {
        // Stored before the dialog is told, so a call back with the same frame does not tell it a
        // second time.
        m_pointer = frame;
        if (!scroll)
            Refresh(false);
        if (m_controller)
            m_controller->SetFramePointer(frame);
    }
    if (scroll)
        Refresh(true);
}

void SE_SoundLevelView::Draw(PL_DeviceContext& dc, bool pointerOnly)
{
    if (!IsVisible())
        return;
    if (!pointerOnly)
        SE_View::Draw(dc, false);
    if (m_pointer >= 0) {
        // Drawing the child views has moved the origin of the device context, so it is set back to
        // this view before the pointer is drawn over them.
        FocusDraw(dc);
        m_pointerDisplay.DrawPointer(dc, 1, GetViewSize().h - 1, PointerColumn(m_pointer), pointerOnly);
    }
}

// Takes presses on the ruler itself and leaves all others to the normal search for a child view.
// The pointer is tested before the range markers, so it wins where they lie close together.
void SE_SoundLevelView::MouseDown(int x, int y)
{
    const int ix = x + GetImagePosition().x;
    const int iy = y + GetImagePosition().y;
    const UT_Rect ruler = m_ruler ? m_ruler->GetFrame() : UT_Rect();
    if (!m_ruler || !(ruler.left <= ix && ix < ruler.right && ruler.top <= iy && iy < ruler.bottom)) {
        SE_View::MouseDown(x, y);
        return;
    }
    const int pointerX = m_ruler->GetValuePosition(static_cast<float>(m_pointer) + 0.5f);
    float start = 0.0f;
    float stop = 0.0f;
    m_model->GetRange(start, stop);
    if (std::abs(ix - pointerX) < kClipViewGrabDistance) {
        m_scrubbing = true;
        StartScrubbing();
        StartPulse();
        // The player counts frames from 0, the pointer from 1.
        DoScrub(m_pointer - 1);
        sLastViewClicked = this;
    } else if (std::abs(ix - m_ruler->GetValuePosition(start)) < kClipViewGrabDistance ||
               std::abs(ix - m_ruler->GetValuePosition(stop)) < kClipViewGrabDistance) {
        // The ordinary dispatch passes the press on to the ruler, which handles its own range
        // markers.
        SE_View::MouseDown(x, y);
    } else {
        SetPlaybackPointer(static_cast<int>(std::trunc(m_ruler->CalcValue(ix))), kBringIntoView);
        sLastViewClicked = this;
    }
}

void SE_SoundLevelView::OnMouseUp(int, int)
{
    m_scrubbing = false;
    StopPulse();
    StopScrubbing();
}

// A running drag answers first, so the clip views and their labels follow the cursor through the
// drag's own frames.
void SE_SoundLevelView::GetStartAndStopFrame(long clip, long& start, long& stop) const
{
    if (m_drag) {
        m_drag->GetStartAndStopFrame(clip, start, stop);
        return;
    }
    start = m_model->GetStartFrame(static_cast<int>(clip));
    stop = m_model->GetStopFrame(static_cast<int>(clip));
}

void SE_SoundLevelView::GetStartAndStopTime(long clip, float& start, float& stop) const
{
    start = m_model->GetStartTime(static_cast<int>(clip));
    stop = m_model->GetStopTime(static_cast<int>(clip));
}

bool SE_SoundLevelView::BufferIsSelected(long clip) const
{
    return m_model->GetSelection() == clip;
}

unsigned long SE_SoundLevelView::GetQuorrelSoundColor() const
{
    return m_model->GetQuorrelSoundColor();
}

long SE_SoundLevelView::GetFrameRate() const
{
    return m_model->GetFrameRate();
}

long SE_SoundLevelView::GetLooping(long clip) const
{
    return m_model->GetLooping(static_cast<int>(clip));
}

void SE_SoundLevelView::DrawWave(long clip, PL_DeviceContext& dc, float pixelsPerSecond,
                                 const UT_Point& origin, const UT_Size& size, float startTime, float stopTime)
{
    m_model->DrawWave(static_cast<int>(clip), dc, pixelsPerSecond, origin, size, startTime, stopTime, 0,
                      false);
}

void SE_SoundLevelView::SetSelection(long clip)
{
    m_model->SetSelection(static_cast<int>(clip));
}

// Starts a drag at image column x. The clip views call it after selecting their clip; OnPulse then
// feeds the operation until StopDrag.
void SE_SoundLevelView::StartDrag(drag_type type, long clip, int x)
{
    if (!m_ruler)
        return;
    const float p = GetPixelPerFrame();
    // The frame under the cursor, counted from 0. With 10 pixels per frame, column 57 reads 5.7 on
    // the ruler and gives 4, and the grab offset becomes 57 - 40 = 17.
    const auto f = static_cast<long>(std::trunc(m_ruler->CalcValue(x) - 1.0f));
    m_grabOffset = static_cast<int>(std::trunc(static_cast<float>(x) - static_cast<float>(f) * p));
    switch (type) {
    case kDragStopFrame:
        // The stop frame lies one past the clip's last frame. With one frame less in the offset, 7
        // in place of 17, an unmoved cursor yields 5 and not 4.
        m_grabOffset -= static_cast<int>(p);
        m_drag = std::make_unique<SE_SoundLevelDragStopFrame>(m_model, clip, f);
        break;
    case kDragClip:
        m_drag = std::make_unique<SE_SoundLevelDragClip>(m_model, clip, f);
        break;
    case kDragStartFrame:
        m_drag = std::make_unique<SE_SoundLevelDragStartFrame>(m_model, clip, f);
        break;
    default:
        return;
    }
    StartPulse();
}

void SE_SoundLevelView::StopDrag()
{
    StopPulse();
    if (!m_drag)
        return;
    // Taking the operation out of m_drag first makes InDrag false, so an UpdateDisplay from here
    // on lays out the image again and reads the frames from the model.
    std::unique_ptr<SE_SoundLevelDragOperation> drag = std::move(m_drag);
    drag->MouseUp();
    drag.reset();
    UpdateDisplay();
    Refresh(true);
}

// Follows the cursor while the button is down. Scrubbing comes before a drag; with neither
// running, the pulse switches itself off.
void SE_SoundLevelView::OnPulse()
{
    UT_Point cursor;
    if (!GetCursorPosition(cursor))
        return;
    // From here on the cursor is in image coordinates, with the scroll position included.
    CWnd2ViewPoint(cursor);
    if (m_scrubbing && m_ruler) {
        const auto v = static_cast<int>(std::trunc(m_ruler->CalcValue(cursor.x)));
        if (v != m_pointer) {
            DoScrub(v - 1);
            SetPlaybackPointer(v, kBringIntoView);
        }
        return;
    }
    if (m_drag && m_ruler) {
        const float p = GetPixelPerFrame();
        // The added half frame makes the drag snap midway between frames. With 10 pixels per frame
        // and an offset of 17, an unmoved cursor at 57 gives column 45 and frame 4; from 62 on it
        // gives frame 5.
        const auto x = static_cast<int>(std::trunc(0.5f * p + static_cast<float>(cursor.x - m_grabOffset)));
        m_drag->MouseDragged(static_cast<long>(std::trunc(m_ruler->CalcValue(x))));
        UpdateDisplay();
        Refresh(true);
        const UT_Point image = GetImagePosition();
        // AutoScrollImage expects a point relative to the visible corner. While the cursor rests
        // outside the view, each pulse scrolls one more step and the clip catches up on the next
        // pulse.
        if (AutoScrollImage(UT_Point(cursor.x - image.x, cursor.y - image.y)))
            Refresh(true);
        return;
    }
    StopPulse();
    StopScrubbing();
}

// Does nothing if a player exists or scrubbing is switched off. The pointer can still be dragged
// then, only without sound, because DoScrub and StopScrubbing accept a missing player.
void SE_SoundLevelView::StartScrubbing()
{
    if (m_player || !m_model->ScrubbingEnabled())
        return;
    auto* iterator =
        new MMX_SoundTrackDataIterator(true, 22050, 16, 2, static_cast<int>(m_model->GetFrameRate()));
    try {
        iterator->AddBuffers(*m_model->InitLevelPlayBack());
    } catch (...) {
        // No player has taken over the iterator yet, so it is deleted here.
        delete iterator;
        return;
    }
    try {
        const ScrubPlayerFactory& factory = ScrubPlayerFactoryHook();
        m_player = factory ? factory(iterator) : MMX_SoundPlayer::CreateSoundPlayer(iterator);
        if (m_player)
            m_player->StartFrameMode();
    } catch (...) {
        // The player owns the iterator, also when it throws.
        delete m_player;
        m_player = nullptr;
    }
}

void SE_SoundLevelView::DoScrub(int frame)
{
    if (m_player)
        m_player->DoFrameMode(frame, static_cast<float>(m_model->GetFrameRate()));
}

void SE_SoundLevelView::StopScrubbing()
{
    if (!m_player)
        return;
    m_player->StopFrameMode();
    delete m_player;
    m_player = nullptr;
}

SE_SoundLevelView* SE_WaveViewForSoundLevel::Owner() const
{
    return static_cast<SE_SoundLevelView*>(GetSuperView());
}

void SE_WaveViewForSoundLevel::SetDisplayData(long clip)
{
    SetId(static_cast<int>(clip + 1));
    UpdateDisplay();
}

// Places the view over its frames. With 10 pixels per frame, a clip from 0 to 5 starts at column
// 10 and is 50 wide, so the stop frame itself is not covered.
void SE_WaveViewForSoundLevel::UpdateDisplay()
{
    SE_SoundLevelView* owner = Owner();
    if (!owner || GetClip() < 0)
        return;
    long s = 0;
    long e = 0;
    owner->GetStartAndStopFrame(GetClip(), s, e);
    const float p = owner->GetPixelPerFrame();
    MoveViewTo(static_cast<int>(std::trunc(static_cast<float>(s + 1) * p)), GetViewPosition().y);
    ResizeViewTo(static_cast<int>(std::trunc(static_cast<float>(e - s) * p)), m_height);
}

void SE_WaveViewForSoundLevel::OnDraw(PL_DeviceContext& dc)
{
    SE_SoundLevelView* owner = Owner();
    const long clip = GetClip();
    if (!owner || clip < 0)
        return;
    const bool selected = owner->BufferIsSelected(clip);
    const UT_Size size = GetViewSize();
    if (selected) {
        dc.ChangeBrush(owner->GetQuorrelSoundColor());
        dc.ChangePen(owner->GetQuorrelSoundColor(), 1);
        dc.FillRect(UT_Rect(0, 1, size.w - 1, size.h - 2));
    }
    DrawWave(dc);
    // The markers measure their labels in the current font, so it is chosen before them. They are
    // drawn last to lie on top of the wave.
    dc.ChangeFont(PL_DeviceContext::kSmallFont);
    long s = 0;
    long e = 0;
    owner->GetStartAndStopFrame(clip, s, e);
    DrawStartFrame(dc, selected, s);
    DrawStopFrame(dc, selected, e);
}

// Draws the waveform once per loop, limited to the part inside the clip rectangle.
void SE_WaveViewForSoundLevel::DrawWave(PL_DeviceContext& dc)
{
    SE_SoundLevelView* owner = Owner();
    UT_Rect rect;
    if (!owner || !dc.GetClipRect(rect))
        return;
    const long clip = GetClip();
    // Pixels per second: 24 frames per second at 10 pixels per frame make 240, so a loop of 2
    // seconds is 480 wide.
    const double pps = static_cast<double>(owner->GetFrameRate()) * owner->GetPixelPerFrame();
    float in = 0.0f;
    float out = 0.0f;
    owner->GetStartAndStopTime(clip, in, out);
    const double loop = pps * (out - in);
    // Written as negations so that a value that is not a number also ends here, along with empty
    // clips and a zero scale, by which the code below would divide.
    if (!(loop > 0.0) || !(pps > 0.0))
        return;
    const double a = std::max(rect.left, 0);
    const double b = std::min(rect.right, GetViewSize().w);
    const long loops = owner->GetLooping(clip);
    for (long l = 0; l < loops; ++l) {
        const double x0 = static_cast<double>(l) * loop;
        if (x0 >= b)
            break;
        if (!(x0 + loop > a))
            continue;
        const double x1 = std::max(x0, a);
        const auto width = static_cast<int>(std::trunc(b - x1));
        if (width <= 0)
            continue;
        // A loop cut off on the left starts later in the sound. With 240 pixels per second, a loop
        // at 480 and a visible edge at 600, it is drawn from half a second after the clip's start
        // time.
        const float from = x0 < a ? in + static_cast<float>((a - x0) / pps) : in;
        owner->DrawWave(clip, dc, static_cast<float>(pps), UT_Point(static_cast<int>(std::trunc(x1)), 0),
                        UT_Size(width, m_height - 1), from, out);
    }
}

namespace {

// A marker of a clip edge: a bar of 3 columns over the full height and a
// label with the frame, inside the clip or, when the clip is too low for it,
// outside.
void DrawClipMarker(PL_DeviceContext& dc, const UT_Size& size, unsigned long brush, long frame, bool atStart)
{
    // Frames are labelled from 1, so a clip from 0 to 50 shows 1 and 51, the same numbers as its
    // range on the ruler.
    const UT_String text(QString::number(frame + 1));
    const int tw = dc.GetTextSize(text);
    int fh = 0;
    int descent = 0;
    dc.GetFontInfo(fh, descent);
    dc.ChangeBrush(brush);
    dc.ChangePen(brush, 1);
    const bool outside = 2 * (tw + 4) > size.h;
    UT_Rect label;
    if (atStart) {
        dc.FillRect(UT_Rect(0, 0, 2, size.h - 1));
        label = outside ? UT_Rect(-4 - tw, 6, 0, fh + 10) : UT_Rect(1, 6, tw + 5, fh + 10);
    } else {
        dc.FillRect(UT_Rect(size.w - 3, 0, size.w - 1, size.h - 1));
        label = outside ? UT_Rect(size.w, 6, size.w + tw + 4, fh + 10)
                        : UT_Rect(size.w - tw - 4, 6, size.w, fh + 10);
    }
    dc.FillRect(label);
    dc.ChangePen(0x000000, 1);
    dc.DrawText(text, UT_Point(label.left + 2, fh - descent + 8), 0x000000);
}

} // namespace

void SE_WaveViewForSoundLevel::DrawStartFrame(PL_DeviceContext& dc, bool selected, long frame)
{
    DrawClipMarker(dc, GetViewSize(), selected ? 0x00FF00 : 0xC8C8C8, frame, true);
}

void SE_WaveViewForSoundLevel::DrawStopFrame(PL_DeviceContext& dc, bool selected, long frame)
{
    DrawClipMarker(dc, GetViewSize(), selected ? 0x00FFFF : 0xC8C8C8, frame, false);
}

// Only a single press selects the clip and starts a drag. In a view 100 wide, columns 0 to 7 drag
// the start, 93 and up the stop, and the rest the whole clip; in a very narrow clip the start edge
// wins.
void SE_WaveViewForSoundLevel::OnMouseDown(int x, int)
{
    SE_SoundLevelView* owner = Owner();
    if (!owner || sClickCount != 1 || GetClip() < 0)
        return;
    owner->SetSelection(GetClip());
    const int w = GetViewSize().w;
    SE_SoundLevelView::drag_type type = SE_SoundLevelView::kDragClip;
    if (x < kClipEdgeWidth)
        type = SE_SoundLevelView::kDragStartFrame;
    else if (x > w - kClipEdgeWidth)
        type = SE_SoundLevelView::kDragStopFrame;
    // The owner works in its own image coordinates, so the view's position is added.
    owner->StartDrag(type, GetClip(), x + GetViewPosition().x);
}

// The press went to this view but the drag belongs to the owner, so the release is handed on
// wherever the cursor is.
void SE_WaveViewForSoundLevel::OnMouseUp(int, int)
{
    if (SE_SoundLevelView* owner = Owner())
        owner->StopDrag();
}

// Offers the resize cursor over the same edge columns that OnMouseDown uses, but only on the
// selected clip and not during a drag.
bool SE_WaveViewForSoundLevel::OnAdjustCursor(int x, int)
{
    SE_SoundLevelView* owner = Owner();
    if (!owner || owner->InDrag() || !owner->BufferIsSelected(GetClip()))
        return false;
    const int w = GetViewSize().w;
    if (x <= kClipEdgeWidth - 1 || x > w - kClipEdgeWidth) {
        ChangeCursor(kClipResizeCursor);
        return true;
    }
    return false;
}
