#pragma once
// A stroked pixel-space polyline of a half width, with round caps and round
// joins. Prepare walks every segment's outline (with its cap or join) into
// one flat row store; a row's coverage is the union of the pieces crossing
// it, each piece's own parity kept apart so that overlapping pieces never
// cancel each other.

#include "SR_MaskLine.h"
#include "SR_Point.h"
#include "SR_PolyLineStore.h"
#include "SR_ShadedObject.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class SR_HemicycleGenerator;
class SR_Sampling;

class SR_PolyLine : public SR_ShadedObject
{
public:
    explicit SR_PolyLine(float halfWidth, SR_Shader* shader = nullptr);
    ~SR_PolyLine() override;

    // Widens the limits by the half width.
    void Add(SR_Point const& p);
    // Room for n more points.
    void Reserve(std::size_t n) { m_points.reserve(m_points.size() + n); }

    bool Prepare(int height, int width, SR_Options const& options) override;
    void UnPrepare() override;
    // Unites the coverage of the row into line.
    void CalcCoverage(SR_MaskLine& line, SR_Sampling& sampling) const;
    // The spans of the row as sample columns, for aliased coverage straight
    // from them; false, adding nothing, when edge pieces refine the row.
    bool AddColumnRanges(int row, int width, std::vector<SR_ColumnRange>& ranges) const;
    // The row's column ranges as Prepare laid them out, in the store: the
    // caller may reorder them. False when none were laid out for width.
    bool GetStoredColumnRanges(int row, int width, std::span<SR_ShortColumnRange>& ranges) const;
    SR_StoredRowRanges const& GetStoredRowRanges() const { return m_rowRanges; }

    float GetHalfWidth() const { return m_halfWidth; }
    std::vector<SR_Point> const& GetPoints() const { return m_points; }
    // The prepared pieces: segments reaching the canvas's rows; their
    // outlines are kept unless only the spans are.
    int GetPieceCount() const { return m_pieceCount; }
    std::span<SR_Point const> GetPieceOutline(int piece) const;
    bool HasSpansOnly() const { return m_spansOnly; }

private:
    // Whether segment p0 p1 can reach the canvas grown by the half width.
    bool IsVisible(SR_Point const& p0, SR_Point const& p1, int width, int height) const;
    // The closed outline of segment i into the store's scratch outline.
    void MakePiece(std::size_t i, SR_HemicycleGenerator const& arcs, std::vector<SR_Point>& outline) const;
    // The outline of segment i, clipped to the rows it covers on the
    // canvas; false when nothing of it is there.
    bool MakeVisiblePiece(std::size_t i, SR_HemicycleGenerator const& arcs, int width, int height,
                          std::vector<SR_Point>& outline, int& pieceFirst, int& pieceEnd) const;
    // visit(at, next) for the row entries of each piece with something in
    // row r of the polyline, in the pieces' order, until it returns false.
    template <class Visit> void ForEachPieceRow(int r, Visit&& visit) const;
    // The spans of every row as sample columns, row by row, when a row's
    // columns fit the stored ranges.
    void AddRowRanges(int width);
    // Prepare for outlines shaded from their spans alone: each piece's spans
    // straight from its edges, then laid out by row, no crossings kept.
    bool PrepareSpans(int height, int width);
    // The spans gathered in the store's list, laid out as the stored ranges.
    void LayOutRowSpans(int width);

    float m_halfWidth;
    std::vector<SR_Point> m_points;
    std::unique_ptr<SR_PolyLineStore> m_ownStore;
    SR_PolyLineStore* m_store = nullptr;
    int m_pieceCount = 0;
    int m_firstRow = 0;
    int m_rowCount = 0;
    bool m_hasSegments = false;      // some piece has edge pieces
    bool m_spansOnly = false;        // only the rows' spans were kept
    std::size_t m_pieceStart = 0;    // this polyline's first piece in the store's pieces
    std::size_t m_outlineStart = 0;  // and in its outlineStarts
    std::size_t m_rowPieceStart = 0; // its first row's words in rowPieces
    std::size_t m_pieceWords = 0;    // the words of a row there
    SR_StoredRowRanges m_rowRanges;
};
