/*
 * Maps boxes, segments and curves to grid cells, and keeps the segment runs of indexed strokes
 * linked into one list per cell. Insert first lets Enlarge grow the grid, then fills the stroke's
 * records through RangeQuery and links them; Erase unlinks those same records. Lookups run the
 * query shape through the same cell code and read the lists of the cells it names. The strokes
 * found are candidates that share a cell, not strokes known to touch. Cell numbers hold for the
 * current grid only, so query records made before a growth must not be used after it.
 */
#include "GR_GeometricHashTable.h"

#include "GR_Bezier2d.h"
#include "GR_BezierPath2d.h"
#include "GR_Segment2d.h"
#include "GR_VectorStroke.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {
// A bound on the cells one segment walk may visit.
constexpr int kMaxWalkSteps = 100000;
// A bound on the times the grid triples its side in one enlargement.
constexpr int kMaxEnlargeSteps = 64;

// A cell index from a rounded coordinate ratio, clamped far outside the grid
// (NaN included) so that it always fits an int.
int CellIndex(double rounded)
{
    // The negated test is what catches NaN, since a comparison with NaN is false.
    if (!(rounded > -1e9))
        return -1000000000;
    return rounded > 1e9 ? 1000000000 : static_cast<int>(rounded);
}

GR_Box2d Enlarged(GR_Box2d box, double tolerance)
{
    box.Enlarge(tolerance);
    return box;
}
} // namespace

// The end segment and the order met are not part of the key, so two entries that differ only there
// count as repeats in the candidate search.
bool operator<(GR_GeometricHashTable::StrokeIntersection const& a,
               GR_GeometricHashTable::StrokeIntersection const& b)
{
    // Strokes by creation order, not address: the search meets its candidates
    // in this order, and the first cut found at a point is the one kept.
    std::uint64_t const sa = a.stroke->GetSerial(), sb = b.stroke->GetSerial();
    return std::tie(sa, a.queryRange, a.firstSegment) < std::tie(sb, b.queryRange, b.firstSegment);
}

GR_GeometricHashTable::GR_GeometricHashTable(GR_Box2d const& box, int n, double cell)
    : m_rows(std::max(n, 1)), m_columns(std::max(n, 1))
{
    // An empty drawing gets its grid around the origin.
    GR_Point2d const centre = box.IsEmpty() ? GR_Point2d(0.0, 0.0) : box.GetCenter();
    m_region.SetPoints(centre, centre);
    // A grid of no extent could never grow.
    double const size = cell > 0.0 && std::isfinite(cell) ? cell : 1.0;
    // Half the cells go to each side of the centre: n = 10 and size 100 give 500 each way, so ten
    // cells of 100. An odd n is halved rounding down, so its cells come out smaller: n = 5 gives
    // 400 over 5 cells, 80 each. With n = 1 the single cell is twice the size asked for.
    m_region.Enlarge(std::max(m_rows / 2, 1) * size);
    Init();
    Enlarge(box);
}

// Derives the cell sizes from the region and empties the lists, but leaves m_records alone. The
// records' links are stale afterwards, so a caller that has strokes indexed must rebuild and link
// them again, as Enlarge does.
void GR_GeometricHashTable::Init()
{
    GR_Point2d const min = m_region.GetMin();
    m_cellWidth = m_region.GetWidth() / m_columns;
    m_cellHeight = m_region.GetHeight() / m_rows;
    // Four times the perimeter of a cell: cells of 100 by 100 give 1600. Curves whose box reaches
    // this are halved before their cells are listed.
    m_splitThreshold = 4.0 * (2.0 * m_cellWidth + 2.0 * m_cellHeight);
    m_region = GR_Box2d();
    m_region.SetPoints(min, GR_Point2d(min.x + m_columns * m_cellWidth, min.y + m_rows * m_cellHeight));
    // The right and top edges belong to no cell: with ten columns of 100 starting at 0, x = 1000
    // would fall in column 10, which does not exist. Being open, they make a box that touches them
    // count as outside, and the grid grows.
    m_region.SetBoundary(GR_Box2d::MaxX, GR_Constants::Open);
    m_region.SetBoundary(GR_Box2d::MaxY, GR_Constants::Open);
    m_cells.assign(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns), nullptr);
}

