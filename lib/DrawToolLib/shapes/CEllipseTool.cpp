/*
 * Builds the cubic outline of an ellipse inside the box spanned by two view points; the rest of
 * the drag behaviour is inherited from the rectangle tool. The four side midpoints are taken in
 * view pixels and converted to model points one by one, and the handles are then computed from the
 * converted points.
 */
#include "CEllipseTool.h"

#include "CGraphicOps.h"
#include "UT_LoadString.h"

#include <tuple>

namespace {

// Half the circle constant 0.5522847498: the handles span the whole axis.
constexpr double kHandleRatio = 0.2761423749154;

} // namespace

CEllipseTool::CEllipseTool(DT_ToolContext& context) : DT_RectTool(context) {}

UT_String CEllipseTool::GetToolName() const
{
    return UT_LoadString(UT_String("IDS_DT_ELLIPSE_TOOL"), "DT_Strings");
}

// Leaves the shape empty when there are no graphics ops, because the old path is cleared before
// that test.
void CEllipseTool::CalcBezierPath(UT_Point const& a, UT_Point const& b, float)
{
    GR_BezierPath2d& shape = Shape();
    shape.Clear();
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops)
        return;
    // The centre in whole view pixels.
    const UT_Point m((a.x + b.x) / 2, (a.y + b.y) / 2);
    auto model = [&](int x, int y) {
        GR_Point2d p;
        ops->DeviceToModel(UT_Point(x, y), p);
        return p;
    };
    const GR_Point2d s1 = model(m.x, b.y);
    const GR_Point2d s2 = model(a.x, m.y);
    const GR_Point2d s3 = model(m.x, a.y);
    const GR_Point2d s4 = model(b.x, m.y);
    // Both vectors come from a full axis, hence the halved ratio: an axis of 200 gives handles of
    // about 55.2, which is 0.5523 of the radius 100.
    const GR_Vector2d h = (s2 - s4) * kHandleRatio;
    const GR_Vector2d v = (s1 - s3) * kHandleRatio;
    shape.Append(s1, true);
    // Each arc starts at the previous arc's end. The last one returns to s1, so 13 points are
    // appended and the outline closes on its own first point.
    for (auto const& [first, second, to] : {std::tuple{s1 + h, s2 + v, s2}, std::tuple{s2 - v, s3 + h, s3},
                                            std::tuple{s3 - h, s4 - v, s4}, std::tuple{s4 + v, s1 - h, s1}}) {
        shape.Append(first, false);
        shape.Append(second, false);
        shape.Append(to, true);
    }
}
