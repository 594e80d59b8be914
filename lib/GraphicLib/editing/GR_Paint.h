#pragma once
// The engine of the paint bucket. Strokes of different layers cross without
// being split, so the region around a click cannot be looked up in one
// layer's topology: it is found geometrically. A ray leaves the point to the
// right, the boundary it meets is walked always turning right (leaving a
// stroke at the first crossing with another layer's stroke or at the first
// approach within the gap distance, which a temporary gap stroke closes), and
// islands inside the region are traced as holes. The outlines become a new
// contour that the calling tool colours. One object serves one fill.

#include "GR_Bezier2d.h"
#include "GR_BezierPath2d.h"
#include "GR_Point2d.h"
#include "GR_Segment2d.h"
#include "GR_StrokeAccess.h"
#include "GR_StrokeSet.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

class GR_Box2d;
class GR_Contour;
class GR_DrawingAccess;
class GR_Layer;
class GR_VectorStroke;

class GR_Paint
{
public:
    using Intersection = GR_Segment2d::Intersection;
    using WalkedRanges = std::map<GR_BezierPath2d const*, std::vector<std::pair<double, double>>>;

    // The walk gives up after this many iterations without closing.
    static constexpr int MaxWalkIterations = 50000;

    // A meeting point and the stroke the walk continues on, with the end it
    // heads for. As stored, the record's this side lies on the stroke walked
    // before and its other side on the access's stroke.
    struct Step
    {
        Intersection record;
        GR_StrokeAccess access;
    };

    // One traced outline.
    struct PaintOutline
    {
        GR_BezierPath2d m_leadIn; // how the paint point reached the outline, cut at the hit
        Step m_start;
        std::deque<Step> m_steps;
        GR_StrokeSet m_strokes; // in creation order: the copies follow it
        GR_BezierPath2d m_outline;
        std::vector<double> m_pieceLengths;
        bool m_isHole = false;
    };

    // Hits of a ray: by record, then by stroke creation order.
    struct StrokeIntersectionLess
    {
        bool operator()(Step const& a, Step const& b) const;
    };
    using StepSet = std::set<Step, StrokeIntersectionLess>;

    // Judges every candidate gap of one gap search: rejects closing segments
    // that cross the walked stroke again or reach walked boundary from the
    // walked side, and moves the far end onto the first boundary met. Keeps
    // references only: the filler, its map and the paths must outlive it.
    class PaintGapTest : public GR_Bezier2d::GapTest
    {
    public:
        PaintGapTest(GR_Paint const& paint, WalkedRanges const& walkedRanges, GR_BezierPath2d const* leadIn,
                     GR_BezierPath2d const* fromPath, GR_BezierPath2d const* toPath);
        ~PaintGapTest() override = default;

        bool IsValid(Intersection& gap) const override;
        // The crossings of a with b, one per parameter on b, by that parameter.
        int GetIntersections(GR_BezierPath2d const& a, GR_BezierPath2d const& b) const;
        // Whether x's point on the path lies in a walked interval and the gap
        // segment meets it from the walked side (or, inverse, the other side).
        bool RangeTest(GR_BezierPath2d const* path, Intersection const& x) const;
        bool InverseRangeTest(GR_BezierPath2d const* path, Intersection const& x) const;

        std::vector<Intersection> const& GetSortedIntersections() const { return m_sortedIntersections; }

    private:
        bool RangeTest(GR_BezierPath2d const* path, Intersection const& x, bool inverse) const;

        GR_Paint const* m_paint;
        WalkedRanges const* m_walkedRanges;
        GR_BezierPath2d const* m_leadIn;
        GR_BezierPath2d const* m_fromPath;
        GR_BezierPath2d const* m_toPath;
        mutable std::vector<Intersection> m_rawIntersections;
        mutable std::vector<Intersection> m_sortedIntersections;
        mutable std::map<GR_BezierPath2d const*, Intersection> m_crossings;
    };

    GR_Paint(GR_DrawingAccess& access, bool useLineThickness, double epsilon, double minGapArea);
    GR_Paint(GR_Paint const&) = delete;
    GR_Paint& operator=(GR_Paint const&) = delete;
    ~GR_Paint() = default;

