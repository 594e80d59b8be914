#pragma once
// The spatial index of the strokes of one drawing: a uniform grid of cells,
// each listing the runs of consecutive segments of strokes that pass through
// it. The grid grows (re-indexing every stroke into larger cells) whenever a
// stroke falls outside it, so it never refuses one.

#include "GR_Box2d.h"

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class GR_Bezier2d;
class GR_BezierPath2d;
class GR_Layer;
class GR_Segment2d;
class GR_VectorStroke;

class GR_GeometricHashTable
{
public:
    // One run of consecutive segments of one stroke in one cell.
    struct IndexStrokeSegment
    {
        GR_VectorStroke* stroke = nullptr; // null in query results
        int firstSegment = 0;
        int endSegment = 0; // one past the last segment
        int cell = 0;
        IndexStrokeSegment* next = nullptr;
        IndexStrokeSegment* previous = nullptr;
    };

    // A candidate of the intersection search: segments of an indexed stroke
    // near one range of the query. Ordered by the stroke's creation order.
    struct StrokeIntersection
    {
        GR_VectorStroke* stroke = nullptr;
        int firstSegment = 0;
        int endSegment = 0;
        int queryRange = 0;
        int met = 0; // the order the search met it in

        friend bool operator<(StrokeIntersection const& a, StrokeIntersection const& b);
    };

    // A grid of n x n cells of the given size centred on the box, then grown
    // to cover it.
    GR_GeometricHashTable(GR_Box2d const& box, int n, double cell);
    GR_GeometricHashTable(GR_GeometricHashTable const&) = delete;
    GR_GeometricHashTable& operator=(GR_GeometricHashTable const&) = delete;
    ~GR_GeometricHashTable() = default;

    void Init();
    void Enlarge(GR_Box2d const& box);

    void Insert(GR_VectorStroke* stroke);
    void InsertShare(GR_VectorStroke* stroke, std::vector<IndexStrokeSegment>& records);
    void Erase(GR_VectorStroke* stroke);
    bool IsIndexed(GR_VectorStroke const* stroke) const;

    static void AddIndex(std::vector<IndexStrokeSegment>& records, int segment, int cell);

    void RangeQuery(GR_Box2d const& box, std::vector<IndexStrokeSegment>& records, int segment) const;
    void RangeQuery(GR_Segment2d const& segment, std::vector<IndexStrokeSegment>& records, int index) const;
    void RangeQuery(GR_Bezier2d const& curve, std::vector<IndexStrokeSegment>& records, int segment) const;
    void RangeQuery(GR_Bezier2d const& curve, double tolerance, std::vector<IndexStrokeSegment>& records,
                    int segment) const;
    void RangeQuery(GR_BezierPath2d const& path, std::vector<IndexStrokeSegment>& records) const;
    void RangeQuery(GR_BezierPath2d const& path, double tolerance,
                    std::vector<IndexStrokeSegment>& records) const;
    void RangeQuery(GR_Box2d const& box, std::set<GR_VectorStroke*>& strokes) const;
    void RangeQuery(GR_BezierPath2d const& path, std::set<GR_VectorStroke*>& strokes) const;
    void RangeQuery(GR_BezierPath2d const& path, double tolerance, std::set<GR_VectorStroke*>& strokes) const;
    // The strokes listed in the cells near the path, each once, in creation
    // order; `strokes` is replaced. No set is built: a walk asks this at every
    // step.
    void NearStrokes(GR_BezierPath2d const& path, double tolerance,
                     std::vector<GR_VectorStroke*>& strokes) const;
    // The candidates of the intersection search: entries of the cells the
    // query names whose stroke is now in one of the layers, grouped by the
    // merged ranges of the query, in order and without repeats (of entries
    // with one key, the first met). `out` is replaced; callers reuse it, so
    // that a search of many queries allocates only while it grows.
    void RangeQuery(std::vector<IndexStrokeSegment> const& query, std::vector<IndexStrokeSegment>& ranges,
                    std::vector<StrokeIntersection>& out, std::set<GR_Layer*> const& layers) const;

    // The strokes of the layers listed in the cells the query names, each
    // once, in creation order. Each cell is read once, however many records
    // of the query name it, and a stroke is kept once however many of its
    // runs are met: the work follows the cells and their entries, and the
    // memory the strokes found. `cells` is scratch; `out` is replaced.
    void CandidateStrokes(std::vector<IndexStrokeSegment> const& query, std::vector<GR_Layer*> const& layers,
                          std::vector<int>& cells, std::vector<GR_VectorStroke*>& out) const;
    // Cell entries read by CandidateStrokes so far: the work it did.
    std::uint64_t GetEntriesRead() const { return m_entriesRead; }

    GR_Box2d const& GetRegion() const { return m_region; }
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    double GetCellWidth() const { return m_cellWidth; }
    double GetCellHeight() const { return m_cellHeight; }
    // The head of a cell's list, or null.
    IndexStrokeSegment const* GetCell(int index) const { return m_cells[static_cast<std::size_t>(index)]; }

private:
    void Link(IndexStrokeSegment& record);
    void AddCurveBox(GR_Bezier2d const& curve, double tolerance, std::vector<IndexStrokeSegment>& records,
                     int segment) const;
    void CollectStrokes(std::vector<IndexStrokeSegment> const& records,
                        std::set<GR_VectorStroke*>& strokes) const;

    std::vector<IndexStrokeSegment*> m_cells;
    // Looked up; walked (to grow the grid) in stroke creation order. The
    // cells' lists run through these vectors, which never move.
    std::unordered_map<GR_VectorStroke*, std::vector<IndexStrokeSegment>> m_records;
    GR_Box2d m_region;
    int m_rows;
    int m_columns;
    double m_cellWidth = 0.0;
    double m_cellHeight = 0.0;
    double m_splitThreshold = 0.0;
    mutable std::uint64_t m_entriesRead = 0;
};
