#pragma once
// The one object through which the drawing and camera views reach the
// drawing tools. It owns one tool table per element kind (vector drawing,
// bitmap, sound, media link), each with its tool context; knows the tool the
// user chose (the tool id) and the tool that receives input now (the active
// tool: the chosen one, or one that a held key or the pen's eraser end has
// put in its place); cycles tool groups; and dispatches mouse, key,
// proximity and cursor input to the active tool. Behind the contexts it
// offers the tools the current cell's drawing (created with the undo step
// that removes it), the undo bracket of a drawing edit, and the keeping of
// the shared drawing selection across changes.
//
// An exception out of a tool is caught here and reported; none reaches the
// event loop.

#include "AS_CellIteratorObserverInterface.h"
#include "AS_DopeSheetObserverInterface.h"
#include "CM_ColorId_t.h"
#include "DT_CursorManager.h"
#include "DT_ToolEnum.h"
#include "DT_ToolManager.h"
#include "DT_ToolServices.h"
#include "DT_UndoRedo.h"
#include "FUI_FontPropObserverInterface.h"
#include "GR_DrawingAccess.h"
#include "GR_PenStyleObserverInterface.h"
// moc cannot read the standard library's concepts, which these bring in.
#ifndef Q_MOC_RUN
#include "AS_DrawingKey.h"
#include "DT_Selection.h"
#endif

#include <functional>
#include <map>
#include <memory>
#include <vector>

class AS_CellIterator;
class AS_DopeSheetDrawingObj;
class CAnimationSetObj;
class CDrawTool;
class CGraphicOps;
class GR_Matrix2x3;
class CPersistentStore;
class DB_MemFile;
class DT_CanvasView;
class DT_OverlayWindow;
class DT_ToolContext;
class DT_ToolMaker;
class DT_ShowStroke;
class DT_ToolsSettings;
class DT_VectorToolContext;
class GR_DrawingObj;
class QTimer;
class VL_View;

