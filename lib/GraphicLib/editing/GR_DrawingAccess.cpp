#include "GR_DrawingAccess.h"

#include "GR_GeometricHashTable.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_PathHalvingsCache.h"
#include "GR_StrokeBoxTree.h"
#include "GR_StrokeData.h"
#include "GR_StrokeSplitter.h"
#include "GR_Utilities.h"
#include "GR_VectorDrawingObj.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace {
// The index covers this many cells a side of this size when first built.
constexpr int kIndexCells = 128;
constexpr double kIndexCellSize = 64.0;
// Rounding split points can make pieces cross again; drawn and loaded
// drawings settle in two or three rounds. Rounds stop here at the latest: the
// legs of a curve folding back along itself are otherwise cut a little
// further along their overlap every round, each round costing a crossing
// search over the whole fold.
constexpr int kMaxSplitRounds = 4;
// How near the segment boxes of two queued strokes must come for their paths
// to be crossed: sixteen grid steps, well beyond where halving and rounding
// put a crossing.
constexpr double kQueuedStrokeMargin = 1.0 / 64.0;
// A million cuts make a million pieces, some hundreds of megabytes.
std::size_t s_cutLimit = 1000000;

// Strokes in creation order: what a batch makes and the order it fills its
// layers in must not follow heap addresses.
template <typename Strokes> std::vector<GR_VectorStroke*> InCreationOrder(Strokes const& strokes)
{
    // Sorted by serials read once each: a merge queues hundreds of thousands.
    std::vector<std::pair<std::uint64_t, GR_VectorStroke*>> keyed;
    keyed.reserve(strokes.size());
    for (auto const& entry : strokes) {
        GR_VectorStroke* stroke = nullptr;
        if constexpr (std::is_pointer_v<std::decay_t<decltype(entry)>>)
            stroke = entry;
        else
            stroke = entry.first;
        keyed.emplace_back(stroke->GetSerial(), stroke);
    }
    std::sort(keyed.begin(), keyed.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    std::vector<GR_VectorStroke*> ordered;
    ordered.reserve(keyed.size());
    for (auto const& [serial, stroke] : keyed)
        ordered.push_back(stroke);
    return ordered;
}

double LastParameter(GR_BezierPath2d const& path)
{
    unsigned int const n = path.GetNumPointsOnCurve();
    return n == 0 ? 0.0 : n - 1.0;
}

bool IsInner(double parameter, GR_BezierPath2d const& path)
{
    return parameter != 0.0 && parameter != LastParameter(path);
}

bool IsCutter(GR_VectorStroke const* stroke)
{
    return stroke->GetLineStyle().GetLineType() == GR_LineStyle::Cutter;
}

// The layers held by a node and everything below it.
void CollectLayers(UT_Node* node, std::vector<GR_Layer*>& layers)
{
    if (auto* layerNode = dynamic_cast<GR_LayerNode*>(node); layerNode && layerNode->GetLayer())
        layers.push_back(layerNode->GetLayer());
    for (UT_Node* child = node->GetFirstChild(); child; child = child->GetNext())
        CollectLayers(child, layers);
}

// The segment of the path a crossing parameter lies on, and its degree.
unsigned int SegmentAt(GR_BezierPath2d const& path, double parameter)
{
    unsigned int const segments = path.GetNumSegments();
    double const k = std::floor(parameter);
    return k <= 0.0 ? 0u : std::min(static_cast<unsigned int>(k), segments == 0 ? 0u : segments - 1u);
}

unsigned int SegmentDegree(GR_BezierPath2d const& path, unsigned int k)
{
    unsigned int const degree = path.GetOnCurveIndex(k + 1) - path.GetOnCurveIndex(k);
    return std::clamp(degree, 1u, GR_Bezier2d::MaxDegree);
}

// Segments of degrees m and n cross at most m * n times; the search finds a
// crossing at most twice (on both sides of a split point), and crossings at
// the segments' ends may come from their neighbours too. More records for one
// pair of segments come only from curves lying on one another, whose pieces
// stand for chords meeting all along: the first ones found are kept, so that
// the merge does not cut such strokes into thousands of pieces.
void KeepPossibleCrossings(GR_BezierPath2d const& a, GR_BezierPath2d const& b,
                           std::vector<GR_Segment2d::Intersection>& records)
{
    if (records.size() <= 2u * GR_Bezier2d::MaxDegree * GR_Bezier2d::MaxDegree + 4u)
        return;
    std::map<std::pair<unsigned int, unsigned int>, std::size_t> perPair;
    std::size_t kept = 0;
    for (GR_Segment2d::Intersection const& record : records) {
        unsigned int const k = SegmentAt(a, record.thisSide.ratio);
        unsigned int const l = SegmentAt(b, record.otherSide.ratio);
        std::size_t& count = perPair[{k, l}];
        if (count++ < 2u * SegmentDegree(a, k) * SegmentDegree(b, l) + 4u)
            records[kept++] = record;
    }
    records.resize(kept);
}

UT_NodePosition PositionOf(GR_Layer const* layer)
{
    return UT_NodePosition(layer ? layer->GetLayerNode() : nullptr);
}
} // namespace

