// The drawing tool manager as the target of the drawing's edit commands:
// cut, copy, paste, delete, select all, deselect, smoothing, flips and
// quarter turns, arrangement, grouping, merging, the drawing commands and
// the drawing settings. Each goes to the active tool when it supports the
// command's feature, else to the select tool; its update handler enables
// and labels the menu item by the same rule.

#include "CCanvas.h"
#include "CDrawTool.h"
#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DB_Clipboard.h"
#include "DB_MemFile.h"
#include "DT_CanvasView.h"
#include "DT_CenterLineExtractor.h"
#include "DT_DrawingSelection.h"
#include "DT_DrawingToolManager.h"
#include "DT_EdgeSoftener.h"
#include "DT_EditTransformTool.h"
#include "DT_Selection.h"
#include "DT_SelectionUtil.h"
#include "DT_ShowStroke.h"
#include "DT_SoftenEdgeDlg.h"
#include "DT_TextAccess.h"
#include "DT_TextBreaker.h"
#include "DT_ToolContext.h"
#include "DT_ToolsSettings.h"
#include "DT_VectorToolContext.h"
#include "GR_DrawingObj.h"
#include "GR_GraphicOpsCanvas.h"
#include "GR_Matrix2x3.h"
#include "GUT_CmdUI.h"
#include "GUT_MainWindow.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"
#include "VS_CanvasObjManager.h"

#include <exception>
#include <numbers>

namespace {

// The clipboard format older versions of the program wrote, read as file
// version 51 (no text blocks).
char const* const kOldVectorFormat = "Celvane Vector";
// Has to stay nonzero, because PasteFromClipboard takes 0 to mean that the store keeps its own
// version.
constexpr int kOldVectorVersion = 51;
char const* const kTextFormat = "text/plain";

// Looks the id up in DT_Strings. The result serves both as menu text and as the name of an undo
// step, as in TransformSelection.
UT_String ManagerLabel(char const* id)
{
    return UT_LoadString(UT_String(id), "DT_Strings");
}

// Without a text the item keeps the one it has. A null item is ignored, so the update handlers
// built on this need no test of their own.
void Set(GUT_CmdUI* cmd, bool enabled, char const* text = nullptr)
{
    if (!cmd)
        return;
    cmd->SetEnabled(enabled);
    if (text)
        cmd->SetText(ManagerLabel(text));
}

// For settings that are on or off whatever is selected: the item is always enabled and only its
// check mark varies.
void Tick(GUT_CmdUI* cmd, bool checked)
{
    if (!cmd)
        return;
    cmd->SetEnabled(true);
    cmd->SetCheck(checked);
}

// The view's palettes and scene: the colours a payload names are resolved,
// and put back, in the project the view shows.
void SetViewColorContext(CPersistentStore& store, DT_ToolContext& context)
{
    // Without drawing operations there is no palette to offer, and the store is left as it was.
    if (CGraphicOps* ops = context.GetGrOps())
        // The drawing context only reads the project's palettes; the paste's
        // recovery adds to them.
        store.SetColorContext(const_cast<CM_PaletteList*>(ops->GetPalettes()), ops->GetSceneId());
}

// A null tool supports nothing, so the result of GetToolForFeature can be passed in untested.
bool Supports(CDrawTool const* tool, unsigned feature)
{
    return tool && tool->IsSupportingFeature(static_cast<CDrawTool::Feature>(feature));
}

} // namespace

// ---- routing helpers

bool DT_DrawingToolManager::ToolHasSelection(CDrawTool const* tool) const
{
    // A null tool counts as having no selection, which is why the callers below test the tool and
    // its selection in one call.
    return tool && tool->SelectionExist();
}

// The gate for commands that work on vector objects. For any other kind of tool it gives null,
// which the commands take as nothing to do and the update handlers as disabled.
DT_VectorToolContext* DT_DrawingToolManager::ObjectCommandContext() const
{
    return GetToolType() == kVectorKind ? &GetVectorToolContext() : nullptr;
}

