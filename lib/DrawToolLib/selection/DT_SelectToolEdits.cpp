// The select tool's changes of the current vector drawing: frame and
// lattice commits, smoothing, pen style and colour, font properties and
// deletion. Each is one undo step under its label.

#include "CCanvas.h"
#include "DT_DrawingSelection.h"
#include "DT_LatticeCommit.h"
#include "DT_SelectTool.h"
#include "DT_Selection.h"
#include "DT_SelectionUtil.h"
#include "DT_SwapTextLayerCommand.h"
#include "DT_ToolServices.h"
#include "DT_UndoMark.h"
#include "DT_UndoRedo.h"
#include "DT_VectorToolContext.h"
#include "FUI_FontPropObservable.h"
#include "GR_BezierPath2dFitter.h"
#include "GR_BezierPath2dOperator.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "OB_FontPropUpdateData.h"
#include "OB_PenStyleUpdateData.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

UT_String SelectEditLabel(char const* id)
{
    return UT_LoadString(UT_String(id), "DT_Strings");
}

GR_VectorDrawingObj* VectorDrawing(DT_ToolContext& context)
{
    return dynamic_cast<GR_VectorDrawingObj*>(context.GetDrawingObj());
}

void InvalidateCanvas(DT_ToolContext& context)
{
    if (CCanvas* canvas = context.GetCanvas())
        canvas->Invalidate();
}

// The font panel's value of the property, given to the whole block.
void ApplyFontProperty(GR_TextLayer& layer, std::int32_t property)
{
    FUI_FontPropObservable const& panel = FUI_GlobalFontPropObservable;
    const bool all = property == OB_FontPropUpdateData::AllProperties;
    auto is = [&](OB_FontPropUpdateData::Property p) { return all || property == p; };
    // Selected as a whole first, so that the setters reach the entire text and not a part of it.
    layer.selectAll();
    if (is(OB_FontPropUpdateData::Font))
        layer.setFont(static_cast<std::uint32_t>(panel.m_font));
    if (is(OB_FontPropUpdateData::Size))
        layer.setSize(static_cast<std::uint32_t>(panel.m_size));
    if (is(OB_FontPropUpdateData::Bold))
        layer.setBold(panel.m_bold);
    if (is(OB_FontPropUpdateData::Italic))
        layer.setItalic(panel.m_italic);
    if (is(OB_FontPropUpdateData::Script)) {
        // Both flags are set together, so going from one script to the other also takes the first
        // one off: 2 gives subscript false and superscript true, and a value other than 1 or 2
        // clears both.
        layer.setSubscript(panel.m_script == 1);
        layer.setSuperscript(panel.m_script == 2);
    }
    if (is(OB_FontPropUpdateData::Alignment))
        layer.setAlignment(static_cast<GR_TextLayer::BlockFormatStyle_>(panel.m_alignment));
    // The colour id is kept as two words, the low one first, as SetPenStyle stores it. Widening to
    // 64 bits before the shift keeps the high word: a low word of 2 and a high word of 1 give
    // 4294967298.
    if (is(OB_FontPropUpdateData::PenStyle))
        layer.setFillColor(
            static_cast<long long>((std::uint64_t(panel.m_penStyle[1]) << 32) | panel.m_penStyle[0]));
    if (is(OB_FontPropUpdateData::Indent))
        layer.setIndent(panel.m_indent);
    if (is(OB_FontPropUpdateData::LineSpacing))
        layer.setLineSpacing(panel.m_lineSpacing);
    if (is(OB_FontPropUpdateData::LeftMargin))
        layer.setLeftMargin(panel.m_leftMargin);
    if (is(OB_FontPropUpdateData::RightMargin))
        layer.setRightMargin(panel.m_rightMargin);
    if (is(OB_FontPropUpdateData::Kerning))
        layer.setKerning(static_cast<std::int32_t>(panel.m_kerning));
    if (is(OB_FontPropUpdateData::AutoKerning))
        layer.setKerning(panel.m_autoKerning);
}

} // namespace

