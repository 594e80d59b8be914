/*
 * Keeps one table of tools per element kind and decides which tool receives input. m_toolId holds
 * the user's choice and outlives cells that lack that tool, while m_activeTool is a borrowed
 * pointer into the tables that is replaced on each switch. SelectTool is the common path for a
 * lasting switch: it clears the selection, resets the outgoing tool, then finds and activates the
 * new one. OverrideTool puts another tool in place without touching m_toolId, so the choice can be
 * brought back. The kind comes from the current level, so ChangeToolContext has to run after it
 * changes to bring the active tool into line.
 */
#include "DT_DrawingToolManager.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "CAnimationSetObj.h"
#include "CDrawTool.h"
#include "DT_ApplicationLink.h"
#include "DT_BitmapToolContext.h"
#include "DT_CanvasView.h"
#include "DT_MediaToolContext.h"
#include "DT_PredefinedTools.h"
#include "DT_ShowStroke.h"
#include "DT_SoundToolContext.h"
#include "DT_ToolsSettings.h"
#include "DT_TypingTool.h"
#include "DT_UndoListener.h"
#include "DT_VectorToolContext.h"
#include "FUI_FontPropObservable.h"
#include "GR_PenStyleObservable.h"
#include "GUT_ActionTargetList.h"
#include "PL_Window.h"
#include "VL_View.h"

#include <QTimer>

namespace {

using Tool = DT_ToolEnum;

// Vector tools in the order they are made.
constexpr Tool kVectorTools[] = {
    Tool::kContourEditor, Tool::kBrush,          Tool::kRectangle,      Tool::kEllipse,       Tool::kZoom,
    Tool::kGrabber,       Tool::kSelect,         Tool::kCutter,         Tool::kScissor,       Tool::kPaint,
    Tool::kUnpaint,       Tool::kPaintUnpainted, Tool::kBrushSelection, Tool::kRepositionAll, Tool::kDropper,
    Tool::kPolyline,      Tool::kLine,           Tool::kStroke,         Tool::kPerspective,   Tool::kEraser,
    Tool::kPencil,        Tool::kCloseGap,       Tool::kEditTexture,    Tool::kRotateView,    Tool::kText};
// The canvas tools, which every other kind has.
constexpr Tool kCanvasTools[] = {Tool::kZoom, Tool::kGrabber, Tool::kRotateView};

DT_ApplicationLink* Application()
{
    return UT_Link<DT_ApplicationLink>::Get();
}

} // namespace

DT_DrawingToolManager::DT_DrawingToolManager(CAnimationSetObj* project, DT_ToolMaker const* maker)
    : DT_ToolManager("DrawingToolManager"), m_settings(std::make_unique<DT_ToolsSettings>()),
      m_project(project), m_changeListener(std::make_unique<DT_DrawingChangeListener>(*this)),
      m_undoRedo(std::make_unique<DT_UndoRedo>(*this))
{
    // The position in this list is the index that CycleThroughToolGroupAndSelect takes. The brush
    // selection, rotate view and text tools are in no group, so cycling never reaches them.
    m_groups = {
        {{Tool::kSelect, Tool::kContourEditor, Tool::kPerspective, Tool::kRepositionAll}},
        {{Tool::kBrush, Tool::kPencil, Tool::kRectangle, Tool::kEllipse, Tool::kPolyline, Tool::kLine}},
        {{Tool::kPaint, Tool::kUnpaint, Tool::kPaintUnpainted, Tool::kDropper, Tool::kCloseGap, Tool::kStroke,
          Tool::kEditTexture}},
        {{Tool::kEraser, Tool::kCutter, Tool::kScissor}},
        {{Tool::kZoom, Tool::kGrabber}},
    };
    AS_GlobalCellIteratorObservable.AddObserver(this);
    GR_GlobalPenStyleObservable.AddObserver(this);
    if (m_project && m_project->GetDopeSheetNotifProxy())
        m_project->GetDopeSheetNotifProxy()->AddObserver(this);
    FUI_GlobalFontPropObservable.AddObserver(this);
    const DT_PredefinedTools predefined;
    InitPredefinedTools(maker ? *maker : predefined);
    m_overrideActive = false;
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
}