    // The new contour around the point, or null. The layer is that of the
    // contour under the click, or null. A failed fill leaves the drawing's
    // content as it was.
    GR_Contour* Paint(GR_Point2d const& point, GR_Layer* layer);
    // The fill proper, on the fields already set.
    GR_Contour* Paint();

    // Tracing.
    int ShootRay(GR_BezierPath2d const& path, std::vector<PaintOutline>& outlines);
    void FindIntersections(GR_BezierPath2d const& path, StepSet& hits, bool withGaps) const;
    bool IsInsidePaintRegion(GR_VectorStroke const* stroke, std::vector<PaintOutline> const& outlines) const;
    void SetVisitedComponent(GR_VectorStroke* stroke) const;
    void GetManhatanBezierPath(GR_Point2d p, GR_VectorStroke const* stroke, GR_Box2d const& box,
                               GR_BezierPath2d& out) const;
    GR_Contour* CreatePaintContour(std::vector<PaintOutline> const& outlines);
    void DeleteAllGapLayers();
    double GetMaxLineThickness() const;
    void UnmarkAllStrokes() const;

    // Walking an outline.
    bool FollowContour(PaintOutline& outline, bool withGaps);
    bool GetMinIntersection(PaintOutline& outline, Step const& from, GR_VectorStroke* other, double gap,
                            Step& result) const;
    void TrimStrokeIntersections(PaintOutline& outline) const;
    void ComputeBezierOutline(PaintOutline& outline) const;
    void CreateGapLayer(Intersection const& gap);

    // Keeping only the gaps that close a region of their own.
    void FilterGaps(PaintOutline& outline);
    bool IsOutlineUseful(PaintOutline const& outline, double gapLength, double& area) const;
    bool FollowContourAfterInsertingStroke(PaintOutline& outline);

    // Read access for tests and the gap test.
    GR_Point2d const& GetPoint() const { return m_point; }
    GR_Layer* GetLayer() const { return m_layer; }
    std::set<GR_Layer*> const& GetGapLayers() const { return m_gapLayers; }
    WalkedRanges const& GetWalkedRanges() const { return m_walkedRanges; }
    std::int32_t GetGapStrokeLimit() const { return m_gapStrokeLimit; }

private:
    // Whether the layer lies under the paint layer (never when painting on no layer).
    bool IsUnderPaintLayer(GR_Layer const* layer) const;
    // The oldest stroke sharing the geometry whose layer is not under the
    // paint layer (null when none), and the greatest thick-line thickness
    // among those strokes.
    GR_VectorStroke* GetRepresentative(GR_VectorStroke const* stroke, double* thickness = nullptr) const;
    // The strokes the index reports within distance of the path, oldest
    // first: where two meet the walk at one point the older wins, wherever
    // they live.
    void QueryNearStrokes(GR_BezierPath2d const& path, double distance,
                          std::vector<GR_VectorStroke*>& out) const;
    // The step of turning right at the joint the current step heads for.
    Step GetJointStep(Step const& cur) const;
    // The result contour's batches on the access's drawing, merged into the
    // target layer when there is one.
    GR_Contour* BuildPaintContour(GR_DrawingAccess& access, GR_Layer* target,
                                  std::vector<PaintOutline> const& outlines);
    // Whether the fill ends with a contour, tried on a scratch drawing
    // holding a copy of the paint layer.
    bool RehearsePaintContour(std::vector<PaintOutline> const& outlines);
    void AddWalkedRange(GR_BezierPath2d const* path, double from, double to, bool forward);
    // A two-point line stroke alone in a new gap layer on top; the layer, or null.
    GR_Layer* InsertGapStroke(GR_Point2d const& a, GR_Point2d const& b);
    // Erases every stroke of those layers still in the drawing; the batch
    // erases the emptied layers.
    void EraseLayers(std::set<GR_Layer*> const& layers);
    bool IsLayerInDrawing(GR_Layer const* layer) const;

    GR_DrawingAccess& m_access;
    bool m_useLineThickness;
    double m_epsilon;
    double m_minGapArea;
    double m_maxLineThickness = 0.0;
    GR_Point2d m_point;
    GR_Layer* m_layer = nullptr;
    std::set<GR_Layer*> m_gapLayers;
    WalkedRanges m_walkedRanges;
    std::int32_t m_gapStrokeLimit = 1;
};
