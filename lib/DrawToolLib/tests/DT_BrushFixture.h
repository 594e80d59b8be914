#pragma once
// The brush tools on a canvas view of 200 x 150 pixels through the drawing
// tool manager with the program's tools: the pen 2 to 12 view pixels wide,
// smoothing 2, the brush chosen; tablet strokes and what they left.

#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DT_CanvasViewFixture.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_PenStyleManager.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "PL_Window.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

inline UT_String Text(char const* id)
{
    return UT_LoadString(UT_String(id), "DT_Strings");
}

class DT_BrushFixture : public DT_CanvasViewFixture
{
protected:
    void SetUp() override
    {
        DT_CanvasViewFixture::SetUp();
        m_pixel = m_view->SetUp().DeviceToModel(1.0);
        SetPen(2, 12, 2);
    }

    DT_VectorToolContext& Context() const { return m_manager->GetVectorToolContext(); }
    GR_VectorDrawingObj* Drawing() const
    {
        return dynamic_cast<GR_VectorDrawingObj*>(Context().GetDrawingObj());
    }
    UT_UndoRedoManager& Undo() { return *m_project.GetUndoRedoManager(); }

    // Sizes in view pixels; the tool takes the pen when chosen again.
    void SetPen(double minimum, double maximum, std::uint32_t smoothing)
    {
        CPenStyle pen = Context().GetPenStyle();
        pen.SetMinimumSize(static_cast<std::uint32_t>(std::lround(minimum * m_pixel)));
        pen.SetMaximumSize(static_cast<std::uint32_t>(std::lround(maximum * m_pixel)));
        pen.SetSmoothing(smoothing);
        pen.SetShape(CPenStyle::PenStyleEnum(0));
        Context().SetPenStyle(pen);
        // The eraser switches the current pen between these two.
        GR_GlobalPenStyleManager.GetBrushPen() = pen;
        GR_GlobalPenStyleManager.GetEraserPen() = pen;
        m_manager->SelectTool(DT_ToolEnum::kGrabber);
        m_manager->SelectTool(DT_ToolEnum::kBrush);
    }
    // A tablet stroke: the press, then one move message per further point.
    void Stroke(std::vector<UT_Point> const& points, std::vector<float> pressures)
    {
        PL_Window const window(m_view.get());
        m_manager->HandleToolMessage(DT_ToolManager::kLButtonDown, PL_Keyboard::Flags(false), &points[0],
                                     &pressures[0], 1, window);
        for (std::size_t i = 1; i < points.size(); ++i)
            m_manager->HandleToolMessage(DT_ToolManager::kMouseMove, PL_Keyboard::Flags(false), &points[i],
                                         &pressures[i], 1, window);
        m_manager->HandleToolMessage(DT_ToolManager::kLButtonUp, PL_Keyboard::Flags(false), &points.back(),
                                     &pressures.back(), 1, window);
    }
    // The outlines' box of the top layer, in view pixels.
    GR_Box2d TopBox() const
    {
        GR_Box2d model = Drawing()->GetTopLayer()->GetBox();
        GR_Box2d device;
        m_view->SetUp().ModelToDevice(model, device);
        return device;
    }
    // The least and greatest distance, in view pixels, from a centre to the
    // outline points on the curve within 30 pixels of it.
    std::pair<double, double> Reach(GR_Point2d const& centre) const
    {
        std::vector<GR_StrokeData*> outlines;
        Drawing()->GetAllDataStrokes(outlines);
        double nearest = 1e9, farthest = 0.0;
        for (GR_StrokeData* outline : outlines) {
            GR_BezierPath2d const& path = outline->m_path;
            for (unsigned i = 0; i < path.GetNumPoints(); ++i) {
                GR_Point2d device;
                m_view->SetUp().ModelToDevice(path.GetPoint(i), device);
                double const distance = (device - centre).GetLength();
                if (path.IsOnCurve(i) && distance < 30.0) {
                    nearest = std::min(nearest, distance);
                    farthest = std::max(farthest, distance);
                }
            }
            delete outline;
        }
        return {nearest, farthest};
    }

    // The drawing as its file body stores it.
    std::vector<unsigned char> Bytes() const
    {
        DB_MemFile file;
        CPersistentStore store(&file, true);
        Drawing()->Store(store);
        return std::vector<unsigned char>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }

    double m_pixel = 1.0;
};