DT_DrawingToolManager::~DT_DrawingToolManager()
{
    // Input and notifications are cut before the objects they reach are destroyed. The listener
    // must leave the vector context's drawing access while table and context still exist.
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
    if (m_tables[kVectorKind])
        GetVectorToolContext().GetDrawingAccessUnbound().RemoveListener(m_changeListener.get());
    m_undoRedo.reset();
    // The pointer is borrowed from the tables, so it is cleared before they free the tool.
    m_activeTool = nullptr;
    // Each tool was made with a reference to its table's context, so the tools go before the
    // context.
    for (auto& table : m_tables) {
        if (table)
            table->tools.clear();
        table.reset();
    }
    // The contexts hold on to the settings they were made with, so these go after the tables.
    // Members are destroyed in reverse order of declaration, which would free the settings first
    // if it were left to that.
    m_settings.reset();
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
    GR_GlobalPenStyleObservable.RemoveObserver(this);
    if (m_project && m_project->GetDopeSheetNotifProxy())
        m_project->GetDopeSheetNotifProxy()->RemoveObserver(this);
    FUI_GlobalFontPropObservable.RemoveObserver(this);
}

void DT_DrawingToolManager::InitPredefinedTools(DT_ToolMaker const& maker)
{
    // Without a project the contexts get a null undo manager.
    UT_UndoRedoManager* undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    auto addTable = [&](ToolType kind, std::unique_ptr<DT_ToolContext> context, auto const& ids) {
        auto table = std::make_unique<DT_ToolTypeData>();
        table->context = std::move(context);
        table->context->SetUndoRedoManager(undo);
        // A tool the maker does not supply leaves no entry, so GetTool later returns null for it
        // and callers must expect that.
        for (Tool id : ids)
            if (std::unique_ptr<CDrawTool> tool = maker.MakeTool(id, *table->context))
                table->tools[id] = std::move(tool);
        m_tables[kind] = std::move(table);
    };
    addTable(kVectorKind, std::make_unique<DT_VectorToolContext>(*this, *m_settings, m_selection),
             kVectorTools);
    // This has to follow the vector table, because GetVectorToolContext dereferences it unchecked.
    GetVectorToolContext().GetDrawingAccessUnbound().AddListener(m_changeListener.get());
    addTable(kBitmapKind, std::make_unique<DT_BitmapToolContext>(*this, *m_settings), kCanvasTools);
    addTable(kSoundKind, std::make_unique<DT_SoundToolContext>(*this, *m_settings), kCanvasTools);
    addTable(kMediaKind, std::make_unique<DT_MediaToolContext>(*this, *m_settings), kCanvasTools);
    // The tool id and the current drawing are set first because ChangeToolContext selects whatever
    // m_toolId names, for the cell that is current.
    m_toolId = m_settings->GetInitialTool();
    TakeCurrentCellDrawing();
    ChangeToolContext();
}

void DT_DrawingToolManager::SetDrawingView(DT_CanvasView* view)
{
    // The view is not owned. A caller must pass null or another view before this one is destroyed,
    // since both m_view and the contexts keep pointers taken from it.
    m_view = view;
    for (auto& table : m_tables) {
        // Slot 0, kNoKind, never gets a table, so walking the array has to allow for null.
        if (!table)
            continue;
        DT_ToolContext& context = *table->context;
        context.SetCanvas(view ? view->GetCanvas() : nullptr);
        context.SetGrOps(view ? view->GetGrOps() : nullptr);
        context.SetPickingCanvas(view ? view->GetPickingCanvas() : nullptr);
    }
}

DT_ToolContext* DT_DrawingToolManager::GetToolContext(ToolType kind) const
{
    return kind > kNoKind && kind < kKinds && m_tables[kind] ? m_tables[kind]->context.get() : nullptr;
}

DT_ToolContext* DT_DrawingToolManager::GetCurrentToolContext() const
{
    return GetToolContext(GetToolType());
}

DT_VectorToolContext& DT_DrawingToolManager::GetVectorToolContext() const
{
    return static_cast<DT_VectorToolContext&>(*m_tables[kVectorKind]->context);
}

