#include "XRV_PlaybackPictures.h"

#include "CGraphicOps.h"
#include "CSceneView.h"
#include "GR_GraphicOpsCanvas.h"
#include "PR_Preferences.h"
#include "SR_FrameRenderPool.h"
#include "VS_Canvas.h"

#include <QElapsedTimer>

#include <unistd.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kOpenGLRenderer = 14;
// Recording frames ahead takes at most this much of each idle step.
constexpr qint64 kRecordingMs = 8;
// Queued frames per worker: enough to keep each busy between idle steps.
constexpr int kQueuedPerWorker = 2;
constexpr std::size_t kShareOfMemory = 8;
constexpr std::size_t kBudgetWithoutMemorySize = std::size_t(512) << 20;

// As the view draws its elements: smoothed, or through a multisampled
// OpenGL canvas.
bool Antialiased()
{
    PR_Preferences const& prefs = PR_Preferences::GetInstance();
    return SP_SceneCanvasAdapter::GetDisplayPrefs().smoothDrawings ||
           (prefs.m_startupRendererType == kOpenGLRenderer && prefs.m_startupOpenGLFSAA);
}

template <class Map, class Key> void EraseOne(Map& map, Key const& key, int frame)
{
    auto [first, last] = map.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second == frame) {
            map.erase(it);
            return;
        }
}

} // namespace

XRV_PlaybackPictures::XRV_PlaybackPictures(CSceneView& view)
    : m_view(view), m_recorder(m_geometries), m_ops(std::make_unique<CGraphicOps>(&m_recorder)),
      m_workers(SR_FrameRenderPool::DefaultWorkerCount()), m_budget(DefaultBudget())
{
    m_ops->SetRenderMode(false);
}

XRV_PlaybackPictures::~XRV_PlaybackPictures()
{
    // The workers end before what their recordings point into.
    m_pool.reset();
}

std::size_t XRV_PlaybackPictures::DefaultBudget()
{
    long const pages = sysconf(_SC_PHYS_PAGES);
    long const pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return kBudgetWithoutMemorySize;
    return static_cast<std::size_t>(pages) / kShareOfMemory * static_cast<std::size_t>(pageSize);
}

SR_FrameRenderPool& XRV_PlaybackPictures::Pool()
{
    if (!m_pool)
        m_pool = std::make_unique<SR_FrameRenderPool>(m_workers);
    return *m_pool;
}

void XRV_PlaybackPictures::SetWorkerCount(int workers)
{
    workers = std::max(1, workers);
    if (workers == m_workers)
        return;
    m_workers = workers;
    if (!m_pool)
        return;
    // Frames the old workers were still drawing are drawn again when asked.
    std::vector<int> waiting;
    for (auto const& [ticket, frame] : m_framesOfTicket)
        waiting.push_back(frame);
    for (int frame : waiting)
        Forget(frame);
    m_pool.reset();
}

bool XRV_PlaybackPictures::ViewUsesPictures() const
{
    SP_SceneCanvasAdapter const* adapter = m_view.GetSceneObject();
    return adapter && adapter->GetPictures() == this && adapter->UsesPictures();
}

std::shared_ptr<SR_FrameRecording const> XRV_PlaybackPictures::Record(int frame)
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
        Clear();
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
    m_geometry = *camera;
    m_recorder.SetSwitches(true, Antialiased());
    GR_GraphicOpsCanvas const attached(*m_ops, &m_canvas);
    m_recorder.StartNewImage();
    adapter->DrawArtwork(*m_ops, m_geometry, frame);
    m_recorder.FinishImage();
    ++m_recordings;
    return m_recorder.TakeRecording();
}

void XRV_PlaybackPictures::Collect()
{
    if (!m_pool)
        return;
    std::vector<SR_FrameRenderPool::Result> results;
    m_pool->TakeFinished(results);
    for (SR_FrameRenderPool::Result& result : results) {
        auto [first, last] = m_framesOfTicket.equal_range(result.ticket);
        if (first == last)
            continue;
        auto const recording = std::make_shared<SR_FrameRecording const>(result.recording->WithoutGeometry());
        for (auto it = first; it != last; ++it) {
            Entry& entry = m_frames.at(it->second);
            entry.ticket = 0;
            entry.picture = result.image;
            entry.recording = recording;
        }
        m_framesOfTicket.erase(first, last);
        ++m_drawn;
        ++m_changes;
    }
}

