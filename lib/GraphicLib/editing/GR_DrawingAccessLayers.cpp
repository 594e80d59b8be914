// Structural operations of the editing access: creating, moving, erasing,
// merging and pasting the nodes of a drawing's layer and text graphs.

#include "GR_DrawingAccess.h"

#include "GR_Box2d.h"
#include "GR_LayerNode.h"
#include "GR_StrokeData.h"
#include "GR_StrokeSplitter.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_Utilities.h"
#include "GR_VectorDrawingObj.h"

#include <algorithm>
#include <map>

namespace {

// A position one level below p.
UT_NodePosition Below(UT_NodePosition p, unsigned index)
{
    // The position arrives by value, so appending here leaves the caller's own position as it was.
    p.Append(index);
    return p;
}

// The position just above a node: its own with the last index plus one.
UT_NodePosition Above(UT_Node const& node)
{
    // Only the last index grows: a node at (0,2,1) yields (0,2,2), the next place in the same
    // group.
    UT_NodePosition const own(&node);
    UT_NodePosition above;
    for (std::size_t level = 0; level < own.size(); ++level)
        above.Append(own[level] + (level + 1 == own.size() ? 1 : 0));
    return above;
}

// The top of a graph: after the last child of its root.
UT_NodePosition TopOf(UT_Node const* root)
{
    // With no root yet this gives (0,0), the one place IsGroupPlace accepts in a graph that has no
    // root.
    return Below(UT_NodePosition(0), root ? root->CountImmediateChildren() : 0);
}

bool IsInGraph(UT_Node const* node, UT_Node const* root)
{
    // A null node or a null root gives false, so a caller that passes a node is refused while the
    // graph has no root.
    return node && root && node->GetRootnode() == root;
}

// Whether a node may go to p: the place must lie under the root or a group,
// never under a layer or text node (which would hide it from every walk).
bool IsGroupPlace(UT_Node* root, UT_NodePosition const& p)
{
    // A position is a path that starts with 0 for the root, so anything shorter than two indices
    // names the root itself or nothing.
    if (p.size() < 2 || p[0] != 0)
        return false;
    // Without a root there is nothing to walk, and only the first child of the root to come is a
    // valid place.
    if (!root)
        return p.size() == 2 && p[1] == 0;
    UT_Node* parent = root;
    // The walk stops one level short of the end. For (0,2,1) it visits child 2 of the root and
    // leaves the last index, 1, unchecked; whether that index fits is for the drawing's insert
    // call to answer.
    for (std::size_t level = 1; level + 1 < p.size(); ++level) {
        parent = parent->GetChildAt(p[level]);
        if (!parent)
            return false;
    }
    return !dynamic_cast<GR_LayerNode*>(parent) && !dynamic_cast<GR_TextNode*>(parent);
}

// Puts a new node at p in one graph of the drawing; a refused node is
// deleted and null returned.
template <class Node>
Node* Place(GR_VectorDrawingObj& drawing, bool textGraph, UT_NodePosition const& p, Node* node)
{
    // Place takes over the node: after a null result the caller's pointer is dead and must not be
    // used.
    UT_Node* root = textGraph ? drawing.GetTextRootnode() : drawing.GetRootnode();
    // The place is tested first, so the drawing is not asked to insert under a layer or text node.
    if (IsGroupPlace(root, p) &&
        (textGraph ? drawing.InsertTextNodeAt(p, *node) : drawing.InsertNodeAt(p, *node)))
        return node;
    delete node;
    return nullptr;
}

std::vector<UT_Node const*> ChildrenOf(UT_Node const* node)
{
    // The list is a snapshot. When a drawing is pasted into itself, new siblings join the very
    // chain being walked, and a live walk would reach them too. A null node gives an empty list.
    std::vector<UT_Node const*> children;
    for (UT_Node const* child = node ? node->GetFirstChild() : nullptr; child; child = child->GetNext())
        children.push_back(child);
    return children;
}

std::vector<GR_VectorStroke*> StrokesOf(GR_Layer& layer)
{
    // Callers loop over this copy because erasing, moving or inserting strokes can change the
    // layer's own container in mid-loop. It holds plain pointers and owns nothing.
    return std::vector<GR_VectorStroke*>(layer.GetStrokes().begin(), layer.GetStrokes().end());
}

// Colour objects by identity; the keys are held so that no address is reused
// while the map lives.
struct ColorLess
{
    bool operator()(UT_SharedPtr<GR_Color> const& a, UT_SharedPtr<GR_Color> const& b) const
    {
        // std::less gives a total order even for pointers to unrelated objects, which the built-in
        // < does not promise. Null has its place in that order as well.
        return std::less<GR_Color*>()(a.get(), b.get());
    }
};

UT_SharedPtr<GR_Color> CopyOf(GR_Color const& color)
{
    // The matrix is read only when it has been initialized; otherwise the copy carries the colour
    // ID alone. The argument is a reference, so null pointers must be sorted out by the caller.
    return color.IsMatrixInitialized() ? GR_Color::CreateWith(color.GetColorID(), color.GetMatrix())
                                       : GR_Color::CreateWith(color.GetColorID());
}

} // namespace

