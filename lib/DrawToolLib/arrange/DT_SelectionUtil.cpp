/*
 * Rearranges, groups, merges and transforms what the shared selection holds by editing the
 * drawing's graph through GR_DrawingAccess. The editing functions follow one path: check the
 * drawing and its lock, copy the shared selection, read nodes or strokes, build the results inside
 * an undo bracket and an operations batch, and delete the originals where copies replace them. The
 * copy keeps naming the originals while the shared selection is cleared and refilled with the
 * results, after which Backup is called. Layers and texts hang in two separate graphs, so their
 * places are counted apart, and arranging texts adds undo commands of its own.
 */
#include "DT_SelectionUtil.h"

#include "CCanvas.h"
#include "DT_Selection.h"
#include "DT_SelectionManipulator.h"
#include "DT_SwapTextLayerCommand.h"
#include "DT_VectorToolContext.h"
#include "GR_DrawingAccess.h"
#include "GR_LayerNode.h"
#include "GR_Merge.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// A higher top-level index lies nearer the front: kFront starts from the child count and kBack
// from 0, while kUp and kDown work from the place of the node itself.
enum class Arrange { kFront, kBack, kUp, kDown };

UT_String Label(char const* id)
{
    return UT_LoadString(UT_String(id), "DT_Strings");
}

// (0, index): a top-level place of either graph.
UT_NodePosition TopLevel(unsigned index)
{
    // The leading 0 stands for the root, so TopLevel(3) gives (0, 3).
    UT_NodePosition position(0);
    position.Append(index);
    return position;
}

// The index of the top-level place that holds the node: 3 for a node at (0, 3) and also for one
// nested at (0, 3, 1). The root itself has no second entry and yields 0.
unsigned TopLevelIndex(UT_Node const& node)
{
    const UT_NodePosition position(&node);
    return position.size() > 1 ? position[1] : 0;
}

// Doubles as the place just past the topmost child, which is where bringing to front inserts. A
// missing root counts as empty.
unsigned CountChildren(UT_Node const* root)
{
    return root ? root->CountImmediateChildren() : 0;
}

// Whether the node still hangs under the root; compares addresses only, so
// a node that is gone is never read.
bool IsInGraph(UT_Node const* root, UT_Node const* node)
{
    // Searches depth first through all levels below the root. The root itself does not count as in
    // the graph, and a null root gives false.
    for (UT_Node const* child = root ? root->GetFirstChild() : nullptr; child; child = child->GetNext())
        if (child == node || IsInGraph(child, node))
            return true;
    return false;
}

// Null when there is no current drawing object or it is not a vector drawing; the editing
// functions return early on that.
GR_VectorDrawingObj* VectorDrawing(DT_VectorToolContext& context)
{
    return dynamic_cast<GR_VectorDrawingObj*>(context.GetDrawingObj());
}

void Invalidate(DT_VectorToolContext& context)
{
    if (CCanvas* canvas = context.GetCanvas())
        canvas->Invalidate();
}

// The selection's primary nodes, each graph from the topmost down.
struct PrimaryNodes
{
    std::vector<UT_Node const*> layers; // top-level layers and groups
    std::vector<GR_TextNode const*> texts;
};

// Splits the selection by graph and sorts both parts by descending position. Handling the topmost
// node first means that an insertion at or above it leaves the lower nodes, still to come, in
// their places.
PrimaryNodes GetPrimaryNodesFromTop(DT_DrawingSelection const& selection)
{
    // The set is ordered by address, which says nothing about stacking, hence the sorts below.
    std::set<UT_Node const*> nodes;
    selection.GetSelectedPrimaryNodes(nodes);
    PrimaryNodes primary;
    for (UT_Node const* node : nodes) {
        if (auto const* text = dynamic_cast<GR_TextNode const*>(node))
            primary.texts.push_back(text);
        else
            primary.layers.push_back(node);
    }
    auto fromTop = [](UT_Node const* a, UT_Node const* b) { return UT_NodePosition(a) > UT_NodePosition(b); };
    std::sort(primary.layers.begin(), primary.layers.end(), fromTop);
    std::sort(primary.texts.begin(), primary.texts.end(), fromTop);
    return primary;
}

