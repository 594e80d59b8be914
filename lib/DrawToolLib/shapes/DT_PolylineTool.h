#pragma once
// The polyline tool: chains of cubic Bezier curves placed anchor by anchor.
// Each press places an anchor and the drag that follows pulls out its
// tangent handles, kept opposite unless Ctrl breaks them. Every finished
// curve enters the drawing at once as a centre-line stroke in the current
// pen's line style, in a polyline layer on top (a pen change starts a new
// layer). With snapping on, anchors snap to the chain's anchors and lines
// and to the drawing's strokes, and a drawing stroke under a snapped end is
// cut there. Shift-clicking an anchor removes it and rebuilds the chain in
// one undo step. The chain outlives its end: later chains snap to it and a
// removal rebuilds it whole, until the tool is reset.
//
// Positions are drawing coordinates on the 1/1024 grid; distances compared
// with the pointer are view pixels.

#include "CDrawTool.h"
#include "DT_PolylineSegment.h"
#include "GR_Bezier2d.h"
#include "GR_Point2d.h"
#include "GR_VectorStroke.h"
#include "UT_NodePosition.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CCanvasObj;
class DB_MemFile;
class GR_ComplexCanvasObj;
class GR_StrokeData;
class GR_VectorDrawingObj;
class UT_Command;

class DT_PolylineTool : public CDrawTool
{
public:
    enum State : std::uint32_t {
        kIdle = 0,
        kPlacingStart = 1, // the start anchor's handle follows the pointer
        kWaiting = 2,      // for the press of the next anchor
        kPlacingNext = 3,  // the next anchor's handles follow the pointer
        kCommitting = 4
    };
    // Bit of the flags: the last snap of a press landed on the chain's own line.
    static constexpr std::uint32_t kSnappedOnOwnLine = 1;

    using StrokeSet = std::set<GR_VectorStroke*, GR_VectorStroke::SerialLess>;
    // Per drawing stroke, the path parameters at which it is to be cut.
    using Cuts = std::map<GR_VectorStroke*, std::set<double>, GR_VectorStroke::SerialLess>;
    using Inserts = std::map<UT_NodePosition, std::vector<GR_StrokeData*>>;

    explicit DT_PolylineTool(DT_ToolContext& context);
    ~DT_PolylineTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ResetTool() override;
    bool OnKeyUp(PL_Keyboard::Key key) override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat) override;
    void Draw(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override;
    bool StoreSelection(CPersistentStore& store) override;
    bool RestoreSelection(CPersistentStore& store) override;

    // Snapping; each moves p onto what it snapped to and says whether it did.
    bool Snap(GR_Point2d& p);
    bool SnapOnAnchor(GR_Point2d& p);
    bool SnapOnLine(GR_Point2d& p);
    bool SnapOnDrawing(GR_Point2d& p) const;
    bool FindLineToSnapOn(GR_Point2d const& p, unsigned int& index, double& parameter) const;
    // The distance of two drawing points in view pixels.
    double GetScreenDelta(GR_Point2d const& a, GR_Point2d const& b) const;

    // Editing.
    bool OnMove(UT_Point const& point);
    // The incoming handle direction for a new outgoing handle n, given the
    // old outgoing handle a and the incoming direction b.
    GR_Vector2d CheckColinearityBreak(GR_Vector2d const& a, GR_Vector2d const& b, GR_Vector2d const& n) const;
    void BuildLastSegment(bool& lastOnly);
    bool RemoveAnchorIfCloseEnough(GR_Point2d const& p);
    void ModifyDrawingPermenantly(bool lastOnly);
    void DoPreModification(bool lastOnly) const;
    void DoModification(bool lastOnly, Inserts& inserts, StrokeSet const& erases);
    // Applies the change in one batch; the command that reverses it, or none.
    UT_Command* ChangeDrawing(Inserts& inserts, StrokeSet const& erases);
    void CutVectorStrokes(Cuts const& cuts, Inserts& inserts, StrokeSet& erases) const;
    bool FindClosestStrokesAndCut(GR_Point2d& p, Cuts& cuts) const;
    void SeekSnappedLine(std::size_t segment, bool checkStart, Cuts& cuts);
    void SeekAllSnappedLine(Cuts& cuts);
    UT_NodePosition GetInsertionPosition() const;

    // Feedback: the curve being placed and its anchors; none while idle.
    GR_ComplexCanvasObj* DrawInteractivePart() const;
    void OnModifier();

    State GetState() const { return m_state; }
    std::uint32_t GetFlags() const { return m_flags; }
    std::vector<DT_PolylineSegment> const& GetSegments() const { return m_segments; }
    GR_Bezier2d const& GetCurrentCurve() const { return m_curve; }
    GR_Point2d const& GetNextHandle() const { return m_nextHandle; }
    bool HasReverseCommand() const { return m_reverse != nullptr; }

private:
    // The view point in drawing coordinates, on the grid.
    GR_Point2d ToDrawing(UT_Point const& point) const;
    double ScreenToWorld(double pixels) const;
    void DrawFeedback();
    // The segments (the last one, or all) and the cuts their snapped ends
    // make, applied to the drawing.
    void PutIntoDrawing(bool lastOnly);
    void RemoveSegment(std::size_t index);

    std::uint32_t m_flags = 0;
    std::unique_ptr<UT_Command> m_reverse;
    std::vector<DT_PolylineSegment> m_segments;
    GR_Bezier2d m_curve;
    GR_Point2d m_nextHandle;
    State m_state = kIdle;
    std::unique_ptr<DB_MemFile> m_snapshot;
};
