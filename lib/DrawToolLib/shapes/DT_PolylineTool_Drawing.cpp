// The polyline tool's changes to its chain and to the drawing: closing a
// curve into the chain, removing an anchor, and putting the chain into the
// drawing (the last segment alone, or the whole chain rebuilt in place of
// what it had made), cutting the drawing strokes under snapped ends.

#include "DT_PolylineTool.h"

#include "DB_MemFile.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_ToolsSettings.h"
#include "DT_UndoRedo.h"
#include "DT_Util.h"
#include "DT_VectorDrawingCommand.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"
#include "VU_Utils.h"

#include <cmath>
#include <iterator>

namespace {

UT_String PolylineLabel()
{
    return UT_LoadString(UT_String("IDS_DT_POLYLINE_TOOL"), "DT_Strings");
}

// The point index of anchor k of a path.
unsigned int AnchorIndex(GR_BezierPath2d const& path, unsigned int k)
{
    return path.GetOnCurveIndex(k);
}

// Erases inner anchor k with the handles on either side of it, joining its
// two curves.
void EraseInnerAnchor(GR_BezierPath2d& path, unsigned int k)
{
    const unsigned int before = AnchorIndex(path, k - 1);
    const unsigned int at = AnchorIndex(path, k);
    const unsigned int after = AnchorIndex(path, k + 1);
    const unsigned int first = at - before >= 2 ? at - 1 : at;
    const unsigned int last = after - at >= 2 ? at + 2 : at + 1;
    path.Erase(first, last);
}

// Deletes the stroke data the batch did not take, however the change ends.
class InsertsOwner
{
public:
    explicit InsertsOwner(DT_PolylineTool::Inserts& inserts) : m_inserts(inserts) {}
    ~InsertsOwner()
    {
        for (auto& [position, list] : m_inserts)
            for (GR_StrokeData* data : list)
                delete data;
        m_inserts.clear();
    }
    InsertsOwner(InsertsOwner const&) = delete;
    InsertsOwner& operator=(InsertsOwner const&) = delete;

private:
    DT_PolylineTool::Inserts& m_inserts;
};

} // namespace

// ---- the chain

void DT_PolylineTool::BuildLastSegment(bool& lastOnly)
{
    if (m_state != kCommitting)
        return;
    const bool snap = GetCurrentToolContext().GetSettings().GetSnapToContour();
    const bool onOwnLine = snap && !m_segments.empty() && (m_flags & kSnappedOnOwnLine) != 0;
    // Exact equality decides whether the curve goes on from the last segment or starts a chain
    // elsewhere, so whatever moves a segment's end has to move m_curve's start with it.
    const bool continuing = !m_segments.empty() && m_segments.back().path.GetToPoint() == m_curve.GetPoint(0);
    if (onOwnLine) {
        unsigned int index = 0;
        double t = 0.0;
        if (FindLineToSnapOn(m_curve.GetPoint(3), index, t)) {
            GR_BezierPath2d& path = m_segments[index].path;
            path.InsertPoint(t);
            // The whole part of t names the curve and the fraction the place on it. Splitting at
            // 1.4 puts a new anchor between anchors 1 and 2, which becomes number 2 = ceil(1.4). A
            // t of exactly 2 already names an anchor. Taking the end from the changed path makes
            // both meet in the same grid point.
            m_curve.SetPoint(3, path.EvaluateAndRound(std::ceil(t)));
            lastOnly = false; // an earlier segment changed: the whole chain is rebuilt
        }
    }
    const GR_LineStyle style = GetCurrentToolContext().GetPenStyle().GetLineStyle();
    GR_Bezier2d curve(m_curve);
    curve.Straighten();
    if (onOwnLine && continuing && m_segments.back().lineStyle == style) {
        m_segments.back().path.Append(curve);
        m_segments.back().endSnapped = true;
    } else {
        DT_PolylineSegment segment;
        segment.path.Append(curve);
        segment.lineStyle = style;
        // A continuing segment shares its start with the previous end, so it takes over that end's
        // flag. A fresh start counts as snapped whenever snapping is on.
        segment.startSnapped = continuing ? m_segments.back().endSnapped : snap;
        segment.endSnapped = snap && !onOwnLine;
        m_segments.push_back(std::move(segment));
    }
    const GR_Point2d end = m_curve.GetPoint(3);
    // The finished end becomes the next start and the handle pulled out there its first handle.
    // The other two points stay blank until the next press.
    m_curve.SetPoint(0, end);
    m_curve.SetPoint(1, m_nextHandle);
    m_nextHandle = GR_Point2d();
    m_curve.SetPoint(2, GR_Point2d());
    m_curve.SetPoint(3, GR_Point2d());
    m_state = kWaiting;
    m_flags &= ~kSnappedOnOwnLine;
}