// Records the text changes of an arrangement in the open undo mark.
class TextRecorder
{
public:
    // The undo manager may be null, in which case commands are discarded. The drawing is held by
    // reference and must outlive the recorder.
    TextRecorder(DT_VectorToolContext& context, GR_VectorDrawingObj& drawing)
        : m_undo(context.GetUndoRedoManager()), m_drawing(drawing)
    {
    }
    // Reads the node's position at the time of the call, so an insertion is recorded after the
    // node is in the graph and an erasure before the node leaves it.
    void Record(GR_TextNode& node, DT_SwapTextLayerCommand::Type type, UT_NodePosition const& second = {})
    {
        auto* command =
            new DT_SwapTextLayerCommand(node, UT_NodePosition(&node), m_drawing, type, nullptr, second);
        // The undo manager takes over the command; without a manager it is deleted here, or it
        // would leak.
        if (m_undo)
            m_undo->AddUndo(command, UT_String("Move Text"));
        else
            delete command;
    }
    // Takes the old place from the caller because the node has already moved when this is called,
    // so its current position is no longer the starting one.
    void RecordMove(GR_TextNode& node, UT_NodePosition const& from, UT_NodePosition const& to)
    {
        auto* command = new DT_SwapTextLayerCommand(node, from, m_drawing,
                                                    DT_SwapTextLayerCommand::kReordered, nullptr, to);
        if (m_undo)
            m_undo->AddUndo(command, UT_String("Move Text"));
        else
            delete command;
    }

private:
    UT_UndoRedoManager* m_undo;
    GR_VectorDrawingObj& m_drawing;
};

// The new nodes of a forward or backward step pass the one node beside
// their run of consecutive top-level places; a run already at the end stays.
void StepRuns(std::vector<UT_Node const*> const& nodes, UT_Node const* root, bool up,
              std::function<void(unsigned from, unsigned to)> const& move)
{
    // Places are read afresh from the graph, since closing the previous batch may have removed
    // nodes and shifted the rest.
    std::vector<unsigned> indexes;
    for (UT_Node const* node : nodes)
        if (IsInGraph(root, node))
            indexes.push_back(TopLevelIndex(*node));
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    const unsigned count = CountChildren(root);
    // Consecutive indexes become one inclusive range: 1, 2 and 4 give the runs 1-2 and 4-4. Moving
    // the neighbour past a whole run keeps the order inside it.
    std::vector<std::pair<unsigned, unsigned>> runs;
    for (unsigned index : indexes) {
        if (!runs.empty() && runs.back().second + 1 == index)
            runs.back().second = index;
        else
            runs.push_back({index, index});
    }
    // With runs 1-2 and 4-4 among six nodes, the node at 3 goes to 1, putting the first run at
    // 2-3, and then the node at 5 goes to 4, putting the second at 5. A run ending at count - 1
    // has nothing above it to pass.
    if (up) {
        // Passing the node above a run does not move the places of the runs above it.
        for (auto const& [low, high] : runs)
            if (high + 1 < count)
                move(high + 1, low);
        return;
    }
    // Going down starts with the highest run. With runs 1-2 and 4-4, the node at 3 is sent to 5
    // and then the node at 0 to 3. The destination is counted before the node is taken out, so
    // these land at 4 and 2, and the runs end at 0-1 and 3.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        // Only the lowest run can start at 0, and it comes last in this direction, so leaving the
        // loop skips no other run.
        if (run->first == 0)
            break;
        move(run->first - 1, run->second + 1);
    }
}