// The number of cells stays the same and their size grows: a region of 1000 in 10 columns becomes
// 3000 after one step, with cells of 300. Nothing happens when the box is empty or already
// covered.
void GR_GeometricHashTable::Enlarge(GR_Box2d const& box)
{
    if (box.IsEmpty() || m_region.IsContaining(box))
        return;
    // A box of infinite or undefined extent can never be covered.
    if (!std::isfinite(box.GetMin().x) || !std::isfinite(box.GetMin().y) || !std::isfinite(box.GetMax().x) ||
        !std::isfinite(box.GetMax().y))
        return;
    // Tripling covers the drawing space in a few steps; the cap stops a box
    // that rounding keeps just outside.
    for (int step = 0; step < kMaxEnlargeSteps && !m_region.IsContaining(box); ++step)
        m_region.Enlarge(std::max(m_region.GetWidth(), m_region.GetHeight()));
    Init();
    std::vector<GR_VectorStroke*> strokes;
    strokes.reserve(m_records.size());
    for (auto const& entry : m_records)
        strokes.push_back(entry.first);
    // The map's own order depends on addresses. Linking in serial order makes the order inside
    // each cell's list repeatable after a growth.
    std::sort(strokes.begin(), strokes.end(), GR_VectorStroke::SerialLess());
    for (GR_VectorStroke* stroke : strokes) {
        std::vector<IndexStrokeSegment>& records = m_records[stroke];
        // The old records can be dropped without unlinking, because Init has already emptied the
        // cells that pointed at them.
        records.clear();
        RangeQuery(stroke->GetPath(), records);
        InsertShare(stroke, records);
    }
}

// A stroke already indexed keeps its records unless the grid grows here. To index a changed path,
// erase the stroke first and insert it again.
void GR_GeometricHashTable::Insert(GR_VectorStroke* stroke)
{
    if (!stroke)
        return;
    // This must come before the records are made: growing renumbers the area each cell covers.
    Enlarge(stroke->GetBox());
    if (m_records.count(stroke))
        return;
    std::vector<IndexStrokeSegment>& records = m_records[stroke];
    RangeQuery(stroke->GetPath(), records);
    InsertShare(stroke, records);
}

// The lists point straight at the elements of this vector, so it must be complete before this call
// and must not be resized while its records are linked.
void GR_GeometricHashTable::InsertShare(GR_VectorStroke* stroke, std::vector<IndexStrokeSegment>& records)
{
    for (IndexStrokeSegment& record : records) {
        record.stroke = stroke;
        Link(record);
    }
}

// Puts the record at the head of its cell's list, so the stroke linked last is met first.
void GR_GeometricHashTable::Link(IndexStrokeSegment& record)
{
    IndexStrokeSegment*& head = m_cells[static_cast<std::size_t>(record.cell)];
    record.previous = nullptr;
    record.next = head;
    if (head)
        head->previous = &record;
    head = &record;
}

// Works from the stored records and not from the path, so it finds the right cells even if the
// path has changed since the stroke was indexed. A stroke that is not indexed is ignored.
void GR_GeometricHashTable::Erase(GR_VectorStroke* stroke)
{
    auto const found = m_records.find(stroke);
    if (found == m_records.end())
        return;
    for (IndexStrokeSegment& record : found->second) {
        // No previous record means this one is the head, so the cell itself must be redirected.
        if (record.previous)
            record.previous->next = record.next;
        else
            m_cells[static_cast<std::size_t>(record.cell)] = record.next;
        if (record.next)
            record.next->previous = record.previous;
    }
    // Frees the records, so it has to follow the unlinking; otherwise cells and neighbours would
    // point at freed memory.
    m_records.erase(found);
}

bool GR_GeometricHashTable::IsIndexed(GR_VectorStroke const* stroke) const
{
    return m_records.count(const_cast<GR_VectorStroke*>(stroke)) != 0;
}

// Callers pass segments in rising order. Only the last record is compared, so segments 3 and 4 met
// one after the other in cell 12 become one run 3 to 5, while a path that leaves the cell and
// comes back gets a second record for it.
void GR_GeometricHashTable::AddIndex(std::vector<IndexStrokeSegment>& records, int segment, int cell)
{
    if (!records.empty() && records.back().cell == cell && records.back().endSegment >= segment) {
        records.back().endSegment = segment + 1;
        return;
    }
    IndexStrokeSegment record;
    record.firstSegment = segment;
    record.endSegment = segment + 1;
    record.cell = cell;
    records.push_back(record);
}

