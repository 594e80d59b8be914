/*
 * Collects what a context draws into a stack of layer containers and rasterises the result.
 * StartNewImage pushes the root, draw calls add pixel-space layers to the top container, and the
 * stencil and flatten brackets push containers that are later popped into the one below.
 * FinishImage prepares and shades the tree row by row, then drops it. Until StartNewImage has
 * pushed a root, vectors and images are ignored. The geometry, paints, raster buffers and texture
 * manager are members that outlast a single layer or image.
 */
#include "SR_BitMapRenderer.h"

#include "BM_ZQVBitmap.h"
#include "CGraphicOps.h"
#include "GR_GraphicOpsColorTransform.h"
#include "GR_Layer.h"
#include "GR_TextLayer.h"
#include "GR_VectorDrawingObj.h"
#include "PR_Preferences.h"
#include "SR_BitMapCanvas.h"
#include "SR_BitMapShader.h"
#include "SR_DrawingLayer.h"
#include "SR_FlattenLayer.h"
#include "SR_Polygon.h"
#include "SR_Sampling.h"
#include "SR_StencilLayer.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// The side of the world area of a drawing, in model units.
constexpr double kWorldSize = 5000.0;

SR_Colour Premultiplied(VS_RGBA const& c)
{
    return SR_Colour(c);
}

// The context's colour transform handed to a shader, when it is not the
// identity.
void SetShaderColourTransform(CGraphicOps const& ops, SR_Shader& shader)
{
    GR_GraphicOpsColorTransform const* transform = ops.GetColorTransform();
    if (!transform || transform->IsIdentityColorTransform())
        return;
    float const* mul = transform->GetMultipliers();
    float const* add = transform->GetOffsets();
    if (mul[0] != 1.0f || mul[1] != 1.0f || mul[2] != 1.0f || mul[3] != 1.0f)
        shader.SetMultiplicativeColourTransform(mul[0], mul[1], mul[2], mul[3]);
    // Only the alpha offset is divided by 255, so 51 is passed on as 0.2; the three colour offsets
    // go through unchanged.
    if (add[0] != 0.0f || add[1] != 0.0f || add[2] != 0.0f || add[3] != 0.0f)
        shader.SetAdditiveColourTransform(add[0], add[1], add[2], add[3] / 255.0f);
}

} // namespace

SR_BitMapRenderer::SR_BitMapRenderer(bool useTextureMemory, bool exactTransparency, bool third, bool fourth,
                                     bool antialiasCoverage, bool antialiasEdges, bool writeAlpha)
    : m_useTextureMemory(useTextureMemory), m_exactTransparency(exactTransparency), m_third(third),
      m_fourth(fourth), m_antialiasCoverage(antialiasCoverage), m_antialiasEdges(antialiasEdges),
      m_writeAlpha(writeAlpha)
{
}

// The stack is declared before the texture manager, so by default it would be destroyed after it.
// Clearing it here lets the shaders go while the manager still exists.
SR_BitMapRenderer::~SR_BitMapRenderer()
{
    // Layers hold shaders, and shaders hold textures of the manager.
    m_stack.clear();
}

SR_BitMapCanvas* SR_BitMapRenderer::GetBitMapCanvas() const
{
    return dynamic_cast<SR_BitMapCanvas*>(GetCanvas());
}

void SR_BitMapRenderer::StartNewImage()
{
    // Textures read their pixels afresh for this image.
    m_textures.StartImage();
    if (m_useTextureMemory) {
        int const budget = PR_Preferences::GetInstance().GetTextureMemoryBufferSize();
        // A budget of zero or less becomes 0, which also turns off the texture memory flag given
        // to image shaders and to the rasterising options.
        m_textures.AdjustMemory(budget > 0 ? static_cast<std::size_t>(budget) : 0);
    }
    m_stack.push_back(std::make_unique<SR_LayerContainer>());
}

// Builds the flat matrix from three transformed points. If the origin lands on (100, 50), the unit
// x point on (102, 50) and the unit y point on (100, 47), the axes are (2, 0) and (0, -3), and
// model point (10, 10) goes to (120, 20). When the result is false, out is left untouched.
bool SR_BitMapRenderer::SetTransformation(CGraphicOps const& ops, VS_Matrix const& canvasModel,
                                          SR_Matrix& out)
{
    SR_Matrix a;
    a.MatrixMult(canvasModel, ops.GetMatrix());
    SR_Vector3D const p0 = a.TransformOrigin();
    if (p0.z > 1.0)
        return false;
    // The images of the model's unit axes at the origin: exact for flat
    // projections, the local approximation of a perspective one, and right
    // whatever the canvas's aspect ratio.
    SR_Vector3D const ex = a.Transform({1.0, 0.0, 0.0}) - p0;
    SR_Vector3D const ey = a.Transform({0.0, 1.0, 0.0}) - p0;
    out = SR_Matrix();
    out[0] = ex.x;
    out[1] = ex.y;
    out[4] = ey.x;
    out[5] = ey.y;
    out[12] = p0.x;
    out[13] = p0.y;
    return true;
}

