#pragma once
// Prepares a private copy of a vector drawing for the SWF shape writer: what
// cannot be seen goes, strokes are lowered to quadratic segments, nearly
// straight pieces become lines, collinear points are dropped, the layers are
// merged, and the strokes of a layer are put in the order and direction that
// costs the fewest bits of pen moves and line-style changes.
//
// Thresholds are in pixels of the movie (drawing units times frame size times
// unit scale), so they do not depend on the drawing's units.

#include "AS_DopeSheetId.h"
#include "CGraphicOps.h"
#include "FL_StrokeEndIndex.h"
#include "GR_BezierPath2d.h"
#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "GR_Merge.h"
#include "GR_StrokeAccess.h"
#include "GR_StrokeData.h"

#include <map>
#include <set>
#include <vector>

class CM_PaletteList;
class GR_Layer;
class GR_VectorDrawingObj;
class GR_VectorStroke;
class VS_Matrix;

class FL_DrawingOptimizer
{
public:
    struct LineStyleComp
    {
        bool operator()(GR_LineStyle const& a, GR_LineStyle const& b) const;
    };
    using SimplifiedMap = std::map<GR_VectorStroke*, GR_StrokeData>;

    // Hands the merge the simplified data of each stroke.
    class StrokeMap : public GR_Merge::StrokeMap
    {
    public:
        explicit StrokeMap(SimplifiedMap& map) : m_map(map) {}
        GR_StrokeData Convert(GR_VectorStroke* stroke) override { return m_map[stroke]; }

    private:
        SimplifiedMap& m_map;
    };

    FL_DrawingOptimizer(CM_PaletteList const& palettes, AS_DopeSheetId const& scene);
    FL_DrawingOptimizer(FL_DrawingOptimizer const&) = delete;
    FL_DrawingOptimizer& operator=(FL_DrawingOptimizer const&) = delete;
    virtual ~FL_DrawingOptimizer();

    void SetPaletteList(CM_PaletteList const& palettes, AS_DopeSheetId const& scene);

    // The drawing must be the optimizer's own copy: it is edited.
    void SetCurrentDrawing(GR_VectorDrawingObj* drawing, double t);
    GR_VectorDrawingObj* GetCurrentDrawing() const { return m_access.GetCurrentDrawing(); }

    void SetFrameSize(int width, int height)
    {
        m_frameWidth = width;
        m_frameHeight = height;
    }
    void SetUnitScale(double x, double y)
    {
        m_unitScaleX = x;
        m_unitScaleY = y;
    }
    int GetFrameWidth() const { return m_frameWidth; }
    int GetFrameHeight() const { return m_frameHeight; }
    double GetUnitScaleX() const { return m_unitScaleX; }
    double GetUnitScaleY() const { return m_unitScaleY; }
    double GetTolerance() const { return m_tolerance; }
    int GetLineIndexBits() const { return m_lineIndexBits; }

    // Cutters lose their line; zero-width lines between two sides of one
    // colour object are erased.
    void CleanUpInvisibleStrokes();
    // Mode 2: quadratic within a tolerance; mode 1: flattened to points
    // snapped to 1/1024. Other modes do nothing.
    void ReduceDegreeAndCopyToSimplifiedMap(int mode, bool fieldSize);
    void FilterLinearBeziers();
    void FilterColinearities();
    void Merge(bool intoNewLayer);

    // out is replaced. in must hold segments of degree 2 at most.
    void FilterLinearBeziers(GR_BezierPath2d const& in, GR_BezierPath2d& out, bool splitUneven) const;
    // in is a polyline; out is replaced.
    void FilterColinearities(GR_BezierPath2d const& in, GR_BezierPath2d& out) const;

    void MergeDrawings(GR_VectorDrawingObj* source, GR_VectorDrawingObj* target, VS_Matrix const& matrix);

    // One access per stroke of the layer; each names the end where the
    // stroke's traversal ends (a stroke ending at its head is drawn reversed).
    void FindOptimalTraversalOrder(GR_Layer const* layer, std::vector<GR_StrokeAccess>& order);
    GR_StrokeAccess GetBestNextStrokeAccess(GR_Layer const* layer, GR_StrokeAccess& current);
    // An estimate in bits of the records a move from one end to another takes.
    int Cost(GR_StrokeAccess& from, GR_StrokeAccess& to) const;

    SimplifiedMap& GetSimplifiedMap() { return m_simplified; }
    SimplifiedMap const& GetSimplifiedMap() const { return m_simplified; }
    GR_DrawingAccess& GetDrawingAccess() { return m_access; }

    // 1 for 0 or 1, else the position of the highest set bit plus one.
    static int BitLength(unsigned value);

private:
    GR_Point2d ToPixels(GR_Point2d const& p) const;
    // The cheapest end anywhere in the layer, as a pass over every end would
    // choose it (ties to the lower start, then the smaller turn, then the
    // earlier end), found among the ends near the pen.
    GR_StrokeAccess BestEndNear(GR_StrokeAccess& current);

    GR_DrawingAccess m_access;
    CGraphicOps m_ops;
    std::set<GR_VectorStroke*> m_visited;
    // The ends not drawn yet of the layer being traversed.
    FL_StrokeEndIndex m_ends;
    GR_Layer const* m_indexedLayer = nullptr;
    std::set<GR_LineStyle, LineStyleComp> m_lineStyles;
    SimplifiedMap m_simplified;
    int m_lineIndexBits = 4;
    int m_frameWidth = 500;
    int m_frameHeight = 500;
    double m_unitScaleX = 1.0 / 5000.0;
    double m_unitScaleY = 1.0 / 5000.0;
    double m_tolerance = 1.0;
};

// source copied, moved by matrix, pasted into target; the access is left
// without a drawing.
void MergeDrawingsIntoSingleOne(GR_VectorDrawingObj* source, GR_VectorDrawingObj* target,
                                VS_Matrix const& matrix, CGraphicOps* ops, GR_DrawingAccess& access);