void GR_GeometricHashTable::RangeQuery(GR_Box2d const& box, std::vector<IndexStrokeSegment>& records,
                                       int segment) const
{
    if (box.IsEmpty())
        return;
    GR_Point2d const origin = m_region.GetMin();
    // Truncation toward zero, as the grid has always done it (a box just left
    // of or below the grid meets column or row 0).
    auto index = [](double value, double size) { return CellIndex(std::trunc(value / size)); };
    int const j0 = index(box.GetMin().x - origin.x, m_cellWidth);
    int const k0 = index(box.GetMin().y - origin.y, m_cellHeight);
    int const j1 = index(box.GetMax().x - origin.x, m_cellWidth);
    int const k1 = index(box.GetMax().y - origin.y, m_cellHeight);
    // Rows and columns are cut to the grid, so a box well outside adds nothing. With cells of 100
    // from origin 0 and 10 columns, a box with x from 250 to 430 and y from 0 to 90 names cells 2,
    // 3 and 4.
    for (int k = std::max(k0, 0); k <= std::min(k1, m_rows - 1); ++k)
        for (int j = std::max(j0, 0); j <= std::min(j1, m_columns - 1); ++j)
            AddIndex(records, segment, k * m_columns + j);
}

// Walks from the start cell to the end cell and names only the cells the line passes through, far
// fewer than its box would for a long diagonal. Cells outside the grid are walked but not
// recorded, so a line may leave the grid and enter it again.
void GR_GeometricHashTable::RangeQuery(GR_Segment2d const& segment, std::vector<IndexStrokeSegment>& records,
                                       int index) const
{
    GR_Point2d const origin = m_region.GetMin();
    GR_Point2d const p = segment.start, q = segment.end;
    // Floor and not truncation: the walk counts columns -1 and 0 as two steps, which truncation
    // would fold into one.
    auto cellOf = [](double value, double size) { return CellIndex(std::floor(value / size)); };
    int j = cellOf(p.x - origin.x, m_cellWidth), k = cellOf(p.y - origin.y, m_cellHeight);
    int const je = cellOf(q.x - origin.x, m_cellWidth), ke = cellOf(q.y - origin.y, m_cellHeight);
    int const sx = q.x - p.x >= 0.0 ? 1 : -1;
    int const sy = q.y - p.y >= 0.0 ? 1 : -1;
    bool const same = sx == sy;
    // The corner of the current cell that lies ahead in the direction of travel. It moves along
    // with each step.
    GR_Point2d corner(origin.x + (sx == 1 ? j + 1 : j) * m_cellWidth,
                      origin.y + (sy == 1 ? k + 1 : k) * m_cellHeight);
    for (int step = 0; step < kMaxWalkSteps; ++step) {
        if (j >= 0 && j < m_columns && k >= 0 && k < m_rows)
            AddIndex(records, index, k * m_columns + j);
        if (j == je && k == ke)
            return;
        // The side on which the corner lies tells which border the line crosses first. Going right
        // and up, side 1 leads to the next column and the opposite side to the next row.
        int const side = segment.GetSide(corner);
        bool stepX = false, stepY = false;
        // The line runs exactly through the corner. Cells own their left and bottom edges, so
        // going right and down the corner belongs to the cell on the right, and going left and up
        // to the cell above; that cell is visited before the diagonal one. With both directions
        // alike the walk goes straight to the diagonal cell.
        if (side == 0) {
            if (same)
                stepX = stepY = true;
            else
                (sx == 1 ? stepX : stepY) = true;
        } else if (side == 1) {
            (same ? stepX : stepY) = true;
        } else {
            (same ? stepY : stepX) = true;
        }
        if (stepX) {
            j += sx;
            corner.x += sx * m_cellWidth;
        }
        if (stepY) {
            k += sy;
            corner.y += sy * m_cellHeight;
        }
    }
}

void GR_GeometricHashTable::RangeQuery(GR_Bezier2d const& curve, std::vector<IndexStrokeSegment>& records,
                                       int segment) const
{
    if (curve.GetDegree() == 1) {
        RangeQuery(GR_Segment2d(curve.GetFromPoint(), curve.GetToPoint()), records, segment);
        return;
    }
    AddCurveBox(curve, 0.0, records, segment);
}

// Straight curves are not walked here as they are without a tolerance: the walk has no width, so
// the enlarged box is used.
void GR_GeometricHashTable::RangeQuery(GR_Bezier2d const& curve, double tolerance,
                                       std::vector<IndexStrokeSegment>& records, int segment) const
{
    AddCurveBox(curve, tolerance, records, segment);
}