bool GR_DrawingAccess::CanOpenBatch() const
{
    // Opening a batch inside another would drop the strokes already queued.
    return m_drawing && !m_batchOpen;
}

void GR_DrawingAccess::TellListeners(UT_Node const& node, Event const& event)
{
    if (!m_drawing)
        return;
    for (GR_Listener* listener : m_listeners)
        listener->Notify(*m_drawing, node, event);
}

// ---- node operations (inside a batch) ----

GR_LayerNode* GR_DrawingAccess::CreateLayerNodeAt(GR_Layer::LayerType kind, UT_NodePosition const& p)
{
    GR_LayerNode* node =
        m_drawing ? Place(*m_drawing, false, p, new GR_LayerNode(new GR_Layer(m_drawing, kind))) : nullptr;
    // The event carries the position read back from the node once it stands in the graph. A
    // refused node sends no event.
    if (node)
        Notify(*node, Event(Event::Insert, UT_NodePosition(node)));
    return node;
}

UT_Node* GR_DrawingAccess::CreateGroupNodeAt(UT_NodePosition const& p)
{
    UT_Node* node = m_drawing ? Place(*m_drawing, false, p, new UT_Node) : nullptr;
    if (node)
        Notify(*node, Event(Event::Insert, UT_NodePosition(node)));
    return node;
}

GR_Layer* GR_DrawingAccess::CreateLayerAbove(GR_Layer::LayerType kind, UT_Node const* node)
{
    // A null node is allowed and means the top of the drawing; a node from another graph, such as
    // a text node, is refused.
    if (!m_drawing || (node && !IsInGraph(node, m_drawing->GetRootnode())))
        return nullptr;
    GR_LayerNode* created = CreateLayerNodeAt(kind, node ? Above(*node) : TopOf(m_drawing->GetRootnode()));
    return created ? created->GetLayer() : nullptr;
}

GR_Layer* GR_DrawingAccess::CreateLayerUnder(GR_Layer::LayerType kind, UT_Node const* node)
{
    if (!m_drawing || (node && !IsInGraph(node, m_drawing->GetRootnode())))
        return nullptr;
    // The new layer takes the node's own position and pushes the node up by one: under a node at
    // (0,2) the layer goes to (0,2) and the node ends at (0,3). With no node given, it goes to the
    // bottom, (0,0).
    GR_LayerNode* created =
        CreateLayerNodeAt(kind, node ? UT_NodePosition(node) : Below(UT_NodePosition(0), 0));
    return created ? created->GetLayer() : nullptr;
}

bool GR_DrawingAccess::MoveNode(UT_NodePosition const& to, UT_NodePosition const& from)
{
    // The final position is dropped here; it can differ from the requested one when the node
    // leaves a place before it.
    UT_NodePosition moved;
    return MoveInGraph(false, to, from, moved);
}

GR_TextNode* GR_DrawingAccess::CreateTextNodeAt(UT_NodePosition const& p)
{
    // Unlike the layer and group versions, this one sends no Insert event.
    return m_drawing ? Place(*m_drawing, true, p, new GR_TextNode(new GR_TextLayer)) : nullptr;
}