float SR_BitMapRenderer::DiscretizationScale(CGraphicOps const& ops)
{
    float f = static_cast<float>(ops.GetDiscretizationScale());
    // The mask clears the mantissa of the doubled scale, rounding it down to a power of two: 0.8
    // doubles to 1.6 and gives 1.0, and 1.0 gives 2.0. For ordinary positive scales the result is
    // thus above the context's own.
    if (ops.IsInDrawingMode())
        f = std::bit_cast<float>(std::bit_cast<std::uint32_t>(2.0f * f) & 0xFF800000u);
    return f;
}

bool SR_BitMapRenderer::LayerTransforms(CGraphicOps const& ops, SR_BitMapCanvas const* canvas, SR_Matrix& m,
                                        SR_Matrix& screenToModel)
{
    if (!canvas || !SetTransformation(ops, canvas->GetModelMatrix(), m))
        return false;
    screenToModel.MatrixInverse(m);
    return true;
}

void SR_BitMapRenderer::DrawVector(CGraphicOps& ops, GR_Layer const* layer)
{
    SR_Matrix m, screenToModel;
    if (!layer || !Top() || !LayerTransforms(ops, GetBitMapCanvas(), m, screenToModel))
        return;
    // Both members are overwritten for the next layer. The geometry has to be built first, as the
    // paints are resolved against it.
    m_geometry.Build(*layer, DiscretizationScale(ops));
    m_paints.Resolve(ops, m_geometry);
    AddLayer(m_geometry, m_paints, m, screenToModel);
}

void SR_BitMapRenderer::AddLayer(SR_LayerGeometry const& geometry, SR_LayerPaints const& paints,
                                 SR_Matrix const& m, SR_Matrix const& screenToModel)
{
    SR_LayerContainer* top = Top();
    if (!top)
        return;
    auto drawing = std::make_unique<SR_DrawingLayer>();
    // The flag tells Emit whether the container is past building a mask, so the same geometry can
    // be emitted differently inside a stencil.
    geometry.Emit(paints, m, screenToModel, !top->IsBuildingMask(), m_textures, *drawing);
    top->Add(drawing.release());
}

void SR_BitMapRenderer::DrawImage(CGraphicOps& ops, BM_ZQVBitmap* image)
{
    SR_LayerContainer* top = Top();
    SR_Matrix m, screenToModel;
    if (!image || !top || !LayerTransforms(ops, GetBitMapCanvas(), m, screenToModel))
        return;
    double const width = image->GetWidth(), height = image->GetHeight();
    // A zero width would divide by zero, so the height itself then serves as the ratio.
    double const ratio = width != 0.0 ? height / width : height;
    // An image without rows spans no area.
    if (ratio == 0.0)
        return;
    // The image is centred on the model origin and spans the full world width: 1000 by 500 pixels
    // gives a ratio of 0.5 and corners at ±2500 and ±1250. The scale below brings that rectangle
    // to ±0.5 on both axes, and the half added after it shifts it to 0 to 1.
    double const x1 = kWorldSize / 2.0, y1 = ratio * kWorldSize / 2.0;
    GR_Matrix2x3 toTexture =
        GR_Matrix2x3::CreateScale(GR_Vector2d(1.0 / kWorldSize, 1.0 / (ratio * kWorldSize)));
    toTexture.Translate(GR_Vector2d(0.5, 0.5));
    auto* shader = new SR_BitMapShader(toTexture, screenToModel, SR_TextureKey{image, UT_Id(0)},
                                       image->GetBitmap(), false, m_textures.GetBudget() > 0, m_textures);
    SetShaderColourTransform(ops, *shader);
    auto* polygon = new SR_Polygon(false, shader);
    // The corners follow the rectangle's border in turn; listed crosswise, they would make a
    // self-crossing outline.
    for (auto const& [x, y] :
         {std::pair{-x1, -y1}, std::pair{-x1, y1}, std::pair{x1, y1}, std::pair{x1, -y1}}) {
        double px = 0.0, py = 0.0;
        m.Transform2D(x, y, px, py);
        polygon->Add(static_cast<float>(px), static_cast<float>(py));
    }
    polygon->CloseOutline();
    auto* layer = new SR_DrawingLayer();
    layer->GetFills().Add(polygon);
    top->Add(layer);
}

void SR_BitMapRenderer::DrawText(CGraphicOps& ops, GR_TextLayer const* textLayer)
{
    // The text lays its glyphs out when no view has drawn it yet.
    if (textLayer)
        textLayer->DrawImage(ops);
}

void SR_BitMapRenderer::BeginStencil(bool)
{
    m_stack.push_back(std::make_unique<SR_StencilLayer>());
}

// The stencil stays on the stack, so layers drawn from here until ClearStencil still go into it,
// as the content its mask applies to.
void SR_BitMapRenderer::EndStencil()
{
    if (auto* stencil = dynamic_cast<SR_StencilLayer*>(Top()))
        stencil->EndStencil();
}

