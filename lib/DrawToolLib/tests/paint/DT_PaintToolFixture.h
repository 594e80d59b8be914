#pragma once
// The shape tools' view and manager with a picking canvas of the view's size
// and a palette list of one solid colour, gradient and texture of each kind
// attached to the view's drawing context, and helpers that place outlines at
// view pixels and read the fills and strokes back.

#include "CGraphicOps.h"
#include "DT_VectorToolContext.h"
#include "GR_Color.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "PaletteTestUtil.h"
#include "VS_PickingCanvas.h"
#include "VectorModelTestUtil.h"
#include "shapes/DT_ShapeToolFixture.h"

#include <algorithm>
#include <vector>

class DT_PaintToolFixture : public DT_ShapeToolFixture
{
protected:
    void SetUp() override
    {
        DT_ShapeToolFixture::SetUp();
        m_view->pickingCanvas = &m_picking;
        m_manager->SetDrawingView(m_view.get());
        m_view->GetGrOps()->AttachPalettes(&m_palettes.list, palettetest::kScene);
        ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
    }
    void TearDown() override
    {
        m_view->GetGrOps()->AttachPalettes(nullptr, AS_DopeSheetId());
        DT_ShapeToolFixture::TearDown();
    }

    DT_VectorToolContext& Context() const { return m_manager->GetVectorToolContext(); }
    GR_DrawingAccess& Access() const { return SafeCurrentDrawingAccess(Context()); }
    CGraphicOps& Ops() const { return m_view->SetUp(); }

    // A length of view pixels in drawing units.
    double Units(double pixels) const { return Ops().DeviceToModel(pixels); }
    // The drawing points under view pixels, as a polyline.
    GR_BezierPath2d Path(std::initializer_list<QPoint> points) const
    {
        GR_BezierPath2d path;
        for (QPoint const& p : points)
            path.Append(OnGrid(p), true);
        return path;
    }
    // The closed rectangle between two view pixels, counter-clockwise in the
    // drawing, in a hairline of colour 1, its inside filled when asked.
    GR_StrokeData Box(QPoint a, QPoint b, CM_ColorId_t fill = CM_ColorId_t(-1)) const
    {
        const GR_Point2d p = OnGrid(a);
        const GR_Point2d q = OnGrid(b);
        const double x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
        const double y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
        GR_StrokeData data =
            Hairline(vectortest::Polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}));
        if (fill != CM_ColorId_t(-1))
            data.m_colors[1] = GR_Color::CreateWith(fill);
        return data;
    }
    static GR_StrokeData Hairline(GR_BezierPath2d const& path)
    {
        GR_StrokeData data = vectortest::Data(path);
        data.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(1), 0.0f);
        return data;
    }
    // A new top layer of the strokes in the drawing (the current one by default).
    GR_Layer* AddLayer(std::vector<GR_StrokeData> const& strokes, GR_DrawingObj* drawing = nullptr)
    {
        GR_DrawingAccess& access =
            drawing ? SafeCurrentDrawingAccessForDrawing(Context(), *drawing) : Access();
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        GR_Layer* layer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
        for (GR_StrokeData const& data : strokes)
            access.Insert(data, layer);
        access.EndOperations(true);
        Access();
        return layer;
    }
    // The fill seen at a view pixel: the topmost painted zone holding it.
    UT_SharedPtr<GR_Color> FillAt(QPoint at, GR_DrawingObj* drawing = nullptr) const
    {
        auto* vector = dynamic_cast<GR_VectorDrawingObj*>(drawing ? drawing : m_manager->GetDrawingObj());
        if (!vector)
            return {};
        const GR_Point2d p = Under(at);
        for (GR_LayerNode* node = vector->GetTopLayerNode(); node; node = node->GetPreviousLayerNode())
            for (auto it = node->GetLayer()->GetContourBegin(); it != node->GetLayer()->GetContourEnd(); ++it)
                if (!(*it)->IsOutlineContour() && (*it)->GetInsideColor() && Holds(**it, p))
                    return (*it)->GetInsideColor();
        return {};
    }
    // Whether the point lies in the zone and in none of its islands.
    static bool Holds(GR_Contour const& zone, GR_Point2d const& p)
    {
        if (!zone.IsContaining(p, GR_Constants::NonZero))
            return false;
        for (GR_Component const* island : zone.GetChildren())
            if (island && island->GetOutlineContour() &&
                island->GetOutlineContour()->IsContaining(p, GR_Constants::NonZero))
                return false;
        return true;
    }
    CM_ColorId_t FillIdAt(QPoint at, GR_DrawingObj* drawing = nullptr) const
    {
        UT_SharedPtr<GR_Color> fill = FillAt(at, drawing);
        return fill ? fill->GetColorID() : CM_ColorId_t(-1);
    }
    void Choose(DT_ToolEnum tool) { m_manager->SelectTool(tool); }

    palettetest::Palettes m_palettes;
    VS_PickingCanvas m_picking{200, 150, false};
};