GR_TextLayer* GR_DrawingAccess::CreateTextLayerAbove(UT_Node const* node)
{
    if (!m_drawing || (node && !IsInGraph(node, m_drawing->GetTextRootnode())))
        return nullptr;
    GR_TextNode* created = CreateTextNodeAt(node ? Above(*node) : TopOf(m_drawing->GetTextRootnode()));
    return created ? created->GetTextLayer() : nullptr;
}

bool GR_DrawingAccess::MoveTextNode(UT_NodePosition const& to, UT_NodePosition const& from,
                                    UT_NodePosition& newPosition)
{
    UT_NodePosition moved;
    // The caller's newPosition is written only on success and keeps its old value after a refused
    // move.
    if (!MoveInGraph(true, to, from, moved))
        return false;
    newPosition = moved;
    return true;
}

bool GR_DrawingAccess::MoveInGraph(bool textGraph, UT_NodePosition const& to, UT_NodePosition const& from,
                                   UT_NodePosition& moved)
{
    if (!m_drawing)
        return false;
    // A move onto the same place succeeds at once, without an event and without looking whether a
    // node stands there.
    if (to == from) {
        moved = from;
        return true;
    }
    UT_Node* node = textGraph ? m_drawing->GetTextNodeAt(from) : m_drawing->GetNodeAt(from);
    // The root itself cannot move.
    if (!node || from.size() < 2)
        return false;
    // Where `to` lies once the node has been taken out; empty when inside it.
    UT_NodePosition const destination =
        GR_Utilities::TransformForwardWithEvent(Event(Event::Erase, from), to);
    // The caller counts `to` with the node still in place. Moving (0,1) to (0,3) gives destination
    // (0,2), because taking the node out shifts its later siblings down by one.
    if (destination.empty())
        return false;

    // This makes the same test as Place but does not delete a refused node, since an existing node
    // has to go back where it was.
    auto insert = [&](UT_NodePosition const& at) {
        UT_Node* root = textGraph ? m_drawing->GetTextRootnode() : m_drawing->GetRootnode();
        if (!IsGroupPlace(root, at))
            return false;
        return textGraph ? m_drawing->InsertTextNodeAt(at, *node) : m_drawing->InsertNodeAt(at, *node);
    };
    // The node must come out before the insert, because the destination is counted in the graph
    // without it.
    node->DetachFromGraph();
    if (!insert(destination)) {
        insert(from); // its old place exists: the node was just there
        return false;
    }
    moved = destination;
    // Only the layer graph reports moves. In the event, `from` is counted before the node was
    // taken out and `destination` after.
    if (!textGraph)
        Notify(*node, Event(Event::Move, from, destination));
    return true;
}

UT_Node* GR_DrawingAccess::PasteNodeAt(UT_NodePosition const& p, UT_Node const& node)
{
    if (auto const* layerNode = dynamic_cast<GR_LayerNode const*>(&node)) {
        GR_Layer const* source = layerNode->GetLayer();
        // A layer node without a layer still pastes, as an empty layer of the default type.
        GR_LayerNode* created = CreateLayerNodeAt(source ? source->GetLayerType() : GR_Layer::Default, p);
        if (!created || !source)
            return created;
        // Strokes go in through Copy, so a batch must be open. The const_cast serves only to read
        // the stroke list.
        GR_Layer* layer = created->GetLayer();
        for (GR_VectorStroke* stroke : StrokesOf(const_cast<GR_Layer&>(*source)))
            // Votes are keyed by the layer of origin: keep them in this drawing.
            if (GR_VectorStroke* copy = Copy(stroke, layer))
                copy->SetOriginLayer(layer);
        return created;
    }
    if (auto const* textNode = dynamic_cast<GR_TextNode const*>(&node)) {
        // Text nodes go to the text graph, so here p is read as a position in that graph and not
        // among the layers.
        GR_TextNode* created = CreateTextNodeAt(p);
        if (created && textNode->GetTextLayer())
            *created->GetTextLayer() = *textNode->GetTextLayer();
        return created;
    }
    // The group has to stand in the graph before its children are pasted, since each child's place
    // is checked by walking down through it. Children of a group at (0,3) go to (0,3,0), (0,3,1)
    // and so on.
    UT_Node* group = CreateGroupNodeAt(p);
    if (!group)
        return nullptr;
    std::vector<UT_Node const*> const children = ChildrenOf(&node);
    for (std::size_t i = 0; i < children.size(); ++i)
        PasteNodeAt(Below(p, static_cast<unsigned>(i)), *children[i]);
    return group;
}