bool GR_DrawingAccess::IntersectionLess::operator()(Intersection const& a, Intersection const& b) const
{
    if (a.stroke != b.stroke)
        return GR_VectorStroke::SerialLess()(a.stroke, b.stroke);
    return a.parameter < b.parameter;
}

std::vector<GR_DrawingAccess::Intersection> const& GR_DrawingAccess::IntersectionSet::Sorted()
{
    if (m_sorted == m_cuts.size())
        return m_cuts;
    // Sorted by keys read once, stably: of equal places the first found
    // (the sorted ones before the new) comes first and stays.
    struct Key
    {
        std::uint64_t serial;
        double parameter;
        std::uint32_t at;
    };
    std::vector<Key> keys;
    keys.reserve(m_cuts.size());
    for (std::size_t i = 0; i < m_cuts.size(); ++i)
        keys.push_back({m_cuts[i].stroke->GetSerial(), m_cuts[i].parameter, static_cast<std::uint32_t>(i)});
    auto const less = [](Key const& a, Key const& b) {
        if (a.serial != b.serial)
            return a.serial < b.serial;
        return a.parameter < b.parameter;
    };
    std::stable_sort(keys.begin(), keys.end(), less);
    std::vector<Intersection> kept;
    kept.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (i == 0 || less(keys[i - 1], keys[i]))
            kept.push_back(m_cuts[keys[i].at]);
    m_cuts.swap(kept);
    m_sorted = m_cuts.size();
    return m_cuts;
}

std::size_t GR_DrawingAccess::IntersectionSet::size()
{
    return Sorted().size();
}

GR_DrawingAccess::GR_DrawingAccess(CGraphicOps* ops) : m_ops(ops)
{
    // A fresh access never matches a drawing's stamp by accident.
    m_indexStamp = ++GR_DrawingObjModif::m_globalVal;
}

void GR_DrawingAccess::SetCurrentDrawing(GR_DrawingObj* drawing)
{
    auto* vector = dynamic_cast<GR_VectorDrawingObj*>(drawing);
    if (vector == m_drawing)
        return;
    // An index built for the previous drawing must not pass for the new one.
    // The previous drawing is not read: it may be gone already (a drop or an
    // undo replaces a drawing's content while tools still point at it).
    if (vector && vector->GetModificationStamp().GetValue() == m_indexStamp)
        vector->UpdateModificationFlags();
    m_drawing = vector;
    // A pending self-merge waits while a batch is open (it would empty the
    // queue); the drawing is merged the next time it becomes current.
    if (m_drawing && m_drawing->GetSelfMergeMode() != GR_VectorDrawingObj::NoSelfMerge)
        SelfMergeCurrentDrawing();
}

void GR_DrawingAccess::AddListener(GR_Listener* listener)
{
    if (listener)
        m_listeners.insert(listener);
}