// The checks come before the mark is opened, so a refused change opens no undo step. The mark then
// encloses what TransformSelection does, under the label taken from the frame. With move false the
// originals stay and a copy is made.
void DT_SelectTool::ModifySelectionPermenantly(GR_Matrix2x3 const& matrix, bool move)
{
    DT_VectorToolContext* context = VectorContext();
    if (m_selection.IsEmpty() || !context || context->IsLocked())
        return;
    const UT_String label = GetFrame().GetUndoString();
    DT_UndoMark mark(*context);
    DT_SelectionUtil::TransformSelection(*context, context->GetSelection(), matrix, move, label);
    mark.Close(label);
}

// Works on a copy because OnLButtonUp has by then emptied m_selection. The commit reports the new
// layers as node positions, which are looked up in the drawing and selected. When nothing was
// created, the selection stays as it is and the backup is not overwritten.
void DT_SelectTool::ModifyLatticeSelectionPermenantly(DT_DrawingSelection& selectionCopy)
{
    DT_VectorToolContext* context = VectorContext();
    if (!context || context->IsLocked())
        return;
    const std::set<UT_NodePosition> created =
        DT_LatticeCommit::Commit(*context, GetLattice(), GetStrokeCache(), selectionCopy);
    if (created.empty())
        return;
    GR_VectorDrawingObj* drawing = VectorDrawing(*context);
    for (UT_NodePosition const& position : created)
        if (GR_Layer* layer = drawing->GetLayerAt(position))
            m_selection.AddToSelection(*layer);
    BackupSelection();
}

// Replaces the selected strokes by fitted ones in new layers. These are inserted above the old
// layers first and the originals deleted afterwards, because the old layers' nodes mark where the
// new ones go. The listener collects the new layers, which then become the selection.
void DT_SelectTool::SmoothSelection()
{
    DT_VectorToolContext* context = VectorContext();
    GR_VectorDrawingObj* drawing = context ? VectorDrawing(*context) : nullptr;
    if (!drawing || m_selection.IsEmpty())
        return;
    const DT_DrawingSelection copy = m_selection;
    context->BeginUndo(SelectEditLabel("IDS_DT_SMOOTH_SELECTION"));
    DT_SelectionManipulator::StrokeMap map;
    const DT_SelectionManipulator identity;
    identity.GetOriginalStrokes(copy, map);
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(*context);
    GR_DrawingAccess::GR_ChangeListener listener;
    access.AddListener(&listener);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // Each pass can add a layer, which may shift node positions, and the following pass finds its
    // layer by position; hence the walk from the last key to the first. A position without a layer
    // is skipped.
    for (auto entry = map.rbegin(); entry != map.rend(); ++entry) {
        GR_Layer* layer = drawing->GetLayerAt(entry->first);
        if (!layer)
            continue;
        std::vector<GR_StrokeData*> smoothed;
        for (GR_StrokeData const* stroke : entry->second.strokes) {
            GR_BezierPath2dFitter fitter(
                5.0, 3, GR_BezierPath2dFitter::RecursiveSplitting, GR_BezierPath2dFitter::ChordLength,
                GR_BezierPath2dFitter::DetectCornersOn, GR_BezierPath2dFitter::ResampleOn,
                GR_BezierPath2dFitter::KeepTangents, 3, 100.0);
            GR_BezierPath2d corners;
            std::vector<int> indexes;
            fitter.FindCorners(stroke->m_path, corners, indexes);
            // One new stroke per span between consecutive corners.
            for (std::size_t i = 0; i + 1 < indexes.size(); ++i) {
                // TruncateAndRound cuts the path in place, so each span starts from a fresh copy.
                // Corner indexes 0, 7 and 15 give two strokes, 0 to 7 and 7 to 15, so the fitting
                // does not run across the corner at 7.
                GR_BezierPath2d span = corners;
                span.TruncateAndRound(indexes[i], indexes[i + 1]);
                GR_BezierPath2d fitted;
                GR_BezierPath2dOperator::SmoothAndFit(fitted, span, 50, 5.0);
                smoothed.push_back(new GR_StrokeData(fitted, *stroke));
            }
        }
        GR_Layer* above = access.CreateLayerAbove(layer->GetLayerType(), layer->GetLayerNode());
        access.Insert(smoothed, above);
    }
    DT_SelectionManipulator::DeleteSelection(access, copy);
    access.EndOperations(true);
    // The listener is a local object and has to be detached before it goes out of scope; doing so
    // after EndOperations lets it hear of layers reported there.
    access.RemoveListener(&listener);
    context->EndUndo();
    DT_SelectionManipulator::ClearContainer(map);

    m_selection.Clear();
    std::vector<GR_Layer*> created;
    listener.GetAllNewLayers(*drawing, created);
    for (GR_Layer* layer : created)
        m_selection.AddToSelection(*layer);
    BackupSelection();
    InvalidateCanvas(*context);
}

