#pragma once
// One frame as the software renderer would draw it, recorded on the GUI
// thread in values the model no longer reaches: each vector layer's
// geometry, colours and placement in pixels, the stencil and flatten
// brackets, the canvas's size and background and the renderer's switches.
// Two recordings that compare equal draw the same picture, so a picture kept
// with its recording shows the frame for as long as a new recording of the
// frame still equals it. Render draws it; it reads nothing else, so any
// thread may (unless the frame samples the model's bitmaps).

#include "SR_LayerGeometry.h"
#include "SR_LayerPaints.h"
#include "SR_Matrix.h"
#include "VS_RGBA.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

class SR_BitMapRenderer;

class SR_FrameRecording
{
public:
    // What a layer's geometry was made from: the layer (its cache id and
    // change count), the drawing's modification stamp and the flattening
    // scale.
    struct LayerKey
    {
        std::uint32_t layer = 0;
        std::uint32_t changes = 0;
        std::uint64_t stamp = 0;
        float scale = 0.0f;

        friend bool operator==(LayerKey const&, LayerKey const&) = default;
    };

    enum Kind { kLayer, kBeginStencil, kEndStencil, kClearStencil, kBeginFlatten, kEndFlatten };

    struct Step
    {
        Kind kind = kLayer;
        LayerKey key;
        // Left out of comparisons: the key stands for it. Dropped once the
        // picture is drawn (DropGeometry).
        std::shared_ptr<SR_LayerGeometry const> geometry;
        SR_LayerPaints paints;
        SR_Matrix toPixels;
        SR_Matrix toModel;

        friend bool operator==(Step const&, Step const&);
    };

    struct Settings
    {
        int width = 0;
        int height = 0;
        VS_RGBA background{0, 0, 0, 0};
        bool exactTransparency = true;
        // Antialiased coverage and edges, or samples taken at pixel centres.
        bool antialias = true;

        friend bool operator==(Settings const&, Settings const&) = default;
    };

    Settings settings;
    std::vector<Step> steps;
    // An image or a textured fill: the frame reads the model's bitmaps when
    // drawn, so only the GUI thread may draw it.
    bool readsModel = false;

    // A renderer with the recording's switches, for Render.
    std::unique_ptr<SR_BitMapRenderer> MakeRenderer() const;
    // The picture, through a renderer made by MakeRenderer (its buffers are
    // reused from frame to frame); a null image without a size.
    QImage Render(SR_BitMapRenderer& renderer) const;
    // The same recording without the geometry, which only drawing needs.
    SR_FrameRecording WithoutGeometry() const;
    // Every layer carries its geometry: the recording can be drawn.
    bool HasGeometry() const;
    // What the recording keeps, beside any geometry.
    std::size_t Bytes() const;
    // Equal recordings hash alike.
    std::size_t Hash() const;

    friend bool operator==(SR_FrameRecording const& a, SR_FrameRecording const& b)
    {
        return a.settings == b.settings && a.readsModel == b.readsModel && a.steps == b.steps;
    }
};