CDrawTool* DT_DrawingToolManager::GetTool(ToolType kind, ToolEnum id) const
{
    if (kind <= kNoKind || kind >= kKinds || !m_tables[kind])
        return nullptr;
    const auto found = m_tables[kind]->tools.find(id);
    return found == m_tables[kind]->tools.end() ? nullptr : found->second.get();
}

VL_View* DT_DrawingToolManager::GetViewParameters() const
{
    return m_view ? m_view->GetViewParameters() : nullptr;
}

bool DT_DrawingToolManager::GetShowStroke() const
{
    return m_settings->GetShowStrokes();
}

DT_DrawingToolManager::ToolType DT_DrawingToolManager::GetToolType() const
{
    // The level is asked anew on each call, so the result can already differ from the kind
    // m_activeTool was taken from until the tool is selected again.
    AS_DopeSheetLevelObj* level = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    if (!level)
        return kNoKind;
    // The kind is fixed with the level's class.
    switch (level->GetLevelType()) {
    case AS_VECTOR_LEVEL:
        return kVectorKind;
    case AS_BITMAP_LEVEL:
        return kBitmapKind;
    case AS_SOUND_LEVEL:
        return kSoundKind;
    case AS_MEDIA_LINK_LEVEL:
        return kMediaKind;
    default:
        return kNoKind;
    }
}

bool DT_DrawingToolManager::ToolShouldBeEnabled(ToolEnum id) const
{
    CDrawTool* tool = GetTool(GetToolType(), id);
    DT_ApplicationLink* application = Application();
    const bool drawingView = application && application->DrawingViewInFocus();
    const bool xsheet = application && application->XSheetInFocus();
    if (!drawingView && !xsheet && !AS_GlobalCellIteratorObservable.GetCurrentLevelPtr())
        return false;
    // Zoom and grabber count as enabled even where the current kind has no table, so true does not
    // promise that GetTool returns a tool. SelectTool and OverrideTool check the pointer as well.
    if (id == Tool::kZoom || id == Tool::kGrabber)
        return true;
    return tool != nullptr;
}

void DT_DrawingToolManager::InvalidateViewCanvas() const
{
    if (m_view)
        m_view->InvalidateCanvas();
}

void DT_DrawingToolManager::SelectTool(ToolEnum id)
{
    // A tool in the middle of an interaction must not be swapped out, so the request is dropped
    // and m_toolId keeps its value.
    if (m_toolInUse)
        return;
    // This needs m_overrideActive still set and m_activeTool still the overriding tool, so it
    // comes before both are changed.
    if (m_overrideActive)
        ResetOverridedToolIfNeeded();
    m_overrideActive = false;
    InitSelection();
    ResetCurrentTool();
    const ToolType kind = GetToolType();
    m_activeTool = kind == kNoKind || !ToolShouldBeEnabled(id) ? nullptr : GetTool(kind, id);
    // The id is kept even when no tool was found. With the brush chosen, going to a sound level
    // leaves no active tool, and selecting m_toolId again on a vector level brings the brush back.
    m_toolId = id;
    if (!m_activeTool) {
        SetCurrentToolManager(false);
        return;
    }
    DT_ToolContext& context = m_activeTool->GetCurrentToolContext();
    if (kind == kVectorKind)
        SafeCurrentDrawingAccess(context);
    // The pen style goes into the context before activation, so the tool starts with the current
    // pen.
    if (CPenStyle* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle())
        context.SetPenStyle(*pen);
    Guarded([&] {
        m_activeTool->ActivateTool();
        m_activeTool->SetToolContext();
    });
    // Reached only with an active tool, so a group never remembers a choice that the current kind
    // could not provide.
    for (DT_ToolGroup& group : m_groups)
        if (std::find(group.tools.begin(), group.tools.end(), id) != group.tools.end())
            group.last = id;
}

void DT_DrawingToolManager::ResetCurrentTool()
{
    // The shared selection is cleared even when no tool is active, hence before the null test.
    ClearSelection(false);
    if (!m_activeTool)
        return;
    Guarded([&] { m_activeTool->ResetTool(); });
    m_cursorManager.FlushNextErase();
    InvalidateViewCanvas();
}