// Does nothing when no series is open. The flag is dropped together with the bracket, so a second
// call cannot end another one.
void DT_SelectTool::EndPenStyleSeries() const
{
    if (!m_penSeriesOpen)
        return;
    m_penSeriesOpen = false;
    if (DT_VectorToolContext* context = VectorContext())
        context->EndUndo();
}

// Applies a pen or colour change to the selection. Phases 0 and 1 open an undo step, 0 and 3 close
// it, and other values work inside the open one: the sequence 1, 2, 2, 3 makes a single step, as
// does a lone 0.
void DT_SelectTool::SetPenStyle(CPenStyle const& pen, OB_PenStyleUpdateData const& data) const
{
    DT_VectorToolContext* context = VectorContext();
    if (!context)
        return;
    const std::int32_t kind = data.m_status;
    const std::int32_t phase = data.m_phase;
    DT_ToolServices& manager = context->GetManager();
    // Brought back before m_selection is read, and once more after the font update and after the
    // edit, since either may disturb it.
    manager.RestoreSelection();
    // The loops below reach contours and strokes but no text blocks, so the colour of text goes
    // through the font panel, whose observer is notified here.
    if (kind == OB_PenStyleUpdateData::kColorChanged && m_selection.HasText()) {
        const CM_ColorId_t colour = pen.GetColor();
        FUI_GlobalFontPropObservable.m_penStyle = {colour.GetLow(), colour.GetHigh()};
        OB_FontPropUpdateData font;
        font.property = OB_FontPropUpdateData::PenStyle;
        font.fromPanel = true;
        manager.GetFontObserver().OnUpdateFontProperties(font);
        manager.RestoreSelection();
    }
    GR_VectorDrawingObj* drawing = VectorDrawing(*context);
    if (!drawing || context->IsLocked() || m_selection.IsEmpty()) {
        // The last change of a series closes its step whatever happened since.
        if (phase == 3)
            EndPenStyleSeries();
        return;
    }
    // A single change or the first of a series opens the step; so does a
    // later change of a series whose start found nothing to change.
    if (phase == 0 || phase == 1 || !m_penSeriesOpen) {
        EndPenStyleSeries();
        context->BeginUndo(SelectEditLabel(
            kind == OB_PenStyleUpdateData::kColorChanged ? "IDS_DT_SET_COLOR" : "IDS_DT_SET_PENSTYLE"));
        m_penSeriesOpen = true;
    }
    // The loops run over a copy, because operations on the drawing may change the live selection
    // under them.
    const DT_DrawingSelection copy = m_selection;
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(*context);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // A switch between brush and eraser counts as a change of both colour and thickness; the other
    // two kinds change one each.
    const bool colour =
        kind == OB_PenStyleUpdateData::kColorChanged || kind == OB_PenStyleUpdateData::kBrushEraserSwitched;
    const bool thickness = kind == OB_PenStyleUpdateData::kSettingsChanged ||
                           kind == OB_PenStyleUpdateData::kBrushEraserSwitched;
    const GR_LineStyle penLine = pen.GetLineStyle();
    for (auto const& [layer, sets] : copy.GetLayers()) {
        if (colour)
            for (GR_Contour* contour : sets.first) {
                // A texture or gradient keeps its placement.
                UT_SharedPtr<GR_Color> const& inside = contour->GetInsideColor();
                UT_SharedPtr<GR_Color> fill = inside
                                                  ? GR_Color::CreateWith(pen.GetColor(), inside->GetMatrix())
                                                  : GR_Color::CreateWith(pen.GetColor());
                access.SetContourAndChildrenColor(contour, fill);
            }
        for (GR_VectorStroke* stroke : sets.second) {
            GR_LineStyle style = stroke->GetLineStyle();
            if (style.GetLineType() != GR_LineStyle::ZeroWidthLine &&
                style.GetLineType() != GR_LineStyle::ThickLine)
                continue;
            if (colour)
                style.SetColorID(penLine.GetColorID());
            if (thickness) {
                const float width = penLine.GetThickness();
                // Type and thickness have to agree: 0 makes a zero-width line, and 2.5 a thick
                // line of that width.
                style.SetLineType(width != 0.0f ? GR_LineStyle::ThickLine : GR_LineStyle::ZeroWidthLine);
                style.SetThickness(width);
            }
            access.SetLineStyle(stroke, style);
        }
    }
    access.EndOperations(true);
    if (phase == 0 || phase == 3)
        EndPenStyleSeries();
    manager.RestoreSelection();
    InvalidateCanvas(*context);
}

