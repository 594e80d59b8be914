/*
 * Records a pressure-sensitive stroke, paints it while the button is down and converts it to
 * outline strokes on request. A press creates the recorder, moves feed and paint it, and the
 * release ends the live trace but keeps the recorder, because derived tools call Vectorize after
 * it. Vectorize draws the recorded stroke into a bitmap, traces that and maps the outlines back to
 * drawing units. ResetTool drops the recorder, after which painting and vectorising do nothing
 * until the next press.
 */
#include "DT_BrushTool.h"

#include "CCanvas.h"
#include "CColorList.h"
#include "DT_ToolContext.h"
#include "DT_VectorToolContext.h"
#include "GR_Bitmap2Vector.h"
#include "GR_PathLimitError.h"
#include "GR_StrokeData.h"
#include "PR_Preferences.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_Framework.h"
#include "VS_VectorizationCanvas.h"

#include <algorithm>
#include <cmath>

DT_BrushTool::DT_BrushTool(DT_ToolContext& context) : CDrawTool(context), m_pressFlags(false) {}

DT_BrushTool::~DT_BrushTool()
{
    DT_BrushTool::ResetTool();
}

void DT_BrushTool::ResetTool()
{
    m_tracing = false;
    m_recorder.reset();
    m_workMap.reset();
}

void DT_BrushTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure)
{
    m_recorder = std::make_unique<DT_FreehandRecorder>();
    // No tip is drawn smaller than one view pixel's worth of drawing units.
    CGraphicOps* ops = GetCurrentGrOps();
    // One view pixel in drawing units is a floor for both pen sizes: at 12.7 units per pixel, px
    // is 12, so a minimum of 5 becomes 12 and a maximum of 40 stays. The range test comes before
    // the cast because converting a double that does not fit is undefined; such a value gives 0
    // and leaves the pen sizes alone.
    double const pixel = ops ? ops->DeviceToModel(1.0) : 0.0;
    std::uint32_t const px = pixel > 0.0 && pixel < 4294967295.0 ? static_cast<std::uint32_t>(pixel) : 0;
    std::uint32_t const minimum = std::max(m_penStyle.GetMinimumSize(), px);
    std::uint32_t const maximum = std::max(m_penStyle.GetMaximumSize(), px);
    // The recorder takes int, so larger unsigned sizes are capped instead of turning negative.
    m_recorder->SetPenAttributes(static_cast<int>(std::min<std::uint32_t>(minimum, INT32_MAX)),
                                 static_cast<int>(std::min<std::uint32_t>(maximum, INT32_MAX)),
                                 m_penStyle.GetBrushShape());
    // The press is kept aside, not recorded yet; the first move that can paint, or the release of
    // a click, adds it.
    m_pressFlags = flags;
    m_pressPoint = point;
    m_pressPressure = pressure;
    m_moved = false;
    m_tracing = true;
}

void DT_BrushTool::OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                               unsigned count)
{
    CGraphicOps* ops = GetCurrentGrOps();
    // Returning before m_moved is set keeps the press point pending for a later move.
    if (!m_recorder || !ops || !ops->GetVisualBuilder())
        return;
    // The stroke starts where the button went down: the first move the
    // toolkit delivers may already be far from it (moves are merged while
    // the program is busy, and a quick flick brings only one).
    bool const fromPress = !m_moved;
    m_moved = true;
    VS_Canvas& canvas = *ops->GetVisualCanvas();
    VS_CanvasObjBuilder& builder = *ops->GetVisualBuilder();
    builder.SaveGraphicState();
    builder.SetTransparency(false);
    if (canvas.BeginDraw(true, false, false)) {
        PR_Preferences const& preferences = PR_Preferences::GetInstance();
        CCanvas* view = GetCurrentToolContext().GetCanvas();
        if (preferences.m_openGLFSAA && preferences.RendererType() == VS_Framework::OpenGLRenderer && view) {
            // Full-scene anti-aliasing keeps no picture to paint over.
            builder.SetTransparency(true);
            // The view's objects are repainted first and would cover the trace, so the whole
            // stroke is drawn again on top.
            view->DrawAllCanvasObj(*ops, 0);
            builder.SetTransparency(false);
            if (fromPress)
                m_recorder->AddPoint(*ops, m_pressPoint, m_pressPressure);
            for (unsigned i = 0; i < count; ++i)
                m_recorder->AddPoint(*ops, points[i], pressures[i]);
            DrawAllSegments(*ops);
        } else {
            if (fromPress)
                m_recorder->AddPoint(*ops, m_pressPoint, m_pressPressure);
            // Each point is painted as it is added, since DrawLastSegment covers just the newest
            // segment: five merged moves need five calls.
            for (unsigned i = 0; i < count; ++i) {
                m_recorder->AddPoint(*ops, points[i], pressures[i]);
                DrawLastSegment(*ops);
            }
            // The software picture keeps what was drawn over it; an OpenGL
            // framebuffer is redrawn whole at its paint.
            if (view && preferences.RendererType() != VS_Framework::OpenGLRenderer)
                view->MarkPictureWhole();
        }
        canvas.EndDraw(true);
    }
    builder.RestoreGraphicState();
}