void DT_DrawingToolManager::ChangeToolContext()
{
    // Held keys are judged first, so a key held while the cell changes puts the new kind's tool in
    // place instead of the chosen one.
    OverrideTool();
    if (m_overrideActive)
        ResetOverridedToolIfNeeded();
    else
        SelectTool(m_toolId);
}

void DT_DrawingToolManager::CycleThroughToolGroupAndSelect(int index)
{
    if (index < 0 || index >= static_cast<int>(m_groups.size()))
        return;
    DT_ToolGroup const& group = m_groups[static_cast<std::size_t>(index)];
    const std::size_t size = group.tools.size();
    const auto at = std::find(group.tools.begin(), group.tools.end(), m_toolId);
    std::size_t start = 0;
    std::size_t tries = size;
    // With the eraser group (eraser, cutter, scissor) and the cutter chosen, start becomes 2 and
    // tries 2, so the scissor and then the eraser are tried, but not the cutter again. When this
    // manager is not the current one, start stays 1 and tries 3, so the first call takes the
    // cutter back up rather than moving on.
    if (at != group.tools.end()) {
        start = static_cast<std::size_t>(at - group.tools.begin());
        if (IsCurrentToolManager()) {
            ++start;
            tries = size - 1;
        }
    } else if (group.last != Tool::kNone) {
        // Coming from outside the group, cycling starts at the tool last used in it, or at its
        // first tool when none was used yet.
        const auto last = std::find(group.tools.begin(), group.tools.end(), group.last);
        start = last == group.tools.end() ? 0 : static_cast<std::size_t>(last - group.tools.begin());
    }
    for (std::size_t i = 0; i < tries; ++i) {
        const Tool id = group.tools[(start + i) % size];
        if (ToolShouldBeEnabled(id)) {
            SelectTool(id);
            return;
        }
    }
}

CDrawTool* DT_DrawingToolManager::ActiveTextTool() const
{
    return m_toolId == Tool::kText ? m_activeTool : nullptr;
}

bool DT_DrawingToolManager::isGrabbingKeyBoard() const
{
    // Typing counts as grabbing even when grabKeyboard was not called. On other than vector levels
    // there is no text tool, the cast yields null and only the flag decides.
    if (m_toolId == Tool::kText) {
        auto* typing = dynamic_cast<DT_TypingTool*>(GetTool(GetToolType(), Tool::kText));
        if (typing && typing->isTyping())
            return true;
    }
    return m_keyboardGrabbed;
}

