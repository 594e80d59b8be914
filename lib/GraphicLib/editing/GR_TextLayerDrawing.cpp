// The glyph drawings of a text layer: its glyph outlines laid into one layer
// of a drawing of their own, merged so that overlapping outlines form proper
// filled regions.

#include "CGraphicOps.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_TextLayer.h"
#include "GR_TextLayerGlyphSink.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_NodePosition.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Whether two outlines of the layer cross. Such outlines stand for one filled
// region only once cut where they cross; outlines apart or nested (holes) do
// not cross. Boxes are swept along x, so only neighbours are compared.
bool OutlinesCross(GR_Layer& layer)
{
    std::vector<std::pair<GR_Box2d, GR_VectorStroke const*>> outlines;
    for (GR_VectorStroke const* stroke : layer.GetStrokes())
        outlines.emplace_back(stroke->GetBox(), stroke);
    std::sort(outlines.begin(), outlines.end(),
              [](auto const& a, auto const& b) { return a.first.GetMin().x < b.first.GetMin().x; });
    for (std::size_t i = 0; i < outlines.size(); ++i)
        for (std::size_t j = i + 1; j < outlines.size(); ++j) {
            if (outlines[j].first.GetMin().x > outlines[i].first.GetMax().x)
                break;
            if (outlines[i].first.IsIntersecting(outlines[j].first) &&
                outlines[i].second->GetPath().IsIntersecting(outlines[j].second->GetPath(), true))
                return true;
        }
    return false;
}

using Fill = std::function<void(GR_TextLayerGlyphSink&)>;

std::unique_ptr<GR_VectorDrawingObj> GlyphDrawing(Fill const& fill, CGraphicOps* ops)
{
    auto drawing = std::make_unique<GR_VectorDrawingObj>();
    auto* node = new GR_LayerNode(new GR_Layer(drawing.get(), GR_Layer::Default));
    UT_NodePosition top(0);
    top.Append(drawing->GetRootnode() ? drawing->GetRootnode()->CountImmediateChildren() : 0);
    if (!drawing->InsertNodeAt(top, *node)) {
        delete node;
        return nullptr;
    }
    GR_TextLayerGlyphSink sink(*node->GetLayer());
    fill(sink);
    if (ops && (!drawing->IsColorCoherent() || OutlinesCross(*node->GetLayer()))) {
        // Making the drawing current runs its self-merge at once.
        drawing->SetSelfMergeMode(GR_VectorDrawingObj::SelfMergeKeepColors);
        GR_DrawingAccess access(ops);
        access.SetCurrentDrawing(drawing.get());
    }
    return drawing;
}

} // namespace

std::unique_ptr<GR_VectorDrawingObj> GR_TextLayer::createDrawing(CGraphicOps* ops) const
{
    return GlyphDrawing([this](GR_TextLayerGlyphSink& sink) { buildLayer(sink, nullptr); }, ops);
}

GR_VectorDrawingObj* GR_TextLayer::getDrawing(CGraphicOps* ops) const
{
    if (!m_drawing)
        m_drawing = createDrawing(ops);
    return m_drawing.get();
}

std::unique_ptr<GR_VectorDrawingObj> GR_TextLayer::getTransfoDrawing() const
{
    CGraphicOps ops(CGraphicOps::DefaultRenderer());
    ops.TransformModel(getTransform());
    return createDrawing(&ops);
}

std::unique_ptr<GR_VectorDrawingObj> GR_TextLayer::createSelectionDrawing(std::vector<GR_Box2d>* boxes,
                                                                          CGraphicOps* ops) const
{
    auto drawing =
        GlyphDrawing([this, boxes](GR_TextLayerGlyphSink& sink) { buildSelectionLayer(sink, boxes); }, ops);
    GR_LayerNode* top = drawing ? drawing->GetTopLayerNode() : nullptr;
    if (!top || !top->GetLayer() || top->GetLayer()->GetStrokeCount() == 0)
        return nullptr;
    return drawing;
}