XRV_PlaybackPictures::Entry const*
XRV_PlaybackPictures::FindAlike(std::shared_ptr<SR_FrameRecording const> const& recording,
                                std::size_t hash) const
{
    auto [first, last] = m_framesOfHash.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        Entry const& entry = m_frames.at(it->second);
        if (*entry.recording == *recording)
            return &entry;
    }
    return nullptr;
}

void XRV_PlaybackPictures::Forget(int frame)
{
    auto const it = m_frames.find(frame);
    if (it == m_frames.end())
        return;
    EraseOne(m_framesOfHash, it->second.hash, frame);
    if (it->second.ticket != 0)
        EraseOne(m_framesOfTicket, it->second.ticket, frame);
    m_frames.erase(it);
    ++m_changes;
}

bool XRV_PlaybackPictures::Assign(int frame, std::shared_ptr<SR_FrameRecording const> recording)
{
    Forget(frame);
    Entry entry;
    entry.hash = recording->Hash();
    bool ready = false;
    if (Entry const* alike = FindAlike(recording, entry.hash)) {
        entry.recording = alike->recording;
        entry.picture = alike->picture;
        entry.ticket = alike->ticket;
        ready = entry.ticket == 0;
    } else if (recording->readsModel) {
        // The view draws it; the recording tells when it no longer does.
        entry.recording = std::make_shared<SR_FrameRecording const>(recording->WithoutGeometry());
        ready = true;
    } else {
        entry.recording = recording;
        entry.ticket = Pool().Submit(std::move(recording));
    }
    if (entry.ticket != 0)
        m_framesOfTicket.emplace(entry.ticket, frame);
    m_framesOfHash.emplace(entry.hash, frame);
    m_frames.emplace(frame, std::move(entry));
    ++m_changes;
    return ready;
}

bool XRV_PlaybackPictures::StillHolds(int frame)
{
    std::shared_ptr<SR_FrameRecording const> now = Record(frame);
    if (!now)
        return true;
    auto const it = m_frames.find(frame);
    if (it != m_frames.end() && *now == *it->second.recording)
        return it->second.ticket == 0;
    return Assign(frame, std::move(now));
}

bool XRV_PlaybackPictures::DrawPicture(CGraphicOps& ops, int frame)
{
    Collect();
    auto const it = m_frames.find(frame);
    if (it == m_frames.end() || it->second.picture.isNull() || !StillHolds(frame))
        return false;
    // The frame's own picture, or one it shares now.
    auto const kept = m_frames.find(frame);
    VS_Canvas* canvas = ops.GetVisualCanvas();
    if (kept == m_frames.end() || kept->second.picture.isNull() || !canvas ||
        !canvas->DrawPicture(kept->second.picture))
        return false;
    ++m_shown;
    return true;
}

bool XRV_PlaybackPictures::IsFrameReady(int frame)
{
    Collect();
    if (!ViewUsesPictures())
        return true;
    auto const it = m_frames.find(frame);
    if (it != m_frames.end() && it->second.ticket != 0)
        return false;
    return StillHolds(frame);
}

int XRV_PlaybackPictures::LatestReadyFrame(int after, int upTo)
{
    Collect();
    if (!ViewUsesPictures())
        return upTo;
    for (int frame = upTo; frame > after; --frame) {
        auto const it = m_frames.find(frame);
        if (it != m_frames.end() && it->second.ticket == 0 && StillHolds(frame))
            return frame;
    }
    return after;
}

int XRV_PlaybackPictures::Distance(int frame, int playHead, Range const& range)
{
    int const length = range.end - range.start + 1;
    if (frame < range.start || frame > range.end || length <= 0)
        return INT_MAX;
    int distance = frame - playHead;
    if (distance < 0)
        distance = range.loop ? distance + length : INT_MAX - 1;
    return distance;
}

bool XRV_PlaybackPictures::MakeRoom(int frame, int playHead, Range const& range)
{
    int const wanted = Distance(frame, playHead, range);
    while (GetBytes() + FrameBytes() > m_budget) {
        int worst = 0;
        int worstDistance = -1;
        for (auto const& [kept, entry] : m_frames) {
            int const distance = Distance(kept, playHead, range);
            if (entry.ticket == 0 && distance > worstDistance) {
                worst = kept;
                worstDistance = distance;
            }
        }
        if (worstDistance <= wanted)
            return false;
        Forget(worst);
    }
    return true;
}

