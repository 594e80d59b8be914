/*
 * Shows the model's selected clip as a ruler above a waveform, and lets the user scrub it and edit
 * its range and envelope. The outer view keeps the playback pointer, in seconds with -1 for none,
 * and the scrub player. The inner view draws the wave and turns a press into one drag object;
 * while that lives, the current start, stop and envelope come from it instead of the model, so
 * drawing and widths follow the mouse. Movement is polled: a press that grabs something starts the
 * pulse, OnPulse reads the cursor, and the release ends it. Times become columns by multiplying
 * with the model's pixels per second.
 */
#include "SE_SingleWaveView.h"

#include "MMX_SoundBuffer.h"
#include "MMX_SoundBufferDataIterator.h"
#include "MMX_SoundPlayer.h"
#include "PL_DeviceContext.h"
#include "SE_Ruler.h"
#include "SE_SoundLevelDlgData.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Within this many pixels (exclusive) of the pointer a press on the ruler
// scrubs.
constexpr int kWaveGrabDistance = 12;
// Within this many pixels (exclusive) a press takes a marker, an edge, a
// handle or a line.
constexpr int kWaveHitDistance = 8;
// The ruler's height and the gap below it.
constexpr int kWaveTop = 23;
constexpr RM_CursorManager::Cursor kWaveResizeCursor = 7;
constexpr unsigned long kLoopGrey = 0x969696;
constexpr unsigned long kEnvelopeBlue = 0xFF0000;

// One factory shared by the views. It is empty until set, and StartScrubbing then uses
// MMX_SoundPlayer's own creator.
SE_SingleWaveView::ScrubPlayerFactory& WaveScrubPlayerFactory()
{
    static SE_SingleWaveView::ScrubPlayerFactory factory;
    return factory;
}

// Rounds towards zero: 3.9 gives 3 and -3.9 gives -3.
int Trunc(double v)
{
    return static_cast<int>(std::trunc(v));
}

bool Near(int a, int b)
{
    return std::abs(a - b) < kWaveHitDistance;
}

// Offsets from -7 to 7 on both axes count, so the target is a square of 15 by 15 pixels.
bool NearPoint(int x, int y, const UT_Point& p)
{
    return Near(x, p.x) && Near(y, p.y);
}

} // namespace

// The height covers ruler and wave together until OnCreateInit takes the ruler's share off
// m_height: 128 leaves 106 for the wave. OnCreateInit must therefore run once only.
SE_SingleWaveView::SE_SingleWaveView(int height) : m_height(height)
{
    SetId(kId);
    ResizeViewTo(0, height);
    ResizeImageTo(0, height);
}

SE_SingleWaveView::~SE_SingleWaveView()
{
    // The player goes first, while the model whose buffer it plays is still set; the wave view
    // then drops its drag and its model pointer.
    StopScrubbing();
    m_model = nullptr;
    if (m_wave)
        m_wave->SetDisplayData(nullptr);
}

void SE_SingleWaveView::SetScrubPlayerFactory(ScrubPlayerFactory factory)
{
    WaveScrubPlayerFactory() = std::move(factory);
}

void SE_SingleWaveView::OnCreateInit()
{
    m_ruler = new SE_Ruler(nullptr);
    m_ruler->Init(SE_Ruler::kId, UT_Size(GetImageSize().w, SE_Ruler::kHeight), UT_Point(), this,
                  UT_Size(GetImageSize().w, SE_Ruler::kHeight));
    m_ruler->CreateInit();
    m_height -= SE_Ruler::kHeight;
    m_wave = new SE_WaveViewWithSel;
    m_wave->Init(0, UT_Size(0, m_height), UT_Point(), this, UT_Size(0, m_height));
    m_wave->CreateInit();
    m_wave->MoveViewBy(0, kWaveTop);
    m_wave->SetDisplayData(nullptr);
    m_wave->UpdateDisplaySize(m_height);
    SetScrollUnit(UT_Point(20, 1));
}

