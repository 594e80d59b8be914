#pragma once
// The scissor tool: a rectangle, or a lasso with Ctrl held at the press,
// cuts the part of the current vector drawing inside it into a floating
// piece, shown washed out with blue outlines in the frame (the lattice with
// Alt held). Dragging the piece moves, scales, rotates or deforms it; each
// release after a drag commits the piece's place into the drawing as one
// undo step, and the piece keeps floating for further drags. The piece can
// be copied, cut, pasted and deleted.
//
// The user's drawing is never cut: the tool cuts a private deep copy (the
// piece drawing), and each commit replaces the drawing's layers with the
// piece drawing's (Clear, then Paste, which takes layers and no text).
//
// Pointer input, drawing and snapshots are in DT_CutterTool.cpp, the cut in
// DT_CutterToolCut.cpp, commits, deletion and the clipboard in
// DT_CutterToolEdits.cpp.

#include "DT_BaseSelectionTool.h"
#include "DT_DrawingSelection.h"
#include "DT_SelectToolClipboard.h"
#include "GR_BezierPath2d.h"
#include "GR_Box2d.h"
#include "UT_NodePosition.h"
#include "UT_Point.h"

#include <memory>
#include <set>
#include <vector>

class DT_BezierPathRecorder;
class DT_VectorToolContext;
class GR_DrawingAccess;
class GR_Layer;
class GR_StrokeData;
class GR_VectorDrawingObj;

class DT_CutterTool : public DT_BaseSelectionTool
{
public:
    // The cutter's values of the lattice state, besides the base's idle (no
    // piece), moved and committed.
    static constexpr std::int32_t kFreshPiece = 4;   // cut or pasted, not pressed yet
    static constexpr std::int32_t kPressedPiece = 5; // pressed, not moved yet

    using PieceLayers = std::set<UT_NodePosition>;

    explicit DT_CutterTool(DT_ToolContext& context);
    ~DT_CutterTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ResetTool() override;
    bool OnKeyUp(PL_Keyboard::Key key) override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat) override;
    void Draw(CGraphicOps& ops) override;
    // The piece drawing in place of the drawing while there is a piece.
    bool DrawCurrentDrawing(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override;
    void SerializeToStore(CPersistentStore& store) override;
    bool AddFromStore(CPersistentStore& store) override;
    bool SelectionExist() const override { return !m_pieceLayers.empty(); }
    void SetEmptySelection() override;
    bool SelectAll() override;
    // One undo step "IDS_DT_CUTTER_TOOL" whatever the label.
    void DeleteSelection(UT_String const& label) override;
    // Delete, the clipboard as objects, its own selection.
    bool IsSupportingFeature(Feature feature) const override;
    bool StoreSelection(CPersistentStore& store) override;
    bool RestoreSelection(CPersistentStore& store) override;

    bool IsSelectionEmpty() const override { return m_pieceLayers.empty(); }
    GR_Box2d GetSelectionBoundingBox() const override;
    void DrawSelectionOutline(CGraphicOps& ops) override { Draw(ops); }
    void DrawPerspectiveTransform(CGraphicOps& ops) override;
    // The commits; the flag is not used.
    void ModifySelectionPermenantly(GR_Matrix2x3 const& matrix, bool move) override;
    void ModifyLatticeSelectionPermenantly(DT_DrawingSelection& selection) override;

    // The cut (DT_CutterToolCut.cpp). A cut deep copy of the current drawing
    // along the cutting path into piece, the positions of the inside layers
    // into layers; the old piece is deleted first, and nothing more happens
    // without a current vector drawing.
    void CutCurrentDrawing(std::unique_ptr<GR_VectorDrawingObj>& piece, PieceLayers& layers);
    // Cuts the access's drawing along the cutting path; the pieces of the
    // cutting line go to the cut-line paths.
    void CutDrawingWithRecordedPath(GR_DrawingAccess& access);
    // The cut layer on top holding the cutting stroke, copied into every
    // layer it may cross; none when the cutting stroke did not survive.
    GR_Layer* CutLayersWithStroke(GR_DrawingAccess& access, GR_StrokeData const& stroke);
    // Every layer the cut layer meets split into outside and, in a new
    // layer just above, inside.
    void SplitDrawingIn2WithCuttingLayer(GR_DrawingAccess& access, GR_Layer const& cutLayer);

    // The piece selection again from the piece layers.
    void UpdateSelection();
    // The cutting path and the cut lines through the committed matrix.
    void TransformCuttingPaths(GR_Matrix2x3 const& matrix);
    // A copy of the frame's matrix.
    GR_Matrix2x3 GetCurrentTransformMatrix();

    GR_VectorDrawingObj* GetPieceDrawing() const { return m_piece.get(); }
    PieceLayers const& GetPieceLayers() const { return m_pieceLayers; }
    DT_DrawingSelection const& GetPieceSelection() const { return m_pieceSelection; }
    GR_BezierPath2d const& GetCuttingPath() const { return m_cuttingPath; }
    void SetCuttingPath(GR_BezierPath2d const& path) { m_cuttingPath = path; }
    std::vector<GR_BezierPath2d> const& GetCutLinePaths() const { return m_cutLines; }

private:
    bool IsLassoKeyDown() const;
    // A fresh piece from the cutting path: cut, box and selection anew, the
    // lattice on it, state 4 when something came out.
    void CutAndFloat();
    // The lattice laid out on the piece, or reset without one.
    void InitializeLattice();
    // A press on the piece itself, found by picking the piece layers.
    bool HitsPiece(UT_Point const& point);
    // The real drawing's layers replaced by the piece drawing's, on the
    // tool's drawing access.
    void ReplaceDrawingWithPiece();
    // The stroke map written by the clipboard: the piece alone.
    void SerializePiece(GR_VectorDrawingObj& working, PieceLayers const& layers, CPersistentStore& store);

    GR_BezierPath2d m_cuttingPath;
    std::unique_ptr<GR_VectorDrawingObj> m_piece;
    PieceLayers m_pieceLayers;
    mutable GR_Box2d m_pieceBox;
    std::vector<GR_BezierPath2d> m_cutLines;
    std::unique_ptr<DT_BezierPathRecorder> m_recorder;
    UT_Point m_press;
    // The pointer left the press point's threshold in this gesture.
    bool m_moved = false;
    // The lattice state when the button went down.
    std::int32_t m_pressState = kLatticeIdle;
    DT_DrawingSelection m_pieceSelection;
};

// The matrix's axes are exactly the unit axes.
bool IsTranslationMatrixOnly(GR_Matrix2x3 const& matrix);