void XRV_PlaybackPictures::RenderAhead(int playHead, Range const& range)
{
    Collect();
    int const length = range.end - range.start + 1;
    if (length <= 0 || !ViewUsesPictures())
        return;
    // A scan that found every frame kept or queued finds them so again
    // until something changes.
    if (playHead == m_scannedHead && m_changes == m_scannedChanges)
        return;
    int const queued = kQueuedPerWorker * m_workers;
    QElapsedTimer spent;
    spent.start();
    bool complete = true;
    for (int k = 1; k <= length; ++k) {
        if ((m_pool && m_pool->GetPending() >= queued) || spent.elapsed() >= kRecordingMs) {
            complete = false;
            break;
        }
        int frame = playHead + k;
        if (playHead < range.start || playHead > range.end)
            frame = range.start + k - 1;
        else if (frame > range.end) {
            if (!range.loop)
                break;
            frame = range.start + (frame - range.end - 1) % length;
        }
        // Kept pictures are checked when their frame is shown.
        if (m_frames.count(frame) != 0)
            continue;
        if (!MakeRoom(frame, playHead, range))
            break;
        std::shared_ptr<SR_FrameRecording const> recording = Record(frame);
        if (!recording)
            break;
        Assign(frame, std::move(recording));
    }
    m_scannedHead = complete ? playHead : INT_MIN;
    m_scannedChanges = m_changes;
}

void XRV_PlaybackPictures::EndPlayback()
{
    if (!m_pool)
        return;
    for (std::uint64_t ticket : m_pool->CancelWaiting()) {
        std::vector<int> frames;
        auto [first, last] = m_framesOfTicket.equal_range(ticket);
        for (auto it = first; it != last; ++it)
            frames.push_back(it->second);
        for (int frame : frames)
            Forget(frame);
    }
}

void XRV_PlaybackPictures::Clear()
{
    EndPlayback();
    m_frames.clear();
    m_framesOfHash.clear();
    m_framesOfTicket.clear();
    m_geometries.Clear();
    ++m_changes;
}

std::size_t XRV_PlaybackPictures::FrameBytes() const
{
    // The view's size: a frame not yet recorded is drawn at it.
    VS_Canvas const* visual = m_view.GetVisualCanvas();
    if (!visual)
        return 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
    visual->GetWindowPos(x, y, width, height);
    return std::size_t(width) * std::size_t(height) * 4;
}

std::size_t XRV_PlaybackPictures::GetBytes() const
{
    if (m_bytesCounted == m_changes)
        return m_bytes;
    std::size_t bytes = 0;
    std::unordered_set<qint64> pictures;
    std::unordered_set<std::uint64_t> tickets;
    std::unordered_set<SR_FrameRecording const*> recordings;
    for (auto const& [frame, entry] : m_frames) {
        if (!entry.picture.isNull() && pictures.insert(entry.picture.cacheKey()).second)
            bytes += static_cast<std::size_t>(entry.picture.sizeInBytes());
        if (entry.ticket != 0 && tickets.insert(entry.ticket).second)
            bytes += FrameBytes();
        if (entry.recording && recordings.insert(entry.recording.get()).second)
            bytes += entry.recording->Bytes();
    }
    m_bytes = bytes;
    m_bytesCounted = m_changes;
    return bytes;
}

int XRV_PlaybackPictures::GetPictureCount() const
{
    return static_cast<int>(std::count_if(m_frames.begin(), m_frames.end(),
                                          [](auto const& entry) { return !entry.second.picture.isNull(); }));
}

int XRV_PlaybackPictures::GetPendingCount() const
{
    return static_cast<int>(m_framesOfTicket.size());
}

bool XRV_PlaybackPictures::HasPicture(int frame) const
{
    auto const it = m_frames.find(frame);
    return it != m_frames.end() && !it->second.picture.isNull();
}

bool XRV_PlaybackPictures::WaitForPicture(int ms)
{
    return m_pool && m_pool->GetPending() > 0 && m_pool->WaitForFinished(ms);
}