void SE_SingleWaveView::SetDisplayData(SE_SoundLevelDlgData* model)
{
    // The player reads a buffer of the old model, so a change of model ends it. Setting the same
    // model again keeps it but still hides the pointer.
    if (model != m_model)
        StopScrubbing();
    m_model = model;
    m_pointer = -1.0f;
    // The wave needs the model before UpdateDisplay, which asks it for its width in seconds.
    if (m_wave)
        m_wave->SetDisplayData(model);
    UpdateDisplay();
    ScrollImageTo(0, 0);
    Refresh(true);
}

void SE_SingleWaveView::UpdateDisplay()
{
    if (m_model && m_ruler && m_wave) {
        const float pps = m_model->GetPixelPerSecond();
        // The ruler's unit is a thousandth of a second: at 200 pixels per second a unit is 0.2
        // pixels wide and worth 0.001, so CalcValue yields seconds.
        m_ruler->SetRulerData(0.0f, static_cast<float>(m_model->GetLastStopFrame() + 100), pps / 1000.0f,
                              0.001f, 3);
        // Half a second of room follows the sound: 2.5 seconds at 100 pixels per second give an
        // image 300 wide.
        ResizeImageTo(Trunc((m_wave->GetNbOfSecondWidth() + 0.5) * pps), GetImageSize().h);
    }
    if (m_wave)
        m_wave->UpdateDisplaySize(m_height);
}

// Keeps the ruler as wide as the image, whatever causes the resize; its height stays fixed.
void SE_SingleWaveView::ResizeImageBy(int dw, int dh)
{
    SE_View::ResizeImageBy(dw, dh);
    if (m_ruler)
        m_ruler->ResizeViewBy(dw, 0);
}

// Takes a time in seconds. Exactly -1 hides the pointer; any other time is clamped to the looped
// selection, so another negative value lands on the clip's start.
void SE_SingleWaveView::SetPlaybackPointer(float t, PointerScrollType type)
{
    if (t == -1.0f || !m_model || !m_wave || m_model->GetSelection() < 0) {
        m_pointer = -1.0f;
        Refresh(true);
        return;
    }
    const int clip = m_model->GetSelection();
    const float in = m_wave->GetSelectionStartTime();
    const float length = m_wave->GetSelectionStopTime() - in;
    const auto loops = static_cast<float>(std::max(1L, m_model->GetLooping(clip)));
    // With a selection from 1 to 3 seconds and two loops the pointer stays within 1 to 5. The
    // inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    t = std::clamp(t, in, std::max(in, in + length * loops));
    const float pps = m_model->GetPixelPerSecond();
    const int x = Trunc(t * pps);
    const bool scroll = ScrollForPointer(x, m_pointer >= 0.0f ? Trunc(m_pointer * pps) : -1, type);
    // A pointer that moves without scrolling needs only the cheap repaint; after a scroll the
    // whole content has shifted and is drawn again.
    if (t != m_pointer) {
        m_pointer = t;
        if (!scroll)
            Refresh(false);
    }
    if (scroll)
        Refresh(true);
}

void SE_SingleWaveView::Draw(PL_DeviceContext& dc, bool pointerOnly)
{
    if (!IsVisible())
        return;
    // A pointer-only pass leaves the ruler and the wave as they are in the back buffer. The
    // pointer comes last in either case, so it lies on top.
    if (!pointerOnly)
        SE_View::Draw(dc, false);
    if (m_pointer >= 0.0f && m_model) {
        FocusDraw(dc);
        m_pointerDisplay.DrawPointer(dc, 1, GetViewSize().h - 1,
                                     Trunc(m_pointer * m_model->GetPixelPerSecond()), pointerOnly);
    }
}