// Says only whether the tool and the drawing would take objects, not whether the clipboard holds
// any; that is IsClipboardDataAvailable's part. The menu item needs both, while paste() chooses
// its branch by this one alone.
bool DT_DrawingToolManager::CanPasteObjects() const
{
    return Supports(GetToolForFeature(CDrawTool::kOwnSelection), CDrawTool::kPaste) &&
           !CheckForLockedDrawing(false);
}

bool DT_DrawingToolManager::IsClipboardDataAvailable() const
{
    // The format is the tool's own, so the answer can change with the tool. The old vector format
    // counts even when no tool is found.
    CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection);
    return (tool && DB_Clipboard::IsDataAvailable(tool->GetClipboardFormat())) ||
           DB_Clipboard::IsDataAvailable(UT_String(kOldVectorFormat));
}

// ---- cut, copy, paste

void DT_DrawingToolManager::copy()
{
    // The selection is restored before anything asks about it; cut() and DeleteSelection keep the
    // same order.
    RestoreSelection();
    CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection);
    // Objects come first: selected text is looked at only when the tool cannot paste objects or
    // has none selected.
    if (Supports(tool, CDrawTool::kPaste) && ToolHasSelection(tool)) {
        DT_ToolContext& context = tool->GetCurrentToolContext();
        DB_MemFile file;
        CPersistentStore store(&file, true);
        // Has to come before the tool writes, since the colours are resolved while the strokes are
        // being stored.
        SetViewColorContext(store, context);
        Guarded([&] { tool->SerializeToStore(store); });
        // The file is reset between filling and reading in both directions: here before the
        // clipboard takes it, in PasteFromClipboard before the store reads it.
        file.Reset();
        DB_Clipboard::SetData(file, tool->GetClipboardFormat());
        return;
    }
    // The text tool's selected text, as plain text.
    if (m_toolId == ToolEnum::kText && ToolHasSelection(ActiveTextTool()))
        Guarded([&] { GetVectorToolContext().GetCurrentTextAccess().Copy(); });
}

void DT_DrawingToolManager::updateCopy(GUT_CmdUI* cmd)
{
    // Asks the same two questions as copy(), so the item is enabled exactly when one of that
    // method's branches would run.
    RestoreSelection();
    CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection);
    bool const objects = Supports(tool, CDrawTool::kPaste) && ToolHasSelection(tool);
    bool const text = m_toolId == ToolEnum::kText && ToolHasSelection(ActiveTextTool());
    // The label is settled apart from the enabled state. With the text tool and some text selected
    // the item is enabled but carries IDS_DT_COPY_NOTHING; with objects selected under the texture
    // tool it carries the texture mapping label.
    char const* label = "IDS_DT_COPY_DRAWING_OBJECT";
    if (!(objects || text) || m_toolId == ToolEnum::kText)
        label = "IDS_DT_COPY_NOTHING";
    else if (m_toolId == ToolEnum::kEditTexture)
        label = "IDS_DT_COPY_TEXTURE_MAPPING";
    Set(cmd, objects || text, label);
}

void DT_DrawingToolManager::cut()
{
    RestoreSelection();
    CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection);
    // Cutting changes the drawing, so unlike copy() the object branch also needs it unlocked. If
    // any of the three tests fails, the text branch gets its turn.
    if (Supports(tool, CDrawTool::kPaste) && ToolHasSelection(tool) && !CheckForLockedDrawing(false)) {
        // The copy must be taken first, since DeleteSelection removes the strokes it is made from.
        copy();
        DeleteSelection(ManagerLabel("IDS_DT_CUT_OBJECT"));
        // The next paste lands where the strokes were.
        if (auto* vector = dynamic_cast<DT_VectorToolContext*>(&tool->GetCurrentToolContext()))
            vector->SetPasteID(UT_Id());
        InvalidateViewCanvas();
    } else if (m_toolId == ToolEnum::kText && ToolHasSelection(ActiveTextTool())) {
        Guarded([&] { GetVectorToolContext().GetCurrentTextAccess().Cut(); });
        InvalidateViewCanvas();
    }
}

