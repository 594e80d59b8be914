#pragma once
// A renderer that draws nothing: between StartNewImage and FinishImage it
// records what the software renderer would draw into the attached bitmap
// canvas (which needs no pixels) as an SR_FrameRecording, its layers'
// geometry taken from a cache. GUI thread only, as every renderer.

#include "GR_RendererAdaptor.h"
#include "SR_FrameRecording.h"

#include <memory>

class SR_LayerGeometryCache;

class SR_RecordingRenderer : public GR_RendererAdaptor
{
public:
    explicit SR_RecordingRenderer(SR_LayerGeometryCache& geometries) : m_geometries(geometries) {}

    // The switches the recorded frames are to be drawn with.
    void SetSwitches(bool exactTransparency, bool antialias);
    // Whether recordings carry the geometry that drawing them needs; without
    // (to tell a frame from another) a layer takes only the geometry kept.
    void SetWithGeometry(bool withGeometry) { m_withGeometry = withGeometry; }

    void StartNewImage() override;
    void FinishImage() override;
    void DrawVector(CGraphicOps& ops, GR_Layer const* layer) override;
    // Images are left to the GUI thread: the frame reads the model.
    void DrawImage(CGraphicOps& ops, BM_ZQVBitmap* bitmap) override;
    void DrawImageBoundingBox(CGraphicOps&, BM_ZQVBitmap*, VS_RGBA) override {}
    void DrawText(CGraphicOps& ops, GR_TextLayer const* textLayer) override;
    void BeginStencil(bool hidden) override;
    void EndStencil() override;
    void ClearStencil() override;
    void BeginFlatten(CGraphicOps& ops, bool flag) override;
    void EndFlatten(CGraphicOps& ops, bool flag, VS_RGBA const& colour) override;

    // The last finished recording; none before the first.
    std::shared_ptr<SR_FrameRecording const> TakeRecording() { return std::move(m_finished); }

    // The flattening scale of a layer: the software renderer's, rounded up
    // to a power of two so that a layer moving or zooming slowly keeps its
    // geometry (finer, never coarser).
    static float RecordingScale(CGraphicOps const& ops);

private:
    void Add(SR_FrameRecording::Kind kind);

    SR_LayerGeometryCache& m_geometries;
    SR_FrameRecording::Settings m_switches;
    bool m_withGeometry = true;
    std::unique_ptr<SR_FrameRecording> m_recording;
    std::shared_ptr<SR_FrameRecording const> m_finished;
};