// Does the four arrangements in up to two batches. The first places copies and removes the
// originals; the second, for forward and backward only, moves the neighbours past the new nodes.
// Both batches lie in one undo mark together with the text commands.
void ArrangeSelection(DT_VectorToolContext& context, DT_Selection& shared, Arrange kind, char const* labelId)
{
    GR_VectorDrawingObj* drawing = VectorDrawing(context);
    if (!drawing || context.IsLocked() || shared.Empty())
        return;
    // Taken by value because the copying and deleting below need the old selection as it was,
    // while the shared one is refilled at the end.
    const DT_DrawingSelection copy = shared.GetPaintedZoneSelection();
    const UT_String label = Label(labelId);
    UT_UndoRedoManager* undo = context.GetUndoRedoManager();
    // The mark is opened before BeginUndo and closed after EndUndo, so that the layer changes and
    // the separately added text commands are undone together.
    if (undo)
        undo->OpenUndoMark();
    context.BeginUndo(label);
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
    TextRecorder texts(context, *drawing);
    const PrimaryNodes primary = GetPrimaryNodesFromTop(copy);
    std::vector<UT_Node const*> newNodes;
    std::vector<GR_TextNode*> newTexts;
    std::vector<GR_Layer const*> sourceLayers;
    std::vector<GR_TextNode*> sourceTexts;

    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // The target stays put while copies are inserted from the topmost down, which keeps their
    // order. With five nodes and 1 and 3 selected, the copy of 3 goes to 5, then the copy of 1
    // goes to 5 and pushes the other to 6.
    unsigned layerTarget = kind == Arrange::kFront ? CountChildren(drawing->GetRootnode()) : 0;
    for (UT_Node const* node : primary.layers) {
        auto const* layerNode = dynamic_cast<GR_LayerNode const*>(node);
        if (layerNode && layerNode->GetLayer()) {
            // Forward puts the copy directly above its source and backward directly below it. The
            // real step past a neighbour waits for the second batch.
            if (kind == Arrange::kUp)
                layerTarget = TopLevelIndex(*node) + 1;
            else if (kind == Arrange::kDown)
                layerTarget = TopLevelIndex(*node);
            if (UT_Node* created = DT_SelectionManipulator::CreateLayerNodeAt(
                    TopLevel(layerTarget), *layerNode->GetLayer(), copy, access))
                newNodes.push_back(created);
            // Deletion is put off until the loops are done, so the source layers still hold their
            // contents while copies are made.
            sourceLayers.push_back(layerNode->GetLayer());
            continue;
        }
        // A group moves whole to the front or the back; a step leaves it.
        if (kind == Arrange::kFront || kind == Arrange::kBack) {
            access.MoveNode(TopLevel(layerTarget), UT_NodePosition(node));
            // Moving a group up from below closes the gap it left. With five nodes, a group sent
            // to 5 ends at 4, so the next node has to go to 4 to land right under it.
            if (kind == Arrange::kFront && layerTarget > 0)
                --layerTarget;
        }
        newNodes.push_back(node);
    }
    // Texts have their own child count. No text is moved whole in this batch, so the front target
    // needs no lowering as it does for groups.
    unsigned textTarget = kind == Arrange::kFront ? CountChildren(drawing->GetTextRootnode()) : 0;
    for (GR_TextNode const* node : primary.texts) {
        if (kind == Arrange::kUp)
            textTarget = TopLevelIndex(*node) + 1;
        else if (kind == Arrange::kDown)
            textTarget = TopLevelIndex(*node);
        // A text node without a text layer has nothing to copy, so it is neither recreated nor
        // erased.
        if (!node->GetTextLayer())
            continue;
        if (auto* created = dynamic_cast<GR_TextNode*>(DT_SelectionManipulator::CreateTextLayerNodeAt(
                TopLevel(textTarget), *node->GetTextLayer(), copy, access))) {
            texts.Record(*created, DT_SwapTextLayerCommand::kInserted);
            newTexts.push_back(created);
        }
        sourceTexts.push_back(const_cast<GR_TextNode*>(node));
    }
    for (GR_Layer const* layer : sourceLayers)
        DT_SelectionManipulator::DeleteSelection(access, copy, *layer);
    // The record comes before the erasure because it reads the node's position. Positions are
    // looked up one at a time, after the earlier erasures.
    for (GR_TextNode* node : sourceTexts) {
        texts.Record(*node, DT_SwapTextLayerCommand::kErased);
        access.EraseTextNodeAt(UT_NodePosition(node));
    }
    access.EndOperations(true);

    // The first batch has to be closed before neighbours are counted, because an emptied source
    // would otherwise be the neighbour. With layer 1 of three wholly selected, the copy is made at
    // 2, falls to 1 when the source goes, and can then pass the node now at 2.
    if (kind == Arrange::kUp || kind == Arrange::kDown) {
        const bool up = kind == Arrange::kUp;
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        std::vector<UT_Node const*> created;
        // Groups were added to newNodes to stay selected, but they are left out here and do not
        // step.
        for (UT_Node const* node : newNodes)
            if (dynamic_cast<GR_LayerNode const*>(node))
                created.push_back(node);
        StepRuns(created, drawing->GetRootnode(), up,
                 [&](unsigned from, unsigned to) { access.MoveNode(TopLevel(to), TopLevel(from)); });
        std::vector<UT_Node const*> createdTexts(newTexts.begin(), newTexts.end());
        StepRuns(createdTexts, drawing->GetTextRootnode(), up, [&](unsigned from, unsigned to) {
            // The node is looked up before the move, while it can still be found at its old place.
            // MoveTextNode reports the resulting place in moved, and that is what the undo command
            // records.
            auto* moving = dynamic_cast<GR_TextNode*>(drawing->GetTextNodeAt(TopLevel(from)));
            UT_NodePosition moved;
            if (moving && access.MoveTextNode(TopLevel(to), TopLevel(from), moved))
                texts.RecordMove(*moving, TopLevel(from), moved);
        });
        access.EndOperations(true);
    }
    context.EndUndo();
    if (undo)
        undo->CloseUndoMark(label, nullptr);

    // The selection is refilled with nodes still in the graph; the lookup goes by address, so a
    // node removed when a batch closed is passed over without being read.
    DT_DrawingSelection& selection = shared.GetPaintedZoneSelection();
    selection.Clear();
    for (UT_Node const* node : newNodes)
        if (IsInGraph(drawing->GetRootnode(), node))
            selection.AddToSelection(*node);
    for (GR_TextNode* node : newTexts)
        if (IsInGraph(drawing->GetTextRootnode(), node))
            selection.AddToSelection(*node);
    shared.Backup(context);
    Invalidate(context);
}

} // namespace