void DT_DrawingToolManager::updateCut(GUT_CmdUI* cmd)
{
    RestoreSelection();
    CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection);
    // Unlike in updateCopy, a locked drawing rules the objects out.
    bool const objects =
        Supports(tool, CDrawTool::kPaste) && ToolHasSelection(tool) && !CheckForLockedDrawing(false);
    bool const text = m_toolId == ToolEnum::kText && ToolHasSelection(ActiveTextTool());
    // Under the texture tool the item stays disabled whatever is selected, although updateCopy can
    // enable its own there.
    bool const enabled = (objects || text) && m_toolId != ToolEnum::kEditTexture;
    // Strokes selected in an unlocked drawing with the select tool give the drawing object label;
    // selected text with the text tool gives an enabled item with IDS_DT_CUT_NOTHING.
    Set(cmd, enabled,
        enabled && m_toolId != ToolEnum::kText ? "IDS_DT_CUT_DRAWING_OBJECT" : "IDS_DT_CUT_NOTHING");
}

// Brings the clipboard's data in the given format into a memory file and lets the tool read it
// back through a store. True means that the tool took the data; no tool, no data, a refusal and an
// exception all give false.
bool DT_DrawingToolManager::PasteFromClipboard(UT_String const& format, int version)
{
    CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection);
    if (!tool)
        return false;
    DB_MemFile file;
    if (!DB_Clipboard::GetData(file, format))
        return false;
    file.Reset();
    CPersistentStore store(&file, true);
    // paste() passes 0 for the current format, which leaves the store's version alone, and 51 for
    // the old one. It must be set before the tool reads, as it tells the store how to take the
    // data.
    if (version)
        store.SetFileVersion(version);
    SetViewColorContext(store, tool->GetCurrentToolContext());
    // Starts as false because Guarded swallows exceptions: if AddFromStore throws, the assignment
    // never happens and the paste counts as refused.
    bool pasted = false;
    Guarded([&] { pasted = tool->AddFromStore(store); });
    if (!pasted)
        return false;
    // Reached only after a paste that worked, so a refused one leaves the drawing's flags and the
    // view untouched.
    if (GR_DrawingObj* drawing = GetDrawingObj())
        drawing->UpdateModificationFlags();
    InvalidateViewCanvas();
    return true;
}

void DT_DrawingToolManager::paste()
{
    // This branch returns even when the clipboard holds neither format, so the text branch below
    // is reached only when the tool takes no objects or the drawing is locked.
    if (CanPasteObjects()) {
        RestoreSelection();
        CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection);
        UT_String const format = tool->GetClipboardFormat();
        // The current format wins: when the clipboard offers both, the old vector data is not
        // read.
        if (DB_Clipboard::IsDataAvailable(format))
            PasteFromClipboard(format, 0);
        else if (DB_Clipboard::IsDataAvailable(UT_String(kOldVectorFormat)))
            PasteFromClipboard(UT_String(kOldVectorFormat), kOldVectorVersion);
        return;
    }
    // Plain text into the text tool's block, an undo step as its key is.
    if (m_toolId == ToolEnum::kText && ActiveTextTool()) {
        Guarded([&] { GetVectorToolContext().GetCurrentTextAccess().Paste(); });
        if (GR_DrawingObj* drawing = GetDrawingObj())
            drawing->UpdateModificationFlags();
        InvalidateViewCanvas();
    }
}

