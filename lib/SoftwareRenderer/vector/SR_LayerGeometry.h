#pragma once
// A vector layer as the renderer draws it, flattened in model space at one
// scale: the points of its strokes with their line styles, and its drawable
// contours as rings running along those points. Built from the model on the
// GUI thread; afterwards only read, so that frames rasterised on other
// threads can share it. Emit turns it into pixel-space fills and outlines.

#include "CM_ColorId_t.h"
#include "GR_Matrix2x3.h"
#include "GR_Point2d.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class GR_Layer;
class GR_VectorStroke;
class SR_DrawingLayer;
class SR_LayerPaints;
class SR_Matrix;
class SR_TextureManager;

class SR_LayerGeometry
{
public:
    struct Stroke
    {
        std::size_t first = 0; // its points
        std::size_t count = 0;
        int lineType = 0; // a GR_LineStyle::LineType
        float thickness = 0.0f;
        CM_ColorId_t colour;
    };
    // A stroke's points along a ring, all but the one where the next run
    // starts: forward from a tail end, backward from a head end.
    struct Run
    {
        std::uint32_t stroke = 0;
        bool forward = true;
    };
    // Rings of at most two distinct points are no region and give nothing.
    struct Ring
    {
        std::uint32_t firstRun = 0;
        std::uint32_t runCount = 0;
        bool drawable = false;
    };
    // A filled contour: its outer ring, then the rings of its holes.
    struct Fill
    {
        CM_ColorId_t colour;
        GR_Matrix2x3 matrix;
        std::uint32_t firstRing = 0;
        std::uint32_t ringCount = 0;
    };

    SR_LayerGeometry() = default;
    SR_LayerGeometry(SR_LayerGeometry const&) = delete;
    SR_LayerGeometry& operator=(SR_LayerGeometry const&) = delete;

    // The colours a layer's fills and drawn lines name, each once, by id.
    struct Colours
    {
        std::vector<CM_ColorId_t> fills;
        std::vector<CM_ColorId_t> lines;
    };

    // Flattens the layer at the scale (device units per model unit),
    // reusing the storage of an earlier build.
    void Build(GR_Layer const& layer, float scale);
    // What Build would find of the layer's colours, without flattening.
    static void ColoursOf(GR_Layer const& layer, Colours& out);
    // Drops the lookup kept between builds (shared geometries keep none).
    void ReleaseScratch();

    // Adds the fills (and, unless a mask is being built, the outlines) to
    // the layer: m carries model space to pixels, screenToModel back.
    void Emit(SR_LayerPaints const& paints, SR_Matrix const& m, SR_Matrix const& screenToModel, bool outlines,
              SR_TextureManager& textures, SR_DrawingLayer& out) const;

    std::vector<GR_Point2d> const& GetPoints() const { return m_points; }
    std::vector<Stroke> const& GetStrokes() const { return m_strokes; }
    std::vector<Fill> const& GetFills() const { return m_fills; }
    // The colours the fills and the drawn lines name, each once, by id.
    Colours const& GetColours() const { return m_colours; }
    std::vector<CM_ColorId_t> const& GetFillColours() const { return m_colours.fills; }
    std::vector<CM_ColorId_t> const& GetLineColours() const { return m_colours.lines; }
    // The memory the geometry holds.
    std::size_t Bytes() const;

private:
    // A contour's ring, with the runs of the ends that belong to the layer.
    template <class Contour> void AddRing(Contour const& contour);

    std::vector<GR_Point2d> m_points;
    std::vector<Stroke> m_strokes;
    std::vector<Run> m_runs;
    std::vector<Ring> m_rings;
    std::vector<Fill> m_fills;
    Colours m_colours;
    std::unordered_map<GR_VectorStroke const*, std::uint32_t> m_strokeIndex; // lookup only, never ordered
};