// Several selected layers inside one group share the same primary node, so the set holds that
// position once. Entries are added to what the caller's set already contains.
void Sg_GetAllPrimaryPositions(std::set<UT_NodePosition>& positions, DT_DrawingSelection const& selection)
{
    for (auto const& entry : selection.GetLayers())
        if (UT_Node const* primary = DT_DrawingSelection::PrimaryNode(*entry.first))
            positions.insert(UT_NodePosition(primary));
}

void DT_SelectionUtil::SendToFront(DT_VectorToolContext& context, DT_Selection& selection)
{
    ArrangeSelection(context, selection, Arrange::kFront, "IDS_DT_BRING_TO_FRONT");
}

void DT_SelectionUtil::SendToBack(DT_VectorToolContext& context, DT_Selection& selection)
{
    ArrangeSelection(context, selection, Arrange::kBack, "IDS_DT_SEND_TO_BACK");
}

void DT_SelectionUtil::UpOneLayer(DT_VectorToolContext& context, DT_Selection& selection)
{
    ArrangeSelection(context, selection, Arrange::kUp, "IDS_DT_BRING_FORWARD");
}

void DT_SelectionUtil::DownOneLayer(DT_VectorToolContext& context, DT_Selection& selection)
{
    ArrangeSelection(context, selection, Arrange::kDown, "IDS_DT_SEND_BACKWARD");
}

// Builds the new group above the topmost selected node, then fills it from the top down, copying
// the selected parts of layers and moving groups whole. Needs at least two primary objects.
bool DT_SelectionUtil::Group(DT_VectorToolContext& context, DT_Selection& shared)
{
    GR_VectorDrawingObj* drawing = VectorDrawing(context);
    if (!drawing || context.IsLocked() || shared.GetPaintedZoneSelection().CountPrimaryObjects() < 2)
        return false;
    const DT_DrawingSelection copy = shared.GetPaintedZoneSelection();
    std::set<UT_NodePosition> positions;
    Sg_GetAllPrimaryPositions(positions, copy);
    // The highest position is read below to place the group, so the set must not be empty.
    if (positions.empty())
        return false;
    // The primary nodes, found before the graph changes.
    std::vector<UT_Node const*> nodes;
    // Reversed to run from the topmost node down. Pointers are kept instead of positions because
    // positions go stale as soon as nodes are inserted or moved.
    for (auto position = positions.rbegin(); position != positions.rend(); ++position)
        nodes.push_back(position->GetNode(*drawing->GetRootnode()));

    context.BeginUndo(Label("IDS_DT_GROUP_SELECTION"));
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // One place above the highest selected node: if that is at 4, the group goes to 5 and none of
    // the selected nodes shift.
    UT_Node* group = access.CreateGroupNodeAt(TopLevel((*positions.rbegin())[1] + 1));
    std::vector<GR_Layer const*> copied;
    for (UT_Node const* node : nodes) {
        if (!group || !node)
            continue;
        // The group's first child place, taken afresh: a group moved in
        // from below lowers the new group's place.
        UT_NodePosition slot(group);
        // Each arrival takes child place 0 and pushes the earlier ones up, so nodes C, B, A coming
        // from the top end as A, B, C.
        slot.Append(0);
        auto const* layerNode = dynamic_cast<GR_LayerNode const*>(node);
        if (layerNode && layerNode->GetLayer()) {
            DT_SelectionManipulator::CreateLayerNodeAt(slot, *layerNode->GetLayer(), copy, access);
            copied.push_back(layerNode->GetLayer());
        } else {
            access.MoveNode(slot, UT_NodePosition(node));
        }
    }
    // Removes the selected parts just copied. Groups are not in this list, since moving them left
    // no original behind.
    for (GR_Layer const* layer : copied)
        DT_SelectionManipulator::DeleteSelection(access, copy, *layer);
    access.EndOperations(true);
    context.EndUndo();

    DT_DrawingSelection& selection = shared.GetPaintedZoneSelection();
    selection.Clear();
    if (group && IsInGraph(drawing->GetRootnode(), group))
        selection.AddToSelection(*group);
    shared.Backup(context);
    Invalidate(context);
    return true;
}

