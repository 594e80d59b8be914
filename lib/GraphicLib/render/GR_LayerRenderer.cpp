#include "GR_LayerRenderer.h"

#include "CGraphicOps.h"
#include "CM_Color.h"
#include "GR_Color.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_QZTriangulation.h"
#include "GR_TextLayer.h"
#include "GR_TextLayerGlyphSink.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "VS_Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Lines that are not shown in a colour of their own.
VS_RGBA const kUnresolvedLine(64, 128, 255, 255);
VS_RGBA const kOpaqueBlack(0, 0, 0, 255);
// Smallest area, in square device pixels, of a hole or nested region worth drawing.
constexpr double kMinContourArea = 2.0;
// The draw kind of a clip effect drawing its matte; pen layers take no part.
constexpr int kMatteDrawKind = 4;

VS_RGBA ToCanvas(CM_Rgba const& c)
{
    return VS_RGBA(c.r, c.g, c.b, c.a);
}

VS_Vector ToCanvas(GR_Point2d const& p)
{
    return VS_Vector(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
}

// The palette colour a region is filled with: a colour's own, black for
// textures and for ids nothing resolves.
VS_RGBA FillColour(CGraphicOps const& ops, CM_ColorId_t const& id)
{
    CM_StylizedColor const resolved = ops.GetColor(id);
    if (auto const* color = dynamic_cast<CM_Color const*>(resolved.m_color))
        return ToCanvas(color->GetColor(resolved.m_style));
    return kOpaqueBlack;
}

bool IsNoColor(GR_Color const& color)
{
    return color.GetColorID() == CM_ColorId_t(-1);
}

} // namespace

GR_LayerRenderer::GR_LayerRenderer() : m_discretizer(0.1) {}

GR_LayerRenderer::~GR_LayerRenderer() = default;

float GR_LayerRenderer::GetDiscretizationScale(CGraphicOps& ops) const
{
    float scale = static_cast<float>(ops.GetDiscretizationScale());
    if (!ops.IsInDrawingMode())
        scale *= 0.8f;
    // Keep sign and exponent: the largest power of two not above the value.
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(scale) & 0xFF800000u);
}

bool GR_LayerRenderer::GetStrokeRenderingParameter(CGraphicOps& ops, GR_LineStyle const& style,
                                                   VS_RGBA& colour, bool& hairline, float& width) const
{
    hairline = false;
    width = static_cast<float>(ops.DeviceToModel(1.0));
    colour = kUnresolvedLine;
    switch (style.GetLineType()) {
    case GR_LineStyle::DeviceWidthLine:
        hairline = true;
        break;
    case GR_LineStyle::ThickLine:
        width = style.GetThickness();
        break;
    default:
        return false;
    }
    CM_StylizedColor const resolved = ops.GetColor(style.GetColorID());
    if (!resolved.m_color)
        return true;
    auto const* color = dynamic_cast<CM_Color const*>(resolved.m_color);
    if (resolved.m_color->GetKindOfColor() != CM_BaseColorObj::kColor || !color)
        colour = kOpaqueBlack;
    else if (color->GetColorType() == CM_Color::kSolid)
        colour = ToCanvas(color->GetColor(resolved.m_style));
    else
        colour = ToCanvas(color->GetColor(resolved.m_style, 0.0));
    return true;
}

bool GR_LayerRenderer::ContourIsInteresting(CGraphicOps& ops, GR_Contour const* contour, double minArea) const
{
    if (!contour)
        return false;
    GR_Component const* component = contour->GetComponent();
    if (!contour->IsOutlineContour() && (!component || !component->GetParentContour()))
        return true;
    double const k = ops.ModelToDevice(1.0);
    return contour->GetBox().GetArea() * k * k > minArea;
}

void GR_LayerRenderer::Draw(CGraphicOps& ops, GR_Layer const* layer)
{
    VS_Canvas* canvas = ops.GetVisualCanvas();
    if (!canvas || !layer)
        return;
    double const z = canvas->GetZProjected();
    if (z < -1.0 || z > 1.0)
        return;
    if (ops.m_drawKind == kMatteDrawKind && layer->GetLayerType() == GR_Layer::Pen)
        return;
    double const scale = GetDiscretizationScale(ops);

    // Regions with a colour, in the order of their colour ids.
    std::vector<GR_Contour const*> contours;
    for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it)
        if (!(*it)->IsOutlineContour() && (*it)->GetInsideColor())
            contours.push_back(*it);
    std::stable_sort(contours.begin(), contours.end(), [](GR_Contour const* a, GR_Contour const* b) {
        return a->GetInsideColor()->GetColorID().AsInt64() < b->GetInsideColor()->GetColorID().AsInt64();
    });
    for (GR_Contour const* contour : contours)
        DrawContour(ops, contour, scale, kMinContourArea);

    for (GR_VectorStroke* stroke : const_cast<GR_Layer*>(layer)->GetStrokes())
        DrawStroke(ops, stroke, scale);
}

void GR_LayerRenderer::Flatten(GR_VectorStroke const* stroke, double scale)
{
    m_points.clear();
    m_discretizer.SetScale(scale);
    m_discretizer.Discretize(stroke->GetPath(), m_points);
}