void DT_DrawingToolManager::updatePaste(GUT_CmdUI* cmd)
{
    // Up to three calls of Set follow, and the last one that runs decides. This first one gives
    // the answer for drawing objects.
    bool const objects = CanPasteObjects() && IsClipboardDataAvailable();
    Set(cmd, objects, objects ? "IDS_DT_PASTE_DRAWING_OBJECT" : "IDS_DT_PASTE_NOTHING");
    // Plain text on the clipboard enables the item for the text tool even if the objects test has
    // just disabled it.
    if (m_toolId == ToolEnum::kText && DB_Clipboard::IsDataAvailable(UT_String(kTextFormat)))
        Set(cmd, true, "IDS_DT_PASTE_NOTHING");
    // For the texture tool the texture format alone counts: with strokes on the clipboard but no
    // texture mapping, the item enabled above is disabled again.
    if (m_toolId == ToolEnum::kEditTexture)
        Set(cmd, DB_Clipboard::IsDataAvailable(DT_EditTransformTool::GetTextureClipboardFormat()),
            "IDS_DT_PASTE_TEXTURE_MAPPING");
}

// ---- delete, select all, deselect

void DT_DrawingToolManager::DeleteSelection(UT_String const& label)
{
    RestoreSelection();
    // Asks for kDelete, not kOwnSelection as copy() does, so the tool that deletes need not be the
    // one that copied.
    CDrawTool* tool = GetToolForFeature(CDrawTool::kDelete);
    if (!ToolHasSelection(tool) || CheckForLockedDrawing(false))
        return;
    // A failure is reported inside Guarded and does not stop the method: the tool reset, the flags
    // and the repaint below still follow.
    Guarded([&] { tool->DeleteSelection(label); });
    // The select tool stood in for the active one, whose state may name
    // what is gone.
    if (tool != m_activeTool)
        ResetCurrentTool();
    if (GR_DrawingObj* drawing = GetDrawingObj())
        drawing->UpdateModificationFlags();
    InvalidateViewCanvas();
}

void DT_DrawingToolManager::OnClear()
{
    RestoreSelection();
    // DeleteSelection makes the same tests, but returns nothing. They are repeated here so that
    // ClearSelection is not reached when nothing was to be deleted or the drawing is locked.
    if (!ToolHasSelection(GetToolForFeature(CDrawTool::kDelete)) || CheckForLockedDrawing(false))
        return;
    DeleteSelection(ManagerLabel("IDS_DT_DELETE_OBJECT"));
    // Cut stops after DeleteSelection; the delete command also clears the selection.
    ClearSelection(false);
}

void DT_DrawingToolManager::OnUpdateClear(GUT_CmdUI* cmd)
{
    RestoreSelection();
    CDrawTool* tool = GetToolForFeature(CDrawTool::kDelete);
    // ToolHasSelection is false for a null tool, so the tool is known to exist by the time its
    // context is asked for.
    bool const enabled = ToolHasSelection(tool) && tool->GetCurrentToolContext().GetDrawingObj();
    Set(cmd, enabled, enabled ? "IDS_DT_DELETE_DRAWING_OBJECT" : "IDS_DT_DELETE_NOTHING");
}

void DT_DrawingToolManager::selectAll()
{
    DT_ToolContext* context = GetCurrentToolContext();
    if (!m_view || !context)
        return;
    // Declared outside the if so that it lives until the method returns; the tool's SelectAll
    // further down then runs with the view's canvas attached.
    GR_GraphicOpsCanvas binding;
    if (CGraphicOps* ops = context->GetGrOps(); ops && m_view->GetCanvas())
        binding.Attach(*ops, m_view->GetCanvas()->GetCanvas());
    if (!context->GetDrawingObj())
        return;
    // The selection is started afresh before the tool fills it, so nothing from the earlier one is
    // carried over.
    InitSelection();
    if (CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection)) {
        ResetOverridedToolIfNeeded();
        Guarded([&] { tool->SelectAll(); });
    }
    InvalidateViewCanvas();
}

void DT_DrawingToolManager::updateSelectAll(GUT_CmdUI* cmd)
{
    CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection);
    // Needs a tool and a drawing, not a selection, and passes no label, so the item keeps its
    // text.
    Set(cmd, tool && tool->GetCurrentToolContext().GetDrawingObj());
}

void DT_DrawingToolManager::deselect()
{
    CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection);
    if (!tool)
        return;
    RestoreSelection();
    Guarded([&] { tool->SetEmptySelection(); });
    // Repaints the canvas of the tool's own context, where the other commands go through
    // InvalidateViewCanvas.
    if (CCanvas* canvas = tool->GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
}