// ---- operations with a batch of their own ----

bool GR_DrawingAccess::EraseNodeAt(UT_NodePosition const& p)
{
    if (!CanOpenBatch())
        return false;
    UT_Node* node = m_drawing->GetNodeAt(p);
    if (!node)
        return false;
    // Erase opens its own batch and would do nothing inside another one, so this branch has to
    // come before BeginOperations below.
    if (auto* layerNode = dynamic_cast<GR_LayerNode*>(node); layerNode && layerNode->GetLayer()) {
        Erase(layerNode->GetLayer());
        return true;
    }
    BeginOperations(TopologicalLastVote);
    LowLevelEraseNode(node);
    EndOperations(true);
    return false;
}

bool GR_DrawingAccess::EraseTextNodeAt(UT_NodePosition const& p)
{
    UT_Node* node = m_drawing ? m_drawing->GetTextNodeAt(p) : nullptr;
    if (!node)
        return false;
    // Text nodes are erased directly, with no batch opened and no test for one already open.
    LowLevelEraseTextNode(node);
    return true;
}

void GR_DrawingAccess::LowLevelEraseTextNode(UT_Node* node)
{
    // Climbs from the erased node and removes each group left childless. If a text at (0,1,0) was
    // alone in its group, the group at (0,1) goes too; the root stays even when it is empty.
    while (node && m_drawing) {
        // Read before the erase, after which the node can no longer be asked for its parent.
        UT_Node* parent = node->GetParent();
        bool const parentIsRoot = !parent || !parent->GetParent();
        // The order of the tests matters: parentIsRoot is also true for a missing parent, which
        // keeps the last test from following a null pointer.
        if (!m_drawing->Erase(node) || parentIsRoot || parent->GetFirstChild())
            return;
        node = parent;
    }
}

void GR_DrawingAccess::Erase(GR_Layer* layer)
{
    if (!CanOpenBatch() || !layer || layer->GetDrawing() != m_drawing)
        return;
    // The layer itself can go when the batch closes, so callers should not use their pointer to it
    // afterwards.
    BeginOperations(TopologicalLastVote);
    // Touching the layer makes the batch erase it even when it holds no stroke.
    Notify(layer, Event::Modify);
    for (GR_VectorStroke* stroke : StrokesOf(*layer))
        Erase(stroke);
    EndOperations(true);
}

void GR_DrawingAccess::Move(GR_Layer const* from, GR_Layer* to)
{
    // Moving a layer into itself would change nothing but cost a batch.
    if (!CanOpenBatch() || !from || !to || from == to || from->GetDrawing() != m_drawing ||
        to->GetDrawing() != m_drawing)
        return;
    // One batch spans all the moves, so the drawing is settled once at the end and not after every
    // stroke.
    BeginOperations(TopologicalLastVote);
    for (GR_VectorStroke* stroke : StrokesOf(const_cast<GR_Layer&>(*from)))
        Move(stroke, to);
    EndOperations(true);
}

void GR_DrawingAccess::Clear()
{
    if (!CanOpenBatch())
        return;
    BeginOperations(TopologicalLastVote);
    // Only the layer graph is walked; texts stay as they are.
    for (GR_LayerNode* node = m_drawing->LayerBegin(); node; node = node->GetNextLayerNode())
        if (GR_Layer* layer = node->GetLayer())
            for (GR_VectorStroke* stroke : StrokesOf(*layer))
                Erase(stroke);
    EndOperations(true);
}

