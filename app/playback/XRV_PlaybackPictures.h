#pragma once
// The camera view's pictures of frames for playback. A frame is recorded on
// the GUI thread as the view would draw its artwork (SR_FrameRecording),
// drawn by the software renderer on worker threads, and kept with its
// recording; the view shows a picture in place of drawing the artwork while
// a new recording of the frame still equals the kept one, so an edit makes
// only the frames it changes draw again. Frames whose recordings are equal
// (a drawing held, a cycle) share one picture. Pictures are kept within a
// share of the machine's memory, dropping first those playback needs last.

#include "SP_SceneCanvasAdapter.h"
#include "SR_FrameRecording.h"
#include "SR_LayerGeometryCache.h"
#include "SR_RecordingCanvas.h"
#include "SR_RecordingRenderer.h"
#include "VL_CameraView.h"
#include "XRV_PlaybackFrames.h"

#include <QImage>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

class CGraphicOps;
class CSceneView;
class SR_FrameRenderPool;

class XRV_PlaybackPictures : public SP_ScenePictures, public XRV_PlaybackFrames
{
public:
    // The camera view whose artwork the pictures show (not owned).
    explicit XRV_PlaybackPictures(CSceneView& view);
    ~XRV_PlaybackPictures() override;

    // An eighth of the machine's memory.
    static std::size_t DefaultBudget();

    // SP_ScenePictures.
    bool DrawPicture(CGraphicOps& ops, int frame) override;
    // XRV_PlaybackFrames.
    void RenderAhead(int playHead, Range const& range) override;
    bool IsFrameReady(int frame) override;
    int LatestReadyFrame(int after, int upTo) override;
    void EndPlayback() override;

    // The frame as the view would draw its artwork now; none without a
    // scene or a size.
    std::shared_ptr<SR_FrameRecording const> Record(int frame);
    // Takes the pictures the workers finished.
    void Collect();
    // Forgets every picture and geometry; frames being drawn are dropped.
    void Clear();

    void SetBudget(std::size_t bytes) { m_budget = bytes; }
    std::size_t GetBudget() const { return m_budget; }
    // The bytes of the pictures kept (each shared one once), of those being
    // drawn and of the recordings.
    std::size_t GetBytes() const;
    // The bytes of one picture at the view's size.
    std::size_t FrameBytes() const;
    // Workers drawing ahead; the machine's processors but one by default.
    void SetWorkerCount(int workers);
    int GetWorkerCount() const { return m_workers; }
    // Frames whose picture is kept, and frames waiting for one.
    int GetPictureCount() const;
    int GetPendingCount() const;
    bool HasPicture(int frame) const;
    // Pictures the view showed, pictures the workers drew, frames recorded.
    long GetPicturesShown() const { return m_shown; }
    long GetPicturesDrawn() const { return m_drawn; }
    long GetRecordings() const { return m_recordings; }
    SR_LayerGeometryCache& GetGeometries() { return m_geometries; }
    // Waits until a worker finishes a picture or ms pass; false when none
    // is being drawn.
    bool WaitForPicture(int ms);

private:
    struct Entry
    {
        // What the frame shows (without geometry once drawn).
        std::shared_ptr<SR_FrameRecording const> recording;
        std::size_t hash = 0;
        // None while being drawn, and for a frame only the view can draw.
        QImage picture;
        std::uint64_t ticket = 0;
    };

    // Whether the view draws its artwork from pictures at all now.
    bool ViewUsesPictures() const;
    SR_FrameRenderPool& Pool();
    // The frame shows the recording from now on: it shares the picture or
    // the job of a frame that looks the same, or is queued to be drawn.
    // Whether it can be shown now (its picture is there, or only the view
    // can draw it).
    bool Assign(int frame, std::shared_ptr<SR_FrameRecording const> recording);
    // A kept frame whose recording equals this one, or none.
    Entry const* FindAlike(std::shared_ptr<SR_FrameRecording const> const& recording, std::size_t hash) const;
    void Forget(int frame);
    // The frame's entry still shows what it shows now; a stale entry goes.
    bool StillHolds(int frame);
    // Makes room for one more picture by dropping those needed after the
    // frame; false when every kept one is needed sooner.
    bool MakeRoom(int frame, int playHead, Range const& range);
    // Frames until playback shows the frame again; beyond every range frame
    // for frames outside it.
    static int Distance(int frame, int playHead, Range const& range);

    CSceneView& m_view;
    SR_LayerGeometryCache m_geometries;
    SR_RecordingRenderer m_recorder;
    SR_RecordingCanvas m_canvas;
    std::unique_ptr<CGraphicOps> m_ops;
    VL_CameraView m_geometry; // the view's, fitted to each recorded frame
    std::unique_ptr<SR_FrameRenderPool> m_pool;
    int m_workers;
    std::map<int, Entry> m_frames;
    std::unordered_multimap<std::size_t, int> m_framesOfHash;     // lookup only, never ordered
    std::unordered_multimap<std::uint64_t, int> m_framesOfTicket; // lookup only, never ordered
    std::size_t m_budget;
    long m_shown = 0;
    long m_drawn = 0;
    long m_recordings = 0;
    // Counts changes of the frames kept or queued.
    std::uint64_t m_changes = 0;
    int m_scannedHead = INT_MIN;
    std::uint64_t m_scannedChanges = 0;
    // GetBytes's count, as of a change count.
    mutable std::size_t m_bytes = 0;
    mutable std::uint64_t m_bytesCounted = UINT64_MAX;
};
