#pragma once
// The camera view's pictures of frames for playback. A frame is recorded on
// the GUI thread as the view would draw its artwork (SR_FrameRecording) and
// drawn by the software renderer's workers into an SR_FrameCache; the view
// shows a picture in place of drawing the artwork while a new recording of
// the frame still equals the kept one, so an edit makes only the frames it
// changes draw again. The cache keeps within an eighth of the machine's
// memory, dropping first the pictures playback needs last.

#include "SP_SceneCanvasAdapter.h"
#include "SR_FrameCache.h"
#include "SR_FrameRecording.h"
#include "SR_LayerGeometryCache.h"
#include "SR_RecordingCanvas.h"
#include "SR_RecordingRenderer.h"
#include "VL_CameraView.h"
#include "XRV_PlaybackFrames.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>

class CGraphicOps;
class CSceneView;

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
    void BeginPlayback(int frameShown) override;
    bool IsFrameReady(int frame) override;
    int LatestReadyFrame(int after, int upTo) override;
    void EndPlayback() override;

    // The frame as the view would draw its artwork now, with the geometry
    // that drawing it takes or only what tells it from another; none
    // without a scene or a size.
    std::shared_ptr<SR_FrameRecording const> Record(int frame, bool withGeometry = true);
    // Forgets every picture and geometry; frames being drawn are dropped.
    void Clear();

    // The bytes of one picture at the view's size.
    std::size_t FrameBytes() const;

    SR_FrameCache& GetCache() { return m_cache; }
    SR_LayerGeometryCache& GetGeometries() { return m_geometries; }
    // Pictures the view showed, frames recorded.
    long GetPicturesShown() const { return m_shown; }
    long GetRecordings() const { return m_recordings; }

private:
    // Whether the view, shown, draws its artwork from pictures at all now.
    bool ViewUsesPictures() const;
    // Records the frame and keeps the cache's entry to it: whether it can be
    // shown now, from its picture or as the frame on screen was.
    bool StillHolds(int frame);

    CSceneView& m_view;
    SR_LayerGeometryCache m_geometries;
    SR_RecordingRenderer m_recorder;
    SR_RecordingCanvas m_canvas;
    std::unique_ptr<CGraphicOps> m_ops;
    VL_CameraView m_geometry; // the view's, fitted to each recorded frame
    SR_FrameCache m_cache;
    long m_shown = 0;
    long m_recordings = 0;
    // What the view showed when playback began: frames that look the same
    // it draws again as it drew that one (from the canvas's layer pictures),
    // without waiting for theirs.
    std::shared_ptr<SR_FrameRecording const> m_onScreen;
    // The last drawing ahead that found every frame kept or queued.
    int m_scannedHead = INT_MIN;
    std::uint64_t m_scannedChanges = 0;
};