bool GR_LayerRenderer::FeedContour(GR_QZTriangulation& triangulation, GR_Contour const* contour, double scale)
{
    // A ring of at most two distinct points is no region.
    std::size_t points = 0;
    contour->ForEachEnd([&](GR_StrokeAccess const& end) {
        Flatten(end.GetStroke(), scale);
        if (!m_points.empty())
            points += m_points.size() - 1;
    });
    if (points <= 2)
        return false;
    // Each ring element is the end the walk arrives at: every stroke adds its
    // points but that one, where the next stroke starts.
    triangulation.m_points.BeginPath();
    contour->ForEachEnd([&](GR_StrokeAccess const& end) {
        Flatten(end.GetStroke(), scale);
        if (m_points.empty())
            return;
        if (end.GetExtremity() == GR_StrokeAccess::Tail)
            for (std::size_t i = 0; i + 1 < m_points.size(); ++i)
                triangulation.m_points.AddPoint(m_points[i]);
        else
            for (std::size_t i = m_points.size() - 1; i > 0; --i)
                triangulation.m_points.AddPoint(m_points[i]);
    });
    triangulation.m_points.EndPath();
    return true;
}

void GR_LayerRenderer::DrawContour(CGraphicOps& ops, GR_Contour const* contour, double scale, double minArea)
{
    // A region painted with no colour shows only when picking.
    if (IsNoColor(*contour->GetInsideColor()) || !ContourIsInteresting(ops, contour, minArea))
        return;
    GR_QZTriangulation triangulation;
    if (!FeedContour(triangulation, contour, scale) || triangulation.m_points.GetSize() <= 2)
        return;
    for (GR_Component const* child : contour->GetChildren())
        if (!child->GetContours().empty() && ContourIsInteresting(ops, child->GetOutlineContour(), minArea))
            FeedContour(triangulation, child->GetOutlineContour(), scale);
    triangulation.Triangulate();
    if (triangulation.m_triangles.empty())
        return;
    VS_CanvasObjBuilder* canvas = ops.GetVisualBuilder();
    canvas->BeginTriangleList();
    canvas->AddColor(FillColour(ops, contour->GetInsideColor()->GetColorID()));
    for (GR_QZTriangulation::Triangle const& t : triangulation.m_triangles)
        for (std::int32_t i : {t.a, t.b, t.c})
            canvas->AddVertice(ToCanvas(triangulation.m_points[i].point));
    canvas->EndObject();
}

void GR_LayerRenderer::DrawStroke(CGraphicOps& ops, GR_VectorStroke const* stroke, double scale)
{
    VS_RGBA colour;
    bool hairline = false;
    float width = 0.0f;
    if (!GetStrokeRenderingParameter(ops, stroke->GetLineStyle(), colour, hairline, width))
        return;
    Flatten(stroke, scale);
    if (m_points.empty())
        return;
    // The width is the half width in model units.
    float const pixels = hairline ? 1.0f : std::fabs(static_cast<float>(2.0 * scale * width));
    VS_CanvasObjBuilder* canvas = ops.GetVisualBuilder();
    canvas->SetLineWidth(pixels);
    DrawPolyline(ops, colour);
    canvas->SetLineWidth(1.0f);
}

void GR_LayerRenderer::DrawPolyline(CGraphicOps& ops, VS_RGBA colour)
{
    VS_CanvasObjBuilder* canvas = ops.GetVisualBuilder();
    canvas->BeginPolyline();
    canvas->AddColor(colour);
    for (GR_Point2d const& p : m_points)
        canvas->AddVertice(ToCanvas(p));
    canvas->EndObject();
}

void GR_LayerRenderer::DrawVectorStrokeCenterLine(CGraphicOps& ops, GR_VectorStroke const* stroke,
                                                  VS_RGBA colour)
{
    VS_CanvasObjBuilder* canvas = ops.GetVisualBuilder();
    if (!canvas || !stroke)
        return;
    canvas->SetLineWidth(1.0f);
    Flatten(stroke, GetDiscretizationScale(ops));
    DrawPolyline(ops, colour);
}

void GR_LayerRenderer::DrawTextLayerOutline(CGraphicOps& ops, GR_TextLayer const* textLayer, VS_RGBA colour)
{
    VS_CanvasObjBuilder* canvas = ops.GetVisualBuilder();
    if (!canvas || !textLayer)
        return;
    VS_Matrix const model = ops.GetModelMatrix();
    ops.TransformModel(textLayer->getTransform());
    if (GR_VectorDrawingObj* glyphs = textLayer->getDrawingCache().get()) {
        glyphs->DrawOutline(ops, colour);
    } else {
        // Not drawn yet: lay the glyphs out into a drawing of their own.
        GR_VectorDrawingObj drawing;
        GR_Layer layer(&drawing, GR_Layer::Default);
        GR_TextLayerGlyphSink sink(layer);
        textLayer->buildLayer(sink, nullptr);
        for (GR_VectorStroke* stroke : layer.GetStrokes())
            DrawVectorStrokeCenterLine(ops, stroke, colour);
    }
    ops.SetModelMatrix(model);

    GR_Point2d corners[4];
    textLayer->getTransfoBox(corners);
    m_points.assign(std::begin(corners), std::end(corners));
    m_points.push_back(corners[0]);
    canvas->SetLineWidth(1.0f);
    DrawPolyline(ops, colour);
}