GR_Layer::LayerType GR_DrawingAccess::GetLayerType(std::set<GR_Layer*>& layers) const
{
    if (layers.empty())
        return GR_Layer::Default;
    // This start value is also the answer for a set that holds nothing but null pointers.
    GR_Layer::LayerType kind = GR_Layer::Default;
    bool first = true;
    for (GR_Layer const* layer : layers) {
        if (!layer)
            continue;
        // Two layers of one type give that type; the first layer that differs settles the answer
        // as Default.
        if (!first && layer->GetLayerType() != kind)
            return GR_Layer::Default;
        kind = layer->GetLayerType();
        first = false;
    }
    return kind;
}

void GR_DrawingAccess::Merge(std::set<GR_Layer*>& layers)
{
    if (!CanOpenBatch())
        return;
    // Only layers standing in this drawing can be emptied into it.
    std::set<GR_Layer*> merged;
    // The layers are filtered into a second set, so the caller's set is left unchanged.
    for (GR_Layer* layer : layers)
        if (layer && layer->GetDrawing() == m_drawing &&
            IsInGraph(layer->GetLayerNode(), m_drawing->GetRootnode()))
            merged.insert(layer);
    if (merged.empty())
        return;
    // The strokes land from the bottom layer up, as the layers stood.
    std::vector<GR_Layer*> bottomUp(merged.begin(), merged.end());
    // The set is ordered by address, which says nothing about stacking, so the layers are sorted
    // by their place in the graph.
    std::sort(bottomUp.begin(), bottomUp.end(), [](GR_Layer const* a, GR_Layer const* b) {
        return UT_NodePosition(a->GetLayerNode()) < UT_NodePosition(b->GetLayerNode());
    });
    BeginOperations(TopologicalLastVote);
    // The target goes on top of the drawing after the list was built, so it is never one of the
    // layers being emptied. If it cannot be made, no stroke moves and the batch is still closed.
    if (GR_Layer* target = CreateLayerAbove(GetLayerType(merged), nullptr))
        for (GR_Layer* layer : bottomUp)
            for (GR_VectorStroke* stroke : StrokesOf(*layer))
                Move(stroke, target);
    EndOperations(true);
}

void GR_DrawingAccess::Merge()
{
    if (!m_drawing)
        return;
    std::set<GR_Layer*> layers;
    for (GR_LayerNode* node = m_drawing->LayerBegin(); node; node = node->GetNextLayerNode())
        if (node->GetLayer())
            layers.insert(node->GetLayer());
    // The test for an open batch is left to this call.
    Merge(layers);
}

GR_Layer* GR_DrawingAccess::CreateLayerAbove(std::vector<GR_StrokeData*>& list, GR_Layer::LayerType kind,
                                             GR_Layer const* above)
{
    GR_Layer* layer = nullptr;
    // Remembered because a batch opened by someone else must not be closed here. In that case no
    // layer is made, but the list's elements are still disposed of.
    bool const opened = CanOpenBatch();
    if (opened) {
        BeginOperations(TopologicalLastVote);
        // A null layer, or one from another drawing, puts the new layer on top.
        GR_LayerNode const* node =
            above && above->GetDrawing() == m_drawing ? above->GetLayerNode() : nullptr;
        layer = CreateLayerAbove(kind, node);
    }
    if (!layer) {
        Insert(list, nullptr); // makes nothing, deletes the elements
        if (opened)
            EndOperations(true);
        return nullptr;
    }
    // Closing the batch can erase the new layer again, for instance if no stroke remains in it.
    // The follower records the last event for the layer, so null can be returned in place of a
    // dead pointer.
    GR_LayerListener follower(*layer);
    AddListener(&follower);
    Insert(list, layer);
    EndOperations(true);
    // Must come after EndOperations, to catch an erase made there, and before the return, because
    // the follower lives on the stack.
    RemoveListener(&follower);
    return follower.m_lastEvent.type == Event::Erase ? nullptr : layer;
}

GR_TextLayer* GR_DrawingAccess::CreateTextLayerAbove(GR_TextLayer const*)
{
    if (!CanOpenBatch())
        return nullptr;
    BeginOperations(TopologicalLastVote);
    // The cast picks the overload that takes a node; a bare nullptr would fit both overloads and
    // not compile. The method's own argument is ignored, so the text layer goes on top of the
    // root.
    GR_TextLayer* layer = CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
    EndOperations(true);
    return layer;
}

