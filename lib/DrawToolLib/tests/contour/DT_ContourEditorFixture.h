#pragma once
// The contour editor chosen in the drawing view of the shape tools' fixture,
// with helpers that build strokes from view pixels and read them back.

#include "DT_ContourEditingTool.h"
#include "DT_ToolsSettings.h"
#include "DT_VectorToolContext.h"
#include "GR_BezierPath2d.h"
#include "GR_Color.h"
#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "shapes/DT_ShapeToolFixture.h"

#include <utility>
#include <vector>

class DT_ContourEditorFixture : public DT_ShapeToolFixture
{
protected:
    void SetUp() override
    {
        DT_ShapeToolFixture::SetUp();
        m_manager->GrabToolSettings().SetSnapToContour(false);
        m_manager->SelectTool(DT_ToolEnum::kContourEditor);
    }

    DT_ContourEditingTool& Editor() const
    {
        return *dynamic_cast<DT_ContourEditingTool*>(
            m_manager->GetTool(DT_DrawingToolManager::kVectorKind, DT_ToolEnum::kContourEditor));
    }
    static GR_LineStyle Visible()
    {
        return GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(5), 1.0f);
    }

    // A path through view pixels; the second of each pair says whether the
    // point lies on the curve.
    GR_BezierPath2d Path(std::vector<std::pair<QPoint, bool>> const& points) const
    {
        GR_BezierPath2d path;
        for (auto const& [pixel, on] : points)
            path.Append(OnGrid(pixel), on);
        return path;
    }
    GR_BezierPath2d Polyline(std::vector<QPoint> const& pixels) const
    {
        GR_BezierPath2d path;
        for (QPoint const& pixel : pixels)
            path.Append(OnGrid(pixel), true);
        return path;
    }
    // The strokes in a new layer on top, in one batch, with the colour given
    // on their second side.
    GR_Layer* AddLayer(std::vector<GR_BezierPath2d> const& paths, GR_LineStyle const& style = Visible(),
                       UT_SharedPtr<GR_Color> const& side1 = {})
    {
        DT_VectorToolContext& context = m_manager->GetVectorToolContext();
        EXPECT_NE(context.LoadDrawingObj(nullptr), nullptr);
        GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        GR_Layer* layer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
        for (GR_BezierPath2d const& path : paths) {
            GR_StrokeData data;
            data.m_path = path;
            data.m_lineStyle = style;
            data.m_colors[1] = side1;
            access.Insert(data, layer);
        }
        access.EndOperations(true);
        return Layers().back();
    }
    // Every stroke of every layer, bottom up.
    std::vector<GR_VectorStroke*> AllStrokes() const
    {
        std::vector<GR_VectorStroke*> all;
        for (GR_Layer* layer : Layers())
            for (GR_VectorStroke* stroke : Strokes(layer))
                all.push_back(stroke);
        return all;
    }
    QPoint Pixel(GR_Point2d const& p) const
    {
        UT_Point device;
        m_view->SetUp().ModelToDevice(p, device);
        return QPoint(device.x, device.y);
    }
    bool IsAnchorSelected(QPoint pixel) const
    {
        auto found = Editor().GetAnchors().find(OnGrid(pixel));
        return found != Editor().GetAnchors().end() && found->second.IsSelected();
    }
    std::size_t VisibleHandles(QPoint pixel) const
    {
        std::vector<std::pair<int, GR_Point2d>> list;
        auto found = Editor().GetAnchors().find(OnGrid(pixel));
        if (found != Editor().GetAnchors().end())
            found->second.BuildListOfControlPointToDraw(list);
        return list.size();
    }
};
