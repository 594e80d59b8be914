// The select tool's ends of the drawing clipboard: the selection written as
// the clipboard payload, and a payload pasted into the current drawing as
// one undo step, the pasted strokes and text blocks selected.
//
// A payload is read whole before anything changes: damaged bytes paste
// nothing and leave the drawing, the selection, the palettes and the undo
// list as they were.

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_UtilityEncodings.h"
#include "DT_DrawingSelection.h"
#include "DT_SelectTool.h"
#include "DT_SelectToolClipboard.h"
#include "DT_Selection.h"
#include "DT_SelectionManipulator.h"
#include "DT_SwapTextLayerCommand.h"
#include "DT_VectorToolContext.h"
#include "GR_DrawingColorRecovery.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "PL_Window.h"
#include "UT_LoadString.h"
#include "UT_Rect.h"
#include "UT_UndoRedoManager.h"

#include <exception>
#include <set>

namespace {

UT_String PasteLabel(char const* id)
{
    return UT_LoadString(UT_String(id), "DT_Strings");
}

// The node passed in is not looked at, just what lies below it, and a null node adds nothing.
// Layers inside groups are found through the recursion.
void CollectLayers(UT_Node const* node, std::set<GR_Layer const*>& layers)
{
    for (UT_Node const* child = node ? node->GetFirstChild() : nullptr; child; child = child->GetNext()) {
        if (auto const* layerNode = dynamic_cast<GR_LayerNode const*>(child);
            layerNode && layerNode->GetLayer())
            layers.insert(layerNode->GetLayer());
        CollectLayers(child, layers);
    }
}

// Counts direct children, which is also the index the next child appended under the node will get;
// a null node, as in an empty drawing, gives 0.
unsigned CountChildren(UT_Node const* node)
{
    unsigned count = 0;
    for (UT_Node const* child = node ? node->GetFirstChild() : nullptr; child; child = child->GetNext())
        ++count;
    return count;
}

UT_NodePosition Extended(UT_NodePosition position, unsigned index)
{
    position.Append(index);
    return position;
}

} // namespace

// Without a vector drawing nothing is written at all, not even the head. Otherwise head, colours,
// strokes and texts go out in the order ReadPayload expects; changing one side means changing the
// other.
void DT_SelectTool::SerializeToStore(CPersistentStore& store)
{
    DT_VectorToolContext* context = VectorContext();
    auto const* drawing =
        context ? dynamic_cast<GR_VectorDrawingObj const*>(context->GetDrawingObj()) : nullptr;
    if (!drawing)
        return;
    DT_SelectToolClipboard::StorePayloadHead(*context, store);

    GR_DrawingColorRecovery colours(store);
    DT_SelectToolClipboard::BuilSelectionColorMap(m_selection, colours);
    // Text colours are gathered from the glyph drawings, which need graphic ops; without them the
    // texts are still written, but their colours are not recorded.
    if (CGraphicOps* ops = GetCurrentGrOps())
        for (GR_TextLayer const* text : m_selection.GetTextLayers())
            if (GR_VectorDrawingObj const* glyphs = text->getDrawing(ops))
                DT_SelectToolClipboard::BuilSelectionColorMap(*glyphs, colours);
    colours.Store(store);

    DT_SelectionManipulator::StrokeMap strokes;
    DT_SelectionManipulator const identity;
    identity.GetOriginalStrokes(m_selection, strokes);
    try {
        DT_SelectToolClipboard::SerializeDrawingSelectionToStore(strokes, drawing, store);
    } catch (...) {
        // The map owns the stroke data filled in by GetOriginalStrokes, so it is freed on the
        // failing path as well as after a good write.
        DT_SelectionManipulator::ClearContainer(strokes);
        throw;
    }
    DT_SelectionManipulator::ClearContainer(strokes);
    DT_SelectToolClipboard::SerializeTextSelectionToStore(m_selection.GetTextLayers(), store);
}

// Returns true once the paste has gone through. False means no vector context, an unreadable
// payload, a payload without strokes and texts, or a drawing that could not be loaded; the last
// two come after the palettes have been given back their colours.
bool DT_SelectTool::AddFromStore(CPersistentStore& store)
{
    DT_VectorToolContext* context = VectorContext();
    if (!context)
        return false;
    DT_SelectToolClipboard::Payload payload(store);
    if (!DT_SelectToolClipboard::ReadPayload(store, payload))
        return false;
    // Colours the palettes lost come back before the paste's own step.
    payload.colours.Recover();
    if (payload.strokes.empty() && payload.texts.empty())
        return false;

    m_selection.Clear();
    context->GetSelection().FlushBackup();
    UT_UndoRedoManager* undo = context->GetUndoRedoManager();
    if (undo)
        undo->OpenUndoMark();
    // LoadDrawingObj reports here whether the drawing was already there. If so, the paste gets its
    // own undo step inside the mark; if not, the mark is named as the creation of a drawing and
    // undoing it takes the pasted content along.
    bool existed = false;
    if (!context->LoadDrawingObj(&existed)) {
        if (undo)
            undo->CancelUndoMark();
        return false;
    }
    if (existed)
        context->BeginUndo(PasteLabel("IDS_DT_PASTE_OBJECT"));

    // Asked after LoadDrawingObj, because the offset is remembered under the context's current
    // drawing id, and just once, so that strokes and texts move by the same amount.
    GR_Vector2d const offset =
        DT_SelectToolClipboard::PasteOffset(*context, payload.strokes, payload.pasteId);

    if (!payload.strokes.empty())
        ReinsertSelectionFromStore(payload.strokes, payload.types, offset, SafeCurrentDrawingAccess(*context),
                                   &m_selection);
    if (!payload.texts.empty())
        ReinsertTextFromStore(payload.texts, &m_selection, offset, existed);

    BackupSelection();
    UpdatePenEditor();
    if (existed)
        context->EndUndo();
    if (undo)
        undo->CloseUndoMark(PasteLabel(existed ? "IDS_DT_PASTE_OBJECT" : "IDS_DT_CREATE_DRAWING"));
    return true;
}