void GR_DrawingAccess::RemoveListener(GR_Listener* listener)
{
    m_listeners.erase(listener);
}

void GR_DrawingAccess::BeginOperations(FillType fill)
{
    m_fillType = fill;
    m_batchOpen = true;
    m_operations.clear();
    m_touchedLayers.clear();
    ClearColorVotes();
    LoadMatrix();
}

std::size_t GR_DrawingAccess::GetCutLimit()
{
    return s_cutLimit;
}

void GR_DrawingAccess::SetCutLimit(std::size_t cuts)
{
    s_cutLimit = cuts;
}

void GR_DrawingAccess::EndOperations(bool cleanUp)
{
    IntersectionSet found;
    m_cuttingStopped = false;
    m_batchCuts = 0;
    for (int round = 0; !m_operations.empty() && round < kMaxSplitRounds; ++round) {
        ExecuteOperations();
        FindIntersections(m_operations, found);
        if (m_cuttingStopped) {
            // Carried out already, and kept whole.
            found.clear();
            for (GR_VectorStroke* stroke : InCreationOrder(m_operations))
                if (m_index)
                    m_index->Insert(stroke);
            m_operations.clear();
            break;
        }
        m_batchCuts += found.size();
        SplitStrokes(found, m_operations);
        found.clear();
    }
    // Only a batch stopped by the round limit leaves operations: carry them
    // out without cutting so that no stroke is lost or leaked.
    if (!m_operations.empty()) {
        ExecuteOperations();
        for (GR_VectorStroke* stroke : InCreationOrder(m_operations))
            if (m_index)
                m_index->Insert(stroke);
        m_operations.clear();
    }

    // Layers from the top of the drawing down, so that erasing an emptied
    // layer never moves the position of one still to be erased.
    std::vector<GR_Layer*> touched(m_touchedLayers.begin(), m_touchedLayers.end());
    std::stable_sort(touched.begin(), touched.end(),
                     [](GR_Layer const* a, GR_Layer const* b) { return PositionOf(b) < PositionOf(a); });
    for (GR_Layer* layer : touched)
        SettleLayer(layer, cleanUp);
    for (GR_Layer* layer : touched)
        if (layer->GetStrokeCount() == 0 && layer->GetLayerNode())
            LowLevelEraseNode(layer->GetLayerNode());

    if (m_drawing) {
        if (!touched.empty())
            m_drawing->UpdateModificationFlags();
        // The index followed every change of the batch.
        m_indexStamp = m_drawing->GetModificationStamp().GetValue();
    }
    m_batchOpen = false;
}

GR_VectorStroke* GR_DrawingAccess::Insert(GR_StrokeData const& data, GR_Layer* layer)
{
    if (!layer || !layer->GetDrawing())
        return nullptr;
    // Drawing files count a path's points in 16 bits: longer strokes enter as
    // several; the first one is returned.
    if (data.m_path.GetNumPoints() > kGR_MaxRecordPoints) {
        GR_VectorStroke* first = nullptr;
        for (GR_StrokeData const& piece : GR_SplitLongStroke(data)) {
            GR_VectorStroke* stroke = Insert(piece, layer);
            first = first ? first : stroke;
        }
        return first;
    }
    auto* stroke = new GR_VectorStroke(data, layer);
    m_operations[stroke] = InsertOperation;
    return stroke;
}

void GR_DrawingAccess::Insert(std::vector<GR_StrokeData*>& list, GR_Layer* layer)
{
    for (GR_StrokeData* data : list)
        if (data)
            Insert(*data, layer);
    for (GR_StrokeData* data : list)
        delete data;
    list.clear();
}

GR_VectorStroke* GR_DrawingAccess::Copy(GR_VectorStroke const* stroke, GR_Layer* layer)
{
    if (!stroke || !layer || !layer->GetDrawing() || !stroke->GetLayer())
        return nullptr;
    auto* copy = new GR_VectorStroke(*stroke);
    copy->SetToLayer(layer);
    m_operations[copy] = InsertOperation;
    return copy;
}

