/*
 * Records frames of the camera view and hands the recordings to the cache, which gets them drawn;
 * the view later takes the finished pictures back. RenderAhead fills the cache for coming frames,
 * while DrawPicture, IsFrameReady and LatestReadyFrame first collect finished work and then check
 * a kept picture through StillHolds. That check records the frame again and compares, so it
 * follows edits without being told of them. BeginPlayback sets the on-screen recording that lets
 * look-alike frames count as ready, and EndPlayback drops it.
 */
#include "XRV_PlaybackPictures.h"

#include "CGraphicOps.h"
#include "CSceneView.h"
#include "GR_GraphicOpsCanvas.h"
#include "PR_Preferences.h"
#include "VS_Canvas.h"

#include <QElapsedTimer>
#include <QWidget>

#include <unistd.h>

#include <algorithm>

namespace {

constexpr int kOpenGLRenderer = 14;
// Recording frames ahead takes at most this much of each idle step.
constexpr qint64 kRecordingMs = 8;
// Jobs per worker: enough to keep each busy between idle steps.
constexpr int kJobsPerWorker = 2;
constexpr std::size_t kShareOfMemory = 8;
// 512 MiB, used when sysconf can't tell the memory size.
constexpr std::size_t kBudgetWithoutMemorySize = std::size_t(512) << 20;

// As the view draws its elements: smoothed, or through a multisampled
// OpenGL canvas.
bool Antialiased()
{
    PR_Preferences const& prefs = PR_Preferences::GetInstance();
    return SP_SceneCanvasAdapter::GetDisplayPrefs().smoothDrawings ||
           (prefs.m_startupRendererType == kOpenGLRenderer && prefs.m_startupOpenGLFSAA);
}

SR_FrameCache::Order OrderOf(XRV_PlaybackFrames::Range const& range)
{
    return {range.start, range.end, range.loop};
}

} // namespace

// m_recorder is given m_geometries and m_ops points at m_recorder, so the order of these members
// in the class matters: what is used is built first and destroyed last.
XRV_PlaybackPictures::XRV_PlaybackPictures(CSceneView& view)
    : m_view(view), m_recorder(m_geometries), m_ops(std::make_unique<CGraphicOps>(&m_recorder)),
      m_cache(DefaultBudget())
{
    m_ops->SetRenderMode(false);
}

// Defined here because the header only forward-declares CGraphicOps, and unique_ptr needs the
// whole type to delete it.
XRV_PlaybackPictures::~XRV_PlaybackPictures() = default;

std::size_t XRV_PlaybackPictures::DefaultBudget()
{
    long const pages = sysconf(_SC_PHYS_PAGES);
    long const pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return kBudgetWithoutMemorySize;
    // Dividing first keeps the product small: 4194304 pages of 4096 bytes (16 GiB) give 524288 *
    // 4096, or 2 GiB.
    return static_cast<std::size_t>(pages) / kShareOfMemory * static_cast<std::size_t>(pageSize);
}

bool XRV_PlaybackPictures::ViewUsesPictures() const
{
    SP_SceneCanvasAdapter const* adapter = m_view.GetSceneObject();
    QWidget const* carrier = m_view.GetWidget();
    return adapter && adapter->GetPictures() == this && adapter->UsesPictures() && carrier &&
           carrier->isVisible();
}

std::size_t XRV_PlaybackPictures::FrameBytes() const
{
    VS_Canvas const* visual = m_view.GetVisualCanvas();
    if (!visual)
        return 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
    visual->GetWindowPos(x, y, width, height);
    // Four bytes a pixel: 1920 x 1080 gives 8294400.
    return std::size_t(width) * std::size_t(height) * 4;
}

std::shared_ptr<SR_FrameRecording const> XRV_PlaybackPictures::Record(int frame, bool withGeometry)
{
    SP_SceneCanvasAdapter* adapter = m_view.GetSceneObject();
    auto const* camera = dynamic_cast<VL_CameraView const*>(m_view.GetViewParameters());
    VS_Canvas* visual = m_view.GetVisualCanvas();
    CGraphicOps* live = m_view.GetGrOps();
    if (!adapter || !camera || !visual || !live)
        return nullptr;
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
    visual->GetWindowPos(x, y, width, height);
    if (width == 0 || height == 0)
        return nullptr;
    if (m_canvas.GetWidth() != static_cast<int>(width) || m_canvas.GetHeight() != static_cast<int>(height)) {
        // Pictures of another size no longer fit the view.
        m_cache.Clear();
        m_canvas.Create(width, height, 32);
        m_canvas.SetWindowPos(0, 0, width, height);
    }
    VS_RGBA background = visual->GetBackground();
    background.a = 255;
    m_canvas.SetBackground(background);
    m_ops->SetWindowCoord(live->GetWindowCoord());
    m_view.AttachProjectPalettes(*m_ops);
    m_ops->m_drawKind = CGraphicOps::kElementDrawKind;
    m_ops->m_gradientsAndTextures = live->m_gradientsAndTextures;
    // A copy, so fitting it to the frame leaves the view's own camera alone.
    m_geometry = *camera;
    m_recorder.SetSwitches(true, Antialiased());
    m_recorder.SetWithGeometry(withGeometry);
    GR_GraphicOpsCanvas const attached(*m_ops, &m_canvas);
    m_recorder.StartNewImage();
    adapter->DrawArtwork(*m_ops, m_geometry, frame);
    m_recorder.FinishImage();
    ++m_recordings;
    return m_recorder.TakeRecording();
}