// Later segments move down one place, so references to elements from index on are no longer valid
// afterwards.
void DT_PolylineTool::RemoveSegment(std::size_t index)
{
    m_segments.erase(m_segments.begin() + static_cast<std::ptrdiff_t>(index));
}

// Despite the name no distance is measured: p must equal an anchor exactly, so it has to be
// snapped beforehand. Every match in every segment is removed. The index stays put after a
// removal, and the loop still ends because each removal takes points or a whole segment away.
bool DT_PolylineTool::RemoveAnchorIfCloseEnough(GR_Point2d const& p)
{
    bool removed = false;
    std::size_t i = 0;
    while (i < m_segments.size()) {
        GR_BezierPath2d& path = m_segments[i].path;
        const unsigned int count = path.GetNumPointsOnCurve();
        unsigned int k = 0;
        while (k < count && path.GetPoint(AnchorIndex(path, k)) != p)
            ++k;
        // A path with fewer than two anchors has no curve to shorten and is passed over.
        if (k == count || count < 2) {
            ++i;
            continue;
        }
        removed = true;
        const unsigned int last = count - 1;
        if (k > 0 && k < last) {
            EraseInnerAnchor(path, k);
        } else if (k == 0) {
            // With two anchors the segment is a single curve, and nothing drawable is left without
            // one of them. Otherwise the first curve goes and the path begins at anchor 1.
            if (count < 3)
                RemoveSegment(i);
            else
                path.Erase(0, AnchorIndex(path, 1));
        } else if (i + 1 < m_segments.size() && m_segments[i + 1].path.GetFromPoint() == p &&
                   m_segments[i + 1].lineStyle == m_segments[i].lineStyle) {
            // The next segment goes on from here: the two become one.
            path.Append(m_segments[i + 1].path);
            m_segments[i].endSnapped = m_segments[i + 1].endSnapped;
            // Since the append, k is no longer the last anchor but an inner one. Two single
            // curves, for example, become a path with anchors 0, 1 and 2, and anchor 1 goes.
            EraseInnerAnchor(path, k);
            RemoveSegment(i + 1);
        } else {
            // A following segment in another line style is not joined. The loop reaches it next
            // and trims its first curve too, which leaves a gap between the two.
            if (m_state == kWaiting && m_curve.GetPoint(0) == p) {
                // The curve waiting for its end starts from the previous anchor now.
                const unsigned int before = AnchorIndex(path, k - 1);
                // The outgoing handle directly follows the previous anchor if the piece is curved.
                // A straight piece has none, so the handle falls on the anchor. Both points are
                // read before the erase below drops the handle.
                const bool curved = AnchorIndex(path, k) - before >= 2;
                m_curve.SetPoint(0, path.GetPoint(before));
                m_curve.SetPoint(1, path.GetPoint(curved ? before + 1 : before));
            }
            if (count < 3)
                RemoveSegment(i);
            else
                path.Erase(AnchorIndex(path, k - 1) + 1, static_cast<unsigned int>(path.GetNumPoints()));
        }
        // The same segment (or the one now in its place) may hold the point again.
    }
    return removed;
}