void GR_DrawingAccess::Move(GR_VectorStroke* stroke, GR_Layer* layer)
{
    if (!stroke || !layer)
        return;
    Operation& operation = m_operations[stroke];
    switch (operation) {
    case NoOperation:
        operation = MoveOperation;
        [[fallthrough]];
    case InsertOperation:
    case MoveOperation:
        stroke->SetToLayer(layer);
        break;
    case EraseOperation:
    case CancelledOperation:
        break;
    }
}

void GR_DrawingAccess::Erase(GR_VectorStroke* stroke)
{
    if (!stroke)
        return;
    Operation& operation = m_operations[stroke];
    switch (operation) {
    case NoOperation:
        operation = EraseOperation;
        break;
    case InsertOperation:
        operation = CancelledOperation;
        break;
    case MoveOperation:
        operation = EraseOperation;
        stroke->SetToLayer(stroke->GetOriginLayer());
        break;
    case EraseOperation:
    case CancelledOperation:
        break;
    }
}

void GR_DrawingAccess::SetColor(GR_VectorStroke* stroke, UT_SharedPtr<GR_Color> const& color,
                                GR_VectorStroke::StrokeSide side)
{
    if (!stroke)
        return;
    Notify(stroke->GetLayer(), Event::Modify);
    stroke->SetColor(color, side);
}

void GR_DrawingAccess::SetLineStyle(GR_VectorStroke* stroke, GR_LineStyle const& style)
{
    if (!stroke)
        return;
    Notify(stroke->GetLayer(), Event::Modify);
    stroke->SetLineStyle(style);
}

void GR_DrawingAccess::Notify(GR_Layer* layer, Event::Type type)
{
    // Colours and styles change without touching the strokes: drop the
    // layer's recordings here as well.
    if (layer)
        layer->MarkCanvasObjDirty();
    if (!layer || !m_touchedLayers.insert(layer).second)
        return;
    GR_LayerNode* node = layer->GetLayerNode();
    GR_VectorDrawingObj* drawing = layer->GetDrawing();
    if (!node || !drawing)
        return;
    Event const event(type, PositionOf(layer));
    for (GR_Listener* listener : m_listeners)
        listener->Notify(*drawing, *node, event);
}

void GR_DrawingAccess::Notify(UT_Node const& node, Event const& event)
{
    auto const* layerNode = dynamic_cast<GR_LayerNode const*>(&node);
    if (layerNode && layerNode->GetLayer() && (event.type == Event::Insert || event.type == Event::Modify) &&
        !m_touchedLayers.insert(layerNode->GetLayer()).second)
        return;
    if (!m_drawing)
        return;
    for (GR_Listener* listener : m_listeners)
        listener->Notify(*m_drawing, node, event);
}

void GR_DrawingAccess::LowLevelEraseNode(UT_Node* node)
{
    if (!node || !m_drawing)
        return;
    while (node) {
        UT_Node* parent = node->GetParent();
        // The layers go with the node: forget them and their strokes.
        std::vector<GR_Layer*> layers;
        CollectLayers(node, layers);
        for (GR_Layer* layer : layers) {
            m_touchedLayers.erase(layer);
            for (GR_VectorStroke* stroke : layer->GetStrokes())
                RemoveFromIndex(stroke);
        }
        Notify(*node, Event(Event::Erase, UT_NodePosition(node)));
        // The root goes with its last child inside the drawing (the parent
        // may be gone after the erase); a group left empty goes here, with
        // its own event.
        bool const parentIsRoot = !parent || !parent->GetParent();
        if (!m_drawing->Erase(node) || parentIsRoot || parent->GetFirstChild())
            return;
        node = parent;
    }
}

