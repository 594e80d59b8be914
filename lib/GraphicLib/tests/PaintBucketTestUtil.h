#pragma once
// Drawings for the paint bucket tests and benchmark, and a picture of a
// drawing's content to show that a failed fill changed nothing.

#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "GR_Paint.h"
#include "VectorModelTestUtil.h"

#include <algorithm>
#include <vector>

namespace painttest {

inline GR_LineStyle Line(GR_LineStyle::LineType type = GR_LineStyle::DeviceWidthLine, float thickness = 1.0f)
{
    return GR_LineStyle(type, CM_ColorId_t(7), thickness);
}

// Inserts the paths as strokes of the layer through one batch (so that they
// are cut where they cross).
inline void Draw(GR_DrawingAccess& access, GR_Layer& layer, std::vector<GR_BezierPath2d> const& paths,
                 GR_LineStyle const& style = Line())
{
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_BezierPath2d const& path : paths) {
        GR_StrokeData data = vectortest::Data(path);
        data.m_lineStyle = style;
        access.Insert(data, &layer);
    }
    access.EndOperations(true);
}

// The square from (x, y) to (x + size, y + size) with a gap of the given
// width in its left side, from y + size / 2 upwards: two strokes meeting at
// the lower left corner.
inline std::vector<GR_BezierPath2d> SquareWithGap(double x, double y, double size, double gap)
{
    double const cut = y + size / 2.0;
    return {
        vectortest::Polyline({{x, cut + gap}, {x, y + size}, {x + size, y + size}, {x + size, y}, {x, y}}),
        vectortest::Polyline({{x, y}, {x, cut}})};
}

// What a fill must leave alone: every layer, bottom first, with its kind
// and its strokes' points and line types.
struct Content
{
    struct StrokePicture
    {
        std::vector<std::pair<float, float>> points;
        int lineType = 0;
        auto operator<=>(StrokePicture const&) const = default;
    };
    std::vector<std::pair<int, std::vector<StrokePicture>>> layers;
    bool operator==(Content const&) const = default;
};

inline Content Picture(GR_VectorDrawingObj const& drawing)
{
    Content content;
    for (GR_LayerNode* node = drawing.GetBottomLayerNode(); node; node = node->GetNextLayerNode()) {
        GR_Layer* layer = node->GetLayer();
        std::vector<Content::StrokePicture> strokes;
        for (GR_VectorStroke* stroke : layer->GetStrokes()) {
            Content::StrokePicture picture;
            for (GR_BezierPath2d::Point const& p : stroke->GetPath().GetPoints())
                picture.points.emplace_back(p.x, p.y);
            picture.lineType = stroke->GetLineStyle().GetLineType();
            strokes.push_back(picture);
        }
        std::sort(strokes.begin(), strokes.end());
        content.layers.emplace_back(static_cast<int>(layer->GetLayerType()), strokes);
    }
    return content;
}

} // namespace painttest