// Replaces the dispatch to subviews, so that a press on the ruler is handled here; a press
// elsewhere takes the normal path to the wave view.
void SE_SingleWaveView::MouseDown(int x, int y)
{
    if (!m_model || m_model->GetSelection() < 0 || !m_ruler)
        return;
    // The ruler's frame is in image coordinates, so the scroll offset is added before comparing.
    const int ix = x + GetImagePosition().x;
    const int iy = y + GetImagePosition().y;
    const UT_Rect ruler = m_ruler->GetFrame();
    if (!(ruler.left <= ix && ix < ruler.right && ruler.top <= iy && iy < ruler.bottom)) {
        SE_View::MouseDown(x, y);
        return;
    }
    // The scroller sends the release to this view, which the normal dispatch would have arranged.
    sLastViewClicked = this;
    if (m_pointer >= 0.0f && std::abs(ix - m_ruler->GetValuePosition(m_pointer)) < kWaveGrabDistance) {
        m_scrubbing = true;
        m_grabX = ix;
        // The player counts from the clip's start: a pointer at 3.5 in a clip starting at 3.0
        // gives 0.5. DoScrub converts in the same way.
        StartScrubbing(m_pointer - m_model->GetStartTime(m_model->GetSelection()));
        StartPulse();
    } else {
        // A press away from the pointer only moves it there; no player or pulse is started.
        SetPlaybackPointer(m_ruler->CalcValue(ix), kBringIntoView);
    }
}

// Also runs after a press that merely moved the pointer; StopScrubbing then finds no player and
// returns.
void SE_SingleWaveView::OnMouseUp(int, int)
{
    m_scrubbing = false;
    StopPulse();
    StopScrubbing();
}

void SE_SingleWaveView::OnPulse()
{
    UT_Point cursor;
    if (m_scrubbing && m_ruler && GetCursorPosition(cursor)) {
        // Converts in place from the window's coordinates to this view's, which the ruler's
        // CalcValue expects.
        CWnd2ViewPoint(cursor);
        DoScrub(m_ruler->CalcValue(cursor.x));
        return;
    }
    if (m_scrubbing)
        return;
    // A pulse that arrives with no scrub in progress ends itself.
    StopPulse();
    StopScrubbing();
}

// May end without a player, when scrubbing is disabled, there is no buffer or creation fails. The
// pointer can still be dragged then, only without sound.
void SE_SingleWaveView::StartScrubbing(float offset)
{
    StopScrubbing();
    if (!m_model || !m_model->ScrubbingEnabled() || m_model->GetSelection() < 0)
        return;
    MMX_SoundBuffer* buffer = m_model->GetSoundBuffer(m_model->GetSelection());
    if (!buffer)
        return;
    try {
        auto* iterator = new MMX_SoundBufferDataIterator(buffer, -1);
        const ScrubPlayerFactory& factory = WaveScrubPlayerFactory();
        m_player = factory ? factory(iterator) : MMX_SoundPlayer::CreateSoundPlayer(iterator);
        if (m_player)
            m_player->StartScrubbing(offset, 2.0f);
    } catch (...) {
        // The player owns the iterator, also when it throws.
        delete m_player;
        m_player = nullptr;
    }
}

void SE_SingleWaveView::DoScrub(float time)
{
    if (m_player && m_model && m_model->GetSelection() >= 0)
        m_player->DoScrubbing(time - m_model->GetStartTime(m_model->GetSelection()));
    // Moves the pointer even without a player; the clamping to the selection happens in there.
    SetPlaybackPointer(time, kBringIntoView);
}

void SE_SingleWaveView::StopScrubbing()
{
    if (!m_player)
        return;
    m_player->StopScrubbing();
    delete m_player;
    m_player = nullptr;
}

SE_WaveViewWithSel::~SE_WaveViewWithSel()
{
    m_drag.reset();
    m_model = nullptr;
}

// Drops a running drag without its MouseUp, since it was built on the previous model.
void SE_WaveViewWithSel::SetDisplayData(SE_SoundLevelDlgData* model)
{
    m_drag.reset();
    m_model = model;
}

