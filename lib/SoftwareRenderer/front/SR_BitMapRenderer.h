#pragma once
// The off-screen renderer: while a drawing context has a bitmap canvas
// attached, vector layers, images and text drawn through it become a tree of
// layers (fills, outlines, stencils, flatten groups) in pixel space, and
// FinishImage rasterises the whole tree row by row into the canvas. Used for
// thumbnails, previews and exported movie frames.

#include "GR_RendererAdaptor.h"
#include "SR_LayerGeometry.h"
#include "SR_LayerPaints.h"
#include "SR_Matrix.h"
#include "SR_PolyLineStore.h"
#include "SR_TextureManager.h"

#include <memory>
#include <vector>

class SR_BitMapCanvas;
class SR_Layer;
class SR_LayerContainer;
class SR_Sampling;
class SR_TSP_MemoryPool;
class VS_Matrix;
struct SR_Options;

// What rasterising keeps from one image to the next, so that a frame
// allocates nothing the last one already had: the polylines' row store, the
// row sampling and its transparency pool (kept while the width and the
// switches stay).
class SR_RasterBuffers
{
public:
    SR_RasterBuffers();
    ~SR_RasterBuffers();
    SR_RasterBuffers(SR_RasterBuffers const&) = delete;
    SR_RasterBuffers& operator=(SR_RasterBuffers const&) = delete;

    // The sampling for an image of that width, made anew only when the
    // width or a switch changed.
    SR_Sampling& GetSampling(int width, bool exactTransparency, bool antialiasCoverage);
    SR_PolyLineStore& GetPolyLineStore() { return m_polyLines; }

private:
    SR_PolyLineStore m_polyLines;
    std::unique_ptr<SR_TSP_MemoryPool> m_pool;
    std::unique_ptr<SR_Sampling> m_sampling;
    int m_width = -1;
    bool m_exactTransparency = false;
    bool m_antialiasCoverage = false;
};

class SR_BitMapRenderer : public GR_RendererAdaptor
{
public:
    // The third and fourth switches have no effect: gradients and textures
    // are always shaded.
    SR_BitMapRenderer(bool useTextureMemory, bool exactTransparency, bool third, bool fourth,
                      bool antialiasCoverage, bool antialiasEdges, bool writeAlpha);
    ~SR_BitMapRenderer() override;

    // Sets the texture budget and opens the image's root container.
    void StartNewImage() override;
    // Renders the tree into the canvas and drops it.
    void FinishImage() override;
    void DrawVector(CGraphicOps& ops, GR_Layer const* layer) override;
    void DrawImage(CGraphicOps& ops, BM_ZQVBitmap* bitmap) override;
    void DrawImageBoundingBox(CGraphicOps&, BM_ZQVBitmap*, VS_RGBA) override {}
    void DrawText(CGraphicOps& ops, GR_TextLayer const* textLayer) override;
    void BeginStencil(bool hidden) override;
    void EndStencil() override;
    void ClearStencil() override;
    void BeginFlatten(CGraphicOps& ops, bool flag) override;
    void EndFlatten(CGraphicOps& ops, bool flag, VS_RGBA const& colour) override;
    // The flatten brackets, which need no context here.
    void BeginFlatten();
    void EndFlatten();

    // Releases every cached texture; only between images.
    void FreeTextureMemory() { m_textures.Purge(); }

    SR_TextureManager& GetTextureManager() { return m_textures; }
    // Bottom (the image's root) to top (the container receiving layers).
    std::vector<std::unique_ptr<SR_LayerContainer>> const& GetLayerStack() const { return m_stack; }

    // The model-to-pixel transform of a layer: affine, exact at the model
    // origin. False when the model origin lies beyond the far plane.
    static bool SetTransformation(CGraphicOps const& ops, VS_Matrix const& canvasModel, SR_Matrix& out);
    // The flattening scale of a layer: in drawing mode the largest power of
    // two not above twice the context's scale.
    static float DiscretizationScale(CGraphicOps const& ops);
    // Prepares a tree for the canvas and shades it row by row into it.
    static void Rasterise(SR_Layer& root, SR_BitMapCanvas& canvas, SR_Options const& options,
                          bool exactTransparency, bool antialiasCoverage);
    // The same, reusing the buffers of earlier images.
    static void Rasterise(SR_Layer& root, SR_BitMapCanvas& canvas, SR_Options const& options,
                          bool exactTransparency, bool antialiasCoverage, SR_RasterBuffers& buffers);

    // Adds a layer's geometry with its colours, m carrying model space to
    // pixels: what DrawVector adds, from a geometry made before.
    void AddLayer(SR_LayerGeometry const& geometry, SR_LayerPaints const& paints, SR_Matrix const& m,
                  SR_Matrix const& screenToModel);

    // The model-to-pixel transform of what the context draws next on the
    // canvas and its inverse; false without a canvas or beyond the far plane.
    static bool LayerTransforms(CGraphicOps const& ops, SR_BitMapCanvas const* canvas, SR_Matrix& m,
                                SR_Matrix& screenToModel);

private:
    SR_BitMapCanvas* GetBitMapCanvas() const;
    SR_LayerContainer* Top() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }

    std::vector<std::unique_ptr<SR_LayerContainer>> m_stack;
    bool m_useTextureMemory;
    bool m_exactTransparency;
    bool m_third;
    bool m_fourth;
    bool m_antialiasCoverage;
    bool m_antialiasEdges;
    bool m_writeAlpha;
    SR_TextureManager m_textures;
    SR_RasterBuffers m_buffers;

    // The layer being drawn, flattened and coloured: scratch space reused
    // between layers.
    SR_LayerGeometry m_geometry;
    SR_LayerPaints m_paints;
};
