/*
 * Joins the gaps between strokes that a hand-drawn line passes along. The release samples the
 * recorded line, and each sample near a stroke becomes a hit: a stroke with a parameter on its
 * path. CloseGaps cuts the hits into runs wherever IsABreak sees a jump, links neighbouring runs
 * at a near pair of hits, rebuilds the touched strokes with points there and puts the joins in a
 * layer of their own. The hits must stay in their order along the line, as the runs are built from
 * neighbours.
 */
#include "DT_CloseGapTool.h"

#include "CGraphicOps.h"
#include "DT_LassoRecorder.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_UndoRedo.h"
#include "DT_VectorToolContext.h"
#include "GR_BezierPath2d.h"
#include "GR_BezierPathDiscretizer.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorStroke.h"
#include "UT_LoadString.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace {

constexpr double kSearchPixels = 20.0;

using Hit = DT_CloseGapTool::Hit;
using Run = std::vector<Hit>;

double SquaredDistance(Hit const& a, Hit const& b)
{
    const GR_Vector2d d = a.first->GetPath().Evaluate(a.second) - b.first->GetPath().Evaluate(b.second);
    return d.x * d.x + d.y * d.y;
}

// The nearest pair of hits of two runs; the search over the first run stops
// at the first hit that brings no improvement.
std::pair<Hit, Hit> NearestPair(Run const& from, Run const& to)
{
    // Both runs must hold at least one hit. If the nearest distances of successive hits are 9, 4,
    // 6 and 1, the search stops at 6 and returns the pair at 4.
    std::pair<Hit, Hit> gap(from.front(), to.front());
    double best = std::numeric_limits<double>::max();
    for (Hit const& a : from) {
        bool improved = false;
        for (Hit const& b : to) {
            const double d = SquaredDistance(a, b);
            if (d < best) {
                best = d;
                gap = {a, b};
                improved = true;
            }
        }
        if (!improved)
            break;
    }
    return gap;
}

} // namespace

void DT_CloseGapTool::OnLButtonDown(PL_Keyboard::Flags, UT_Point const& point, float)
{
    StartRecording(std::make_unique<DT_LassoRecorder>(), point);
}

void DT_CloseGapTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const&)
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (GetRecorder() && ops) {
        // The recorder is not told of the release: the line stays open.
        GR_BezierPath2d line;
        GetRecorder()->GetPath(*ops, line);
        std::vector<Hit> hits;
        GetNearStrokePoints(ops->DeviceToModel(kSearchPixels), line, hits);
        if (hits.size() >= 2)
            CloseGaps(hits);
    }
    ResetTool();
    InvalidateCanvas();
}

void DT_CloseGapTool::GetNearStrokePoints(double radius, GR_BezierPath2d const& line,
                                          std::vector<Hit>& hits) const
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops || line.GetNumPoints() == 0)
        return;
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(GetCurrentToolContext());
    std::vector<GR_Point2d> points;
    GR_BezierPathDiscretizer(ops->GetDiscretizationScale()).Discretize(line, points);
    for (GR_Point2d const& p : points) {
        Hit hit(nullptr, 0.0);
        // The limit is given squared. A sample with no stroke in reach leaves no hit, so the hits
        // before and after an empty stretch become neighbours in the list.
        if (access.GetClosestPoint(p, radius * radius, hit) && hit.first)
            hits.push_back(hit);
    }
}

bool DT_CloseGapTool::IsABreak(Hit const& a, Hit const& b) const
{
    if (a.first != b.first)
        return true;
    const double d = std::abs(a.second - b.second);
    // Within one segment's length the hits lie on one side.
    if (!(d >= 1.0))
        return false;
    GR_BezierPath2d const& path = a.first->GetPath();
    const GR_Point2d from = path.GetFromPoint();
    const GR_Point2d to = path.GetToPoint();
    if (from.x != to.x || from.y != to.y)
        return true;
    // On a closed stroke, hits on both sides of its closing point are no break.
    const double n = path.GetNumPointsOnCurve();
    // With 5 on-curve points the parameters run from 0 to 4 and the limit is 3: hits at 3.8 and
    // 0.1 differ by 3.7 and stay together across the closing point, while 0.5 and 2.5 differ by 2
    // and make a break.
    return d <= (n - 1.0) - 1.0;
}