// ---- into the drawing

void DT_PolylineTool::ModifyDrawingPermenantly(bool lastOnly)
{
    // An empty chain still matters for a full rebuild: after its last curve was removed, the
    // strokes it had made must be taken back through m_reverse.
    if (m_segments.empty() && (lastOnly || !m_reverse))
        return;
    DT_ToolServices& manager = GetCurrentToolContext().GetManager();
    if (!manager.IsSelectionEmpty())
        manager.FlushSelection();
    DoPreModification(lastOnly);
    try {
        PutIntoDrawing(lastOnly);
    } catch (...) {
        // What ran before the failure stays one step that undo can take back.
        UT_UndoRedoManager* undo = GetCurrentToolContext().GetUndoRedoManager();
        if (undo && undo->IsUndoMarkOpen())
            undo->CloseUndoMark(PolylineLabel());
        throw;
    }
}

void DT_PolylineTool::PutIntoDrawing(bool lastOnly)
{
    Inserts inserts;
    // Declared after inserts so that it is destroyed first, while the map still exists, also when
    // an exception passes through.
    const InsertsOwner owner(inserts);
    StrokeSet erases;
    if (CurrentVectorDrawing() && !m_segments.empty()) {
        // Cuts are sought before any stroke data is made, because the search may move segment ends
        // and the data below copies the paths. Cuts from several ends on one stroke gather in one
        // set, so that stroke is split once.
        Cuts cuts;
        if (lastOnly)
            SeekSnappedLine(m_segments.size() - 1, true, cuts);
        else
            SeekAllSnappedLine(cuts);
        CutVectorStrokes(cuts, inserts, erases);
    }
    if (!m_segments.empty()) {
        UT_NodePosition const top = GetInsertionPosition();
        // The first free place on top. In a rebuild the chain's earlier strokes are already taken
        // back, so its old layers do not count.
        unsigned int index = top.size() > 1 ? top[1] : 0;
        auto at = [](unsigned int i) {
            UT_NodePosition p(0);
            p.Append(i);
            return p;
        };
        auto data = [](DT_PolylineSegment const& segment) {
            auto* stroke = new GR_StrokeData;
            stroke->m_path = segment.path;
            stroke->m_lineStyle = segment.lineStyle;
            return stroke;
        };
        if (lastOnly) {
            const std::size_t n = m_segments.size();
            if (n >= 2 && m_segments[n - 2].path.GetToPoint() == m_segments[n - 1].path.GetFromPoint() &&
                m_segments[n - 2].lineStyle == m_segments[n - 1].lineStyle && index > 0)
                --index; // it goes on the chain's top layer
            inserts[at(index)].push_back(data(m_segments.back()));
        } else {
            // With three layers in the drawing and line styles A, A, B, the segments go to places
            // 3, 3 and 4.
            for (std::size_t i = 0; i < m_segments.size(); ++i) {
                if (i > 0 && m_segments[i].lineStyle != m_segments[i - 1].lineStyle)
                    ++index; // one layer per run of one line style
                inserts[at(index)].push_back(data(m_segments[i]));
            }
        }
    }
    DoModification(lastOnly, inserts, erases);
}

// Leaves the undo mark open on purpose: DoModification, or the handler in ModifyDrawingPermenantly
// after a failure, closes it, so that taking back the old chain and inserting the new one count as
// one step. m_reverse stays owned by the tool while it runs.
void DT_PolylineTool::DoPreModification(bool lastOnly) const
{
    UT_UndoRedoManager* undo = GetCurrentToolContext().GetUndoRedoManager();
    if (lastOnly || !m_reverse || !undo)
        return;
    undo->OpenUndoMark();
    // The drawing returns to its state before the chain.
    undo->ExecuteCommand(m_reverse.get(), PolylineLabel());
}

