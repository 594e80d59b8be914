/*
 * Builds test scenes from the bottom up: points become a polygon of one constant colour, polygons
 * become a drawing layer, and Render rasterises a tree of layers into an Image. The Image holds
 * both the pixels and the canvas that writes them, so a test reads the result back with At.
 */
#pragma once
// Helpers of the renderer tests: small polygons built in pixel space, and a
// tree of layers rendered row by row into an RGBA image as the renderer's
// FinishImage does.

#include "BM_PixelMap.h"
#include "SR_BitMapCanvasBitmap.h"
#include "SR_BitMapRenderer.h"
#include "SR_ConstantShader.h"
#include "SR_DrawingLayer.h"
#include "SR_LayerContainer.h"
#include "SR_Polygon.h"

#include <initializer_list>

namespace srtest {

inline SR_Polygon* MakePolygon(std::initializer_list<SR_Point> points, SR_Colour const& colour)
{
    auto* polygon = new SR_Polygon(false, new SR_ConstantShader(colour));
    polygon->OpenOutline();
    for (SR_Point const& p : points)
        polygon->Add(p);
    polygon->CloseOutline();
    return polygon;
}

inline SR_Polygon* MakeRect(float x0, float y0, float x1, float y1, SR_Colour const& colour)
{
    // The corners run round the edge in order; swapping two neighbours would make the outline
    // cross itself.
    return MakePolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour);
}

inline SR_DrawingLayer* LayerOf(std::initializer_list<SR_Polygon*> polygons)
{
    auto* layer = new SR_DrawingLayer();
    for (SR_Polygon* p : polygons)
        layer->GetFills().Add(p);
    return layer;
}

struct Image
{
    // Declared before the canvas, which draws into it, so the pixels are built first and destroyed
    // last.
    BM_PixelMap<BM_PixelRgba32> pixels;
    SR_BitMapCanvasBitmap canvas;

    Image(int width, int height, VS_RGBA background) : pixels(width, height)
    {
        canvas.SetRenderTarget(pixels);
        canvas.SetBackground(background);
        canvas.BeginDraw(false, true, false);
    }
    BM_PixelRgba32 At(int x, int y) const { return pixels.GetPixelAt(x, y); }
};

inline void Render(SR_Layer& root, Image& image, SR_Options const& options = {}, bool exact = false,
                   bool antialiasCoverage = true)
{
    SR_BitMapRenderer::Rasterise(root, image.canvas, options, exact, antialiasCoverage);
}

} // namespace srtest