void SR_BitMapRenderer::ClearStencil()
{
    // Leaves the stack alone unless a stencil is on top with a container beneath it, so an
    // unmatched call cannot pop the root or close a flatten group.
    if (m_stack.size() < 2 || !dynamic_cast<SR_StencilLayer*>(Top()))
        return;
    // Taken off the stack before Add, so that Top() is then the enclosing container rather than
    // the stencil itself.
    SR_LayerContainer* stencil = m_stack.back().release();
    m_stack.pop_back();
    Top()->Add(stencil);
}

void SR_BitMapRenderer::BeginFlatten(CGraphicOps&, bool)
{
    BeginFlatten();
}

void SR_BitMapRenderer::EndFlatten(CGraphicOps&, bool, VS_RGBA const&)
{
    EndFlatten();
}

void SR_BitMapRenderer::BeginFlatten()
{
    m_stack.push_back(std::make_unique<SR_FlattenLayer>());
}

void SR_BitMapRenderer::EndFlatten()
{
    // The same guard as for stencils: a flatten group closes only while it is the innermost open
    // container.
    if (m_stack.size() < 2 || !dynamic_cast<SR_FlattenLayer*>(Top()))
        return;
    SR_LayerContainer* flatten = m_stack.back().release();
    m_stack.pop_back();
    Top()->Add(flatten);
}

// The constructor and destructor are defined here because the header only forward-declares the
// types its unique pointers delete.
SR_RasterBuffers::SR_RasterBuffers() = default;

SR_RasterBuffers::~SR_RasterBuffers() = default;

SR_Sampling& SR_RasterBuffers::GetSampling(int width, bool exactTransparency, bool antialiasCoverage)
{
    if (!m_sampling || width != m_width || exactTransparency != m_exactTransparency ||
        antialiasCoverage != m_antialiasCoverage) {
        // The sampling holds a pointer to the pool, so it has to go before the pool is replaced.
        m_sampling.reset();
        m_pool.reset(exactTransparency ? SR_Sampling::CreatePool(width) : nullptr);
        m_sampling =
            std::make_unique<SR_Sampling>(width, 0, exactTransparency, antialiasCoverage, m_pool.get());
        m_width = width;
        m_exactTransparency = exactTransparency;
        m_antialiasCoverage = antialiasCoverage;
    }
    // An image cut short may have left a flatten group open.
    m_sampling->SetFlattenActive(false);
    return *m_sampling;
}

// The buffers last for this one call; a caller drawing many images saves the allocations by
// passing its own.
void SR_BitMapRenderer::Rasterise(SR_Layer& root, SR_BitMapCanvas& canvas, SR_Options const& options,
                                  bool exactTransparency, bool antialiasCoverage)
{
    SR_RasterBuffers buffers;
    Rasterise(root, canvas, options, exactTransparency, antialiasCoverage, buffers);
}

void SR_BitMapRenderer::Rasterise(SR_Layer& root, SR_BitMapCanvas& canvas, SR_Options const& options,
                                  bool exactTransparency, bool antialiasCoverage, SR_RasterBuffers& buffers)
{
    SR_Options withStore = options;
    withStore.polyLineStore = &buffers.GetPolyLineStore();
    withStore.polyLineStore->Clear();
    // Thresholded fills and outlines read only their rows' spans (stencils
    // clear this for their masks and what they clip).
    withStore.spansOnly = !options.antialiasEdges && !antialiasCoverage;
    // Must come before any shading: layers work out here which rows they reach, and the polylines
    // use the store emptied above.
    root.Prepare(&canvas, withStore);
    SR_Sampling& sampling = buffers.GetSampling(canvas.GetWidth(), exactTransparency, antialiasCoverage);
    std::size_t const rowBytes = std::size_t(canvas.GetWidth()) * 4;
    unsigned char* next = canvas.GetBlueGreenRedRow(withStore, 0);
    for (int y = 0; y < canvas.GetHeight(); ++y) {
        unsigned char* const direct = next;
        // A row's first touches of the target are scattered over it: the
        // next row is asked for as a whole while this one is drawn.
        next = canvas.GetBlueGreenRedRow(withStore, y + 1);
        // One prefetch with write intent for each 64 bytes: a row 1920 pixels wide has 7680 bytes
        // and takes 120. A null row is passed over.
        if (next)
            for (std::size_t at = 0; at < rowBytes; at += 64)
                __builtin_prefetch(next + at, 1);
        // Reset has to come first, since layers ask the sampling which row they are shading.
        // Compose comes last, once the whole tree has added to that row.
        sampling.Reset(y);
        sampling.SetDirectRow(direct);
        root.Shade(sampling);
        canvas.Compose(withStore, y, sampling);
    }
}

void SR_BitMapRenderer::FinishImage()
{
    SR_BitMapCanvas* canvas = GetBitMapCanvas();
    SR_LayerContainer* top = Top();
    if (canvas && top && canvas->GetWidth() > 0 && canvas->GetHeight() > 0)
        Rasterise(*top, *canvas, SR_Options{m_antialiasEdges, m_textures.GetBudget() > 0, m_writeAlpha},
                  m_exactTransparency, m_antialiasCoverage, m_buffers);
    // The layers go first because their shaders hold textures, which the manager could otherwise
    // still find in use. Both steps run even when nothing was rasterised.
    m_stack.clear();
    m_textures.ClearUnused();
}