// The mark is closed only after the new strokes are in. The old reverse command has served its
// purpose by then and is dropped, even if the chain is now empty and ChangeDrawing returned none.
void DT_PolylineTool::DoModification(bool lastOnly, Inserts& inserts, StrokeSet const& erases)
{
    std::unique_ptr<UT_Command> reverse(ChangeDrawing(inserts, erases));
    UT_UndoRedoManager* undo = GetCurrentToolContext().GetUndoRedoManager();
    if (!lastOnly && m_reverse) {
        if (undo)
            undo->CloseUndoMark(PolylineLabel());
        m_reverse.reset();
    }
    if (!reverse)
        return;
    if (!m_reverse) {
        m_reverse = std::move(reverse);
        return;
    }
    // Single curves add up: after the third, m_reverse holds a group of the first two reverses,
    // grouped again with the third. One command can thus take the whole chain back. Ownership
    // passes to the group.
    auto group = std::make_unique<UT_ComplexCommand>();
    group->AddCommand(m_reverse.release());
    group->AddCommand(reverse.release());
    m_reverse = std::move(group);
}

UT_Command* DT_PolylineTool::ChangeDrawing(Inserts& inserts, StrokeSet const& erases)
{
    // Erases come with the pieces that replace them, so without inserts there is nothing to erase
    // either.
    if (inserts.empty())
        return nullptr;
    DT_ToolContext& context = GetCurrentToolContext();
    bool existed = false;
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context.LoadDrawingObj(&existed));
    if (!drawing)
        return nullptr;
    GR_DrawingAccess& access = GetDrawingAccess();
    // Collects the reverse of what the batch does. It lives on the stack, so it must be removed
    // from the access on every way out.
    DT_Util::UndoListener listener;
    access.AddListener(&listener);
    DT_UndoRedo& bracket = context.GetManager().GetUndoRedo(access);
    // The snapshot is handed over and can serve only one change; m_snapshot is empty afterwards.
    if (existed)
        bracket.BeginUndo(PolylineLabel(), m_snapshot.release());
    try {
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        // Inserts run before erases, so no erase comes between working out a position and using
        // it. A place with no layer yet gets a new polyline layer. If that fails too, the list
        // stays with InsertsOwner.
        for (auto& [position, list] : inserts) {
            GR_Layer* layer = drawing->GetLayerAt(position);
            if (!layer)
                if (GR_LayerNode* node = access.CreateLayerNodeAt(GR_Layer::Polyline, position))
                    layer = node->GetLayer();
            if (layer)
                access.Insert(list, layer);
        }
        for (GR_VectorStroke* stroke : erases)
            access.Erase(stroke);
        access.EndOperations(true);
    } catch (...) {
        // Closed in the opposite order of opening: batch, undo bracket, listener. The collected
        // command has no taker here and is deleted.
        if (access.IsBatchOpen())
            access.EndOperations(true);
        if (existed)
            bracket.EndUndo();
        access.RemoveListener(&listener);
        delete listener.Retrieve();
        throw;
    }
    if (existed)
        bracket.EndUndo();
    access.RemoveListener(&listener);
    return listener.Retrieve();
}

// Replaces each stroke by its pieces on the same layer; n parameters give n + 1 pieces. Cuts at
// 0.5 and 1.25 make three, the middle one running from 0.5 to 1.25. The set keeps the parameters
// sorted, which the walk relies on.
void DT_PolylineTool::CutVectorStrokes(Cuts const& cuts, Inserts& inserts, StrokeSet& erases) const
{
    for (auto const& [stroke, parameters] : cuts) {
        // With an empty set the first round would read through end(). A stroke without a layer
        // node has no position to put its pieces at.
        if (parameters.empty() || !stroke->GetLayer() || !stroke->GetLayer()->GetLayerNode())
            continue;
        GR_StrokeData whole;
        stroke->GetStrokeData(whole);
        const UT_NodePosition position(stroke->GetLayer()->GetLayerNode());
        std::vector<GR_StrokeData*>& list = inserts[position];
        double from = 0.0;
        for (auto it = parameters.begin();; ++it) {
            auto* piece = new GR_StrokeData(whole);
            if (it == parameters.begin())
                piece->m_path.TruncateFromAndRound(*it);
            else if (it == parameters.end())
                piece->m_path.TruncateToAndRound(from);
            else
                piece->m_path.TruncateAndRound(from, *it);
            list.push_back(piece);
            if (it == parameters.end())
                break;
            from = *it;
        }
        erases.insert(stroke);
    }
}