class DT_DrawingToolManager : public DT_ToolManager,
                              public DT_ToolServices,
                              public AS_CellIteratorObserverInterface,
                              public GR_PenStyleObserverInterface,
                              public AS_DopeSheetObserverInterface,
                              public FUI_FontPropObserverInterface
{
    Q_OBJECT
public:
    using ToolEnum = DT_ToolEnum;
    // Element kinds, tested in this order; 0 for anything else or none.
    enum ToolType { kNoKind = 0, kVectorKind = 1, kBitmapKind = 2, kSoundKind = 3, kMediaKind = 4 };
    static constexpr int kKinds = 5;

    struct DT_ToolTypeData
    {
        std::unique_ptr<DT_ToolContext> context;
        std::map<ToolEnum, std::unique_ptr<CDrawTool>> tools;
    };
    struct DT_ToolGroup
    {
        std::vector<ToolEnum> tools; // cycling order
        ToolEnum last = ToolEnum::kNone;
    };

    // The undo bracket of a drawing edit.
    using UndoRedo = DT_UndoRedo;

    // Passes every change of the vector context's drawing to the manager.
    class DT_DrawingChangeListener : public GR_DrawingAccess::GR_Listener
    {
    public:
        explicit DT_DrawingChangeListener(DT_DrawingToolManager& manager) : m_manager(manager) {}
        void Notify(GR_VectorDrawingObj const& drawing, UT_Node const& node, Event const& event) override;

    private:
        DT_DrawingToolManager& m_manager;
    };

    // The tools come from the maker (the program's own tools without one).
    explicit DT_DrawingToolManager(CAnimationSetObj* project, DT_ToolMaker const* maker = nullptr);
    ~DT_DrawingToolManager() override;

    // The view to work in: its canvas, drawing context and picking canvas go
    // to every context; none clears them.
    void SetDrawingView(DT_CanvasView* view);

    // Choosing and following tools.
    void SelectTool(ToolEnum id);
    void CycleThroughToolGroupAndSelect(int group);
    bool ToolShouldBeEnabled(ToolEnum id) const;
    ToolType GetToolType() const;
    void ChangeToolContext();
    void ResetCurrentTool() override;
    bool OverrideTool();
    void ResetOverridedToolIfNeeded();

    ToolEnum GetDrawingToolID() const { return m_toolId; }
    CDrawTool* GetDrawingTool() const override { return m_activeTool; }
    CDrawTool* GetTool(ToolType kind, ToolEnum id) const;
    DT_CanvasView* GetDrawingView() const override { return m_view; }
    VL_View* GetViewParameters() const override;
    DT_ToolsSettings& GrabToolSettings() const { return *m_settings; }
    bool GetShowStroke() const override;
    DT_ToolContext* GetCurrentToolContext() const override;
    DT_ToolContext* GetToolContext(ToolType kind) const;
    DT_VectorToolContext& GetVectorToolContext() const;
    bool IsInOverrideMode() const override { return m_overrideActive; }
    bool ToolInUse() const { return m_toolInUse; }
    bool isGrabbingKeyBoard() const;
    void grabKeyboard() override { m_keyboardGrabbed = true; }
    void releaseKeyboard() override { m_keyboardGrabbed = false; }
    bool DrawToolCanBeChecked() const;
    std::vector<DT_ToolGroup> const& GetGroups() const { return m_groups; }
    DT_CursorManager& GetCursorManager() { return m_cursorManager; }
    DT_Selection& GetSelection() { return m_selection; }
    bool IsEraserNear() const { return m_eraserNear; }

    // Input from the views.
    bool HandleToolMessage(DrawingViewToolMessage msg, PL_Keyboard::Flags flags, UT_Point const* points,
                           float* pressures, int count, PL_Window const& window) override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat, UT_String const& text) override;
    bool OnKeyUp(PL_Keyboard::Key key) override;
    void HandlerProximity(ProximityMessage proximity, PointerTypeMessage pointer) override;
    void SetCurrentCursor(UT_Point const& point) override;
    using DT_ToolManager::OnCursorLeave;
    using DT_ToolManager::OnCursorMove;
    void OnCursorMove(UT_Point const& point, DT_OverlayWindow& overlay);
    void OnCursorLeave(DT_OverlayWindow& overlay);
    void OnInteractivePlaybackStart() override;
    void OnInteractivePlaybackStop() override;

    // Drawing, called by the views.
    void Draw(CGraphicOps& ops);
    bool DrawCurrentDrawing(CGraphicOps& ops);

    // Services to the tools.
    bool IsCurrentToolManager() const override { return DT_ToolManager::IsCurrentToolManager(); }
    FUI_FontPropObserverInterface& GetFontObserver() override { return *this; }
    GR_PenStyleObserverInterface& GetPenStyleObserver() override { return *this; }
    DT_UndoRedo& GetUndoRedo(GR_DrawingAccess& access) override;
    GR_DrawingObj* LoadDrawingObj(bool* existed) override;
    // asUndo: the removal becomes an undo step; else the drawing goes at once.
    void UnloadDrawingObj(bool asUndo) override;
    GR_DrawingObj* GetDrawingObj() const override;
    AS_DopeSheetDrawingObj* GetCurrentDrawing() const override { return m_currentDrawing; }
    bool IsLocked() const override;
    bool CheckForLockedDrawing(bool warn) const;
    AS_DrawingKey GetCurrentDrawingId() const override;
    void ClearSelection(bool backup) override;
    void RestoreSelection() override;
    // The selection snapshot of undo steps: the shared selection, then
    // whether the chosen tool exists here, its id and its own selection.
    bool StoreSelection(CPersistentStore& store) override;
    // True when the chosen tool took its part back (or had none stored).
    bool RestoreSelection(CPersistentStore& store) override;
    void FlushSelection() override;
    void InitSelection();
    bool IsSelectionEmpty() override;
    CDrawTool* GetToolForFeature(unsigned feature) const;
    void DrawingIsAboutToBeChanged(GR_VectorDrawingObj const& drawing, UT_Node const& node,
                                   GR_DrawingAccess::GR_Listener::Event const& event);
    CAnimationSetObj* GetProject() const { return m_project; }

    // The edit commands' clipboard and deletion (DT_DrawingToolManager_Commands.cpp).
    bool IsClipboardDataAvailable() const;
    void DeleteSelection(UT_String const& label);
    // Called by the drawing views when a colour of the colour editor changes.
    void OnColorChange(CM_ColorId_t const& color);
    void OnPaletteStyleChange();
    void UpdatePenEditorIfNeeded();
    // The washed-out drawing and the strokes shown over it.
    void DrawDrawingOverlay(CGraphicOps& ops);
    bool CurrentDrawingDrawnInWashMode() const;
    bool OverrideWashOnCurrentDrawing() const { return false; }

    // Observers.
    void OnUpdateCellIterator(AS_CellIteratorObserverData const& data) override;
    void OnUpdatePenstyleEditor(OB_PenStyleUpdateData const& data) override;
    void OnUpdateDopeSheetObj(AS_DopeSheetUpdateData const& data) override;
    void OnUpdateFontProperties(OB_FontPropUpdateData const& data) override;