bool DT_DrawingToolManager::OverrideTool()
{
    if (m_toolInUse || m_playbackRunning)
        return false;
    if (m_toolId == Tool::kText) {
        auto* typing = dynamic_cast<DT_TypingTool*>(GetTool(GetToolType(), Tool::kText));
        if (typing && typing->isTyping())
            return false;
    }
    const PL_Keyboard::Flags keys(true);
    const bool space = PL_Keyboard::IsSpacePressed();
    const bool noModifier =
        !space && (keys.Bits() & (PL_Keyboard::Flags::kShift | PL_Keyboard::Flags::kControl |
                                  PL_Keyboard::Flags::kOption | PL_Keyboard::Flags::kCommand)) == 0;
    // Compares with the user's choice, not the active tool, so the outcome stays the same while an
    // override is already in place.
    auto chosenIs = [&](std::initializer_list<Tool> ids) {
        return std::find(ids.begin(), ids.end(), m_toolId) != ids.end();
    };
    Tool target = Tool::kNone;
    // The first match wins, so the order is the priority. A held key whose tool list lacks the
    // chosen tool falls through to the later tests, and the pen's eraser end counts only when no
    // key test matched and no modifier or space is down.
    if (keys.IsPaintOverrideKeyPressed(space) && chosenIs({Tool::kPaint, Tool::kPaintUnpainted}))
        target = Tool::kUnpaint;
    else if (keys.IsPaintOverrideKeyPressed(space) &&
             chosenIs({Tool::kUnpaint, Tool::kCloseGap, Tool::kDropper, Tool::kStroke}))
        target = Tool::kPaint;
    else if (keys.IsPickerOverrideKeyPressed(space) &&
             chosenIs(
                 {Tool::kBrush, Tool::kPencil, Tool::kPaint, Tool::kCloseGap, Tool::kUnpaint, Tool::kStroke}))
        target = Tool::kDropper;
    else if (keys.IsZoomOverrideKeyPressed(space))
        target = Tool::kZoom;
    else if (keys.IsRotateOverrideKeyPressed(space))
        target = Tool::kRotateView;
    else if (keys.IsMoveOverrideKeyPressed(space))
        target = Tool::kGrabber;
    else if (keys.IsSelectOverrideKeyPressed(space) &&
             !chosenIs({Tool::kContourEditor, Tool::kPerspective, Tool::kRepositionAll, Tool::kScissor,
                        Tool::kEditTexture}))
        target = Tool::kSelect;
    else if (m_eraserNear && noModifier &&
             chosenIs({Tool::kBrush, Tool::kEllipse, Tool::kLine, Tool::kPaint, Tool::kPencil,
                       Tool::kRectangle, Tool::kStroke, Tool::kZoom}))
        target = Tool::kEraser;

    CDrawTool* tool = target == Tool::kNone ? nullptr : GetTool(GetToolType(), target);
    if (tool && ToolShouldBeEnabled(target)) {
        // Returning here keeps repeated calls with the same key held from activating the tool
        // again. The result is true only when the active tool was switched.
        if (tool == m_activeTool)
            return false;
        m_overrideActive = true;
        m_activeTool = tool;
        Guarded([&] {
            tool->ActivateTool();
            tool->SetToolContext();
        });
        InvalidateViewCanvas();
        return true;
    }
    // No usable override is wanted now. If one was in place it ends below, otherwise nothing
    // changes.
    if (!m_overrideActive)
        return false;
    ResetCurrentTool();
    // Cleared before SelectTool, which would otherwise treat the override as still running and
    // reset the chosen tool through ResetOverridedToolIfNeeded.
    m_overrideActive = false;
    SelectTool(m_toolId);
    if (!m_activeTool)
        return false;
    InvalidateViewCanvas();
    return true;
}

void DT_DrawingToolManager::ResetOverridedToolIfNeeded()
{
    // While a view navigation tool such as zoom stands in, the chosen tool is left alone, so what
    // it has under way survives the change of view.
    if (!m_overrideActive || !m_activeTool || m_activeTool->IsSupportingFeature(CDrawTool::kViewNavigation))
        return;
    CDrawTool* chosen = GetTool(GetToolType(), m_toolId);
    if (chosen && chosen != m_activeTool)
        Guarded([&] { chosen->ResetTool(); });
}

bool DT_DrawingToolManager::DrawToolCanBeChecked() const
{
    // Judged by the view that has the focus, which need not be m_view. Type 4 is the drawing view.
    DT_CanvasView* view = GetCanvasViewWithFocus();
    VL_View* geometry = view ? view->GetViewParameters() : nullptr;
    return geometry && geometry->GetViewType() == 4;
}

void DT_DrawingToolManager::OnInteractivePlaybackStart()
{
    // Set before the selection, since OverrideTool refuses to act while it is set. Selecting the
    // chosen tool then ends an override in place, unless a tool is in use.
    m_playbackRunning = true;
    SelectTool(m_toolId);
}

void DT_DrawingToolManager::OnInteractivePlaybackStop()
{
    const bool wasRunning = m_playbackRunning;
    m_playbackRunning = false;
    // A stop without a preceding start leaves tool and selection untouched.
    if (wasRunning)
        SelectTool(m_toolId);
}

void DT_DrawingToolManager::HandlerProximity(ProximityMessage proximity, PointerTypeMessage pointer)
{
    m_eraserNear = proximity == kEntering && pointer == kEraserEnd;
    if (!m_eraserNear)
        return;
    if (!m_eraserTimer) {
        m_eraserTimer = new QTimer(this);
        m_eraserTimer->setSingleShot(true);
        connect(m_eraserTimer, &QTimer::timeout, this, &DT_DrawingToolManager::OnEndOverrideEraser);
    }
    // Starting a running timer restarts it, so a new approach of the eraser end gets the full 300
    // ms. OverrideTool sees the flag only within that time.
    m_eraserTimer->start(300);
}

void DT_DrawingToolManager::OnEndOverrideEraser()
{
    m_eraserNear = false;
}