bool XRV_PlaybackPictures::StillHolds(int frame)
{
    std::shared_ptr<SR_FrameRecording const> now = Record(frame, false);
    // There is nothing to compare with, so the kept entry stands.
    if (!now)
        return true;
    bool const likeOnScreen = m_onScreen && *now == *m_onScreen;
    if (m_cache.Shows(frame, *now))
        return !m_cache.IsPending(frame) || likeOnScreen;
    // Changed: recorded again to be drawn.
    now = Record(frame, true);
    // Assign stands left of the || so that the changed frame reaches the cache even when
    // likeOnScreen already settles the answer.
    return (now && m_cache.Assign(frame, std::move(now))) || likeOnScreen;
}

bool XRV_PlaybackPictures::DrawPicture(CGraphicOps& ops, int frame)
{
    m_cache.Collect();
    if (!m_cache.GetPicture(frame) || !StillHolds(frame))
        return false;
    // The frame's own picture, or one it shares now.
    QImage const* picture = m_cache.GetPicture(frame);
    VS_Canvas* canvas = ops.GetVisualCanvas();
    // StillHolds may be true through likeOnScreen alone, with no picture kept; false then leaves
    // the artwork to be drawn the ordinary way.
    if (!picture || !canvas || !canvas->DrawPicture(*picture))
        return false;
    ++m_shown;
    return true;
}

void XRV_PlaybackPictures::BeginPlayback(int frameShown)
{
    m_onScreen = ViewUsesPictures() ? Record(frameShown, false) : nullptr;
}

bool XRV_PlaybackPictures::IsFrameReady(int frame)
{
    m_cache.Collect();
    if (!ViewUsesPictures())
        return true;
    // A frame being drawn that looks as the frame on screen did: the view
    // draws it again as quickly.
    if (m_cache.IsPending(frame))
        return m_onScreen && m_cache.Shows(frame, *m_onScreen);
    return StillHolds(frame);
}

int XRV_PlaybackPictures::LatestReadyFrame(int after, int upTo)
{
    m_cache.Collect();
    if (!ViewUsesPictures())
        return upTo;
    // Searched from the latest back: with after 10 and upTo 13, if 13 is pending and 12 still
    // holds, 12 is returned. The cache tests come before StillHolds because that one has to record
    // the frame.
    for (int frame = upTo; frame > after; --frame)
        if (m_cache.Has(frame) && !m_cache.IsPending(frame) && StillHolds(frame))
            return frame;
    return after;
}

void XRV_PlaybackPictures::RenderAhead(int playHead, Range const& range)
{
    m_cache.Collect();
    int const length = range.end - range.start + 1;
    if (length <= 0 || !ViewUsesPictures())
        return;
    // A scan that found every frame kept or queued finds them so again
    // until something changes.
    if (playHead == m_scannedHead && m_cache.GetChanges() == m_scannedChanges)
        return;
    int const jobs = kJobsPerWorker * m_cache.GetWorkerCount();
    std::size_t const bytes = FrameBytes();
    QElapsedTimer spent;
    spent.start();
    bool complete = true;
    for (int k = 1; k <= length; ++k) {
        // Checked before each frame, so a single slow recording can run past the time limit.
        if (m_cache.GetJobs() >= jobs || spent.elapsed() >= kRecordingMs) {
            complete = false;
            break;
        }
        // With a looping range of 0 to 9 and the head at 8, k = 1 gives 9, k = 2 gives 10, which
        // wraps to 0, and k = 10 comes back to 8. A head outside the range starts from
        // range.start.
        int frame = playHead + k;
        if (playHead < range.start || playHead > range.end)
            frame = range.start + k - 1;
        else if (frame > range.end) {
            if (!range.loop)
                break;
            frame = range.start + (frame - range.end - 1) % length;
        }
        // Kept pictures are checked when their frame is shown.
        if (m_cache.Has(frame))
            continue;
        // Room is made before recording, so no time goes into a frame that can't be kept.
        if (!m_cache.MakeRoom(frame, bytes, playHead, OrderOf(range)))
            break;
        std::shared_ptr<SR_FrameRecording const> recording = Record(frame, true);
        if (!recording)
            break;
        m_cache.Assign(frame, std::move(recording));
    }
    // After a stop by the job or time limit the next call must scan again, so INT_MIN voids the
    // match. The change count is read after the loop to take in what this scan itself changed.
    m_scannedHead = complete ? playHead : INT_MIN;
    m_scannedChanges = m_cache.GetChanges();
}

void XRV_PlaybackPictures::EndPlayback()
{
    m_cache.CancelWaiting();
    m_onScreen.reset();
}

void XRV_PlaybackPictures::Clear()
{
    m_cache.Clear();
    m_geometries.Clear();
}
