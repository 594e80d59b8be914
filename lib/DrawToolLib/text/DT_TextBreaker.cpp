/*
 * Works from a copy of the selection, turning each text block into character blocks or a stroke
 * layer and then removing the source through a swap command, all between one OpenUndoMark and its
 * CloseUndoMark. The count after selectAll picks the route: above one goes to SplitIntoCharacters,
 * exactly one to ConvertToStrokes, and zero makes nothing although the source still goes. Both
 * helpers disturb state they share with the caller, the source's caret in one and the context's
 * selection in the other, so the caller keeps copies and builds the final selection last.
 */
#include "DT_TextBreaker.h"

#include "DT_DrawingSelection.h"
#include "DT_Selection.h"
#include "DT_SelectionUtil.h"
#include "DT_SwapTextLayerCommand.h"
#include "DT_TextAccess.h"
#include "DT_VectorToolContext.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_StrokeData.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <memory>
#include <vector>

namespace {

// One block per character of the source, each placed at its character.
void SplitIntoCharacters(DT_TextAccess& text, GR_TextLayer& source, std::vector<GR_TextLayer*>& made)
{
    std::vector<GR_Point2d> positions;
    source.compCharPos(&positions);
    const GR_Matrix2x3 transform = source.getTransform();
    source.selectAll();
    // Taken from the selection, so selectAll has to come first. The loop relies on characters[i]
    // and positions[i] meaning the same character.
    const UT_String characters = source.getSelectedText();
    source.goToFirstChar();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Steps before the skip test, so the caret keeps pace with i even over characters that get
        // no block. For "a b", i = 1 passes the blank and continues, and i = 2 then reads the
        // format of b; two blocks result.
        source.goToNextChar();
        const auto ch = static_cast<unsigned short>(characters[i]);
        if (ch == 32 || ch == GR_TextLayer::usEol || i >= positions.size())
            continue;
        // The format of the character just passed.
        const GR_TextLayer::TextCursor::TextCursorState format = source.getState();
        // Both corners are the same default point; the place comes from setTransform below.
        GR_TextNode* node =
            text.CreateNewTextObject(GR_Point2d(), GR_Point2d(), true, &source, GR_Vector2d());
        GR_TextLayer* layer = node ? node->GetTextLayer() : nullptr;
        if (!layer)
            continue;
        layer->selectAll();
        layer->insertCharacter(ch);
        layer->setFixedWidth(false);
        layer->setAlignment(GR_TextLayer::alignLeft);
        // The offset is the left factor and the block's transform the right one. Matrix products
        // do not commute, so swapping them would misplace the characters of a rotated or scaled
        // block.
        layer->setTransform(GR_Matrix2x3::CreateTranslate(GR_Vector2d(positions[i].x, positions[i].y)) *
                            transform);
        layer->selectAll();
        layer->setFillColor(format.fillColor);
        layer->setFont(format.font);
        layer->setSize(format.size);
        layer->setItalic(format.italic);
        layer->setBold(format.bold);
        layer->setIndent(0);
        // The argument types choose between two overloads, an amount here and a switch on the next
        // line.
        layer->setKerning(std::int32_t(0));
        layer->setKerning(false);
        made.push_back(layer);
    }
}

// The glyph outlines of the block as strokes in a new layer on top, moved
// by the block's transform; the new layer, or none.
GR_Layer* ConvertToStrokes(DT_VectorToolContext& context, GR_TextLayer const& source)
{
    // Owns the glyph drawing that outlines points into, so it must live until the last stroke has
    // been copied.
    std::unique_ptr<GR_VectorDrawingObj> glyphs = source.createDrawing(context.GetGrOps());
    GR_Layer* outlines = glyphs ? glyphs->GetBottomLayer() : nullptr;
    // Leaves before BeginUndo, so a block without outlines opens no undo step.
    if (!outlines)
        return nullptr;
    GR_Layer* layer = nullptr;
    context.BeginUndo(UT_LoadString("Convert to drawing"));
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    layer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
    for (GR_VectorStroke const* stroke : outlines->GetStrokes()) {
        GR_StrokeData data;
        stroke->GetStrokeData(data);
        access.Insert(data, layer);
    }
    access.EndOperations(true);
    context.EndUndo();
    // Tested after EndOperations and EndUndo, so both are closed on the failing path too.
    if (!layer)
        return nullptr;
    // Placed by the selection's transform, as a move of the new layer alone
    // (the caller selects the results afterwards).
    DT_Selection& shared = context.GetSelection();
    shared.Clear();
    shared.GetPaintedZoneSelection().AddToSelection(*layer);
    DT_SelectionUtil::TransformSelection(context, shared, source.getTransform(), true, UT_String());
    // Read back from the selection instead of reusing layer, so the caller gets whichever layer
    // the selection holds after the transform.
    auto const& moved = shared.GetPaintedZoneSelection().GetLayers();
    GR_Layer* result = moved.empty() ? nullptr : moved.begin()->first;
    shared.Clear();
    return result;
}

} // namespace

void DT_TextBreaker::BreakTextApart(DT_ToolContext& base)
{
    auto* context = dynamic_cast<DT_VectorToolContext*>(&base);
    if (!context)
        return;
    auto* drawing =
        dynamic_cast<GR_VectorDrawingObj*>(SafeCurrentDrawingAccess(*context).GetCurrentDrawing());
    if (!drawing || (!drawing->GetBottomLayer() && !drawing->GetBottomTextNode()))
        return;
    DT_Selection& shared = context->GetSelection();
    DT_TextAccess& text = context->GetCurrentTextAccess();
    // A copy, not a reference: ConvertToStrokes clears the shared selection while the loop below
    // still runs over this one.
    const DT_DrawingSelection selected = shared.GetPaintedZoneSelection();
    UT_UndoRedoManager* undo = context->GetUndoRedoManager();
    if (undo)
        undo->OpenUndoMark();
    std::vector<GR_Layer*> layers;
    for (auto const& entry : selected.GetLayers())
        layers.push_back(entry.first);
    std::vector<GR_TextLayer*> texts;
    for (GR_TextLayer* source : selected.GetTextLayers()) {
        GR_TextNode* node = source->GetTextNode();
        if (!node)
            continue;
        // Kept to give the block back as it was (caret and selection too) when undone.
        GR_TextLayer kept;
        kept = *source;
        source->selectAll();
        const std::int32_t count = source->getSelectionCnt();
        if (count > 1) {
            SplitIntoCharacters(text, *source, texts);
        } else if (count == 1) {
            if (GR_Layer* layer = ConvertToStrokes(*context, *source))
                layers.push_back(layer);
        }
        // The source goes as an undone creation.
        *source = kept;
        // Built after the source is restored, so the block is not handed over with everything
        // selected and its caret moved.
        DT_SwapTextLayerCommand erase(*node, UT_NodePosition(node), *drawing,
                                      DT_SwapTextLayerCommand::kInserted, nullptr, UT_NodePosition());
        // Without an undo manager the command runs directly, and the object Execute returns is
        // deleted because nothing would keep it.
        if (undo)
            undo->ExecuteCommand(&erase, UT_LoadString("Delete Text"));
        else
            delete erase.Execute();
    }
    if (undo)
        undo->CloseUndoMark(UT_LoadString("Break Text Apart"));
    DT_DrawingSelection& selection = shared.GetPaintedZoneSelection();
    selection.Clear();
    for (GR_Layer* layer : layers)
        selection.AddToSelection(*layer);
    for (GR_TextLayer* layer : texts)
        selection.AddToSelection(*layer);
    shared.Backup(*context);
    text.SetCurrentTextLayer(nullptr);
}