void DT_DrawingToolManager::updateDeselect(GUT_CmdUI* cmd)
{
    Set(cmd, !IsSelectionEmpty());
}

// ---- smoothing, flips and quarter turns, arrangement

void DT_DrawingToolManager::OnCommandSmoothSelection()
{
    RestoreSelection();
    CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection);
    if (Supports(tool, CDrawTool::kSmooth) && !CheckForLockedDrawing(false))
        Guarded([&] { tool->SmoothSelection(); });
}

void DT_DrawingToolManager::OnUpdateCommandSmoothSelection(GUT_CmdUI* cmd)
{
    RestoreSelection();
    CDrawTool* tool = GetToolForFeature(CDrawTool::kOwnSelection);
    Set(cmd, ToolHasSelection(tool) && Supports(tool, CDrawTool::kSmooth) && !CheckForLockedDrawing(false));
}

// The one rule behind the flip, turn, layer order and layer merge items, which the macro below
// forwards here. It looks at the manager's own selection rather than asking a tool; grouping and
// ungrouping have rules of their own.
void DT_DrawingToolManager::OnUpdateTransformSelectionCmd(GUT_CmdUI* cmd)
{
    RestoreSelection();
    Set(cmd, !m_selection.Empty() && !IsLocked() &&
                 Supports(GetToolForFeature(CDrawTool::kOwnSelection), CDrawTool::kObjectCommands));
}

// Common path of the flips and turns. The base is a bare scale or rotation, and the label serves
// as both the command's text and the name of the undo step.
void DT_DrawingToolManager::TransformSelection(GR_Matrix2x3 const& base, char const* label)
{
    DT_VectorToolContext* context = ObjectCommandContext();
    if (!context)
        return;
    RestoreSelection();
    if (m_selection.Empty() || IsLocked())
        return;
    // The matrix that is applied depends on the selection as well as on the base, so it can be
    // built only once the selection is restored and known not to be empty.
    GR_Matrix2x3 const matrix = DT_SelectionUtil::BuildSelectionTransformationMatrix(m_selection, base);
    // Strokes and every text block moved make one step, not one each.
    UT_UndoRedoManager* undo = context->GetUndoRedoManager();
    // Each opened mark needs its CloseUndoMark. The method has no return between the two, and an
    // early one added there would leave the mark open.
    if (undo)
        undo->OpenUndoMark();
    // Guarded catches whatever the transformation throws, so control comes back here and the undo
    // mark is closed after a failure too.
    bool const done = Guarded([&] {
        DT_SelectionUtil::TransformSelection(*context, m_selection, matrix, true, ManagerLabel(label));
    });
    if (undo)
        undo->CloseUndoMark(ManagerLabel(label));
    // After a failure the view is not repainted from here.
    if (done)
        InvalidateViewCanvas();
}

void DT_DrawingToolManager::OnFlipHorizontal()
{
    // Negates x and keeps y: as a bare matrix it takes (3, 2) to (-3, 2).
    TransformSelection(GR_Matrix2x3::CreateScale(GR_Vector2d(-1, 1)), "IDS_DT_FLIP_HORIZONTAL");
}

void DT_DrawingToolManager::OnFlipVertical()
{
    // Negates y and keeps x: as a bare matrix it takes (3, 2) to (3, -2).
    TransformSelection(GR_Matrix2x3::CreateScale(GR_Vector2d(1, -1)), "IDS_DT_FLIP_VERTICAL");
}

void DT_DrawingToolManager::OnRotate90CounterClockwise()
{
    // Angles are in radians, and a positive one turns counterclockwise: pi / 2 is 90 degrees.
    TransformSelection(GR_Matrix2x3::CreateRotate(std::numbers::pi / 2), "IDS_DT_ROT_90_CCW");
}