// Halves a large curve until the boxes of its parts are small, so that the cells named follow the
// curve and not its whole box. With cells of 100, a box of 500 by 300 has perimeter 1600 and is
// still split. The parts keep the segment number of the whole, and the same cell may be named more
// than once.
void GR_GeometricHashTable::AddCurveBox(GR_Bezier2d const& curve, double tolerance,
                                        std::vector<IndexStrokeSegment>& records, int segment) const
{
    GR_Box2d const box = curve.GetBox();
    // Subdivision ends at the grid's resolution: halves of a tiny curve stop
    // shrinking once rounded.
    if (curve.GetDegree() > 1 && box.GetPerimeter() >= m_splitThreshold && box.GetPerimeter() > 1e-3) {
        GR_Bezier2d left, right;
        curve.SplitAndRound(0.5, left, right);
        AddCurveBox(left, tolerance, records, segment);
        AddCurveBox(right, tolerance, records, segment);
        return;
    }
    RangeQuery(tolerance > 0.0 ? Enlarged(box, tolerance) : box, records, segment);
}

void GR_GeometricHashTable::RangeQuery(GR_BezierPath2d const& path,
                                       std::vector<IndexStrokeSegment>& records) const
{
    int const segments = static_cast<int>(path.GetNumSegments());
    for (int i = 0; i < segments; ++i) {
        if (path.GetDegree(static_cast<unsigned int>(i)) == 1) {
            RangeQuery(GR_Segment2d(path.GetFromPoint(i), path.GetToPoint(i)), records, i);
            continue;
        }
        // The box is tested first, so the curve itself is only fetched when it has to be split.
        GR_Box2d box;
        path.GetBox(i, box);
        if (box.GetPerimeter() >= m_splitThreshold) {
            GR_Bezier2d curve;
            path.GetBezier(i, curve);
            AddCurveBox(curve, 0.0, records, i);
        } else {
            RangeQuery(box, records, i);
        }
    }
}

// Expects a tolerance above zero, which both callers in this class make sure of. A straight
// segment gets all cells of its enlarged box, however long it is: more candidates, but none lost.
void GR_GeometricHashTable::RangeQuery(GR_BezierPath2d const& path, double tolerance,
                                       std::vector<IndexStrokeSegment>& records) const
{
    int const segments = static_cast<int>(path.GetNumSegments());
    for (int i = 0; i < segments; ++i) {
        GR_Box2d box;
        path.GetBox(i, box);
        if (path.GetDegree(static_cast<unsigned int>(i)) > 1 && box.GetPerimeter() >= m_splitThreshold) {
            GR_Bezier2d curve;
            path.GetBezier(i, curve);
            AddCurveBox(curve, tolerance, records, i);
        } else {
            RangeQuery(Enlarged(box, tolerance), records, i);
        }
    }
}

// The set is ordered by address, so walking it gives no repeatable order; NearStrokes is the
// variant that returns creation order.
void GR_GeometricHashTable::CollectStrokes(std::vector<IndexStrokeSegment> const& records,
                                           std::set<GR_VectorStroke*>& strokes) const
{
    for (IndexStrokeSegment const& record : records)
        for (IndexStrokeSegment const* entry = GetCell(record.cell); entry; entry = entry->next)
            strokes.insert(entry->stroke);
}

void GR_GeometricHashTable::RangeQuery(GR_Box2d const& box, std::set<GR_VectorStroke*>& strokes) const
{
    std::vector<IndexStrokeSegment> records;
    // The segment number is a dummy, as only the cells are read afterwards.
    RangeQuery(box, records, 0);
    CollectStrokes(records, strokes);
}

void GR_GeometricHashTable::RangeQuery(GR_BezierPath2d const& path, std::set<GR_VectorStroke*>& strokes) const
{
    std::vector<IndexStrokeSegment> records;
    RangeQuery(path, records);
    CollectStrokes(records, strokes);
}

void GR_GeometricHashTable::RangeQuery(GR_BezierPath2d const& path, double tolerance,
                                       std::set<GR_VectorStroke*>& strokes) const
{
    // Written as a negation so that a NaN tolerance also takes the path without one.
    if (!(tolerance > 0.0)) {
        RangeQuery(path, strokes);
        return;
    }
    std::vector<IndexStrokeSegment> records;
    RangeQuery(path, tolerance, records);
    CollectStrokes(records, strokes);
}

void GR_GeometricHashTable::NearStrokes(GR_BezierPath2d const& path, double tolerance,
                                        std::vector<GR_VectorStroke*>& strokes) const
{
    std::vector<IndexStrokeSegment> records;
    if (tolerance > 0.0)
        RangeQuery(path, tolerance, records);
    else
        RangeQuery(path, records);
    strokes.clear();
    for (IndexStrokeSegment const& record : records)
        for (IndexStrokeSegment const* entry = GetCell(record.cell); entry; entry = entry->next)
            strokes.push_back(entry->stroke);
    // Serials are unique, so one stroke's entries end up side by side.
    std::sort(strokes.begin(), strokes.end(), GR_VectorStroke::SerialLess());
    strokes.erase(std::unique(strokes.begin(), strokes.end()), strokes.end());
}