public Q_SLOTS:
    // Edit commands, routed to the active tool when it supports them, else
    // to the select tool (DT_DrawingToolManager_Commands.cpp).
    void cut() override;
    void updateCut(GUT_CmdUI* cmd) override;
    void copy() override;
    void updateCopy(GUT_CmdUI* cmd) override;
    void paste() override;
    void updatePaste(GUT_CmdUI* cmd) override;
    void OnClear() override;
    void OnUpdateClear(GUT_CmdUI* cmd) override;
    void selectAll() override;
    void updateSelectAll(GUT_CmdUI* cmd) override;
    void deselect() override;
    void updateDeselect(GUT_CmdUI* cmd) override;
    void OnCommandSmoothSelection();
    void OnUpdateCommandSmoothSelection(GUT_CmdUI* cmd);
    void OnFlipHorizontal();
    void OnFlipVertical();
    void OnRotate90CounterClockwise();
    void OnRotate180();
    void OnRotate90Clockwise();
    void OnSendToFront();
    void OnSendToBack();
    void OnSendUpOneLayer();
    void OnSendDownOneLayer();
    void OnMergeXLayersTo1();
    void OnMergeXLayersToN();
    void OnUpdateFlipHorizontal(GUT_CmdUI* cmd);
    void OnUpdateFlipVertical(GUT_CmdUI* cmd);
    void OnUpdateRotate90CounterClockwise(GUT_CmdUI* cmd);
    void OnUpdateRotate180(GUT_CmdUI* cmd);
    void OnUpdateRotate90Clockwise(GUT_CmdUI* cmd);
    void OnUpdateSendToFront(GUT_CmdUI* cmd);
    void OnUpdateSendToBack(GUT_CmdUI* cmd);
    void OnUpdateSendUpOneLayer(GUT_CmdUI* cmd);
    void OnUpdateSendDownOneLayer(GUT_CmdUI* cmd);
    void OnUpdateMergeXLayersTo1(GUT_CmdUI* cmd);
    void OnUpdateMergeXLayersToN(GUT_CmdUI* cmd);
    void OnGroupSelection();
    void OnUnGroupSelection();
    void OnUpdateGroupSelection(GUT_CmdUI* cmd);
    void OnUpdateUnGroupSelection(GUT_CmdUI* cmd);
    void OnCommandPencilToBrush();
    void OnUpdateCommandPencilToBrush(GUT_CmdUI* cmd);
    void OnCommandSoftenEdges();
    void OnUpdateCommandSoftenEdges(GUT_CmdUI* cmd);
    void OnCommandExtractCenterline();
    void OnUpdateCommandExtractCenterline(GUT_CmdUI* cmd);
    void OnBreakTextApart();
    void OnUpdateBreakTextApart(GUT_CmdUI* cmd);
    void OnCommandShowHideStroke();
    void OnUpdateCommandShowHideStroke(GUT_CmdUI* cmd);
    void OnAutoGapDisabled();
    void OnAutoGapSmall();
    void OnAutoGapMedium();
    void OnAutoGapLarge();
    void OnUpdateAutoGapDisabled(GUT_CmdUI* cmd);
    void OnUpdateAutoGapSmall(GUT_CmdUI* cmd);
    void OnUpdateAutoGapMedium(GUT_CmdUI* cmd);
    void OnUpdateAutoGapLarge(GUT_CmdUI* cmd);
    void OnCommandSnapContour();
    void OnUpdateCommandSnapContour(GUT_CmdUI* cmd);
    void OnMergeToTopLayer();
    void OnUpdateMergeToTopLayer(GUT_CmdUI* cmd);

    void OnBrushTool();
    void OnCloseGapTool();
    void OnContourEditorTool();
    void OnEditTextureTool();
    void OnEllipseTool();
    void OnEraserTool();
    void OnGrabberTool();
    void OnLineTool();
    void OnPaintTool();
    void OnPaintUnpaintedTool();
    void OnPencilTool();
    void OnPerspectiveTool();
    void OnDropperTool();
    void OnPolylineTool();
    void OnRectangleTool();
    void OnRepositionAllTool();
    void OnSelectTool();
    void OnStrokeTool();
    void OnUnpaintTool();
    void OnCutterTool();
    void OnScissorTool();
    void OnZoomTool();
    void OnTextTool() override;
    void OnUpdateBrushTool(GUT_CmdUI* cmd);
    void OnUpdateCloseGapTool(GUT_CmdUI* cmd);
    void OnUpdateContourEditorTool(GUT_CmdUI* cmd);
    void OnUpdateEditTextureTool(GUT_CmdUI* cmd);
    void OnUpdateEllipseTool(GUT_CmdUI* cmd);
    void OnUpdateEraserTool(GUT_CmdUI* cmd);
    void OnUpdateGrabberTool(GUT_CmdUI* cmd);
    void OnUpdateLineTool(GUT_CmdUI* cmd);
    void OnUpdatePaintTool(GUT_CmdUI* cmd);
    void OnUpdatePaintUnpaintedTool(GUT_CmdUI* cmd);
    void OnUpdatePencilTool(GUT_CmdUI* cmd);
    void OnUpdatePerspectiveTool(GUT_CmdUI* cmd);
    void OnUpdateDropperTool(GUT_CmdUI* cmd);
    void OnUpdatePolylineTool(GUT_CmdUI* cmd);
    void OnUpdateRectangleTool(GUT_CmdUI* cmd);
    void OnUpdateRepositionAllTool(GUT_CmdUI* cmd);
    void OnUpdateSelectTool(GUT_CmdUI* cmd);
    void OnUpdateStrokeTool(GUT_CmdUI* cmd);
    void OnUpdateUnpaintTool(GUT_CmdUI* cmd);
    void OnUpdateCutterTool(GUT_CmdUI* cmd);
    void OnUpdateScissorTool(GUT_CmdUI* cmd);
    void OnUpdateZoomTool(GUT_CmdUI* cmd);
    void OnUpdateTextTool(GUT_CmdUI* cmd);
    void OnCycleSelect();
    void OnCycleBrush();
    void OnCyclePaint();
    void OnCycleEraser();
    void OnCycleZoom();