// Also rejects an index past the last buffer, so a true result lets callers query the model by the
// selection.
bool SE_WaveViewWithSel::HasSelection() const
{
    return m_model && m_model->GetSelection() >= 0 && m_model->GetSelection() < m_model->GetNbOfBuffer();
}

float SE_WaveViewWithSel::GetSelectionStartTime() const
{
    if (m_drag)
        return m_drag->GetCurrentStartTime();
    return HasSelection() ? m_model->GetStartTime(m_model->GetSelection()) : 0.0f;
}

float SE_WaveViewWithSel::GetSelectionStopTime() const
{
    if (m_drag)
        return m_drag->GetCurrentStopTime();
    return HasSelection() ? m_model->GetStopTime(m_model->GetSelection()) : 0.0f;
}

long SE_WaveViewWithSel::GetSelectionStopFrame() const
{
    if (m_drag)
        return m_drag->GetCurrentStopFrame();
    return HasSelection() ? m_model->GetStopFrame(m_model->GetSelection()) : 0;
}

// False tells OnMouseDown that there are no points to grab, and Handles then supplies a default
// handle.
bool SE_WaveViewWithSel::GetSelectionEnvelope(MMX_EnvelopeDesc& envelope) const
{
    if (m_drag)
        return m_drag->GetCurrentEnvelope(envelope);
    return HasSelection() && m_model->GetEnvelope(m_model->GetSelection(), envelope);
}

float SE_WaveViewWithSel::GetNbOfSecondWidth() const
{
    if (!HasSelection())
        return 0.0f;
    const int clip = m_model->GetSelection();
    MMX_SoundData::SoundFormat format;
    const float duration = m_model->GetSoundFormat(clip, format) ? format.duration : GetSelectionStopTime();
    const float length = GetSelectionStopTime() - GetSelectionStartTime();
    const auto n = static_cast<float>(m_model->GetLooping(clip));
    // The selection counts once per loop and the rest of the sound once. A sound of 5 seconds,
    // selected from 1 to 3 and looped twice, gives 2 * 2 + (5 - 2) = 7. The result is rounded up
    // to a tenth of a second.
    return static_cast<float>(std::ceil((n * length + (duration - length)) * 10.0) / 10.0);
}

void SE_WaveViewWithSel::UpdateDisplaySize(int height)
{
    if (!HasSelection()) {
        ResizeViewTo(GetViewSize().w, height);
        ResizeImageTo(GetViewSize().w, height);
        return;
    }
    const int owner = GetSuperView() ? GetSuperView()->GetViewSize().w : 0;
    // At least as wide as the visible part of the owner, so a short sound still fills it; the half
    // second matches the margin in UpdateDisplay.
    const int width = std::max(owner, Trunc(m_model->GetPixelPerSecond() * (GetNbOfSecondWidth() + 0.5)));
    ResizeViewTo(width, height);
    ResizeImageTo(width, height);
}

// Both rectangles share the left edge; loops reaches to the end of the last repeat. From 1 to 3
// seconds, looped twice at 100 pixels per second, selection spans 100 to 301 and loops 100 to 501.
// The extra pixel keeps an empty selection one column wide.
void SE_WaveViewWithSel::CalcSelRect(UT_Rect& selection, UT_Rect& loops, float pps)
{
    const float in = GetSelectionStartTime();
    const float out = GetSelectionStopTime();
    const auto n = static_cast<float>(HasSelection() ? m_model->GetLooping(m_model->GetSelection()) : 1);
    const int bottom = GetViewSize().h - 7;
    selection = UT_Rect(Trunc(in * pps), 8, Trunc(out * pps + 1.0f), bottom);
    loops = UT_Rect(selection.left, 8, Trunc(1.0f + (n * (out - in) + in) * pps), bottom);
}

