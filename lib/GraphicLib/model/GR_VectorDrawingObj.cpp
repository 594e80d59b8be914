/*
 * Holds a drawing's two node graphs, one for layers and one for text, and the registry of paths
 * its strokes share. A stroke enters through Insert, Copy or Move, which find or add its path and
 * then Join the stroke to that record; Leave undoes this and drops a record with its last stroke.
 * Each joined stroke points at both its record and the owning drawing, and the two pointers are
 * set and cleared together. The queries walk the leaves of the graphs, and some of them scan the
 * registry directly.
 */
#include "GR_VectorDrawingObj.h"

#include "CPersistentType.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LeafWalk.h"
#include "GR_StrokeData.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorStroke.h"

#include <memory>

namespace {
CPersistentType<GR_VectorDrawingObj> s_vectorDrawingObjType("VectorDrawingObj");

// Stroke paths enter the drawing on this grid so that equal geometry is equal.
constexpr double kPathGrid = 1.0 / 1024.0;

// The four corners of a text block's box as a closed polygon path.
GR_BezierPath2d TextBoxPath(GR_TextLayer const& text)
{
    GR_Point2d corners[4];
    text.getTransfoBox(corners);
    GR_BezierPath2d path;
    for (GR_Point2d const& corner : corners)
        path.Append(corner, true);
    return path;
}

bool Touches(GR_BezierPath2d const& drawn, GR_BezierPath2d const& path)
{
    // Crossing alone is not enough: one shape may lie wholly within the other without their
    // outlines meeting.
    return drawn.IsInside(path, GR_Constants::NonZero) || drawn.IsIntersecting(path, true);
}
} // namespace

GR_VectorDrawingObj::GR_VectorDrawingObj() = default;

GR_VectorDrawingObj::~GR_VectorDrawingObj()
{
    // Done in the destructor's body, while the registry member still exists, because the strokes
    // of the graph point into it.
    ClearContent();
}

void GR_VectorDrawingObj::ClearContent()
{
    UpdateModificationFlags();
    // The registry goes first, in one sweep: the strokes deleted with the
    // graph then have no path to leave one by one.
    DeleteSharedBezierPaths();
    DeleteGraph();
    m_selfMerge = NoSelfMerge;
}

void GR_VectorDrawingObj::DeleteGraph()
{
    delete m_layerRoot;
    m_layerRoot = nullptr;
    delete m_textRoot;
    m_textRoot = nullptr;
}

void GR_VectorDrawingObj::DeleteSharedBezierPaths()
{
    // Strokes still alive outside the graph lose their path instead of
    // keeping a pointer to a deleted one.
    m_paths.clear([](SharedPath const& record) {
        for (GR_VectorStroke* stroke : record.strokes) {
            stroke->m_sharedPath = nullptr;
            stroke->m_pathOwner = nullptr;
        }
    });
}

GR_LayerNode* GR_VectorDrawingObj::GetBottomLayerNode() const
{
    return GR_FirstLeafOfType<GR_LayerNode>(m_layerRoot);
}

GR_LayerNode* GR_VectorDrawingObj::GetTopLayerNode() const
{
    return GR_LastLeafOfType<GR_LayerNode>(m_layerRoot);
}

GR_TextNode* GR_VectorDrawingObj::GetBottomTextNode() const
{
    return GR_FirstLeafOfType<GR_TextNode>(m_textRoot);
}

GR_TextNode* GR_VectorDrawingObj::GetTopTextNode() const
{
    return GR_LastLeafOfType<GR_TextNode>(m_textRoot);
}

bool GR_VectorDrawingObj::HasAnyLayer() const
{
    return GetBottomLayerNode() || GetBottomTextNode();
}

GR_Layer* GR_VectorDrawingObj::GetTopLayer() const
{
    GR_LayerNode* node = GetTopLayerNode();
    return node ? node->GetLayer() : nullptr;
}

GR_Layer* GR_VectorDrawingObj::GetBottomLayer() const
{
    GR_LayerNode* node = GetBottomLayerNode();
    return node ? node->GetLayer() : nullptr;
}

