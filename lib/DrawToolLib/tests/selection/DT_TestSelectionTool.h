/*
 * Drives the base selection tool through press, move and release, and records what it is told to
 * draw and commit so that tests can read it back. The press settles the selection and the frame's
 * mode, the base class builds up the frame's matrix or moves the lattice during the drag, and the
 * release turns the result into a commit. The frame, the lattice and the drawing's shared
 * selection carry the state from one event to the next. The release must therefore read the
 * frame's mode and matrix before it tells the frame that the button is up.
 */
#pragma once
// A select-type tool over the shared drawing selection, as small as the base
// selection tool needs around it: a press analyses the frame or picks the
// object in front (the frame, or an extra overlay, drawn over the drawing),
// a drag goes to the base, a release commits the frame's matrix as one undo
// step under the frame's label and selects what the drawing then holds.
// Perspective drags move the lattice from the press point, as the select
// tool does.

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "DT_BaseSelectionTool.h"
#include "DT_DrawingSelection.h"
#include "DT_DrawingToolManager.h"
#include "DT_VectorToolContext.h"
#include "GR_AnchorData.h"
#include "GR_LayerNode.h"
#include "GR_Matrix2x3.h"
#include "GR_SolidContourData.h"
#include "GR_StyledStrokeData.h"
#include "GR_VectorDrawingObj.h"

#include <stdexcept>
#include <string>
#include <vector>

class DT_TestSelectionTool : public DT_BaseSelectionTool
{
public:
    struct Commit
    {
        GR_Matrix2x3 matrix;
        std::string label;
        // False for a copy, where the originals stay in the drawing.
        bool move = true;
    };

    using DT_BaseSelectionTool::DT_BaseSelectionTool;

    // A reference to the selection that the context shares, not a copy, so edits to the drawing
    // can change it under the caller.
    DT_DrawingSelection& Selection() const { return *SafeSelectionForDrawing(GetCurrentToolContext()); }
    // Every layer of the current drawing, the lattice set up on it.
    void SelectEverything()
    {
        // Cleared first, so with no drawing, or one that is not a vector drawing, the selection
        // ends up empty.
        Selection().Clear();
        if (auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(GetCurrentToolContext().GetDrawingObj()))
            for (GR_LayerNode* node = drawing->GetBottomLayerNode(); node; node = node->GetNextLayerNode())
                Selection().AddToSelection(*node->GetLayer());
        InitializeLattice();
    }
    void InitializeLattice()
    {
        // Without graphics operations or with an empty selection the lattice keeps its former
        // state; a caller that wants it gone must call Reset.
        if (CGraphicOps* ops = GetCurrentGrOps(); ops && !IsSelectionEmpty())
            GetLattice().Initialize(*ops, Selection());
    }

    bool IsSelectionEmpty() const override { return Selection().IsEmpty(); }
    GR_Box2d GetSelectionBoundingBox() const override { return Selection().GetBoundingBox(); }
    // Records the model matrix in force at the time of the call, which shows a test the transform
    // the outline is drawn under.
    void DrawSelectionOutline(CGraphicOps& ops) override { outlines.push_back(ops.GetModelMatrix()); }
    void DrawPerspectiveTransform(CGraphicOps&) override { ++perspectiveDraws; }
    // Replaces the selected strokes by transformed ones, or adds them as a copy when move is
    // false, in one undo step. Afterwards the whole drawing is selected, not just what was moved.
    void ModifySelectionPermenantly(GR_Matrix2x3 const& m, bool move) override
    {
        // Thrown before the commit is recorded and before the undo step opens, so the drawing, the
        // undo list and commits all stay as they were.
        if (failCommit)
            throw std::runtime_error("commit failed");
        const std::string label = GetFrame().GetUndoString().ToQString().toStdString();
        commits.push_back({m, label, move});
        auto& context = static_cast<DT_VectorToolContext&>(GetCurrentToolContext());
        const DT_DrawingSelection selection = Selection(); // the edit clears the shared one
        DT_SelectionManipulator::StrokeMap moved;
        // The transformed strokes are made before the deletion below, while the originals they
        // come from are still in the drawing. They are grouped by layer position, so each group
        // goes back into the layer found at that position.
        GetFrame().GetTransformedStrokes(selection, moved, m);
        context.BeginUndo(GetFrame().GetUndoString());
        GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        if (move)
            DT_SelectionManipulator::DeleteSelection(access, selection);
        for (auto& [position, container] : moved)
            if (GR_Layer* layer = access.GetCurrentDrawing()->GetLayerAt(position))
                access.Insert(container.strokes, layer);
        access.EndOperations(true);
        context.EndUndo();
        DT_SelectionManipulator::ClearContainer(moved);
        // The edit has changed the strokes, so the old selection is flushed before a new one is
        // built from the drawing.
        context.GetManager().FlushSelection();
        SelectEverything();
    }
    void ModifyLatticeSelectionPermenantly(DT_DrawingSelection&) override
    {
        // Notes the lattice's points and leaves the drawing unchanged.
        latticeCommits.push_back(GetLattice().GetCurrentLattice());
    }
    bool LockedDrawingAware() const override { return true; }
    // 31 is binary 11111, so a feature passes when all its bits are among the lowest five. For
    // example 6 gives 6 and passes, while 33 gives 1 and fails.
    bool IsSupportingFeature(Feature feature) const override { return (31u & feature) == feature; }

