/*
 * Draws a bitmap as a textured rectangle and, under a colour transform that is not the identity,
 * lays a veil over it. Draw sizes the rectangle from the bitmap, fills it flat while picking, and
 * otherwise takes the shader from the shared cache or has one made. The veil is a translucent
 * rectangle where transparency can be used and a pattern of small squares elsewhere.
 * DrawBoundingDox outlines the same rectangle.
 */
#include "GR_ImageRenderer.h"

#include "BM_ZQVBitmap.h"
#include "CGraphicOps.h"
#include "GR_GraphicOpsColorTransform.h"
#include "UT_Coordinate.h"
#include "VS_Canvas.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_CanvasObjManager.h"
#include "VS_Framework.h"
#include "VS_TextureShader.h"
#include "VS_ZQVBitmapHook.h"

#include <algorithm>

namespace {

// The stipple that stands for a half-transparent veil on canvases without
// transparency: 50-unit squares on a 200-unit checkerboard lattice.
constexpr int kLattice = 200;
constexpr int kSquare = 50;
constexpr unsigned long kVeilGrey = 0x404040;

VS_Vector ToCanvasPoint(double x, double y)
{
    return VS_Vector(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

void FillRectangle(VS_CanvasObjBuilder& canvas, double x0, double y0, double x1, double y1)
{
    canvas.BeginTriangleStrip();
    canvas.AddVertice(ToCanvasPoint(x0, y0));
    canvas.AddVertice(ToCanvasPoint(x1, y0));
    canvas.AddVertice(ToCanvasPoint(x0, y1));
    canvas.AddVertice(ToCanvasPoint(x1, y1));
    canvas.EndObject();
}

// The id of the bitmap's texture: its hook's, after giving it a texture hook
// when it holds none or one of another kind.
VS_CanvasObjId TextureId(BM_ZQVBitmap& bitmap)
{
    if (auto* hook = dynamic_cast<VS_ZQVBitmapHook*>(bitmap.GetHook()))
        return hook->GetCanvasObjId();
    auto* hook = new VS_ZQVBitmapHook;
    bitmap.SetHook(hook);
    return hook->GetCanvasObjId();
}

SmPtr<VS_Shader> Texture(BM_ZQVBitmap& bitmap)
{
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    VS_CanvasObjId const id = TextureId(bitmap);
    SmPtr<VS_Shader> shader = cache.GetCanvasObj(id, 0.0f, 2.0f);
    if (shader && shader->IsDirty()) {
        // A dirty shader leaves the cache, and the local pointer is emptied so that the code below
        // makes a new one. When none can be made the result is null and Draw shows no texture.
        cache.RemoveCanvasObj(id);
        shader = SmPtr<VS_Shader>();
    }
    if (shader || !bitmap.GetBitmap() || !VS_Framework::Instance())
        return shader;
    VS_Shader* made = VS_Framework::Instance()->CreateTextureShader(bitmap.GetBitmap());
    if (!made)
        return shader;
    if (auto* texture = dynamic_cast<VS_TextureShader*>(made))
        texture->SetTile(false);
    shader = SmPtr<VS_Shader>(made);
    cache.AddCanvasObj(id, shader, 0.0f);
    return shader;
}

void Stipple(VS_CanvasObjBuilder& canvas, GR_Box2d const& rect)
{
    int const width = static_cast<int>(rect.GetMax().x - rect.GetMin().x);
    int const height = static_cast<int>(rect.GetMax().y - rect.GetMin().y);
    // Rounded up so that a partial cell counts: a width of 430 gives 3 columns, starting at 0, 200
    // and 400.
    int const columns = (width + kLattice - 1) / kLattice;
    int const rows = (height + kLattice - 1) / kLattice;
    // The last row and column are cut short by what is left of the size.
    auto side = [](int index, int count, int size) {
        // With a width of 430 the rest is 30, less than kSquare, so a square in the last column is
        // 30 wide; a rest of 120 leaves room for the full 50.
        int const rest = size % kLattice;
        return index == count - 1 && rest != 0 && rest < kSquare ? rest : kSquare;
    };
    // Even rows fill columns 0, 2, 4 and odd rows 1, 3, 5, which makes the checkerboard.
    for (int row = 0; row < rows; ++row)
        for (int column = row % 2; column < columns; column += 2) {
            double const x = rect.GetMin().x + column * kLattice;
            double const y = rect.GetMin().y + row * kLattice;
            FillRectangle(canvas, x, y, x + side(column, columns, width), y + side(row, rows, height));
        }
}

} // namespace

GR_Box2d GR_ImageRenderer::ImageRectangle(BM_ZQVBitmap const& bitmap)
{
    // Keeps the division below from dividing by zero.
    double const width = std::max<std::uint32_t>(bitmap.GetWidth(), 1);
    double const half = UT_COORDINATE_WORLD_SIZE / 2.0;
    // The width spans the world size whatever the bitmap: one of 1000 by 500 gets a half height of
    // half / 2.
    double const halfHeight = bitmap.GetHeight() / width * half;
    GR_Box2d rect;
    rect.AddClosed(GR_Point2d(-half, -halfHeight));
    rect.AddClosed(GR_Point2d(half, halfHeight));
    return rect;
}

void GR_ImageRenderer::Draw(CGraphicOps& ops, BM_ZQVBitmap* bitmap)
{
    VS_CanvasObjBuilder* canvas = ops.GetVisualBuilder();
    if (!canvas || !bitmap)
        return;
    GR_Box2d const rect = ImageRectangle(*bitmap);
    GR_Point2d const& lo = rect.GetMin();
    GR_Point2d const& hi = rect.GetMax();
    if (ops.m_pickingMode != CGraphicOps::kNoPicking) {
        FillRectangle(*canvas, lo.x, lo.y, hi.x, hi.y);
        return;
    }

    if (SmPtr<VS_Shader> shader = Texture(*bitmap)) {
        // The model matrix is read before it is replaced and set again after the draw, since the
        // veil's vertices are in model units and must not be scaled by the unit matrix as well.
        VS_Matrix model;
        canvas->GetModelMatrix(model);
        VS_Matrix unit;
        unit.ScaleMatrix(static_cast<float>(hi.x - lo.x), static_cast<float>(hi.y - lo.y), 0.0f);
        unit.Translate(ToCanvasPoint(lo.x, lo.y));
        canvas->SetModelMatrix(unit * model);
        shader->Draw(ops, nullptr, false, VS_Vector(), VS_Vector(), 9);
        canvas->SetModelMatrix(model);
    }

    if (ops.GetColorTransform()->IsIdentityColorTransform())
        return;
    VS_RGBA veil = ops.ApplyColor(kVeilGrey);
    if (canvas->GetTransparency() || ops.IsInDrawingMode()) {
        // In drawing mode this branch runs even with transparency off, so the setting is
        // remembered, switched on for the veil and put back.
        bool const transparency = canvas->GetTransparency();
        canvas->SetTransparency(true);
        veil.a = 128;
        canvas->AddColor(veil);
        FillRectangle(*canvas, lo.x, lo.y, hi.x, hi.y);
        canvas->SetTransparency(transparency);
        return;
    }
    // Here the veil keeps the alpha the transform gave it, and the gaps between the squares let
    // the picture show.
    canvas->AddColor(veil);
    Stipple(*canvas, rect);
}

void GR_ImageRenderer::DrawBoundingDox(CGraphicOps& ops, BM_ZQVBitmap* bitmap, VS_RGBA colour)
{
    VS_CanvasObjBuilder* canvas = ops.GetVisualBuilder();
    if (!canvas || !bitmap)
        return;
    GR_Box2d const rect = ImageRectangle(*bitmap);
    GR_Point2d const& lo = rect.GetMin();
    GR_Point2d const& hi = rect.GetMax();
    auto draw = [&] {
        canvas->SetLineWidth(1.0f);
        canvas->BeginPolyline();
        canvas->AddColor(colour);
        canvas->AddVertice(ToCanvasPoint(lo.x, lo.y));
        canvas->AddVertice(ToCanvasPoint(hi.x, lo.y));
        canvas->AddVertice(ToCanvasPoint(hi.x, hi.y));
        canvas->AddVertice(ToCanvasPoint(lo.x, hi.y));
        // The first corner again, to close the polyline.
        canvas->AddVertice(ToCanvasPoint(lo.x, lo.y));
        canvas->EndObject();
    };
    // Among the layers of a view, kept in their pictures.
    if (VS_Canvas* visual = ops.GetVisualCanvas())
        visual->DrawRecordedAsLayerPicture(ops, draw);
    else
        draw();
}