// The result says whether p moved, not whether a stroke was found: if p already lies on one, the
// cut is recorded and false comes back.
bool DT_PolylineTool::FindClosestStrokesAndCut(GR_Point2d& p, Cuts& cuts) const
{
    if (!CurrentVectorDrawing())
        return false;
    const double reach = ScreenToWorld(5.0);
    std::pair<GR_VectorStroke*, double> nearest{nullptr, 0.0};
    if (!GetDrawingAccess().GetClosestPoint(p, reach * reach, nearest) || !nearest.first)
        return false;
    GR_BezierPath2d const& path = nearest.first->GetPath();
    const GR_Point2d on = path.EvaluateAndRound(nearest.second);
    const bool moved = on != p;
    p = on;
    const double t = nearest.second;
    // Only inner parameters cut. On a path of two curves 0 and 2 are its ends, where there is
    // nothing to split, while 1, the anchor between them, does count.
    if (t > 0.0 && t < path.GetNumSegments()) {
        std::set<GR_VectorStroke*> sharing;
        nearest.first->GetSharingStrokes(sharing);
        sharing.insert(nearest.first);
        for (GR_VectorStroke* stroke : sharing)
            cuts[stroke].insert(t);
    }
    return moved;
}

// Moves a snapped end onto the stroke found there, together with whatever began or ended at the
// same point. Other code compares these points exactly, so a neighbour left behind would no longer
// count as connected.
void DT_PolylineTool::SeekSnappedLine(std::size_t index, bool checkStart, Cuts& cuts)
{
    if (checkStart && m_segments[index].startSnapped) {
        const GR_Point2d before = m_segments[index].path.GetFromPoint();
        GR_Point2d p = before;
        if (FindClosestStrokesAndCut(p, cuts)) {
            if (index > 0 && m_segments[index - 1].path.GetToPoint() == before)
                m_segments[index - 1].path.SetToPoint(p);
            m_segments[index].path.SetFromPoint(p);
        }
    }
    if (m_segments[index].endSnapped) {
        const GR_Point2d before = m_segments[index].path.GetToPoint();
        GR_Point2d p = before;
        if (FindClosestStrokesAndCut(p, cuts)) {
            if (index + 1 < m_segments.size() && m_segments[index + 1].path.GetFromPoint() == before)
                m_segments[index + 1].path.SetFromPoint(p);
            if (m_curve.GetPoint(0) == before)
                m_curve.SetPoint(0, p); // the chain goes on from the moved end
            m_segments[index].path.SetToPoint(p);
        }
    }
}

void DT_PolylineTool::SeekAllSnappedLine(Cuts& cuts)
{
    bool previousEndSnapped = false;
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        const bool startSnapped = m_segments[i].startSnapped;
        const bool endSnapped = m_segments[i].endSnapped;
        // A joint is searched once, as the end of the earlier segment. The start is looked at only
        // if the segment before did not end snapped.
        if (endSnapped || (startSnapped && !previousEndSnapped))
            SeekSnappedLine(i, !previousEndSnapped, cuts);
        previousEndSnapped = endSnapped;
    }
}

// One past the last layer: with three layers this is 0, 3, and without a drawing 0, 0.
UT_NodePosition DT_PolylineTool::GetInsertionPosition() const
{
    UT_NodePosition position(0);
    GR_VectorDrawingObj* drawing = CurrentVectorDrawing();
    position.Append(drawing && drawing->GetRootnode() ? drawing->GetRootnode()->CountImmediateChildren() : 0);
    return position;
}