// Needs a selection, which callers check first. Start frame 10 and stop frame 60 at 25 frames per
// second make 2 seconds; at 100 pixels per second the marker stands 200 columns right of
// loops.left.
int SE_WaveViewWithSel::StopFrameColumn(const UT_Rect& loops, float pps) const
{
    const int clip = m_model->GetSelection();
    const auto frames = static_cast<float>(GetSelectionStopFrame() - m_model->GetStartFrame(clip));
    return Trunc(frames / static_cast<float>(m_model->GetFrameRate()) * pps) + loops.left;
}

void SE_WaveViewWithSel::OnDraw(PL_DeviceContext& dc)
{
    if (!HasSelection())
        return;
    const float pps = m_model->GetPixelPerSecond();
    UT_Rect selection;
    UT_Rect loops;
    CalcSelRect(selection, loops, pps);
    const unsigned long colour = m_model->GetQuorrelSoundColor();
    dc.ChangeBrush(colour);
    dc.ChangePen(colour, 1);
    // Painted back to front: the selection's fill, the wave over it, then the envelope and the two
    // frame markers.
    dc.FillRect(selection);
    DrawWave(dc, pps);
    DrawEnvelope(dc, loops, pps);
    dc.ChangeFont(PL_DeviceContext::kSmallFont);
    DrawStartFrame(dc, loops);
    DrawStopFrame(dc, loops, pps);
}

void SE_WaveViewWithSel::DrawWave(PL_DeviceContext& dc, float pps)
{
    UT_Rect clipRect;
    // The negated comparison also rejects a NaN scale, which a plain test for zero or less would
    // let through.
    if (!HasSelection() || !(pps > 0.0f) || !dc.GetClipRect(clipRect))
        return;
    const int clip = m_model->GetSelection();
    // Only the columns being repainted are drawn, which keeps long or much repeated sounds cheap.
    const int a = std::max(clipRect.left, 0);
    const int b = std::min(clipRect.right, GetViewSize().w);
    if (a >= b)
        return;
    const int h = GetViewSize().h;
    MMX_SoundData::SoundFormat format;
    const float duration = m_model->GetSoundFormat(clip, format) ? format.duration : GetSelectionStopTime();
    const float in = GetSelectionStartTime();
    const float out = GetSelectionStopTime();
    const float length = out - in;
    const long n = m_model->GetLooping(clip);
    // Draws the sound from time t0 (at column x0) to t1, within [a, b).
    const auto part = [&](double x0, float t0, float t1, unsigned long colour) {
        const double x1 = x0 + static_cast<double>(t1 - t0) * pps;
        const double from = std::max(x0, static_cast<double>(a));
        const double to = std::min(x1, static_cast<double>(b));
        if (!(to > from))
            return;
        // Skips the time that lies left of the clip: a part at column 100 starting at 1 second,
        // clipped at 300 with 100 pixels per second, begins at 3 seconds.
        const float start = t0 + static_cast<float>((from - x0) / pps);
        // The extra column closes gaps left by truncation. A part from 100.6 to 200.3 gets 100
        // columns from 100 on, and the next begins at 200.
        m_model->DrawWave(clip, dc, pps, UT_Point(Trunc(from), 0), UT_Size(Trunc(to - from) + 1, h), start,
                          t1, colour, true);
    };
    // Without repeats, or with a selection of no length, the sound is drawn once from end to end.
    if (n < 2 || !(length > 0.0f)) {
        part(0.0, 0.0f, duration, 0);
        return;
    }
    // Looped, the sound runs up to the out point, then come the grey repeats, then the tail. For a
    // sound of 5 seconds, selected from 1 to 3 and looped three times, repeats start at 3 and 5
    // seconds and the tail at 7. It ends at 9, as GetNbOfSecondWidth computes.
    part(0.0, 0.0f, out, 0);
    for (long l = 1; l < n; ++l)
        part(static_cast<double>(out + static_cast<float>(l - 1) * length) * pps, in, out, kLoopGrey);
    part(static_cast<double>(out + static_cast<float>(n - 1) * length) * pps, out, duration, 0);
}