// Dissolves one level: the children of a selected group move to the top level, and a child that is
// itself a group stays whole. Returns true when at least one child was moved.
bool DT_SelectionUtil::Ungroup(DT_VectorToolContext& context, DT_Selection& shared)
{
    GR_VectorDrawingObj* drawing = VectorDrawing(context);
    if (!drawing || context.IsLocked() || !shared.GetPaintedZoneSelection().DetermineIfHasGroups())
        return false;
    const DT_DrawingSelection copy = shared.GetPaintedZoneSelection();
    std::set<UT_NodePosition> positions;
    Sg_GetAllPrimaryPositions(positions, copy);
    std::vector<UT_Node const*> nodes;
    for (auto position = positions.rbegin(); position != positions.rend(); ++position)
        nodes.push_back(position->GetNode(*drawing->GetRootnode()));

    context.BeginUndo(Label("IDS_DT_UNGROUP_SELECTION"));
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
    std::vector<UT_Node const*> reselect;
    bool moved = false;
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (UT_Node const* node : nodes) {
        if (!node)
            continue;
        // Layers selected alongside the groups are not changed, just kept for the new selection.
        if (dynamic_cast<GR_LayerNode const*>(node)) {
            reselect.push_back(node);
            continue;
        }
        // Collected first, because moving a child changes the sibling links this loop follows.
        std::vector<UT_Node const*> children;
        for (UT_Node const* child = node->GetFirstChild(); child; child = child->GetNext())
            children.push_back(child);
        // From the last child to the first, each just above the group: the
        // children keep their order.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            // For a group at 2 with children a, b, c, each is sent to 3: c first, then b, which
            // pushes c to 4, then a, leaving a, b, c at 3, 4 and 5. The group's index is read
            // again on every pass.
            if (access.MoveNode(TopLevel(TopLevelIndex(*node) + 1), UT_NodePosition(*child))) {
                reselect.push_back(*child);
                moved = true;
            }
        }
        // The batch is closed so that a group emptied by the moves may already go by itself; it is
        // erased here if it is still in the graph. A new batch is then opened for the next node
        // and closed after the loop.
        access.EndOperations(true);
        if (IsInGraph(drawing->GetRootnode(), node))
            access.EraseNodeAt(UT_NodePosition(node));
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    }
    access.EndOperations(true);
    context.EndUndo();

    DT_DrawingSelection& selection = shared.GetPaintedZoneSelection();
    selection.Clear();
    for (UT_Node const* node : reselect)
        if (IsInGraph(drawing->GetRootnode(), node))
            selection.AddToSelection(*node);
    shared.Backup(context);
    Invalidate(context);
    return moved;
}