void DT_DrawingToolManager::OnRotate180()
{
    TransformSelection(GR_Matrix2x3::CreateRotate(std::numbers::pi), "IDS_DT_ROT_180");
}

void DT_DrawingToolManager::OnRotate90Clockwise()
{
    // A clockwise quarter turn is written as three counterclockwise ones: 3 * pi / 2 is 270
    // degrees, which ends where -90 does.
    TransformSelection(GR_Matrix2x3::CreateRotate(3 * std::numbers::pi / 2), "IDS_DT_ROT_90_CW");
}

// Defines one command that does nothing without a vector context and otherwise runs the named
// DT_SelectionUtil operation on the restored selection. Unlike TransformSelection it repaints
// whether or not the operation failed.
#define DT_ARRANGE_COMMAND(command, operation)                                                               \
    void DT_DrawingToolManager::command()                                                                    \
    {                                                                                                        \
        if (DT_VectorToolContext* context = ObjectCommandContext()) {                                        \
            RestoreSelection();                                                                              \
            Guarded([&] { DT_SelectionUtil::operation(*context, m_selection); });                            \
            InvalidateViewCanvas();                                                                          \
        }                                                                                                    \
    }

// The second name must be a DT_SelectionUtil function that takes the vector context and the
// selection. A new command also needs an update handler, from the macro below or written out.
DT_ARRANGE_COMMAND(OnSendToFront, SendToFront)
DT_ARRANGE_COMMAND(OnSendToBack, SendToBack)
DT_ARRANGE_COMMAND(OnSendUpOneLayer, UpOneLayer)
DT_ARRANGE_COMMAND(OnSendDownOneLayer, DownOneLayer)
DT_ARRANGE_COMMAND(OnMergeXLayersTo1, MergeSelectionIntoOneLayer)
DT_ARRANGE_COMMAND(OnMergeXLayersToN, MergeSelectionIntoNLayer)
DT_ARRANGE_COMMAND(OnGroupSelection, Group)
DT_ARRANGE_COMMAND(OnUnGroupSelection, Ungroup)

#undef DT_ARRANGE_COMMAND

#define DT_TRANSFORM_UPDATE(update)                                                                          \
    void DT_DrawingToolManager::update(GUT_CmdUI* cmd)                                                       \
    {                                                                                                        \
        OnUpdateTransformSelectionCmd(cmd);                                                                  \
    }

DT_TRANSFORM_UPDATE(OnUpdateFlipHorizontal)
DT_TRANSFORM_UPDATE(OnUpdateFlipVertical)
DT_TRANSFORM_UPDATE(OnUpdateRotate90CounterClockwise)
DT_TRANSFORM_UPDATE(OnUpdateRotate180)
DT_TRANSFORM_UPDATE(OnUpdateRotate90Clockwise)
DT_TRANSFORM_UPDATE(OnUpdateSendToFront)
DT_TRANSFORM_UPDATE(OnUpdateSendToBack)
DT_TRANSFORM_UPDATE(OnUpdateSendUpOneLayer)
DT_TRANSFORM_UPDATE(OnUpdateSendDownOneLayer)
DT_TRANSFORM_UPDATE(OnUpdateMergeXLayersTo1)
DT_TRANSFORM_UPDATE(OnUpdateMergeXLayersToN)

#undef DT_TRANSFORM_UPDATE

void DT_DrawingToolManager::OnUpdateGroupSelection(GUT_CmdUI* cmd)
{
    RestoreSelection();
    DT_DrawingSelection const& selection = m_selection.GetPaintedZoneSelection();
    // Contours and lines count together as drawing, because a group may not mix them with text.
    // Two strokes give true against false and are allowed, two text blocks false against true as
    // well; two strokes and a text block give true against true, and the item is disabled.
    bool const drawing = selection.HasContour() || selection.HasLineStyle();
    bool const enabled = ObjectCommandContext() &&
                         (selection.CountPrimaryObjects() > 1 || selection.CountPrimaryTextObjects() > 1) &&
                         Supports(GetToolForFeature(CDrawTool::kOwnSelection), CDrawTool::kObjectCommands) &&
                         drawing != selection.HasText();
    Set(cmd, enabled);
}