void GR_DrawingAccess::LoadMatrix() const
{
    if (!m_drawing)
        return;
    if (m_index && m_indexStamp == m_drawing->GetModificationStamp().GetValue())
        return;
    m_index = std::make_shared<GR_GeometricHashTable>(m_drawing->GetBox(), kIndexCells, kIndexCellSize);
    for (GR_LayerNode* node = m_drawing->LayerBegin(); node; node = node->GetNextLayerNode())
        if (GR_Layer* layer = node->GetLayer())
            for (GR_VectorStroke* stroke : layer->GetStrokes())
                m_index->Insert(stroke);
    m_indexStamp = m_drawing->GetModificationStamp().GetValue();
}

GR_GeometricHashTable* GR_DrawingAccess::GetGeometricIndex() const
{
    LoadMatrix();
    return m_drawing ? m_index.get() : nullptr;
}

void GR_DrawingAccess::RemoveFromIndex(GR_VectorStroke* stroke)
{
    if (m_index)
        m_index->Erase(stroke);
}

void GR_DrawingAccess::DeleteStroke(GR_VectorStroke* stroke)
{
    if (stroke->IsLinked() && stroke->GetLayer())
        stroke->GetLayer()->Erase(stroke);
    RemoveFromIndex(stroke);
    delete stroke;
}

void GR_DrawingAccess::ExecuteOperations()
{
    std::vector<GR_VectorStroke*> done;
    for (GR_VectorStroke* stroke : InCreationOrder(m_operations)) {
        switch (m_operations[stroke]) {
        case MoveOperation:
            Notify(stroke->GetOriginLayer(), Event::Modify);
            if (GR_Layer* origin = stroke->GetOriginLayer(); origin && stroke->IsLinked())
                origin->Erase(stroke);
            RemoveFromIndex(stroke);
            [[fallthrough]];
        case InsertOperation:
            Notify(stroke->GetLayer(), Event::Modify);
            // A layer refuses a degenerate stroke.
            if (!stroke->GetLayer() || !stroke->GetLayer()->Insert(stroke)) {
                DeleteStroke(stroke);
                done.push_back(stroke);
            }
            break;
        case EraseOperation:
            Notify(stroke->GetLayer(), Event::Modify);
            DeleteStroke(stroke);
            done.push_back(stroke);
            break;
        case CancelledOperation:
        case NoOperation:
            DeleteStroke(stroke);
            done.push_back(stroke);
            break;
        }
    }
    for (GR_VectorStroke* stroke : done)
        m_operations.erase(stroke);
}