// Copies the selected strokes of the source layers into one intermediate layer apiece, moves them
// all into a final layer above those, and then deletes the originals.
void DT_SelectionUtil::MergeSelectionIntoOneLayer(DT_VectorToolContext& context, DT_Selection& shared)
{
    GR_VectorDrawingObj* drawing = VectorDrawing(context);
    if (!drawing || context.IsLocked())
        return;
    const DT_DrawingSelection copy = shared.GetPaintedZoneSelection();
    std::set<UT_NodePosition> primaries;
    Sg_GetAllPrimaryPositions(primaries, copy);
    if (primaries.empty())
        return;
    // Above everything selected, so the sources do not shift. With the highest node at 4 and two
    // source layers, the intermediates go to 5 and 6 and the merged layer to 7.
    unsigned target = (*primaries.rbegin())[1] + 1;
    // The selected layers in ascending position order.
    std::map<UT_NodePosition, GR_Layer*> layers;
    // Keyed by the layer's full position, so layers nested in a group sort in stacking order too,
    // and strokes are gathered from the lowest layer up.
    for (auto const& entry : copy.GetLayers())
        layers[UT_NodePosition(entry.first->GetLayerNode())] = entry.first;

    context.BeginUndo(Label("IDS_DT_MERGE_X_1"));
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    const DT_SelectionManipulator identity;
    std::vector<GR_VectorStroke*> inserted;
    std::set<GR_Layer*> sources;
    for (auto const& [position, layer] : layers) {
        DT_SelectionManipulator::StrokeMap map;
        identity.GetOriginalStrokes(copy, *layer, map);
        GR_LayerNode* intermediate = access.CreateLayerNodeAt(GR_Layer::Default, TopLevel(target));
        ++target;
        if (intermediate && intermediate->GetLayer())
            for (auto& entry : map)
                for (GR_StrokeData* data : entry.second.strokes)
                    if (GR_VectorStroke* stroke = access.Insert(*data, intermediate->GetLayer()))
                        inserted.push_back(stroke);
        // Insert returned strokes of its own, so the stroke data held by the map can be cleared
        // before the next layer.
        DT_SelectionManipulator::ClearContainer(map);
        sources.insert(layer);
    }
    // The type is worked out from the whole set of source layers, which must still exist, so this
    // comes before the deletion.
    GR_LayerNode* merged = access.CreateLayerNodeAt(access.GetLayerType(sources), TopLevel(target));
    // Moving in the order of insertion keeps strokes of higher layers after those of lower ones.
    // It also empties the intermediates, which then go when the batch closes.
    if (merged && merged->GetLayer())
        for (GR_VectorStroke* stroke : inserted)
            access.Move(stroke, merged->GetLayer());
    for (GR_Layer* layer : sources)
        DT_SelectionManipulator::DeleteSelection(access, copy, *layer);
    access.EndOperations(true);
    context.EndUndo();

    DT_DrawingSelection& selection = shared.GetPaintedZoneSelection();
    selection.Clear();
    if (merged && IsInGraph(drawing->GetRootnode(), merged))
        selection.AddToSelection(*static_cast<UT_Node const*>(merged));
    shared.Backup(context);
}

// Merges copies of the selected strokes in a temporary drawing, pastes the outcome into the
// current one and deletes the originals. How many layers come back depends on the merge.
void DT_SelectionUtil::MergeSelectionIntoNLayer(DT_VectorToolContext& context, DT_Selection& shared)
{
    GR_VectorDrawingObj* drawing = VectorDrawing(context);
    if (!drawing || context.IsLocked() || shared.Empty())
        return;
    const DT_DrawingSelection copy = shared.GetPaintedZoneSelection();
    DT_SelectionManipulator::StrokeMap map;
    const DT_SelectionManipulator identity;
    identity.GetOriginalStrokes(copy, map);

    // The selected parts merged apart, in a drawing of their own that no
    // undo step sees.
    GR_VectorDrawingObj merged;
    // Declared after the temporary drawing it works on, so it is destroyed first.
    GR_DrawingAccess mergeAccess(context.GetGrOps());
    mergeAccess.SetCurrentDrawing(&merged);
    mergeAccess.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (auto& [position, container] : map) {
        // The layer type comes from the real drawing, which has not been changed yet, so the map's
        // positions still fit. Without a layer at that place the default type is used.
        GR_Layer const* source = drawing->GetLayerAt(position);
        GR_Layer* layer =
            mergeAccess.CreateLayerAbove(source ? source->GetLayerType() : GR_Layer::Default, nullptr);
        mergeAccess.Insert(container.strokes, layer);
    }
    mergeAccess.EndOperations(true);
    DT_SelectionManipulator::ClearContainer(map);
    GR_Merge(mergeAccess).Merge(nullptr);

    GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
    // Attached before the paste so that it can report the pasted layers. It lives on the stack and
    // therefore has to be removed before the function returns.
    GR_DrawingAccess::GR_ChangeListener listener;
    access.AddListener(&listener);
    context.BeginUndo(Label("IDS_DT_MERGE_X_N"));
    // The paste and the deletion are separate edits, held together as one step by the surrounding
    // BeginUndo and EndUndo.
    access.Paste(&merged);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    DT_SelectionManipulator::DeleteSelection(access, copy);
    access.EndOperations(true);
    context.EndUndo();

    DT_DrawingSelection& selection = shared.GetPaintedZoneSelection();
    selection.Clear();
    std::vector<GR_Layer*> created;
    listener.GetAllNewLayers(*drawing, created);
    for (GR_Layer* layer : created)
        selection.AddToSelection(*layer);
    shared.Backup(context);
    access.RemoveListener(&listener);
}

