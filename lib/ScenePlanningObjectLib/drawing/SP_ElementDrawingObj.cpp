/*
 * Draws an element's rectangle as a polyline, either as its outline in a view or as a selection
 * box. The top and side views share one routine, and nothing is drawn unless the frame lies in the
 * element's range and a builder exists. The default colour is set first and may then be replaced
 * by a more specific one. Line width is state of the shared builder, so it is put back to 1 after
 * drawing.
 */
#include "SP_ElementDrawingObj.h"

#include "AS_BaseLevelElement.h"
#include "CAnimationSetObj.h"
#include "CGraphicOps.h"
#include "PR_UserColorSettings.h"
#include "VS_CanvasObjBuilder.h"

namespace {

constexpr int kElementPickingPurpose = 1;
constexpr unsigned long kSelectionGrey = 0xC8C8C8;
// Red is in the lowest byte, as in the packing in DrawOutline: red 0x40, green 0x40, blue 0xDC.
constexpr unsigned long kSelectionBlue = 0xDC4040;

// The polyline is not closed here, so callers repeat the first corner at the end.
void AddCorners(VS_CanvasObjBuilder& builder, std::initializer_list<std::pair<double, double>> corners)
{
    builder.BeginPolyline();
    for (auto [x, y] : corners)
        builder.AddVertice(VS_Vector(float(x), float(y), 0.0f));
    builder.EndObject();
}

} // namespace

SP_ElementDrawingObj::SP_ElementDrawingObj(AS_BaseLevelElement* element, const GR_Rect2d& rectangle)
    : m_element(element), m_rectangle(rectangle)
{
}

// A null element is never shown, which also guards the dereference in DrawOutline.
bool SP_ElementDrawingObj::IsShownAt(int frame) const
{
    return m_element && frame >= m_element->FirstFrame() && frame <= m_element->LastFrame();
}

void SP_ElementDrawingObj::DrawOnTopView(CAnimationSetObj* project, CGraphicOps& ops, int frame)
{
    DrawOutline(project, ops, frame);
}

void SP_ElementDrawingObj::DrawOnSideView(CAnimationSetObj* project, CGraphicOps& ops, int frame)
{
    DrawOutline(project, ops, frame);
}

void SP_ElementDrawingObj::DrawOutline(CAnimationSetObj* project, CGraphicOps& ops, int frame)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!IsShownAt(frame) || !builder)
        return;
    SetDefaultColor(builder, ops);
    // While picking, the line is wider and the timeline colour is left out, so the picking code
    // set above stays in force.
    if (ops.m_pickingMode == kElementPickingPurpose) {
        builder->SetLineWidth(4.0f);
    } else {
        builder->SetLineWidth(3.0f);
        if (const PR_UserColorSettings* settings = project ? project->GetTimelineSettings() : nullptr) {
            const PR_UserColorSettings::ColumnSettings c = settings->GetSettingForLevelObj(*m_element);
            const unsigned long packed = c.red | (c.green << 8) | (static_cast<unsigned long>(c.blue) << 16);
            SetColor(builder, ops.ApplyColor(packed));
        }
    }
    const GR_Rect2d& r = m_rectangle;
    AddCorners(*builder, {{r.x1, r.y1}, {r.x1, r.y2}, {r.x2, r.y2}, {r.x2, r.y1}, {r.x1, r.y1}});
    builder->SetLineWidth(1.0f);
}

void SP_ElementDrawingObj::DrawSelectionBox(CGraphicOps& ops, int frame, bool grey)
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    if (!IsShownAt(frame) || !builder)
        return;
    SetDefaultColor(builder, ops);
    SetColor(builder, ops.ApplyColor(grey ? kSelectionGrey : kSelectionBlue));
    builder->SetLineWidth(2.0f);
    const GR_Rect2d& r = m_rectangle;
    AddCorners(*builder, {{r.x1, r.y1}, {r.x2, r.y1}, {r.x2, r.y2}, {r.x1, r.y2}, {r.x1, r.y1}});
    builder->SetLineWidth(1.0f);
}