void GR_DrawingAccess::EraseStrokes(std::vector<GR_StrokeData*> const& list)
{
    if (!CanOpenBatch())
        return;
    BeginOperations(TopologicalLastVote);
    // The shapes are first inserted into a layer of their own, and the resulting strokes are then
    // copied into the layers they may cut. The data in the list stays with the caller.
    if (GR_Layer* shapes = CreateLayerAbove(GR_Layer::Default, nullptr)) {
        std::vector<GR_VectorStroke*> made;
        GR_Box2d box;
        for (GR_StrokeData const* data : list) {
            if (!data)
                continue;
            // Every piece of a shape too long for one stroke must cut as well.
            for (GR_StrokeData const& piece : GR_SplitLongStroke(*data))
                if (GR_VectorStroke* stroke = Insert(piece, shapes)) {
                    made.push_back(stroke);
                    box.Add(stroke->GetBox());
                }
        }
        // The shapes' layer is part of this walk too and must be skipped, or the strokes would be
        // copied into the layer they came from. Layers whose box misses the shapes' joint box are
        // left alone.
        for (GR_LayerNode* node = m_drawing->LayerBegin(); node; node = node->GetNextLayerNode()) {
            GR_Layer* layer = node->GetLayer();
            if (!layer || layer == shapes || !layer->GetBox().IsIntersecting(box))
                continue;
            for (GR_VectorStroke* stroke : made)
                Copy(stroke, layer);
        }
    }
    EndOperations(true);
}

void GR_DrawingAccess::Erase(std::vector<GR_StrokeData*>& list)
{
    EraseStrokes(list);
    // This version owns the elements: they are deleted even when EraseStrokes returned early, and
    // the list is cleared so that no dead pointer remains.
    for (GR_StrokeData* data : list)
        delete data;
    list.clear();
}

// ---- paste and self-merge ----

void GR_DrawingAccess::Paste(GR_VectorDrawingObj const* source)
{
    if (!source || !CanOpenBatch())
        return;
    UT_Node const* root = m_drawing->GetRootnode();
    // Any text root, even one without children, rules out the quick path.
    bool const empty = (!root || !root->GetFirstChild()) && !m_drawing->GetTextRootnode();
    if (empty) {
        PasteOnEmptyDrawing(source);
    } else {
        // Taken before pasting: the source may be this very drawing.
        std::vector<UT_Node const*> const children = ChildrenOf(source->GetConstRootnode());
        // Counted once before pasting, as the count grows with each node. With three children
        // present, two pasted nodes go to (0,3) and (0,4).
        unsigned const n = root ? root->CountImmediateChildren() : 0;
        BeginOperations(TopologicalLastVote);
        for (std::size_t i = 0; i < children.size(); ++i)
            PasteNodeAt(Below(UT_NodePosition(0), n + static_cast<unsigned>(i)), *children[i]);
        EndOperations(true);
    }
    // Both paths may leave strokes that share colour objects with the source, so this follows
    // either one. It covers the whole drawing, including strokes that were there before.
    SeparateColorsFromSource();
}

void GR_DrawingAccess::PasteOnEmptyDrawing(GR_VectorDrawingObj const* source)
{
    if (!source || !CanOpenBatch())
        return;
    std::vector<UT_Node const*> const children = ChildrenOf(source->GetConstRootnode());
    UT_Node const* root = m_drawing->GetRootnode();
    unsigned const n = root ? root->CountImmediateChildren() : 0;
    for (std::size_t i = 0; i < children.size(); ++i)
        PasteNodeAtPriv(Below(UT_NodePosition(0), n + static_cast<unsigned>(i)), *children[i]);
    // The next batch rebuilds the index over the pasted strokes.
    m_drawing->UpdateModificationFlags();
}