// Texts and strokes take separate paths, either of which may be empty. When both are, the
// selection is left as it was.
void DT_SelectionUtil::TransformSelection(DT_VectorToolContext& context, DT_Selection& shared,
                                          GR_Matrix2x3 const& matrix, bool move, UT_String const& label)
{
    GR_VectorDrawingObj* drawing = VectorDrawing(context);
    if (!drawing || context.IsLocked())
        return;
    const DT_DrawingSelection copy = shared.GetPaintedZoneSelection();
    DT_SelectionManipulator::StrokeMap map;
    const DT_SelectionManipulator identity;
    // The transformed strokes are computed into the map before any edit, keyed by the position of
    // their source layer.
    identity.GetTransformedStrokes(copy, map, matrix);

    std::vector<GR_TextLayer*> texts;
    context.BeginUndo(label);
    identity.TransformTextLayers(copy, matrix, context, texts);
    context.EndUndo();

    DT_DrawingSelection& selection = shared.GetPaintedZoneSelection();
    if (!map.empty()) {
        GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
        GR_DrawingAccess::GR_ChangeListener listener;
        context.BeginUndo(label);
        access.AddListener(&listener);
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        // From the highest place down: a new layer never shifts one still to come.
        for (auto entry = map.rbegin(); entry != map.rend(); ++entry) {
            // With sources at 1 and 3, the layer above 3 is made at 4 and then the one above 1 at
            // 2. In the other order the second source would have shifted to 4, and the key 3 would
            // find the wrong layer.
            GR_Layer* source = drawing->GetLayerAt(entry->first);
            if (!source)
                continue;
            GR_Layer* layer = access.CreateLayerAbove(source->GetLayerType(), source->GetLayerNode());
            access.Insert(entry->second.strokes, layer);
        }
        // Runs after all insertions, since a source emptied earlier could no longer serve as the
        // anchor for its new layer.
        if (move)
            DT_SelectionManipulator::DeleteSelection(access, copy);
        access.EndOperations(true);
        selection.Clear();
        context.EndUndo();
        std::vector<GR_Layer*> created;
        listener.GetAllNewLayers(*drawing, created);
        for (GR_Layer* layer : created)
            selection.AddToSelection(*layer);
        access.RemoveListener(&listener);
        DT_SelectionManipulator::ClearContainer(map);
        // With texts still to be added, the backup waits for the block below, so that it is made
        // once with layers and texts both selected.
        if (texts.empty()) {
            shared.Backup(context);
            Invalidate(context);
        }
    }
    if (!texts.empty()) {
        // If strokes were handled, the selection has already been cleared and holds the new
        // layers; clearing it again would lose them.
        if (map.empty())
            selection.Clear();
        for (GR_TextLayer* text : texts)
            selection.AddToSelection(*text);
        shared.Backup(context);
        Invalidate(context);
        drawing->UpdateModificationFlags();
    }
}

GR_Matrix2x3 DT_SelectionUtil::BuildSelectionTransformationMatrix(DT_Selection& selection,
                                                                  GR_Matrix2x3 const& matrix)
{
    // Moves the centre to the origin, applies the matrix, and moves back, with the leftmost factor
    // acting first. For a centre of (10, 20) and a scale by 2, the point (12, 20) becomes (2, 0),
    // then (4, 0), then (14, 20).
    const GR_Point2d centre = selection.GetPaintedZoneSelection().GetBoundingBox().GetCenter();
    return GR_Matrix2x3::CreateTranslate(GR_Vector2d(-centre.x, -centre.y)) * matrix *
           GR_Matrix2x3::CreateTranslate(GR_Vector2d(centre.x, centre.y));
}