void SE_WaveViewWithSel::Handles(const MMX_EnvelopeDesc& envelope, const UT_Rect& loops, float pps,
                                 std::vector<UT_Point>& upper, std::vector<UT_Point>& lower) const
{
    // Each band rises from its base line at level 0 to its top at level 1. With loops from 8 to
    // 100, yc is 50 and h is 42: the upper band runs from 50 up to 8, the lower from 100 up to 58.
    const int yc = loops.CenterPoint().y - 4;
    const int h = (loops.Height() - 8) / 2;
    for (const MMX_EnvelopeDesc::TimeAndLevels& p : envelope.GetPoints()) {
        // Point times count from the start of the selection, not of the sound.
        const int x = Trunc(static_cast<float>(loops.left) + pps * p.time);
        upper.emplace_back(x, Trunc(static_cast<float>(yc) - static_cast<float>(h) * p.left));
        lower.emplace_back(x, Trunc(static_cast<float>(loops.bottom) - static_cast<float>(h) * p.right));
    }
    // Without points each band gets one handle at full level on the left edge. Neither vector is
    // thus ever empty, and callers rely on that when they use front and back.
    if (envelope.GetPoints().empty()) {
        upper.emplace_back(loops.left, yc - h);
        lower.emplace_back(loops.left, loops.bottom - h);
    }
}