void DT_DrawingToolManager::OnUpdateUnGroupSelection(GUT_CmdUI* cmd)
{
    RestoreSelection();
    // One group anywhere in the selection is enough, whatever else is selected with it.
    Set(cmd, ObjectCommandContext() && m_selection.GetPaintedZoneSelection().DetermineIfHasGroups());
}

// ---- drawing commands whose work the drawing command classes do

void DT_DrawingToolManager::OnCommandSoftenEdges()
{
    // Checked before the dialog opens, so nobody is asked for values that could not be used.
    DT_ToolContext* context = GetCurrentToolContext();
    if (!context)
        return;
    RestoreSelection();
    DT_SoftenEdgeDlg dialog(GUT_MainWindow::Get());
    // The dialog starts from 10 and 5 on each call; values entered last time are not kept here.
    dialog.SetNum(10);
    dialog.SetWidth(5);
    // Only a result of 1 softens the edges; any other way of leaving the dialog changes nothing.
    if (dialog.Exec() == 1)
        Guarded([&] { DT_EdgeSoftener::SoftenEdges(*context, dialog.GetNum(), dialog.GetWidth()); });
}

void DT_DrawingToolManager::OnUpdateCommandSoftenEdges(GUT_CmdUI* cmd)
{
    RestoreSelection();
    // Softening works on contours, so a selection of lines or text alone leaves the item disabled.
    Set(cmd, !CheckForLockedDrawing(false) && !m_selection.Empty() &&
                 Supports(GetToolForFeature(CDrawTool::kOwnSelection), CDrawTool::kObjectCommands) &&
                 m_selection.GetPaintedZoneSelection().HasContour());
}

void DT_DrawingToolManager::OnCommandExtractCenterline()
{
    RestoreSelection();
    if (DT_ToolContext* context = GetCurrentToolContext())
        DT_CenterLineExtractor::ExtractCenterLine(*context);
}

void DT_DrawingToolManager::OnUpdateCommandExtractCenterline(GUT_CmdUI* cmd)
{
    // A centre line also needs a contour to be taken from, so the rule for softening edges serves
    // unchanged.
    OnUpdateCommandSoftenEdges(cmd);
}

void DT_DrawingToolManager::OnBreakTextApart()
{
    RestoreSelection();
    if (DT_VectorToolContext* context = ObjectCommandContext()) {
        // Only the context is passed on, not the selection, so the restore above has to come
        // first.
        Guarded([&] { DT_TextBreaker::BreakTextApart(*context); });
        InvalidateViewCanvas();
    }
}

void DT_DrawingToolManager::OnUpdateBreakTextApart(GUT_CmdUI* cmd)
{
    RestoreSelection();
    // The same rule as for softening edges, with text required in place of a contour.
    Set(cmd, !CheckForLockedDrawing(false) && !m_selection.Empty() &&
                 Supports(GetToolForFeature(CDrawTool::kOwnSelection), CDrawTool::kObjectCommands) &&
                 m_selection.GetPaintedZoneSelection().HasText());
}

// ---- settings

void DT_DrawingToolManager::OnCommandShowHideStroke()
{
    // The same setting decides whether DrawDrawingOverlay draws anything, hence the repaint.
    m_settings->SetShowStrokes(!m_settings->GetShowStrokes());
    InvalidateViewCanvas();
}

void DT_DrawingToolManager::OnUpdateCommandShowHideStroke(GUT_CmdUI* cmd)
{
    if (!cmd)
        return;
    bool const shown = m_settings->GetShowStrokes();
    cmd->SetEnabled(true);
    cmd->SetCheck(shown, false);
    // The text names what a click will do, not the present state: while strokes are shown the item
    // is checked and uses the hide wording. The format takes the word for strokes as its argument.
    UT_String const format =
        UT_LoadString(UT_String(shown ? "IDS_COMMON_SHOWHIDE_HIDE" : "IDS_COMMON_SHOWHIDE_SHOW"), nullptr);
    UT_String const what = UT_LoadString(UT_String("IDS_VIEWOPTIONS_STROKES_SHOWHIDE"), nullptr);
    cmd->SetText(UT_FormatMessage(format, what.c_str()));
}