private Q_SLOTS:
    void OnEndOverrideEraser();

private:
    void InitPredefinedTools(DT_ToolMaker const& maker);
    void ChooseTool(ToolEnum id);
    void UpdateToolCommand(GUT_CmdUI* cmd, ToolEnum id) const;
    void InvalidateViewCanvas() const;
    // Commands (DT_DrawingToolManager_Commands.cpp).
    bool ToolHasSelection(CDrawTool const* tool) const;
    bool CanPasteObjects() const;
    bool PasteFromClipboard(UT_String const& format, int version);
    void OnUpdateTransformSelectionCmd(GUT_CmdUI* cmd);
    void TransformSelection(GR_Matrix2x3 const& base, char const* label);
    // The vector context and the shared selection for the object commands;
    // none outside a vector element.
    DT_VectorToolContext* ObjectCommandContext() const;
    void SetGap(int gap);
    void UpdateGapCommand(GUT_CmdUI* cmd, int gap) const;
    CDrawTool* ActiveTextTool() const;
    void TakeCurrentCellDrawing();
    void ExtendLastExposure(AS_CellIterator const& current);
    // Runs a call into a tool; an exception is reported and the interaction
    // ends as if the button had come up.
    bool Guarded(std::function<void()> const& call);
    void ReportToolFailure(char const* what);

    std::unique_ptr<DT_ToolTypeData> m_tables[kKinds];
    std::unique_ptr<DT_ToolsSettings> m_settings;
    CAnimationSetObj* m_project;
    ToolEnum m_toolId = ToolEnum::kNone;
    CDrawTool* m_activeTool = nullptr;
    AS_DopeSheetDrawingObj* m_currentDrawing = nullptr;
    DT_CanvasView* m_view = nullptr;
    bool m_toolInUse = false;
    bool m_playbackRunning = false;
    std::vector<DT_ToolGroup> m_groups;
    DT_CursorManager m_cursorManager;
    DT_Selection m_selection;
    std::unique_ptr<DT_DrawingChangeListener> m_changeListener;
    std::unique_ptr<DT_UndoRedo> m_undoRedo;
    // The show-strokes display, built on first need and dropped at every
    // change of the drawing or of the current cell.
    std::unique_ptr<DT_ShowStroke> m_strokeOverlay;
    bool m_overrideActive = false;
    bool m_eraserNear = false;
    bool m_keyboardGrabbed = false;
    QTimer* m_eraserTimer = nullptr;
};