    void OnLButtonDown(PL_Keyboard::Flags, UT_Point const& point, float) override
    {
        SetAnchor(point);
        m_press = point;
        // A kLatticeMoved left from an earlier drag would make the next release commit the lattice
        // again.
        SetLatticeState(kLatticeIdle);
        CGraphicOps* ops = GetCurrentGrOps();
        if (PerspectiveMode()) {
            GetLattice().FlushSelection();
            GetLattice().Select(GetLattice().IsOverAManipulator(*ops, point));
            return;
        }
        const GR_Box2d box = GetSelectionBoundingBox();
        // The frame is tried first and only for a non-empty selection. A hit skips the picking
        // below, so the selection and the text in picked stay as they were.
        const bool hit = !IsSelectionEmpty() && GetFrame().GeometricPicking(point, *ops, box);
        if (!hit) {
            DrawManipulator frame(GetFrame(), box);
            CCanvasObj& overlay = extraOverlay ? *extraOverlay : frame;
            GR_ManipulableObj* object =
                GetFrame().GetFrontMostObject(point, GetCurrentToolContext(), overlay);
            picked = Describe(object);
            // An object outside the selection replaces it, while one already inside leaves it
            // alone, so that a drag can move several objects together. Empty ground clears it, and
            // something that cannot be selected, such as a handle, leaves it unchanged.
            if (DT_DrawingSelection::IsSelectable(object)) {
                if (!Selection().IsInSelection(object)) {
                    Selection().Clear();
                    Selection().AddToSelection(GetDrawingAccess(), object);
                    InitializeLattice();
                }
            } else if (!object) {
                Selection().Clear();
                GetLattice().Reset();
            }
        }
        // Emptiness is asked again here, because the picking above may have changed the selection.
        GetFrame().OnButtonDown(point, GetCanvas(), *ops, IsSelectionEmpty());
        // Must follow OnButtonDown, which chooses the mode. Selecting still works on a locked
        // drawing, but the idle mode keeps the drag from becoming an edit.
        if (GetCurrentToolContext().IsLocked())
            GetFrame().SetMode(DT_SelectableObjectManipulator::kIdle);
        GetFrame().FlushPicking();
        GetCanvas().BeginOverlay();
    }
    // In perspective mode the anchor goes back to the press point before each move. With a press
    // at x = 10 and moves to 13 and 17, the lattice gets 3 and then 7, not 3 and then 4.
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override
    {
        // The lattice takes the whole displacement since the press.
        if (PerspectiveMode())
            SetAnchor(m_press);
        DT_BaseSelectionTool::OnMouseMove(flags, points, pressures, count);
    }
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const&) override
    {
        using Frame = DT_SelectableObjectManipulator;
        if (GetLatticeState() == kLatticeMoved) {
            ModifyLatticeSelectionPermenantly(Selection());
            SetLatticeState(kLatticeCommitted);
        } else {
            // Whether a move becomes a copy is decided by the keys at the release, so the key may
            // go down or up during the drag.
            if (GetFrame().GetMode() == Frame::kMove && IsDragCopyKeyPressed(flags))
                GetFrame().SetMode(Frame::kMoveCopy);
            const Frame::Mode mode = GetFrame().GetMode();
            // Relies on the order of the enumerators from kMove to kRotate. An identity matrix, as
            // after a plain click, commits nothing and so leaves no undo step.
            if (mode >= Frame::kMove && mode <= Frame::kRotate && !GetFrame().GetMatrix().IsIdentity())
                ModifySelectionPermenantly(GetFrame().GetMatrix(), mode != Frame::kMoveCopy);
            // Comes after the commit, so the frame gets the box of the new selection.
            GetFrame().OnButtonUp(GetSelectionBoundingBox());
        }
        GetLattice().FlushSelection();
        GetCanvas().EndOverlay();
        GetCanvas().Invalidate();
    }

    // Turns a picked object into a short text for comparison in tests; an anchor with the value 3
    // gives "handle 3", and null gives "nothing".
    static std::string Describe(GR_ManipulableObj* object)
    {
        if (!object)
            return "nothing";
        if (auto* anchor = dynamic_cast<GR_AnchorData<int>*>(object))
            return "handle " + std::to_string(anchor->GetValue());
        if (dynamic_cast<GR_SolidContourData*>(object))
            return "zone";
        if (dynamic_cast<GR_StyledStrokeData*>(object))
            return "line";
        return "other";
    }

    std::vector<VS_Matrix> outlines;
    int perspectiveDraws = 0;
    std::vector<Commit> commits;
    std::vector<std::vector<GR_Point2d>> latticeCommits;
    std::string picked;
    CCanvasObj* extraOverlay = nullptr; // drawn into the picking pass instead of the frame
    bool failCommit = false;            // a commit throws before it changes anything

private:
    // Kept apart from the base's anchor, which is set again during a drag.
    UT_Point m_press;
};