void GR_DrawingAccess::FindIntersections(OperationMap& operations, IntersectionSet& found)
{
    // A stroke meets every stroke near it: each path is split once for the
    // batch. No path changes before the cache goes.
    GR_PathHalvingsCache halvings;
    // The queued strokes are not in the grid index (new ones, or moved out
    // of it); they go into it only once all are searched. Until then they
    // are found through a tree of their segments' boxes, which a crowd of
    // them in a few cells of the grid does not slow down.
    std::vector<GR_VectorStroke*> const queued = InCreationOrder(operations);
    std::optional<GR_StrokeBoxTree> tree;
    if (m_index)
        tree.emplace(queued);
    std::vector<GR_VectorStroke*> searched;
    // Kept across strokes: a search allocates only while they grow.
    std::vector<GR_GeometricHashTable::IndexStrokeSegment> query;
    std::vector<int> cells;
    std::vector<GR_VectorStroke*> candidates, nearQueued, sharing;
    std::vector<GR_Layer*> layers;
    std::vector<GR_Segment2d::Intersection> records;
    for (GR_VectorStroke* const s : queued) {
        auto const entry = operations.find(s);
        if (entry == operations.end())
            continue; // went with a stroke sharing its path
        Operation const op = entry->second;
        // In address order, as a set of them is walked.
        sharing.assign(s->GetSharingStrokesBegin(), s->GetSharingStrokesEnd());
        sharing.push_back(s);
        std::sort(sharing.begin(), sharing.end(), std::less<GR_VectorStroke*>());
        sharing.erase(std::unique(sharing.begin(), sharing.end()), sharing.end());

        // Where an existing stroke moved from, its path was intersected
        // already. A path lies in a layer or two: a short list.
        layers.clear();
        for (GR_VectorStroke* t : sharing)
            if (std::find(layers.begin(), layers.end(), t->GetLayer()) == layers.end())
                layers.push_back(t->GetLayer());
        for (GR_VectorStroke* t : sharing)
            if (!t->HasFlag(GR_VectorStroke::NewPath) && t->GetOriginLayer() != t->GetLayer())
                layers.erase(std::remove(layers.begin(), layers.end(), t->GetOriginLayer()), layers.end());
        auto const inLayers = [&layers](GR_Layer* layer) {
            return std::find(layers.begin(), layers.end(), layer) != layers.end();
        };
        for (GR_VectorStroke* t : sharing)
            t->ClearFlag(GR_VectorStroke::NewPath);

        GR_BezierPath2d const& path = s->GetPath();
        GR_VectorStroke* const first = s->GetFirstSharingStroke();
        // A single straight segment never crosses itself (the search would
        // find nothing: only cubics loop).
        if (op == InsertOperation && path.GetNumPoints() > 2) {
            std::vector<GR_Segment2d::Intersection> self;
            path.GetIntersections(false, self);
            KeepPossibleCrossings(path, path, self);
            for (GR_Segment2d::Intersection const& record : self)
                for (double parameter : {record.thisSide.ratio, record.otherSide.ratio})
                    if (IsInner(parameter, path))
                        found.insert({record.thisSide.point, first, parameter, IsCutter(s)});
        }

        if (m_index) {
            GR_Box2d const box = path.GetBox();
            query.clear();
            m_index->RangeQuery(path, query);
            std::uint64_t const read = m_index->GetEntriesRead();
            m_index->CandidateStrokes(query, layers, cells, candidates);
            m_searchWork.cellEntries += m_index->GetEntriesRead() - read;
            // Queued strokes near it, searched already or still to come.
            nearQueued.clear();
            tree->CollectNear(*s, kQueuedStrokeMargin, nearQueued);
            for (GR_VectorStroke* u : nearQueued)
                if (inLayers(u->GetLayer()))
                    candidates.push_back(u);
            std::sort(candidates.begin(), candidates.end(), GR_VectorStroke::SerialLess());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
            for (GR_VectorStroke* u : candidates)
                u->ClearFlag(GR_VectorStroke::IntersectionVisit);
            for (GR_VectorStroke* u : candidates) {
                // A crowded cell of the index lists many strokes that lie
                // apart: paths whose boxes miss each other cannot cross, and
                // their halvings need not be made.
                if (u->HasFlag(GR_VectorStroke::IntersectionVisit) ||
                    !box.IsIntersecting(u->GetPath().GetBox()))
                    continue;
                // u and the strokes sharing its path are met once.
                bool queuedStill = false;
                auto visit = [&](GR_VectorStroke* t) {
                    t->SetFlag(GR_VectorStroke::IntersectionVisit);
                    queuedStill = queuedStill || operations.count(t) != 0;
                };
                visit(u);
                std::for_each(u->GetSharingStrokesBegin(), u->GetSharingStrokesEnd(), visit);
                // A queued stroke meets s when its own entry comes up.
                if (queuedStill || &u->GetPath() == &path)
                    continue;
                if (MeetOnlyAtAnEnd(path, u->GetPath())) {
                    ++m_searchWork.endPairs;
                    continue;
                }
                ++m_searchWork.pathPairs;
                IntersectWith(s, u, halvings, records, found);
            }
        }

        for (GR_VectorStroke* t : sharing) {
            auto const entry = operations.find(t);
            if (entry == operations.end())
                continue;
            searched.push_back(t);
            operations.erase(entry);
        }
        // Every crossing found becomes a piece: past the limit nothing more
        // is searched, and nothing is cut. Found twice counts once.
        if (m_batchCuts + found.RawSize() > s_cutLimit && m_batchCuts + found.size() > s_cutLimit) {
            m_cuttingStopped = true;
            break;
        }
    }
    if (m_index) {
        for (GR_VectorStroke* t : searched)
            m_index->Insert(t);
        m_searchWork.boxTests += tree->GetBoxTests();
    }
}