void DT_CloseGapTool::CloseGaps(std::vector<Hit> const& hits)
{
    DT_ToolContext& context = GetCurrentToolContext();
    DT_ToolServices& manager = context.GetManager();
    if (!manager.IsSelectionEmpty())
        manager.FlushSelection();

    // Hits on strokes A, A, B, B, A give the runs AA, BB and A, hence two gaps. No run is empty,
    // which NearestPair relies on: each gets a hit before the next one opens, and the last takes
    // the final hit.
    std::vector<Run> runs(1);
    for (std::size_t i = 0; i + 1 < hits.size(); ++i) {
        runs.back().push_back(hits[i]);
        if (IsABreak(hits[i], hits[i + 1]))
            runs.emplace_back();
    }
    runs.back().push_back(hits.back());
    std::vector<std::pair<Hit, Hit>> gaps;
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        gaps.push_back(NearestPair(runs[i], runs[i + 1]));

    // The parameters where joins attach, per stroke in creation order.
    std::map<GR_VectorStroke*, std::vector<double>, GR_VectorStroke::SerialLess> parameters;
    for (auto const& gap : gaps) {
        parameters[gap.first.first].push_back(gap.first.second);
        parameters[gap.second.first].push_back(gap.second.second);
    }

    bool existed = false;
    // A failed load leaves before an undo step or a batch of operations is open, so nothing needs
    // closing.
    if (!context.LoadDrawingObj(&existed))
        return;
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
    DT_UndoRedo& undo = manager.GetUndoRedo(access);
    // The step is opened only for a drawing that was there before the load; the same flag guards
    // EndUndo.
    if (existed)
        undo.BeginUndo(UT_LoadString(UT_String("IDS_DT_CLOSE_GAP_TOOL"), nullptr));
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // Each touched stroke, and every stroke sharing its path, rebuilt with an
    // on-curve point at each attachment.
    std::map<GR_VectorStroke*, GR_BezierPath2d, GR_VectorStroke::SerialLess> rebuilt;
    for (auto& entry : parameters) {
        GR_BezierPath2d path = entry.first->GetPath();
        path.InsertPoints(entry.second);
        std::set<GR_VectorStroke*> sharing;
        entry.first->GetSharingStrokes(sharing);
        // Pointer order can differ from run to run; serial order makes the new strokes arrive in
        // the same sequence each time.
        const std::set<GR_VectorStroke*, GR_VectorStroke::SerialLess> ordered(sharing.begin(), sharing.end());
        for (GR_VectorStroke* stroke : ordered) {
            GR_StrokeData data;
            stroke->CopyAttributes(data);
            data.m_path = path;
            access.Insert(data, stroke->GetLayer());
            access.Erase(stroke);
        }
        rebuilt[entry.first] = path;
    }
    std::vector<GR_StrokeData*> joins;
    // Walked backwards so that each pop from the end matches its push. When both sides lie on one
    // stroke its list reads a1, b1, a2, b2, and the last gap takes b2, then a2.
    for (auto gap = gaps.rbegin(); gap != gaps.rend(); ++gap) {
        std::vector<double>& bList = parameters[gap->second.first];
        const double tb = bList.back();
        bList.pop_back();
        std::vector<double>& aList = parameters[gap->first.first];
        const double ta = aList.back();
        aList.pop_back();
        auto* join = new GR_StrokeData;
        // The ends are evaluated on the rebuilt paths, as the strokes that were hit have been
        // erased by now.
        join->m_path.Append(rebuilt[gap->first.first].EvaluateAndRound(ta), true);
        join->m_path.Append(rebuilt[gap->second.first].EvaluateAndRound(tb), true);
        join->m_lineStyle = GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(0), 1.0f);
        joins.push_back(join);
    }
    access.EndOperations(true);
    if (!joins.empty())
        access.CreateLayerAbove(joins, GR_Layer::GapClosing, nullptr);
    for (GR_StrokeData* join : joins)
        delete join;
    if (existed)
        undo.EndUndo();
    TellIfStrokesHidden();
}
