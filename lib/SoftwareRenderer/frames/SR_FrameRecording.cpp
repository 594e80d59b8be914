/*
 * Replays a recording's steps through a renderer onto a canvas of its own, and gives the
 * comparison and hash by which equal frames are found. Both leave the geometry out, so a recording
 * stripped by WithoutGeometry still matches a full one. Whatever is added to the hash must also be
 * part of the comparison, or equal recordings would land under different hashes.
 */
#include "SR_FrameRecording.h"

#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Exact, without tolerance. 0.0 equals -0.0 here, which Hash has to follow, and a matrix holding a
// NaN does not even equal itself.
bool SameMatrix(SR_Matrix const& a, SR_Matrix const& b)
{
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

bool operator==(SR_FrameRecording::Step const& a, SR_FrameRecording::Step const& b)
{
    if (a.kind != b.kind)
        return false;
    // Only layers carry data; two brackets of one kind are equal whatever their other fields hold.
    if (a.kind != SR_FrameRecording::kLayer)
        return true;
    return a.key == b.key && SameMatrix(a.toPixels, b.toPixels) && SameMatrix(a.toModel, b.toModel) &&
           a.paints == b.paints;
}

std::unique_ptr<SR_BitMapRenderer> SR_FrameRecording::MakeRenderer() const
{
    // No texture budget: a frame drawn away from the GUI thread samples no
    // texture, and nothing reads the preferences there.
    return std::make_unique<SR_BitMapRenderer>(false, settings.exactTransparency, false, false,
                                               settings.antialias, settings.antialias, false);
}

QImage SR_FrameRecording::Render(SR_BitMapRenderer& renderer) const
{
    if (settings.width <= 0 || settings.height <= 0)
        return QImage();
    SR_BitMapCanvasQImage canvas;
    if (!canvas.Create(static_cast<unsigned>(settings.width), static_cast<unsigned>(settings.height), 32))
        return QImage();
    // Set before BeginDraw, which fills the new image with it.
    canvas.SetBackground(settings.background);
    canvas.BeginDraw(false, true, false);
    renderer.Attach(&canvas);
    renderer.StartNewImage();
    for (Step const& step : steps) {
        switch (step.kind) {
        case kLayer:
            // A layer without geometry is skipped silently, so HasGeometry should be asked before
            // drawing.
            if (step.geometry)
                renderer.AddLayer(*step.geometry, step.paints, step.toPixels, step.toModel);
            break;
        case kBeginStencil:
            renderer.BeginStencil(true);
            break;
        case kEndStencil:
            renderer.EndStencil();
            break;
        case kClearStencil:
            renderer.ClearStencil();
            break;
        case kBeginFlatten:
            renderer.BeginFlatten();
            break;
        case kEndFlatten:
            renderer.EndFlatten();
            break;
        }
    }
    renderer.FinishImage();
    // The renderer outlives this local canvas and must not keep a pointer to it.
    renderer.Attach(nullptr);
    // The returned QImage shares the pixels by reference count, so they survive the canvas.
    return *canvas.GetImage();
}

SR_FrameRecording SR_FrameRecording::WithoutGeometry() const
{
    // Copied field by field: a new field that comparisons use must be added here, or kept
    // recordings stop matching fresh ones.
    SR_FrameRecording copy;
    copy.settings = settings;
    copy.readsModel = readsModel;
    copy.steps = steps;
    for (Step& step : copy.steps)
        step.geometry.reset();
    return copy;
}

std::size_t SR_FrameRecording::Hash() const
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    auto const mix = [&h](std::uint64_t value) { h = (h ^ value) * 0x100000001B3ull; };
    // Width and height take separate halves, so 640 by 480 and 480 by 640 mix different values.
    mix(std::uint64_t(std::uint32_t(settings.width)) << 32 | std::uint32_t(settings.height));
    // Colours fill bits 0 to 31 and the switches bits 32 to 34, without overlap.
    mix(std::uint64_t(settings.background.r) | std::uint64_t(settings.background.g) << 8 |
        std::uint64_t(settings.background.b) << 16 | std::uint64_t(settings.background.a) << 24 |
        std::uint64_t(settings.exactTransparency) << 32 | std::uint64_t(settings.antialias) << 33 |
        std::uint64_t(readsModel) << 34);
    for (Step const& step : steps) {
        mix(static_cast<std::uint64_t>(step.kind));
        if (step.kind != kLayer)
            continue;
        mix(std::uint64_t(step.key.layer) << 32 | step.key.changes);
        mix(step.key.stamp);
        // Adding zero turns -0.0 into 0.0: the two compare equal but differ in their bits. The
        // matrix below needs the same.
        mix(std::bit_cast<std::uint32_t>(step.key.scale + 0.0f));
        for (int i = 0; i < 16; ++i)
            mix(std::bit_cast<std::uint64_t>(step.toPixels[i] + 0.0));
        // toModel is not mixed in; recordings that differ only there hash alike and are told apart
        // by the comparison.
        mix(step.paints.Hash());
    }
    return static_cast<std::size_t>(h);
}

bool SR_FrameRecording::HasGeometry() const
{
    // A recording with no layers passes, and draws as bare background.
    return std::all_of(steps.begin(), steps.end(),
                       [](Step const& step) { return step.kind != kLayer || step.geometry != nullptr; });
}

std::size_t SR_FrameRecording::Bytes() const
{
    return sizeof(*this) + steps.capacity() * sizeof(Step);
}