bool GR_DrawingAccess::MeetOnlyAtAnEnd(GR_BezierPath2d const& a, GR_BezierPath2d const& b)
{
    // IntersectWith crosses a with b without ends: a's ends lying on an end
    // of b are open. A segment of degree 1 is never halved, so the search
    // comes down to one test of the chords a0-a1 and b0-b1 (the points
    // themselves), which with dA = a1 - a0, dB = b1 - b0, w = a0 - b0
    // takes the meeting at numA / den along a, den = dA x dB,
    // numA = dB x w, and refuses numA <= 0 at an open start, numA >= den at
    // an open end. With an end in common, w is computed from the same
    // differences:
    //   a0 == b0: w = (0, 0), numA = 0, a's start open;
    //   a0 == b1: w = dB to the bit, numA = dB x dB = 0, a's start open;
    //   a1 == b0: w = -dA to the bit, numA = dB x -dA = den to the bit
    //             (products commute and negate exactly), a's end open.
    // So nothing is found. Where both end at the point w is independent of
    // dA and dB and may put the meeting a rounding short of a1, an inner
    // crossing; parallel segments go to the overlap test. Both are searched.
    if (a.GetNumPoints() != 2 || b.GetNumPoints() != 2 || a.GetNumPointsOnCurve() != 2 ||
        b.GetNumPointsOnCurve() != 2)
        return false;
    GR_Point2d const a0 = a.GetPoint(0), a1 = a.GetPoint(1);
    GR_Point2d const b0 = b.GetPoint(0), b1 = b.GetPoint(1);
    if (!(a0 == b0 || a0 == b1 || a1 == b0))
        return false;
    double const den = (a1 - a0).Cross(b1 - b0);
    return den != 0.0 && std::isfinite(den);
}

void GR_DrawingAccess::IntersectWith(GR_VectorStroke* s, GR_VectorStroke* u, GR_PathHalvingsCache& halvings,
                                     std::vector<GR_Segment2d::Intersection>& records,
                                     IntersectionSet& found) const
{
    GR_BezierPath2d const& a = s->GetPath();
    GR_BezierPath2d const& b = u->GetPath();
    records.clear();
    halvings.GetIntersections(a, b, false, records);
    KeepPossibleCrossings(a, b, records);
    for (GR_Segment2d::Intersection const& record : records) {
        GR_Point2d const point = record.thisSide.point;
        if (IsInner(record.thisSide.ratio, a))
            found.insert({point, s->GetFirstSharingStroke(), record.thisSide.ratio, IsCutter(u)});
        if (IsInner(record.otherSide.ratio, b))
            found.insert({point, u->GetFirstSharingStroke(), record.otherSide.ratio, IsCutter(s)});
    }
}

void GR_DrawingAccess::SplitStrokes(IntersectionSet& cuts, OperationMap& operations)
{
    std::vector<Intersection> const& found = cuts.Sorted();
    // Each place cut gives a piece more: the queue grows once, not by steps.
    operations.reserve(operations.size() + 2 * found.size());
    for (auto group = found.begin(); group != found.end();) {
        GR_VectorStroke* const stroke = group->stroke;
        auto groupEnd = group;
        while (groupEnd != found.end() && groupEnd->stroke == stroke)
            ++groupEnd;

        // The path goes with the strokes erased below: keep a copy.
        GR_BezierPath2d const path = stroke->GetPath();
        std::set<GR_VectorStroke*> sharing;
        stroke->GetSharingStrokes(sharing);
        sharing.insert(stroke);
        for (GR_VectorStroke* t : sharing) {
            auto const entry = operations.find(t);
            if (entry == operations.end()) {
                operations[t] = EraseOperation;
            } else if (entry->second == InsertOperation) {
                RemoveFromIndex(t);
                if (t->IsLinked() && t->GetLayer())
                    t->GetLayer()->Erase(t);
                entry->second = CancelledOperation;
            }
        }

        std::vector<GR_VectorStroke*> const sources = InCreationOrder(sharing);
        Intersection const* previous = nullptr;
        for (auto it = group;; ++it) {
            Intersection const* next = it == groupEnd ? nullptr : &*it;
            double const from = previous ? previous->parameter : 0.0;
            double const to = next ? next->parameter : LastParameter(path);
            // Only the segments of the piece are copied: a path cut in many
            // places costs its length once, not once per piece.
            GR_BezierPath2d piece;
            path.GetTruncated(from, to, piece);
            if (previous)
                piece.SetFromPoint(previous->point);
            if (next)
                piece.SetToPoint(next->point);
            for (GR_VectorStroke* t : sources)
                QueuePiece(piece, t, previous, next, operations);
            if (!next)
                break;
            previous = next;
        }
        group = groupEnd;
    }
}