GR_Layer* GR_VectorDrawingObj::GetLayerAt(unsigned int index) const
{
    // Index 0 is the bottom layer. A layer node without a layer still counts as a place and yields
    // null, as does an index past the top.
    for (GR_LayerNode* node = GetBottomLayerNode(); node; node = node->GetNextLayerNode(), --index)
        if (index == 0)
            return node->GetLayer();
    return nullptr;
}

unsigned int GR_VectorDrawingObj::GetLayerCount() const
{
    unsigned int count = 0;
    for (GR_LayerNode* node = GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        ++count;
    return count;
}

UT_Node* GR_VectorDrawingObj::GetNodeAt(UT_NodePosition const& position) const
{
    // GetNode runs on a copy, so the caller's position stays as it is whatever the call does to
    // it.
    return m_layerRoot && !position.empty() ? UT_NodePosition(position).GetNode(*m_layerRoot) : nullptr;
}

UT_Node* GR_VectorDrawingObj::GetTextNodeAt(UT_NodePosition const& position) const
{
    return m_textRoot && !position.empty() ? UT_NodePosition(position).GetNode(*m_textRoot) : nullptr;
}

GR_Layer* GR_VectorDrawingObj::GetLayerAt(UT_NodePosition const& position) const
{
    auto* node = dynamic_cast<GR_LayerNode*>(GetNodeAt(position));
    return node ? node->GetLayer() : nullptr;
}

bool GR_VectorDrawingObj::InsertNodeAt(UT_NodePosition const& position, UT_Node& node)
{
    return InsertInGraph(m_layerRoot, position, node);
}

bool GR_VectorDrawingObj::InsertTextNodeAt(UT_NodePosition const& position, UT_Node& node)
{
    return InsertInGraph(m_textRoot, position, node);
}

bool GR_VectorDrawingObj::InsertInGraph(UT_Node*& root, UT_NodePosition const& position, UT_Node& node)
{
    // Here the first number stands for the root and the second for the place among its children,
    // so [0, 0] means the front of the top level.
    if (position.size() == 2 && position[1] == 0) {
        if (!root)
            root = new UT_Node;
        root->PreAppendChild(node);
        UpdateModificationFlags();
        return true;
    }
    // Only [0, 0] may create the root; an empty position names no place.
    if (!root || position.empty())
        return false;
    UT_Node* parent = root;
    // Goes down to the parent, leaving the last number for the place under it. [0, 2] keeps the
    // root as parent; [0, 1, 0] goes to the root's child 1 and puts the node first there. When a
    // step fails, nothing has changed and the node stays unattached.
    for (std::size_t level = 1; level + 1 < position.size(); ++level) {
        parent = parent->GetChildAt(position[level]);
        if (!parent)
            return false;
    }
    unsigned int const k = position[position.size() - 1];
    if (k > 0) {
        // Linking after child k - 1 lets k equal the number of children, which appends; a larger k
        // finds no such child and is refused.
        UT_Node* before = parent->GetChildAt(k - 1);
        if (!before)
            return false;
        before->AddAfter(node);
    } else {
        parent->PreAppendChild(node);
    }
    UpdateModificationFlags();
    return true;
}

bool GR_VectorDrawingObj::Erase(UT_Node* node)
{
    if (!node)
        return false;
    // The root tells which graph the node belongs to, and must be read before the node is deleted.
    // A node of neither graph is left alone.
    UT_Node* const root = node->GetRootnode();
    UT_Node** graph = root == m_layerRoot ? &m_layerRoot : root == m_textRoot ? &m_textRoot : nullptr;
    if (!graph || !*graph)
        return false;
    UpdateModificationFlags();
    // When the root itself goes, its pointer is cleared first, so that the check for children
    // below does not read a deleted node.
    if (node == *graph)
        *graph = nullptr;
    delete node;
    // A root left without children goes too, so the graph is null again and the next insertion has
    // to be at [0, 0].
    if (*graph && !(*graph)->GetFirstChild()) {
        delete *graph;
        *graph = nullptr;
    }
    return true;
}

GR_VectorDrawingObj::SharedPath const* GR_VectorDrawingObj::FindOrAddPath(GR_BezierPath2d const& path)
{
    PathProbe const probe(path);
    if (auto const at = m_paths.find(probe); at != m_paths.end())
        return &*at;
    // Adding empties the path it is given, so the caller's path is copied, but only once the
    // search has failed. The key from the probe is used again and the points are hashed once.
    GR_BezierPath2d copy(path);
    return &m_paths.Add(copy, probe.key);
}

GR_VectorDrawingObj::SharedPath const* GR_VectorDrawingObj::FindOrAddPath(GR_BezierPath2d&& path)
{
    // A new path's contents are taken instead of copied.
    PathProbe const probe(path);
    // If an equal path is registered already, the given one keeps its contents; otherwise it is
    // left empty.
    return &m_paths.FindOrAdd(probe, path);
}

void GR_VectorDrawingObj::Join(GR_VectorStroke* stroke, SharedPath const* record, GR_VectorDrawingObj* owner)
{
    // No earlier record is left here, so a stroke that has one must Leave it first, as Move does;
    // otherwise the old record would go on listing it.
    record->strokes.insert(stroke);
    stroke->m_sharedPath = record;
    stroke->m_pathOwner = owner;
}

void GR_VectorDrawingObj::Leave(GR_VectorStroke* stroke)
{
    // Must run on the drawing that owns the record, because the record is erased from this
    // drawing's registry. The stroke's pointers are cleared first, so it no longer refers to a
    // record that may be gone at the end.
    SharedPath const* record = stroke->m_sharedPath;
    stroke->m_sharedPath = nullptr;
    stroke->m_pathOwner = nullptr;
    if (!record)
        return;
    record->strokes.erase(stroke);
    if (record->strokes.empty())
        m_paths.erase(*record);
}

void GR_VectorDrawingObj::Insert(GR_VectorStroke* stroke, GR_StrokeData const& data)
{
    // Works on a copy, since the path is rounded and may be emptied on its way into the registry,
    // while the caller's data is const.
    GR_BezierPath2d path(data.m_path);
    Insert(stroke, std::move(path));
}

void GR_VectorDrawingObj::Insert(GR_VectorStroke* stroke, GR_BezierPath2d&& path)
{
    // The path is brought to its final form before the search, because the hash and the comparison
    // work on exact points. At 1024 steps per unit, x = 0.3 (307.2 steps) and x = 0.3001 (about
    // 307.3 steps) round to the same step and can share an entry.
    path.Round(kPathGrid);
    path.Straighten();
    path.OptimizeMemory();
    Join(stroke, FindOrAddPath(std::move(path)), this);
}

void GR_VectorDrawingObj::Copy(GR_VectorStroke* copy, GR_VectorStroke const* source)
{
    // Within one drawing the copy joins the source's record directly, with no hashing. A source
    // from elsewhere has its path looked up here as it stands, without another rounding.
    if (source->m_pathOwner == this && source->m_sharedPath)
        Join(copy, source->m_sharedPath, this);
    else
        Join(copy, FindOrAddPath(source->GetPath()), this);
}

void GR_VectorDrawingObj::Move(GR_VectorStroke* stroke)
{
    GR_VectorDrawingObj* previous = stroke->m_pathOwner;
    if (previous == this)
        return;
    // The path is registered here before the stroke leaves its old drawing: if it is the last
    // stroke on the old record, Leave destroys that record and the path in it. Join comes last,
    // because Leave clears the pointers that Join sets.
    SharedPath const* record = FindOrAddPath(stroke->GetPath());
    if (previous)
        previous->Leave(stroke);
    Join(stroke, record, this);
}

void GR_VectorDrawingObj::Erase(GR_VectorStroke* stroke)
{
    // A stroke owned by another drawing, or by none, is ignored. The stroke object itself is not
    // deleted, only taken off its path.
    if (stroke && stroke->m_pathOwner == this)
        Leave(stroke);
}

GR_Box2d GR_VectorDrawingObj::GetBox() const
{
    GR_Box2d box;
    for (GR_LayerNode* node = GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        if (node->GetLayer())
            box.Add(node->GetLayer()->GetBox());
    for (GR_TextNode* node = GetBottomTextNode(); node; node = node->GetNextTextNode()) {
        if (!node->GetTextLayer())
            continue;
        GR_Point2d corners[4];
        // A text block's box may be transformed, so its four corners are added one by one.
        node->GetTextLayer()->getTransfoBox(corners);
        for (GR_Point2d const& corner : corners)
            box.AddClosed(corner);
    }
    return box;
}

GR_Box2d GR_VectorDrawingObj::GetDeviceBBox(CGraphicOps&) const
{
    // The graphics context is not consulted; the result is a default box whatever the drawing
    // holds.
    return GR_Box2d();
}

GR_Contour* GR_VectorDrawingObj::FindContainingContour(GR_Point2d const& p) const
{
    for (GR_LayerNode* node = GetTopLayerNode(); node; node = node->GetPreviousLayerNode()) {
        if (!node->GetLayer())
            continue;
        GR_Contour* contour = node->GetLayer()->FindContainingContour(p);
        // A contour without an inside colour does not count as a hit, so the search goes on to the
        // layer below.
        if (contour && contour->GetInsideColor())
            return contour;
    }
    return nullptr;
}

bool GR_VectorDrawingObj::IsIntersecting(GR_BezierPath2d const& path) const
{
    // Scanning the registry tests a path once, however many strokes lie on it.
    for (SharedPath const& record : m_paths)
        if (Touches(record.path, path))
            return true;
    // A filled face may be bounded by several strokes, none of which encloses the path alone. Its
    // first point is enough to test, as a path crossing no stroke stays in one face. The count
    // guards against a path with no first point.
    if (path.GetNumPointsOnCurve() > 0 && FindContainingContour(path.GetFromPoint()))
        return true;
    for (GR_TextNode* node = GetBottomTextNode(); node; node = node->GetNextTextNode())
        if (node->GetTextLayer() && Touches(TextBoxPath(*node->GetTextLayer()), path))
            return true;
    return false;
}

bool GR_VectorDrawingObj::IsColorCoherent() const
{
    for (GR_LayerNode* node = GetBottomLayerNode(); node; node = node->GetNextLayerNode()) {
        GR_Layer const* layer = node->GetLayer();
        if (!layer)
            continue;
        for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it) {
            GR_Contour const* contour = *it;
            // Colours are compared as objects, not by id: two separate objects with the same id
            // count as different.
            GR_Color const* color = contour->GetInsideColor().get();
            if (contour->IsOutlineContour()) {
                // An outline must carry the colour of the contour around its component, or none
                // when there is no such contour.
                GR_Contour const* parent = contour->GetComponent()->GetParentContour();
                if ((parent ? parent->GetInsideColor().get() : nullptr) != color)
                    return false;
            }
            for (GR_Component const* child : contour->GetChildren())
                if (child->GetOutlineContour() && child->GetOutlineContour()->GetInsideColor().get() != color)
                    return false;
            bool coherent = true;
            contour->ForEachEnd([&](GR_StrokeAccess const& end) {
                // The walk does not stop early, so the flag is carried along and stays false after
                // the first end that differs.
                coherent = coherent && end.GetInsideColor().get() == color;
            });
            if (!coherent)
                return false;
        }
    }
    return true;
}

bool GR_VectorDrawingObj::IsColorUsed(UT_Id const& color) const
{
    for (GR_LayerNode* node = GetBottomLayerNode(); node; node = node->GetNextLayerNode()) {
        GR_Layer const* layer = node->GetLayer();
        if (!layer)
            continue;
        for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it)
            if ((*it)->GetInsideColor() && (*it)->GetInsideColor()->GetColorID() == color)
                return true;
    }
    return false;
}

void GR_VectorDrawingObj::GetAllDataStrokes(std::vector<GR_StrokeData*>& strokes) const
{
    // Pointers already in the list are dropped without being deleted. The objects put in below are
    // allocated here and belong to the caller, bottom layer first.
    strokes.clear();
    for (GR_LayerNode* node = GetBottomLayerNode(); node; node = node->GetNextLayerNode()) {
        if (!node->GetLayer())
            continue;
        for (GR_VectorStroke* stroke : node->GetLayer()->GetStrokes()) {
            auto* data = new GR_StrokeData;
            stroke->GetStrokeData(*data);
            strokes.push_back(data);
        }
    }
}