void DT_BrushTool::OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point)
{
    // A click leaves one tip.
    if (!m_moved)
        OnMouseMove(m_pressFlags, &m_pressPoint, &m_pressPressure, 1);
    // Cleared before the repaint is requested, so that Draw no longer adds the live trace to it.
    m_tracing = false;
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
}

void DT_BrushTool::Draw(CGraphicOps& ops)
{
    if (m_tracing)
        DrawAllSegments(ops);
}

void DT_BrushTool::DrawLastSegment(CGraphicOps& ops)
{
    DrawTrace(ops, false);
}

void DT_BrushTool::DrawAllSegments(CGraphicOps& ops)
{
    DrawTrace(ops, true);
}

void DT_BrushTool::DrawTrace(CGraphicOps& ops, bool whole)
{
    if (!m_recorder)
        return;
    if (VS_CanvasObjBuilder* builder = ops.GetVisualBuilder())
        builder->AddColor(m_colour);
    if (whole)
        m_recorder->Draw(ops);
    else
        m_recorder->DrawLastSegment(ops);
}

bool DT_BrushTool::Vectorize(std::vector<GR_StrokeData*>& out, double smoothing, bool smoothPressure)
{
    auto* context = dynamic_cast<DT_VectorToolContext*>(&GetCurrentToolContext());
    CGraphicOps* ops = GetCurrentGrOps();
    if (!context || !m_recorder || !ops)
        return false;
    if (smoothing > 0.0) {
        m_recorder->FitBezierPath(*ops, smoothing);
        // The second argument is the smoothing capped at 2 and truncated: 0.5 gives 0, 1.7 gives 1
        // and 5 gives 2.
        if (smoothPressure)
            m_recorder->SmoothPressureMap(1, static_cast<int>(std::min(smoothing, 2.0)));
    }
    UT_Rect rect = m_recorder->GetDeviceBBox(*ops);
    VS_Matrix toBitmap, fromBitmap;
    // Takes rect by reference and may adjust it; the tracer below is given the same rect, so this
    // call must come first.
    CalculateTransformationMatrix(rect, toBitmap, fromBitmap);

    VS_VectorizationCanvas& canvas = context->GetVectCanvas();
    CGraphicOps scaled = GetAppropriatelyScaledGraphicOps(canvas, *ops, toBitmap);
    // Records the palette colours drawn; the tracer colours the outlines from it.
    CColorList colours;
    // Must be attached before ApplyColor below, or the pen's colour would not be recorded for the
    // tracer.
    scaled.SetColorTransform(&colours);
    canvas.SetBackground(VS_RGBA(0, 0, 0, 0));
    scaled.GetVisualBuilder()->AddColor(scaled.ApplyColor(m_penStyle.GetColor()));
    if (canvas.BeginDraw(false, true, false)) {
        m_recorder->Draw(scaled);
        canvas.EndDraw(false);
    }
    BM_PixelMap<BM_Pixel1>& bitmap = canvas.GetBitmap();
    if (bitmap.GetWidth() == 0)
        return false;
    // Allocated at the first trace and reused by later strokes until ResetTool frees it.
    if (!m_workMap)
        m_workMap = std::make_unique<BM_PixelMap<BM_Pixel2>>(kBitmapSide, kBitmapSide);
    std::vector<GR_StrokeData*> traced;
    try {
        GR_Bitmap2Vector<BM_Pixel1>(bitmap, *m_workMap, rect).Vectorize(traced, colours);
        ProcessVectorizedStrokes(out, traced, fromBitmap, scaled, m_penStyle.GetSmoothing());
    } catch (GR_PathLimitError const&) {
        // An outline too long for a path: nothing of the stroke is kept.
        for (GR_StrokeData* stroke : traced)
            delete stroke;
        return false;
    }
    return true;
}