UT_Node* GR_DrawingAccess::PasteNodeAtPriv(UT_NodePosition const& p, UT_Node const& node)
{
    // Only layers and groups are copied on this path.
    if (dynamic_cast<GR_TextNode const*>(&node))
        return nullptr;
    auto const* layerNode = dynamic_cast<GR_LayerNode const*>(&node);
    GR_Layer* source = layerNode ? layerNode->GetLayer() : nullptr;
    UT_Node* created =
        layerNode
            ? new GR_LayerNode(new GR_Layer(m_drawing, source ? source->GetLayerType() : GR_Layer::Default))
            : new UT_Node;
    // On refusal Place has already deleted the node along with its claim on p, so there is nothing
    // to clean up here.
    if (!Place(*m_drawing, false, p, created))
        return nullptr;
    if (layerNode && source) {
        // The source is planar already: its strokes go in without cutting.
        GR_Layer* layer = static_cast<GR_LayerNode*>(created)->GetLayer();
        for (GR_VectorStroke* stroke : StrokesOf(*source)) {
            // The copy still names the source's layer, so both its layer and its origin layer are
            // set before it is inserted.
            auto* copy = new GR_VectorStroke(*stroke);
            copy->SetToLayer(layer);
            copy->SetOriginLayer(layer);
            // A refused copy still belongs to this loop and has to be deleted here.
            if (!layer->Insert(copy))
                delete copy;
        }
    } else if (!layerNode) {
        std::vector<UT_Node const*> const children = ChildrenOf(&node);
        for (std::size_t i = 0; i < children.size(); ++i)
            PasteNodeAtPriv(Below(p, static_cast<unsigned>(i)), *children[i]);
    }
    // Sent last, so listeners find the layer already filled. For a group, the events of its
    // children arrive before its own.
    TellListeners(*created, Event(Event::Insert, UT_NodePosition(created)));
    return created;
}

void GR_DrawingAccess::SeparateColorsFromSource()
{
    // Sides sharing one object keep sharing one, but none is shared with the
    // source any more.
    std::map<UT_SharedPtr<GR_Color>, UT_SharedPtr<GR_Color>, ColorLess> fresh;
    // Null maps to null from the start, so a side without a colour is always found and CopyOf
    // never gets a null pointer.
    fresh.emplace(UT_SharedPtr<GR_Color>(), UT_SharedPtr<GR_Color>());
    for (GR_LayerNode* node = m_drawing->LayerBegin(); node; node = node->GetNextLayerNode()) {
        if (!node->GetLayer())
            continue;
        for (GR_VectorStroke* stroke : node->GetLayer()->GetStrokes())
            for (auto side : {GR_VectorStroke::Side0, GR_VectorStroke::Side1}) {
                // Held by value, so the old object stays alive while the stroke's reference to it
                // is replaced.
                UT_SharedPtr<GR_Color> const old = stroke->GetColor(side);
                auto found = fresh.find(old);
                // The first side that uses an object makes its copy; later sides with the same
                // object find that copy in the map.
                if (found == fresh.end())
                    found = fresh.emplace(old, CopyOf(*old)).first;
                stroke->SetColor(found->second, side);
            }
    }
}

void GR_DrawingAccess::SelfMergeCurrentDrawing()
{
    if (!CanOpenBatch())
        return;
    bool const imported = m_drawing->GetSelfMergeMode() == GR_VectorDrawingObj::SelfMergeImported;
    BeginOperations(imported ? Heuristic : TopologicalLastVote);
    for (GR_LayerNode* node = m_drawing->LayerBegin(); node; node = node->GetNextLayerNode()) {
        GR_Layer* layer = node->GetLayer();
        if (!layer)
            continue;
        // Each stroke is put in again from its data and the original erased. The snapshot keeps
        // the loop from meeting the strokes it has just inserted.
        for (GR_VectorStroke* stroke : StrokesOf(*layer)) {
            GR_StrokeData data;
            stroke->GetStrokeData(data);
            Insert(data, layer);
            Erase(stroke);
        }
    }
    EndOperations(true);
    // Cleared only after the batch has closed, so the drawing no longer asks for a self-merge once
    // it is done.
    m_drawing->SetSelfMergeMode(GR_VectorDrawingObj::NoSelfMerge);
}
