#pragma once
// The select tool: selects layers, strokes and text blocks of the current
// vector drawing by clicking, Shift-clicking, dragging a rectangle or, with
// Ctrl, a lasso; moves, copies, scales and rotates the selection through the
// frame, deforms it through the lattice with Alt held, nudges it with the
// arrows, and keeps the pen style and font panels showing what is selected.
// Its edits of the drawing (commits, smoothing, pen style, font, deletion)
// are in DT_SelectToolEdits.cpp; the object commands of the manager
// (arrange, group, merge, flips) are DT_SelectionUtil's.
//
// The selection is the painted-zone selection of the manager's shared
// DT_Selection, which keeps a backup to restore it after the drawing or the
// tool changed.

#include "DT_BaseSelectionTool.h"
#include "DT_SelectToolClipboard.h"
#include "UT_Point.h"
#include "UT_String.h"
#include "VS_Matrix.h"

#include <memory>
#include <vector>

class DT_BezierPathRecorder;
class DT_DrawingSelection;
class DT_Selection;
class DT_VectorToolContext;

class DT_SelectTool : public DT_BaseSelectionTool
{
public:
    DT_SelectTool(DT_DrawingSelection& selection, DT_ToolContext& context);
    ~DT_SelectTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void OnLButtonDblClk(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void ResetTool() override;
    void ActivateTool() override;
    bool OnKeyUp(PL_Keyboard::Key key) override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat) override;
    void Draw(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override;
    void SetPenStyle(CPenStyle const& pen, OB_PenStyleUpdateData const& data) const override;
    void SetFontProperties(OB_FontPropUpdateData const& data) override;
    bool SelectionExist() const override;
    void SetEmptySelection() override;
    bool SelectAll() override;
    void DeleteSelection(UT_String const& label) override;
    void SmoothSelection() override;
    bool IsSupportingFeature(Feature feature) const override;
    bool LockedDrawingAware() const override { return true; }
    bool StoreSelection(CPersistentStore& store) override;
    bool RestoreSelection(CPersistentStore& store) override;

    // The clipboard's two ends (clipboard/DT_SelectToolPaste.cpp): the
    // selection as the payload, and a payload pasted as one undo step and
    // selected; false when nothing was pasted.
    void SerializeToStore(CPersistentStore& store) override;
    bool AddFromStore(CPersistentStore& store) override;
    // The layer entries appended after every top-level node of the drawing,
    // moved by the offset; the strokes are consumed.
    static void ReinsertSelectionFromStore(DT_SelectToolClipboard::StrokeMap& strokes,
                                           DT_SelectToolClipboard::TypeMap const& types,
                                           GR_Vector2d const& offset, GR_DrawingAccess& access,
                                           DT_DrawingSelection* selection);
    // New text blocks on top of the text order, moved by the offset; the
    // blocks are consumed.
    void ReinsertTextFromStore(DT_SelectToolClipboard::TextList& texts, DT_DrawingSelection* selection,
                               GR_Vector2d const& offset, bool drawingExisted);
    static void ReinsertInSelection(DT_DrawingSelection* selection, std::vector<GR_Layer*> const& layers);

    bool IsSelectionEmpty() const override;
    GR_Box2d GetSelectionBoundingBox() const override;
    void DrawSelectionOutline(CGraphicOps& ops) override;
    void DrawPerspectiveTransform(CGraphicOps& ops) override;
    void ModifySelectionPermenantly(GR_Matrix2x3 const& matrix, bool move) override;
    void ModifyLatticeSelectionPermenantly(DT_DrawingSelection& selectionCopy) override;

    // Publishes the selection's line width to the pen style panel.
    void UpdatePenEditor() const;
    // Publishes the format of the first selected text block to the font panel.
    void UpdateFontTab() const;

    DT_DrawingSelection& GetSelection() const { return m_selection; }
    // Whether a series of pen style changes holds the undo bracket open.
    bool IsPenStyleSeriesOpen() const { return m_penSeriesOpen; }

private:
    bool IsLassoKeyDown() const;
    void ResetLattice();
    void InitializeLattice();
    void BackupSelection() const;
    DT_Selection* SharedSelection() const;
    void SelectWithRecorder(PL_Keyboard::Flags flags, UT_Point const& point);
    // Closes the undo bracket of a pen style series left open.
    void EndPenStyleSeries() const;

    UT_Point m_press;
    bool m_moved = false;
    std::unique_ptr<DT_BezierPathRecorder> m_recorder;
    DT_DrawingSelection& m_selection;
    // Changed by the pen style operation, which the manager calls as const.
    mutable bool m_penSeriesOpen = false;
};
