#pragma once
// The base of the brush-like tools: records a pressure-sensitive stroke,
// paints its pen tip live on the view's canvas, and turns the finished stroke
// into filled outlines by rasterising it into the one-bit vectorisation
// canvas, tracing the set pixels and fitting the traced outlines (the
// vector library's GR_OutlineTracer).

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "CDrawTool.h"
#include "CGraphicOps.h"
#include "DT_FreehandRecorder.h"
#include "GR_OutlineTracer.h"
#include "UT_Rect.h"
#include "VS_Matrix.h"
#include "VS_RGBA.h"

#include <memory>
#include <vector>

class GR_StrokeData;
class VS_Canvas;

class DT_BrushTool : public CDrawTool
{
public:
    // Side of the vectorisation bitmap and of the tracer's mark map.
    static constexpr int kBitmapSide = GR_OutlineTracer::kBitmapSide;

    explicit DT_BrushTool(DT_ToolContext& context);
    ~DT_BrushTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ResetTool() override;
    void ActivateTool() override {}
    // The stroke being traced, drawn again with the view whenever it
    // repaints during the drag; after the release the drawing holds it.
    void Draw(CGraphicOps& ops) override;

    // The colour of the live trace.
    void SetColor(VS_RGBA const& colour) { m_colour = colour; }
    VS_RGBA const& GetColor() const { return m_colour; }
    void ResetRecorder() { m_recorder.reset(); }
    DT_FreehandRecorder const* GetRecorder() const { return m_recorder.get(); }
    // Between a press and its release.
    bool IsTracing() const { return m_tracing; }
    void DrawLastSegment(CGraphicOps& ops);
    void DrawAllSegments(CGraphicOps& ops);

    // The recorded stroke as outline stroke data (the caller's); false when
    // nothing could be traced. The centre line is fitted and its pressure
    // smoothed only for a smoothing above 0; the outlines are always fitted
    // with the pen's smoothing.
    bool Vectorize(std::vector<GR_StrokeData*>& out, double smoothing, bool smoothPressure);
    // The pipeline's steps as the other tools call them (GR_OutlineTracer).
    static CGraphicOps GetAppropriatelyScaledGraphicOps(VS_Canvas& canvas, CGraphicOps const& ops,
                                                        VS_Matrix const& toBitmap)
    {
        return GR_OutlineTracer::GetAppropriatelyScaledGraphicOps(canvas, ops, toBitmap);
    }
    static void CalculateTransformationMatrix(UT_Rect& rect, VS_Matrix& toBitmap, VS_Matrix& fromBitmap)
    {
        GR_OutlineTracer::CalculateTransformationMatrix(rect, toBitmap, fromBitmap);
    }
    static void ProcessVectorizedStrokes(std::vector<GR_StrokeData*>& out, std::vector<GR_StrokeData*>& in,
                                         VS_Matrix const& fromBitmap, CGraphicOps const& ops,
                                         double smoothing)
    {
        GR_OutlineTracer::ProcessVectorizedStrokes(out, in, fromBitmap, ops, smoothing);
    }
    static double OutlineTolerance(double smoothing) { return GR_OutlineTracer::OutlineTolerance(smoothing); }

protected:
    bool HasMoved() const { return m_moved; }

private:
    void DrawTrace(CGraphicOps& ops, bool whole);

    std::unique_ptr<DT_FreehandRecorder> m_recorder;
    VS_RGBA m_colour{0, 0, 0, 0};
    std::unique_ptr<BM_PixelMap<BM_Pixel2>> m_workMap;
    PL_Keyboard::Flags m_pressFlags;
    UT_Point m_pressPoint;
    float m_pressPressure = 1.0f;
    bool m_moved = false;
    bool m_tracing = false;
};