// Records that name an empty cell are skipped and open no range, while a record whose cell holds
// only strokes of other layers still does. The layer is asked of the stroke at query time, as the
// index stores none.
void GR_GeometricHashTable::RangeQuery(std::vector<IndexStrokeSegment> const& query,
                                       std::vector<IndexStrokeSegment>& ranges,
                                       std::vector<StrokeIntersection>& out,
                                       std::set<GR_Layer*> const& layers) const
{
    ranges.clear();
    out.clear();
    for (IndexStrokeSegment const& record : query) {
        IndexStrokeSegment const* head = GetCell(record.cell);
        if (!head)
            continue;
        // Records 0 to 1 and 1 to 2 become one range 0 to 2, shared by the candidates of both
        // cells. A further record 1 to 2 in another cell starts a new range. Segments skipped for
        // their empty cells can end up inside a range: 0 to 1 followed by 3 to 4 gives 0 to 4.
        if (!ranges.empty() && ranges.back().endSegment <= record.firstSegment)
            ranges.back().endSegment = record.endSegment;
        else
            ranges.push_back(record);
        int const range = static_cast<int>(ranges.size()) - 1;
        for (IndexStrokeSegment const* entry = head; entry; entry = entry->next)
            if (layers.count(entry->stroke->GetLayer()))
                out.push_back({entry->stroke, entry->firstSegment, entry->endSegment, range,
                               static_cast<int>(out.size())});
    }
    // Of entries with one key the first met comes first and stays, as it
    // would in a set; a plain sort on the order met needs no buffer.
    std::sort(out.begin(), out.end(), [](StrokeIntersection const& a, StrokeIntersection const& b) {
        return a < b || (!(b < a) && a.met < b.met);
    });
    // Drop repeated keys, and merge runs of one stroke that touch within one
    // query range.
    // Writes go only below i, and a merge changes only the end segment, so
    // the key of the entry before i is still the one sorted.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        StrokeIntersection const next = out[i];
        if (i > 0 && !(out[i - 1] < next))
            continue;
        if (kept > 0) {
            StrokeIntersection& last = out[kept - 1];
            // Runs 2 to 4 and 4 to 6 join into 2 to 6, while 2 to 4 and 5 to 6 stay apart. The
            // maximum is needed because a later run may end earlier, as 3 to 5 does after 2 to 8.
            if (next.stroke == last.stroke && next.queryRange == last.queryRange &&
                last.endSegment >= next.firstSegment) {
                last.endSegment = std::max(last.endSegment, next.endSegment);
                continue;
            }
        }
        out[kept++] = next;
    }
    out.resize(kept);
}

// Although const, this sets a flag on the strokes it meets, so two of these searches must not run
// over the same strokes at once. IndexMark has to be clear on entry, or a stroke would be passed
// over.
void GR_GeometricHashTable::CandidateStrokes(std::vector<IndexStrokeSegment> const& query,
                                             std::vector<GR_Layer*> const& layers, std::vector<int>& cells,
                                             std::vector<GR_VectorStroke*>& out) const
{
    out.clear();
    cells.clear();
    for (IndexStrokeSegment const& record : query)
        if (GetCell(record.cell))
            cells.push_back(record.cell);
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    for (int const cell : cells)
        for (IndexStrokeSegment const* entry = GetCell(cell); entry; entry = entry->next) {
            ++m_entriesRead;
            GR_VectorStroke* const stroke = entry->stroke;
            if (stroke->HasFlag(GR_VectorStroke::IndexMark))
                continue;
            stroke->SetFlag(GR_VectorStroke::IndexMark);
            out.push_back(stroke);
        }
    // Each stroke met is marked once and its layer looked up once.
    std::size_t kept = 0;
    for (GR_VectorStroke* stroke : out) {
        // Cleared before the layer test, so strokes of other layers lose their mark too and the
        // next search can find them.
        stroke->ClearFlag(GR_VectorStroke::IndexMark);
        if (std::find(layers.begin(), layers.end(), stroke->GetLayer()) != layers.end())
            out[kept++] = stroke;
    }
    out.resize(kept);
    std::sort(out.begin(), out.end(), GR_VectorStroke::SerialLess());
}