void DT_DrawingToolManager::SetGap(int gap)
{
    // The value goes through ValidGap before it is stored, so the settings never get a raw number
    // from here.
    m_settings->SetGapValue(DT_ToolsSettings::ValidGap(gap));
}

void DT_DrawingToolManager::UpdateGapCommand(GUT_CmdUI* cmd, int gap) const
{
    // Compares with the value SetGap would have stored, not the raw level. Were ValidGap to change
    // a level, its item would still be ticked after being chosen.
    Tick(cmd, m_settings->GetGapValue() == DT_ToolsSettings::ValidGap(gap));
}

void DT_DrawingToolManager::OnAutoGapDisabled()
{
    // The levels run from 0 for disabled to 3 for large. Each command and its update handler must
    // use the same number, or the tick lands on another item.
    SetGap(0);
}

void DT_DrawingToolManager::OnAutoGapSmall()
{
    SetGap(1);
}

void DT_DrawingToolManager::OnAutoGapMedium()
{
    SetGap(2);
}

void DT_DrawingToolManager::OnAutoGapLarge()
{
    SetGap(3);
}

void DT_DrawingToolManager::OnUpdateAutoGapDisabled(GUT_CmdUI* cmd)
{
    UpdateGapCommand(cmd, 0);
}

void DT_DrawingToolManager::OnUpdateAutoGapSmall(GUT_CmdUI* cmd)
{
    UpdateGapCommand(cmd, 1);
}

void DT_DrawingToolManager::OnUpdateAutoGapMedium(GUT_CmdUI* cmd)
{
    UpdateGapCommand(cmd, 2);
}

void DT_DrawingToolManager::OnUpdateAutoGapLarge(GUT_CmdUI* cmd)
{
    UpdateGapCommand(cmd, 3);
}

void DT_DrawingToolManager::OnCommandSnapContour()
{
    // Stores the opposite of the present value; the tick follows when the menu item is next
    // updated.
    m_settings->SetSnapToContour(!m_settings->GetSnapToContour());
}

void DT_DrawingToolManager::OnUpdateCommandSnapContour(GUT_CmdUI* cmd)
{
    Tick(cmd, m_settings->GetSnapToContour());
}

void DT_DrawingToolManager::OnMergeToTopLayer()
{
    m_settings->SetMergeWithTopLayer(!m_settings->GetMergeWithTopLayer());
}

void DT_DrawingToolManager::OnUpdateMergeToTopLayer(GUT_CmdUI* cmd)
{
    Tick(cmd, m_settings->GetMergeWithTopLayer());
}

// ---- colours and the washed-out display

void DT_DrawingToolManager::OnColorChange(CM_ColorId_t const&)
{
    // Which colour changed does not matter: every canvas object's colours are marked, as for a
    // change of the whole palette style.
    OnPaletteStyleChange();
}

void DT_DrawingToolManager::OnPaletteStyleChange()
{
    VS_CanvasObjManager::Instance().MarkAllCanvasObjColorsDirty();
}

bool DT_DrawingToolManager::CurrentDrawingDrawnInWashMode() const
{
    // There is no separate setting for the washed-out display; it is on exactly while strokes are
    // shown.
    return m_settings->GetShowStrokes();
}

void DT_DrawingToolManager::DrawDrawingOverlay(CGraphicOps& ops)
{
    if (!CurrentDrawingDrawnInWashMode())
        return;
    // Built when first needed and then kept, so hiding and showing strokes again does not build it
    // anew.
    if (!m_strokeOverlay) {
        m_strokeOverlay = std::make_unique<DT_ShowStroke>();
        m_strokeOverlay->Build(ops);
    }
    m_strokeOverlay->Draw(ops, true, false);
}
