/*
 * Turns the draw calls of one image into a list of steps instead of pixels. StartNewImage opens a
 * recording with the switches and the canvas's size and background, the draw and bracket calls
 * append to it, and FinishImage moves it to where TakeRecording collects it. Calls made while no
 * recording is open add nothing. Placement comes from SR_BitMapRenderer's own transform code, so a
 * step lands where that renderer would put the layer.
 */
#include "SR_RecordingRenderer.h"

#include "GR_TextLayer.h"
#include "SR_BitMapCanvas.h"
#include "SR_BitMapRenderer.h"
#include "SR_LayerGeometryCache.h"

#include <bit>
#include <cmath>
#include <cstdint>

void SR_RecordingRenderer::SetSwitches(bool exactTransparency, bool antialias)
{
    m_switches.exactTransparency = exactTransparency;
    m_switches.antialias = antialias;
}

// Adding all mantissa bits carries into the exponent unless the mantissa is zero, and the mask
// then clears the mantissa: 1.5 (0x3FC00000) becomes 2.0 (0x40000000), while 1.0 stays 1.0.
float SR_RecordingRenderer::RecordingScale(CGraphicOps const& ops)
{
    float const scale = SR_BitMapRenderer::DiscretizationScale(ops);
    // Written as a negation so that NaN is caught too; the bit arithmetic below holds for positive
    // finite values.
    if (!(scale > 0.0f) || !std::isfinite(scale))
        return scale;
    std::uint32_t const bits = std::bit_cast<std::uint32_t>(scale);
    return std::bit_cast<float>((bits + 0x007FFFFFu) & 0xFF800000u);
}

void SR_RecordingRenderer::StartNewImage()
{
    m_recording = std::make_unique<SR_FrameRecording>();
    m_recording->settings = m_switches;
    if (auto* canvas = dynamic_cast<SR_BitMapCanvas*>(GetCanvas())) {
        m_recording->settings.width = canvas->GetWidth();
        m_recording->settings.height = canvas->GetHeight();
        m_recording->settings.background = canvas->GetBackground();
    }
}

void SR_RecordingRenderer::FinishImage()
{
    // Without an open recording the last finished one is left in place.
    if (m_recording)
        m_finished = std::move(m_recording);
}

void SR_RecordingRenderer::Add(SR_FrameRecording::Kind kind)
{
    if (!m_recording)
        return;
    SR_FrameRecording::Step step;
    step.kind = kind;
    m_recording->steps.push_back(std::move(step));
}

void SR_RecordingRenderer::DrawVector(CGraphicOps& ops, GR_Layer const* layer)
{
    SR_Matrix toPixels, toModel;
    if (!m_recording || !layer ||
        !SR_BitMapRenderer::LayerTransforms(ops, dynamic_cast<SR_BitMapCanvas*>(GetCanvas()), toPixels,
                                            toModel))
        return;
    SR_FrameRecording::Step step;
    step.kind = SR_FrameRecording::kLayer;
    step.key = SR_LayerGeometryCache::KeyOf(*layer, RecordingScale(ops));
    if (m_withGeometry) {
        step.geometry = m_geometries.Get(step.key, *layer);
        step.paints.Resolve(ops, *step.geometry);
    } else {
        // May be null: in this mode a miss does not build the geometry, and the key and paints
        // still describe the layer.
        step.geometry = m_geometries.Find(step.key);
        // Used at once, because a later GetColours call may empty the table behind this reference.
        SR_LayerGeometry::Colours const& colours = m_geometries.GetColours(step.key, *layer);
        step.paints.Resolve(ops, colours.fills, colours.lines);
    }
    step.toPixels = toPixels;
    step.toModel = toModel;
    // Once set, the flag stays set for the rest of the recording.
    m_recording->readsModel = m_recording->readsModel || step.paints.ReadsModelBitmaps();
    m_recording->steps.push_back(std::move(step));
}

// No step is appended, so the flag is the recording's sole trace of the image.
void SR_RecordingRenderer::DrawImage(CGraphicOps&, BM_ZQVBitmap* bitmap)
{
    if (m_recording && bitmap)
        m_recording->readsModel = true;
}

void SR_RecordingRenderer::DrawText(CGraphicOps& ops, GR_TextLayer const* textLayer)
{
    // The glyphs come back as vector layers.
    if (textLayer)
        textLayer->DrawImage(ops);
}

void SR_RecordingRenderer::BeginStencil(bool)
{
    Add(SR_FrameRecording::kBeginStencil);
}

void SR_RecordingRenderer::EndStencil()
{
    Add(SR_FrameRecording::kEndStencil);
}

void SR_RecordingRenderer::ClearStencil()
{
    Add(SR_FrameRecording::kClearStencil);
}

void SR_RecordingRenderer::BeginFlatten(CGraphicOps&, bool)
{
    Add(SR_FrameRecording::kBeginFlatten);
}

void SR_RecordingRenderer::EndFlatten(CGraphicOps&, bool, VS_RGBA const&)
{
    Add(SR_FrameRecording::kEndFlatten);
}