// Changes the selected text blocks from the font panel as one undo step. A Refresh is ignored.
// Each block gets its own swap command and the mark joins them; without an undo manager the blocks
// are changed all the same, unrecorded.
void DT_SelectTool::SetFontProperties(OB_FontPropUpdateData const& data)
{
    DT_VectorToolContext* context = VectorContext();
    GR_VectorDrawingObj* drawing = context ? VectorDrawing(*context) : nullptr;
    if (!drawing || !m_selection.HasText() || data.property == OB_FontPropUpdateData::Refresh)
        return;
    UT_UndoRedoManager* undo = context->GetUndoRedoManager();
    DT_UndoMark mark(*context);
    for (GR_TextLayer* layer : m_selection.GetTextLayers()) {
        GR_TextNode* node = layer->GetTextNode();
        if (!node)
            continue;
        // Made before the change, so that it keeps the block as it was.
        auto command = std::make_unique<DT_SwapTextLayerCommand>(*node, UT_NodePosition(node), *drawing,
                                                                 DT_SwapTextLayerCommand::kModified, nullptr,
                                                                 UT_NodePosition());
        ApplyFontProperty(*layer, data.property);
        if (undo)
            undo->AddUndo(std::move(command), SelectEditLabel("IDS_DT_TEXT_PROPERTY_CHANGE"));
    }
    mark.Close(SelectEditLabel("IDS_DT_TEXT_PROPERTY_CHANGE"));
    // The blocks were changed directly and not through the drawing access, so the drawing's
    // modification flags are brought up to date here.
    drawing->UpdateModificationFlags();
    InvalidateCanvas(*context);
}

// Strokes and text leave by different routes: strokes through the drawing access in their own
// bracket, text blocks through swap commands. The mark around both makes them one step under the
// label. The emptied selection is backed up at the end, so that a later activation does not
// restore deleted objects.
void DT_SelectTool::DeleteSelection(UT_String const& label)
{
    DT_VectorToolContext* context = VectorContext();
    GR_VectorDrawingObj* drawing = context ? VectorDrawing(*context) : nullptr;
    if (drawing && !m_selection.IsEmpty()) {
        DT_UndoMark mark(*context);
        // Taken before the strokes go, since the text blocks are still read from it afterwards.
        const DT_DrawingSelection copy = m_selection;
        context->BeginUndo(label);
        GR_DrawingAccess& access = SafeCurrentDrawingAccess(*context);
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        DT_SelectionManipulator::DeleteSelection(access, copy);
        access.EndOperations(true);
        context->EndUndo();
        UT_UndoRedoManager* undo = context->GetUndoRedoManager();
        for (GR_TextLayer* layer : copy.GetTextLayers()) {
            GR_TextNode* node = layer->GetTextNode();
            if (!node)
                continue;
            // Executing the record of an insertion takes the block out.
            DT_SwapTextLayerCommand command(*node, UT_NodePosition(node), *drawing,
                                            DT_SwapTextLayerCommand::kInserted, nullptr, UT_NodePosition());
            // Without an undo manager the command is run directly, and the command it returns is
            // deleted at once by the temporary unique_ptr.
            if (undo)
                undo->ExecuteCommand(&command, UT_String("Delete Text"));
            else
                std::unique_ptr<UT_Command>(command.Execute());
        }
        mark.Close(label);
        UpdatePenEditor();
    }
    m_selection.Clear();
    BackupSelection();
}