void SE_WaveViewWithSel::DrawEnvelope(PL_DeviceContext& dc, UT_Rect& loops, float pps)
{
    MMX_EnvelopeDesc envelope;
    GetSelectionEnvelope(envelope);
    std::vector<UT_Point> upper;
    std::vector<UT_Point> lower;
    Handles(envelope, loops, pps, upper, lower);
    dc.ChangePen(kEnvelopeBlue, 1);
    for (const std::vector<UT_Point>* band : {&upper, &lower}) {
        // The first point's level is extended to the left edge and the last one's to the right, so
        // a single handle gives a flat line.
        dc.MoveTo(UT_Point(loops.left, band->front().y));
        for (const UT_Point& p : *band)
            dc.LineTo(p);
        dc.LineTo(UT_Point(loops.right, band->back().y));
    }
    dc.ChangeBrush(0xFFFFFF);
    // A second pass, so that no line of either band crosses a handle's square.
    for (const std::vector<UT_Point>* band : {&upper, &lower})
        for (const UT_Point& p : *band) {
            const UT_Rect square(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
            dc.FillRect(square);
            dc.FrameRect(square);
        }
}

namespace {

// The label of a marker of the selected clip: its frame counted from 1.
void DrawWaveMarkerLabel(PL_DeviceContext& dc, const UT_Rect& label, const UT_String& text, int fh,
                         int descent)
{
    dc.FillRect(label);
    dc.DrawText(text, UT_Point(label.left + 2, fh - descent + 10), 0x000000);
}

} // namespace

void SE_WaveViewWithSel::DrawStartFrame(PL_DeviceContext& dc, UT_Rect& loops)
{
    if (!HasSelection())
        return;
    const UT_String text(
        QString::asprintf("%d", static_cast<int>(m_model->GetStartFrame(m_model->GetSelection()) + 1)));
    const int tw = dc.GetTextSize(text);
    int fh = 0;
    int descent = 0;
    dc.GetFontInfo(fh, descent);
    dc.ChangeBrush(0x00FF00);
    dc.ChangePen(0x00FF00, 1);
    dc.FillRect(UT_Rect(loops.left, 8, loops.left + 2, GetViewSize().h));
    DrawWaveMarkerLabel(dc, UT_Rect(loops.left + 1, 8, loops.left + tw + 5, fh + 12), text, fh, descent);
}

// Mirrors DrawStartFrame: the bar ends at the marker's column and the label lies to its left,
// while the start label lies to the right of its bar. The number follows a running drag.
void SE_WaveViewWithSel::DrawStopFrame(PL_DeviceContext& dc, UT_Rect& loops, float pps)
{
    if (!HasSelection())
        return;
    const UT_String text(QString::asprintf("%d", static_cast<int>(GetSelectionStopFrame() + 1)));
    const int tw = dc.GetTextSize(text);
    int fh = 0;
    int descent = 0;
    dc.GetFontInfo(fh, descent);
    const int column = StopFrameColumn(loops, pps);
    dc.ChangeBrush(0x00FFFF);
    dc.ChangePen(0x00FFFF, 1);
    dc.FillRect(UT_Rect(column - 2, 8, column, GetViewSize().h));
    DrawWaveMarkerLabel(dc, UT_Rect(column - 4 - tw, 8, column, fh + 12), text, fh, descent);
}

// Interpolates the line's height at x. From (100, 50) to (200, 10), x = 150 gives 30, so y from 23
// to 37 hits. The strict test on x also turns away vertical segments, which would divide by zero.
bool SE_WaveViewWithSel::DoLineHitDetection(int x, int y, const UT_Point& a, const UT_Point& b) const
{
    if (!(a.x < x && x < b.x))
        return false;
    const int lineY = Trunc(a.y + static_cast<double>(x - a.x) * (b.y - a.y) / (b.x - a.x));
    return Near(y, lineY);
}

// Tries the targets in a fixed order: stop marker, envelope handles, selection edges, envelope
// lines, selection body. The first hit creates the drag and the later tests are skipped. A press
// during a drag is ignored.
void SE_WaveViewWithSel::OnMouseDown(int x, int y)
{
    if (!HasSelection() || m_drag)
        return;
    const int clip = m_model->GetSelection();
    const float pps = m_model->GetPixelPerSecond();
    UT_Rect selection;
    UT_Rect loops;
    CalcSelRect(selection, loops, pps);
    MMX_EnvelopeDesc envelope;
    const bool points = GetSelectionEnvelope(envelope);
    std::vector<UT_Point> upper;
    std::vector<UT_Point> lower;
    Handles(envelope, loops, pps, upper, lower);
    const UT_Point point(x, y);
    const auto envelopeDrag = [&](int index, bool upperBand) {
        m_drag =
            std::make_unique<SE_SoundBufferDragEnvelopePoint>(m_model, clip, point, index, upperBand, loops);
    };

    // Only x is tested, so the marker can be taken at any height and wins over a handle in the
    // same place.
    if (Near(x, StopFrameColumn(loops, pps))) {
        m_drag = std::make_unique<SE_SoundBufferDragStopFrame>(m_model, clip);
    } else if (!points && (NearPoint(x, y, upper.front()) || NearPoint(x, y, lower.front()))) {
        // Index -1 says that no existing point was hit. If both default handles are in reach, the
        // lower one is taken.
        envelopeDrag(-1, !NearPoint(x, y, lower.front()));
    } else if (points) {
        for (std::size_t i = 0; i < upper.size() && !m_drag; ++i) {
            if (NearPoint(x, y, upper[i]))
                envelopeDrag(static_cast<int>(i), true);
            else if (NearPoint(x, y, lower[i]))
                envelopeDrag(static_cast<int>(i), false);
        }
    }
    if (!m_drag) {
        const bool right = Near(x, selection.right);
        const bool left = Near(x, selection.left);
        if (right || left) {
            // A narrow selection can have both edges in reach: for one from 100 to 106, a press at
            // 103 is near each. The drag is then created undecided instead of favouring a side.
            const auto type = right && left ? SE_SoundBufferDragStartStopTime::kUndecided
                              : right       ? SE_SoundBufferDragStartStopTime::kOutPoint
                                            : SE_SoundBufferDragStartStopTime::kInPoint;
            m_drag = std::make_unique<SE_SoundBufferDragStartStopTime>(m_model, clip, point, type);
        }
    }
    if (!m_drag) {
        // From the left edge through every point to the right edge; the
        // upper line of a segment before the lower.
        std::vector<UT_Point> up{UT_Point(loops.left, upper.front().y)};
        std::vector<UT_Point> low{UT_Point(loops.left, lower.front().y)};
        if (points) {
            up.insert(up.end(), upper.begin(), upper.end());
            low.insert(low.end(), lower.begin(), lower.end());
        }
        // Without points each line has just this one segment, flat across all loops.
        up.emplace_back(loops.right, upper.back().y);
        low.emplace_back(loops.right, lower.back().y);
        for (std::size_t i = 0; i + 1 < up.size() && !m_drag; ++i) {
            if (DoLineHitDetection(x, y, up[i], up[i + 1]))
                envelopeDrag(-1, true);
            else if (DoLineHitDetection(x, y, low[i], low[i + 1]))
                envelopeDrag(-1, false);
        }
    }
    if (!m_drag && selection.left <= x && x <= selection.right && selection.top <= y && y <= selection.bottom)
        m_drag = std::make_unique<SE_SoundBufferDragStartStopTime>(m_model, clip, point,
                                                                   SE_SoundBufferDragStartStopTime::kWindow);
    // The pulse drives the drag from here on; without a hit none is started.
    if (m_drag)
        StartPulse();
}

void SE_WaveViewWithSel::OnPulse()
{
    UT_Point cursor;
    if (!GetCursorPosition(cursor))
        return;
    if (!m_drag) {
        StopPulse();
        return;
    }
    // Keeps the window coordinates, because the next call converts cursor in place and the owner
    // needs the unconverted point.
    UT_Point frame = cursor;
    CWnd2ViewPoint(cursor);
    m_drag->MouseDragged(cursor);
    // The width depends on the dragged start and stop times, so it is recomputed after each step.
    UpdateDisplaySize(GetViewSize().h);
    Refresh(true);
    if (SE_View* owner = GetSuperView()) {
        owner->CWnd2ViewPoint(frame);
        const UT_Point image = owner->GetImagePosition();
        // AutoScrollImage gets a point relative to the visible area, hence the image position
        // taken off. As pulses repeat, scrolling goes on while the mouse rests.
        if (owner->AutoScrollImage(UT_Point(frame.x - image.x, frame.y - image.y)))
            Refresh(true);
    }
}

void SE_WaveViewWithSel::OnMouseUp(int, int)
{
    StopPulse();
    if (!m_drag)
        return;
    // Taken out of m_drag before MouseUp, so the getters read the model again, both during that
    // call and for the resize and repaint after it.
    std::unique_ptr<SE_SoundBufferDragOperation> drag = std::move(m_drag);
    drag->MouseUp();
    drag.reset();
    UpdateDisplaySize(GetViewSize().h);
    Refresh(true);
}

bool SE_WaveViewWithSel::OnAdjustCursor(int x, int y)
{
    if (!HasSelection() || m_drag)
        return false;
    const float pps = m_model->GetPixelPerSecond();
    UT_Rect selection;
    UT_Rect loops;
    CalcSelRect(selection, loops, pps);
    MMX_EnvelopeDesc envelope;
    GetSelectionEnvelope(envelope);
    std::vector<UT_Point> upper;
    std::vector<UT_Point> lower;
    Handles(envelope, loops, pps, upper, lower);
    // Handles are checked before the edges, as the default handles sit in the column of the left
    // edge and would otherwise show the resize cursor. On false the scroller restores the normal
    // one.
    for (const std::vector<UT_Point>* band : {&upper, &lower})
        for (const UT_Point& p : *band)
            if (NearPoint(x, y, p))
                return false;
    if (Near(x, selection.left) || Near(x, selection.right) || Near(x, StopFrameColumn(loops, pps))) {
        ChangeCursor(kWaveResizeCursor);
        return true;
    }
    return false;
}