void GR_DrawingAccess::QueuePiece(GR_BezierPath2d const& piece, GR_VectorStroke const* source,
                                  Intersection const* start, Intersection const* end,
                                  OperationMap& operations)
{
    GR_StrokeData data;
    source->CopyAttributes(data);
    GR_BezierPath2d path(piece);
    auto* stroke = new GR_VectorStroke(data, source->GetOriginLayer(), std::move(path));
    stroke->SetToLayer(source->GetLayer());
    if (start)
        stroke->SetStartByCutter(start->cutByCutter);
    if (end)
        stroke->SetEndByCutter(end->cutByCutter);
    // A piece cut at on-curve points follows a path that was intersected already.
    auto whole = [](Intersection const* r) { return !r || std::floor(r->parameter) == r->parameter; };
    if (whole(start) && whole(end))
        stroke->ClearFlag(GR_VectorStroke::NewPath);
    operations[stroke] = InsertOperation;
}

void GR_DrawingAccess::GR_ChangeListener::Notify(GR_VectorDrawingObj const&, UT_Node const&,
                                                 Event const& event)
{
    if (event.type != Event::Modify)
        m_events.push_back(event);
}

UT_NodePosition
GR_DrawingAccess::GR_ChangeListener::GetTranslatedLayerPosition(UT_NodePosition const& p) const
{
    return GR_Utilities::WalkForward(m_events.begin(), m_events.end(), p);
}

void GR_DrawingAccess::GR_ChangeListener::GetAllNewLayerPosition(std::set<UT_NodePosition>& out) const
{
    for (auto it = m_events.begin(); it != m_events.end(); ++it) {
        if (it->type != Event::Insert)
            continue;
        UT_NodePosition const now = GR_Utilities::WalkForward(std::next(it), m_events.end(), it->from);
        if (!now.empty())
            out.insert(now);
    }
}

void GR_DrawingAccess::GR_ChangeListener::GetAllNewLayers(GR_VectorDrawingObj const& drawing,
                                                          std::vector<GR_Layer*>& out) const
{
    std::set<UT_NodePosition> positions;
    GetAllNewLayerPosition(positions);
    for (UT_NodePosition const& position : positions)
        if (GR_Layer* layer = drawing.GetLayerAt(position))
            out.push_back(layer);
}

UT_NodePosition GR_DrawingAccess::GR_ChangeListener::WalkPosition(UT_NodePosition const& p,
                                                                  EventIterator first, EventIterator last,
                                                                  bool* erased) const
{
    UT_NodePosition const result = GR_Utilities::WalkForward(first, last, p);
    if (erased)
        *erased = result.empty();
    return result;
}

void GR_DrawingAccess::GR_LayerListener::Notify(GR_VectorDrawingObj const&, UT_Node const& node,
                                                Event const& event)
{
    auto const* layerNode = dynamic_cast<GR_LayerNode const*>(&node);
    if (layerNode && layerNode->GetLayer() == m_layer)
        m_lastEvent = event;
}
