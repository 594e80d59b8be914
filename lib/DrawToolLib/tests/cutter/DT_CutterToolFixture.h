#pragma once
// The program's scissor tool in the select tool's 200 x 150 drawing view,
// over a filled and drawn square A from the view pixel (20, 20) to (60, 60)
// and a rectangle B from (120, 60) to (170, 120), with helpers reading the
// piece and the drawing back.

#include "DT_CutterTool.h"
#include "GR_Contour.h"
#include "GR_TextNode.h"
#include "selection/DT_SelectToolFixture.h"

#include <vector>

class DT_CutterToolFixture : public DT_SelectToolFixture
{
protected:
    void SetUp() override
    {
        DT_SelectToolFixture::SetUp();
        m_a = AddLayer({Rectangle({20, 20}, {60, 60}, true)});
        m_b = AddLayer({Rectangle({120, 60}, {170, 120}, true)});
        m_bStrokes = StrokeCount(m_b);
        m_manager->SelectTool(DT_ToolEnum::kScissor);
    }

    DT_CutterTool& Cutter() const { return dynamic_cast<DT_CutterTool&>(*m_manager->GetDrawingTool()); }

    // The boxes, in view pixels, of the filled zones of a layer.
    std::vector<GR_Box2d> FilledZones(GR_Layer const* layer) const
    {
        std::vector<GR_Box2d> zones;
        if (!layer)
            return zones;
        for (auto contour = layer->GetContourBegin(); contour != layer->GetContourEnd(); ++contour) {
            if ((*contour)->IsOutlineContour() || !(*contour)->GetInsideColor())
                continue;
            GR_Box2d box;
            box.AddClosed(Device((*contour)->GetBox().GetMin()));
            box.AddClosed(Device((*contour)->GetBox().GetMax()));
            zones.push_back(box);
        }
        return zones;
    }
    // The one filled zone of a layer; fails the test for another count.
    GR_Box2d Zone(GR_Layer const* layer) const
    {
        const std::vector<GR_Box2d> zones = FilledZones(layer);
        EXPECT_EQ(zones.size(), 1u);
        return zones.empty() ? GR_Box2d() : zones.front();
    }
    std::vector<GR_Layer*> PieceDrawingLayers() const
    {
        std::vector<GR_Layer*> layers;
        GR_VectorDrawingObj const* piece = Cutter().GetPieceDrawing();
        for (unsigned i = 0; piece && i < piece->GetLayerCount(); ++i)
            layers.push_back(piece->GetLayerAt(i));
        return layers;
    }
    unsigned TextCount() const
    {
        UT_Node const* root = Drawing().GetTextRootnode();
        return root ? root->CountImmediateChildren() : 0;
    }
    // A rubber band around A alone.
    void CutA() { Drag({{10, 10}, {40, 40}, {70, 70}}); }

    GR_Layer* m_a = nullptr;
    // Both go when a commit replaces the drawing's layers.
    GR_Layer* m_b = nullptr;
    int m_bStrokes = 0;
};