void DT_SelectTool::ReinsertSelectionFromStore(DT_SelectToolClipboard::StrokeMap& strokes,
                                               DT_SelectToolClipboard::TypeMap const& types,
                                               GR_Vector2d const& offset, GR_DrawingAccess& access,
                                               DT_DrawingSelection* selection)
{
    GR_VectorDrawingObj* drawing = access.GetCurrentDrawing();
    if (!drawing)
        return;
    // Each stored place, from the top level down, gets the next free index
    // under its new parent: the pasted layers follow every existing
    // top-level node, keeping their order and grouping, without gaps.
    std::map<UT_NodePosition, UT_NodePosition> placed;
    // A group created here has no count yet and starts at 0 through the map's default. With three
    // top-level nodes in the drawing, stored 0.0, 0.1.0 and 0.1.2 become 0.3, 0.4.0 and 0.4.1, and
    // 0.1 is placed as group 0.4 on the way.
    std::map<UT_NodePosition, unsigned> nextChild;
    nextChild[UT_NodePosition(0)] = CountChildren(drawing->GetRootnode());
    DT_SelectToolClipboard::MovedColors moved;
    std::vector<GR_Layer*> layers;

    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (auto& [position, container] : strokes) {
        UT_NodePosition stored(0);
        UT_NodePosition target(0);
        bool refused = false;
        for (std::size_t level = 1; level < position.size() && !refused; ++level) {
            stored.Append(position[level]);
            auto found = placed.find(stored);
            // A prefix met before, such as the group of the previous layer, is reused, so its
            // layers end up together and the group is made just once.
            if (found != placed.end()) {
                target = found->second;
                continue;
            }
            UT_NodePosition const parent = target;
            target = Extended(parent, nextChild[parent]++);
            placed.emplace(stored, target);
            // The last level is the layer itself and is made by CreateLayerNodeAt; just the levels
            // above it become groups. A refusal ends the walk and the layer is skipped.
            if (level + 1 < position.size())
                refused = !access.CreateGroupNodeAt(target);
        }
        // Types are keyed by the stored position, not by target.
        auto type = types.find(position);
        DT_SelectToolClipboard::ApplyOffsetToObjects(offset, container, moved);
        GR_LayerNode* node =
            refused ? nullptr
                    : access.CreateLayerNodeAt(static_cast<GR_Layer::LayerType>(
                                                   type != types.end() ? type->second : GR_Layer::Default),
                                               target);
        if (node && node->GetLayer()) {
            access.Insert(container.strokes, node->GetLayer());
            layers.push_back(node->GetLayer());
        }
    }
    access.EndOperations(true);
    // Deletes whatever stroke data the containers still hold, refused layers included, and leaves
    // the map empty for the payload's destructor.
    DT_SelectToolClipboard::ClearStrokes(strokes);

    // A layer left empty (every stroke refused) went with the batch.
    std::set<GR_Layer const*> live;
    CollectLayers(drawing->GetRootnode(), live); // the batch made the root of an empty drawing
    // Compares addresses without touching the layers, since a dropped one may no longer exist.
    std::erase_if(layers, [&](GR_Layer* layer) { return !live.count(layer); });
    ReinsertInSelection(selection, layers);
}

void DT_SelectTool::ReinsertTextFromStore(DT_SelectToolClipboard::TextList& texts,
                                          DT_DrawingSelection* selection, GR_Vector2d const& offset,
                                          bool drawingExisted)
{
    DT_VectorToolContext* context = VectorContext();
    GR_VectorDrawingObj* drawing =
        context ? dynamic_cast<GR_VectorDrawingObj*>(context->GetDrawingObj()) : nullptr;
    if (!drawing)
        return;
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(*context);
    UT_UndoRedoManager* undo = context->GetUndoRedoManager();
    GR_Matrix2x3 const translation = GR_Matrix2x3::CreateTranslate(offset);
    for (std::unique_ptr<GR_TextLayer> const& block : texts) {
        GR_TextNode* node = nullptr;
        // Each block gets a batch of its own, closed before its undo command is built, because the
        // command records the node's position in the finished tree.
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        if (GR_TextLayer* layer = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr))) {
            *layer = *block;
            layer->applyTransform(translation);
            node = layer->GetTextNode();
        }
        access.EndOperations(true);
        if (!node)
            continue;
        // A new drawing goes as a whole with its creation step.
        if (undo && drawingExisted)
            undo->AddUndo(std::make_unique<DT_SwapTextLayerCommand>(*node, UT_NodePosition(node), *drawing,
                                                                    DT_SwapTextLayerCommand::kInserted,
                                                                    nullptr, UT_NodePosition()),
                          PasteLabel("IDS_DT_PASTE_OBJECT"));
        // The selection takes the drawing's own layer; the loaded block was just copied from and
        // is freed with the list.
        if (selection && node->GetTextLayer())
            selection->AddToSelection(*node->GetTextLayer());
    }
    texts.clear();
}

void DT_SelectTool::ReinsertInSelection(DT_DrawingSelection* selection, std::vector<GR_Layer*> const& layers)
{
    // Callers may pass no selection; the layers are then inserted without being selected.
    if (!selection)
        return;
    for (GR_Layer const* layer : layers)
        selection->AddToSelection(*layer);
}
