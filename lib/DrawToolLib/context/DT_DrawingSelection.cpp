/*
 * Keeps the selected zones and lines of each layer plus a list of text layers, and converts them
 * to and from a stream. Picked objects and strokes follow one rule: a top-level layer gives up
 * single zones and lines, while a layer inside a group selects everything under its primary node.
 * Storing replaces pointers with a layer position, stroke paths and regions of indexes into those
 * paths. Restoring finds strokes again by geometry, drops regions that lost a stroke and adds the
 * rest to whatever is already selected. The selection holds plain pointers, so it has to be
 * cleared or rebuilt before the layers, strokes or contours it names are destroyed.
 */
#include "DT_DrawingSelection.h"

#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"
#include "DT_ToolContext.h"
#include "DT_VectorToolContext.h"
#include "GR_BezierPath2dRecord.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LayerRenderer.h"
#include "GR_SolidContourData.h"
#include "GR_StrokeData.h"
#include "GR_StyledStrokeData.h"
#include "GR_TextLayer.h"
#include "GR_TextLayerData.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "VS_RGBA.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace {

const VS_RGBA kSelectionColour(255, 128, 0, 255);

// Climbs until the parent is the root. With root > group > layer, the layer gives the group; a
// layer directly under the root gives itself, and so does a node without a parent.
UT_Node const* TopOf(UT_Node const* node)
{
    if (!node)
        return nullptr;
    while (node->GetParent() && node->GetParent()->GetParent())
        node = node->GetParent();
    return node;
}

// Visits the node before its children. The next sibling is read after the visit, so the callback
// must not unlink or delete nodes.
template <class F> void ForEachNode(UT_Node const& node, F const& f)
{
    f(node);
    for (UT_Node const* child = node.GetFirstChild(); child; child = child->GetNext())
        ForEachNode(*child, f);
}

// The selection is keyed by non-const layer pointers, while many callers hold const ones; the cast
// only serves lookups and keys.
GR_Layer* Mutable(GR_Layer const& layer)
{
    return const_cast<GR_Layer*>(&layer);
}

// The two overloads let WriteStrokes handle containers of live strokes and containers of stroke
// data with the same template.
GR_BezierPath2d const& PathOf(GR_VectorStroke const* stroke)
{
    return stroke->GetPath();
}

GR_BezierPath2d const& PathOf(GR_StrokeData const* data)
{
    return data->m_path;
}

// Writes the drawing key, the number of layers, then for each layer its position, its paths and
// its regions. ReadStrokes takes the values in exactly this order, so the two must change
// together.
template <class Container>
void WriteStrokes(DT_ToolContext& context, CPersistentStore& store,
                  std::map<UT_NodePosition, Container> const& containers)
{
    DT_DrawingSelection::StoreKey(store, context.GetCurrentDrawingId());
    store << static_cast<std::uint32_t>(containers.size());
    for (auto const& [position, container] : containers) {
        store << position << static_cast<std::uint32_t>(container.strokes.size());
        for (auto const* stroke : container.strokes)
            store << PathOf(stroke);
        DT_DrawingSelection::StoreTopography(store, container.regions);
    }
}

// The first stroke of a layer on each geometry, looked up by path.
class PathIndex
{
public:
    explicit PathIndex(GR_Layer& layer)
    {
        // emplace ignores a path that is already present, so the first of several strokes with the
        // same geometry stays. The keys point into the strokes themselves: the index is valid only
        // while the layer's strokes and paths are left alone.
        for (GR_VectorStroke* stroke : layer.GetStrokes())
            m_first.emplace(&stroke->GetPath(), stroke);
    }
    GR_VectorStroke const* Find(GR_BezierPath2d const& path) const
    {
        auto found = m_first.find(&path);
        // The map's ordering only proposes a candidate; the comparison of the whole path decides
        // whether it is the stored stroke.
        return found != m_first.end() && *found->first == path ? found->second : nullptr;
    }

private:
    std::map<GR_BezierPath2d const*, GR_VectorStroke*, GR_VectorDrawingObj::BezierPath2dLessXY> m_first;
};

} // namespace

// Orders contours by the serial of their start stroke and then by its extremity, not by address,
// so the order does not depend on memory layout. A contour without a start stroke counts as serial
// 0. Two contours with the same start stroke and extremity are equivalent, and a set using this
// order keeps only one of them.
bool DT_DrawingSelection::ContourLess::operator()(GR_Contour const* a, GR_Contour const* b) const
{
    GR_StrokeAccess const& x = a->GetStart();
    GR_StrokeAccess const& y = b->GetStart();
    const std::uint64_t sx = x.GetStroke() ? x.GetStroke()->GetSerial() : 0;
    const std::uint64_t sy = y.GetStroke() ? y.GetStroke()->GetSerial() : 0;
    if (sx != sy)
        return sx < sy;
    return x.GetExtremity() < y.GetExtremity();
}

DT_DrawingSelection::DT_DrawingSelection() = default;
DT_DrawingSelection::DT_DrawingSelection(DT_DrawingSelection const& other) = default;
DT_DrawingSelection& DT_DrawingSelection::operator=(DT_DrawingSelection const& other) = default;
DT_DrawingSelection::~DT_DrawingSelection() = default;

void DT_DrawingSelection::Clear()
{
    m_layers.clear();
    m_textLayers.clear();
}

bool DT_DrawingSelection::HasContour() const
{
    return std::any_of(m_layers.begin(), m_layers.end(),
                       [](auto const& e) { return !e.second.first.empty(); });
}

bool DT_DrawingSelection::HasLineStyle() const
{
    return std::any_of(m_layers.begin(), m_layers.end(),
                       [](auto const& e) { return !e.second.second.empty(); });
}

// Looks at the layers of strokes only; a selected text inside a group does not make this true.
bool DT_DrawingSelection::DetermineIfHasGroups() const
{
    return std::any_of(m_layers.begin(), m_layers.end(), [](auto const& e) { return !IsTopLevel(*e.first); });
}

bool DT_DrawingSelection::FindLayer(GR_Layer const& layer) const
{
    return m_layers.count(Mutable(layer)) != 0;
}

bool DT_DrawingSelection::FindTextLayer(GR_TextLayer const& layer) const
{
    return std::find(m_textLayers.begin(), m_textLayers.end(), &layer) != m_textLayers.end();
}

bool DT_DrawingSelection::IsSelectable(GR_ManipulableObj* object)
{
    return dynamic_cast<GR_SolidContourData*>(object) || dynamic_cast<GR_StyledStrokeData*>(object) ||
           dynamic_cast<GR_TextLayerData*>(object);
}

UT_Node const* DT_DrawingSelection::PrimaryNode(GR_Layer const& layer)
{
    return TopOf(layer.GetLayerNode());
}

UT_Node const* DT_DrawingSelection::PrimaryNode(GR_TextLayer const& layer)
{
    return TopOf(layer.GetTextNode());
}

// A layer without a node is not top-level, and it has no primary node either, so the adding
// methods leave it out and return false.
bool DT_DrawingSelection::IsTopLevel(GR_Layer const& layer)
{
    return layer.GetLayerNode() && PrimaryNode(layer) == layer.GetLayerNode();
}

// Null is allowed. A contour without an inside colour or one that is an outline is not a zone that
// can be selected by itself.
bool DT_DrawingSelection::IsFilledZone(GR_Contour const* contour)
{
    return contour && contour->GetInsideColor() && !contour->IsOutlineContour();
}

// Keeps the rule that each layer in m_layers has at least one selected zone or line. Adding code
// creates the entry before it knows whether anything will go in, and FindLayer and IsTopLevel
// checks elsewhere treat a present key as a selected layer.
void DT_DrawingSelection::DropIfEmpty(GR_Layer* layer)
{
    auto found = m_layers.find(layer);
    if (found != m_layers.end() && found->second.first.empty() && found->second.second.empty())
        m_layers.erase(found);
}

// Selects all lines and filled zones of one layer without looking at groups; that decision belongs
// to the callers. A layer with neither leaves no entry behind.
void DT_DrawingSelection::LowLevelAddLayer(GR_Layer const& layer)
{
    GR_Layer* target = Mutable(layer);
    Sets& sets = Entry(target);
    for (GR_VectorStroke* stroke : target->GetStrokes())
        if (stroke->GetLineStyle().IsLine())
            sets.second.insert(stroke);
    for (auto it = layer.GetContourBegin(); it != layer.GetContourEnd(); ++it)
        if (IsFilledZone(*it))
            sets.first.insert(*it);
    DropIfEmpty(target);
}

// Takes the subtree as given and does not climb to the primary node. The result tells whether the
// subtree has a layer or a text, not whether the selection changed: a second call with the same
// node returns true again.
bool DT_DrawingSelection::AddToSelection(UT_Node const& node)
{
    bool found = false;
    ForEachNode(node, [&](UT_Node const& each) {
        if (auto const* layer = dynamic_cast<GR_LayerNode const*>(&each); layer && layer->GetLayer()) {
            LowLevelAddLayer(*layer->GetLayer());
            found = true;
        } else if (auto const* text = dynamic_cast<GR_TextNode const*>(&each); text && text->GetTextLayer()) {
            if (!FindTextLayer(*text->GetTextLayer()))
                m_textLayers.push_back(text->GetTextLayer());
            found = true;
        }
    });
    return found;
}

bool DT_DrawingSelection::AddPrimaryNode(GR_Layer const& layer)
{
    UT_Node const* primary = PrimaryNode(layer);
    return primary && AddToSelection(*primary);
}

// For a top-level layer the result is true only when something new was selected, which is found by
// comparing the sets before and after. For a grouped layer it is the result of adding the node,
// which stays true on repetition.
bool DT_DrawingSelection::AddToSelection(GR_Layer const& layer)
{
    if (!IsTopLevel(layer))
        return AddPrimaryNode(layer);
    const bool had = FindLayer(layer);
    const Sets before = had ? m_layers.at(Mutable(layer)) : Sets();
    LowLevelAddLayer(layer);
    // The layer is looked up again first because a layer with nothing to select has just been
    // dropped, and at() would throw for it.
    return FindLayer(layer) && (!had || m_layers.at(Mutable(layer)) != before);
}

bool DT_DrawingSelection::AddToSelection(GR_TextLayer const& layer)
{
    UT_Node const* primary = PrimaryNode(layer);
    // A text inside a group brings in the whole group, strokes included; only a text directly
    // under the root is added alone.
    if (primary && primary != layer.GetTextNode())
        return AddToSelection(*primary);
    if (FindTextLayer(layer))
        return false;
    m_textLayers.push_back(const_cast<GR_TextLayer*>(&layer));
    return true;
}

bool DT_DrawingSelection::AddToSelection(GR_DrawingAccess const&, GR_ManipulableObj* object)
{
    if (auto* zone = dynamic_cast<GR_SolidContourData*>(object); zone && zone->GetLayer()) {
        if (!IsTopLevel(*zone->GetLayer()))
            return AddPrimaryNode(*zone->GetLayer());
        // The insertion itself reports whether the zone was new, so a zone already selected gives
        // false.
        return Entry(zone->GetLayer()).first.insert(zone->GetContour()).second;
    }
    if (auto* line = dynamic_cast<GR_StyledStrokeData*>(object); line && line->GetLayer()) {
        if (!IsTopLevel(*line->GetLayer()))
            return AddPrimaryNode(*line->GetLayer());
        // A line is picked together with the line strokes connected to it, so that a line cut into
        // several strokes behaves as one object.
        std::set<GR_VectorStroke*> connected;
        GR_DrawingAccess::FindConnectedLineStyles(line->GetStroke(), connected);
        bool added = false;
        StrokeSet& strokes = Entry(line->GetLayer()).second;
        // The insertion stands before the "or": the other way round, the first new stroke would
        // stop the remaining ones from being inserted.
        for (GR_VectorStroke* stroke : connected)
            added = strokes.insert(stroke).second || added;
        DropIfEmpty(line->GetLayer());
        return added;
    }
    if (auto* text = dynamic_cast<GR_TextLayerData*>(object); text && text->GetTextLayer())
        return AddToSelection(*text->GetTextLayer());
    return false;
}

// Selects what a stroke belongs to: the connected line if it is drawn as one, and the zones found
// from its two ends. The stroke must be in a layer, which AddStrokesToSelection checks beforehand.
void DT_DrawingSelection::LowLevelAddStroke(GR_VectorStroke* stroke)
{
    GR_Layer* layer = stroke->GetLayer();
    Sets& sets = Entry(layer);
    if (stroke->GetLineStyle().IsLine()) {
        std::set<GR_VectorStroke*> connected;
        GR_DrawingAccess::FindConnectedLineStyles(stroke, connected);
        sets.second.insert(connected.begin(), connected.end());
    }
    // One stroke can select two zones, for example when it separates two filled areas; the set
    // keeps a zone reached from both ends once.
    for (auto extremity : {GR_StrokeAccess::Head, GR_StrokeAccess::Tail}) {
        GR_Contour* contour = layer->FindContour(GR_StrokeAccess(stroke, extremity));
        if (!contour || !contour->GetInsideColor())
            continue;
        // An outline contour is not selectable by itself, so the contour around its component
        // takes its place; a component with no parent contour adds nothing.
        if (contour->IsOutlineContour())
            contour = contour->GetComponent() ? contour->GetComponent()->GetParentContour() : nullptr;
        if (contour)
            sets.first.insert(contour);
    }
    DropIfEmpty(layer);
}

void DT_DrawingSelection::AddStrokesToSelection(GR_DrawingAccess const&, GR_StrokeSet const& strokes)
{
    // Groups are collected first and added once each, so ten strokes from one group cause one walk
    // over its nodes instead of ten.
    std::set<UT_Node const*> groups;
    for (GR_VectorStroke* stroke : strokes) {
        GR_Layer* layer = stroke ? stroke->GetLayer() : nullptr;
        if (!layer)
            continue;
        if (IsTopLevel(*layer))
            LowLevelAddStroke(stroke);
        else if (UT_Node const* primary = PrimaryNode(*layer))
            groups.insert(primary);
    }
    for (UT_Node const* primary : groups)
        AddToSelection(*primary);
}

void DT_DrawingSelection::AddStrokesToSelection(
    GR_DrawingAccess const& access, std::map<UT_NodePosition, ConstStrokeDataContainer> const& containers)
{
    GR_VectorDrawingObj* drawing = access.GetCurrentDrawing();
    if (!drawing)
        return;
    std::set<UT_Node const*> groups;
    for (auto const& [position, container] : containers) {
        // The position is resolved in the access's current drawing; containers whose position
        // leads to no layer are skipped.
        GR_Layer* layer = drawing->GetLayerAt(position);
        if (!layer)
            continue;
        if (IsTopLevel(*layer))
            LowLevelAddStrokes(*layer, container);
        else if (UT_Node const* primary = PrimaryNode(*layer))
            groups.insert(primary);
    }
    for (UT_Node const* primary : groups)
        AddToSelection(*primary);
}

void DT_DrawingSelection::LowLevelAddStrokes(GR_Layer& layer, ConstStrokeDataContainer const& container)
{
    // Zones are recognised by the exact set of their boundary strokes, because a stored region
    // names strokes and not a contour. If two zones share the same set, the first one met is used.
    std::map<GR_StrokeSet, GR_Contour*> zones;
    for (auto it = layer.GetContourBegin(); it != layer.GetContourEnd(); ++it)
        if (IsFilledZone(*it)) {
            GR_StrokeSet boundary;
            (*it)->GetContourStrokes(boundary);
            zones.emplace(std::move(boundary), *it);
        }
    Sets& sets = Entry(&layer);
    for (Region const& region : container.regions) {
        GR_StrokeSet named;
        // The indexes refer to container.strokes. Those beyond its end and those leading to a null
        // stroke are passed over.
        for (std::uint32_t index : region.strokes)
            if (index < container.strokes.size() && container.strokes[index])
                named.insert(const_cast<GR_VectorStroke*>(container.strokes[index]));
        // Only the named strokes are taken, without their connected neighbours, so a line that was
        // selected in part comes back in part. A stroke that is no longer drawn as a line is left
        // out.
        if (region.line) {
            for (GR_VectorStroke* stroke : named)
                if (stroke->GetLineStyle().IsLine())
                    sets.second.insert(stroke);
        } else if (auto zone = zones.find(named); zone != zones.end()) {
            // Reached only when all boundary strokes agree: a region of strokes A, B and C does
            // not select a zone bounded by A and B.
            sets.first.insert(zone->second);
        }
    }
    DropIfEmpty(&layer);
}

bool DT_DrawingSelection::RemoveFromSelection(GR_TextLayer const& layer)
{
    auto found = std::find(m_textLayers.begin(), m_textLayers.end(), &layer);
    if (found == m_textLayers.end())
        return false;
    m_textLayers.erase(found);
    return true;
}

bool DT_DrawingSelection::RemoveFromSelection(GR_DrawingAccess const&, GR_ManipulableObj* object)
{
    if (auto* text = dynamic_cast<GR_TextLayerData*>(object); text && text->GetTextLayer())
        return RemoveFromSelection(*text->GetTextLayer());
    auto* zone = dynamic_cast<GR_SolidContourData*>(object);
    auto* line = dynamic_cast<GR_StyledStrokeData*>(object);
    GR_Layer* layer = zone ? zone->GetLayer() : line ? line->GetLayer() : nullptr;
    // A null layer covers an object that is neither a zone nor a line as well as one without a
    // layer; both count as not selected.
    if (!layer || !m_layers.count(layer))
        return false;
    if (!IsTopLevel(*layer)) {
        UT_Node const* primary = PrimaryNode(*layer);
        std::erase_if(m_layers, [&](auto const& e) { return PrimaryNode(*e.first) == primary; });
        return true;
    }
    Sets& sets = m_layers.at(layer);
    bool removed = false;
    if (zone)
        removed = sets.first.erase(zone->GetContour()) != 0;
    if (line) {
        std::set<GR_VectorStroke*> connected;
        GR_DrawingAccess::FindConnectedLineStyles(line->GetStroke(), connected);
        // As in adding, the erasure stands before the "or" so that it runs for each connected
        // stroke.
        for (GR_VectorStroke* stroke : connected)
            removed = sets.second.erase(stroke) != 0 || removed;
    }
    DropIfEmpty(layer);
    return removed;
}

// Leaves only zones of top-level layers. Layers inside groups go entirely, zones included, since a
// group is not kept in part.
void DT_DrawingSelection::RemoveStyledStrokeFromSelection()
{
    for (auto it = m_layers.begin(); it != m_layers.end();) {
        if (IsTopLevel(*it->first) && !it->second.first.empty()) {
            it->second.second.clear();
            ++it;
        } else {
            // erase returns the following entry, so the iterator is advanced by hand only in the
            // other branch.
            it = m_layers.erase(it);
        }
    }
}

// A stroke object counts only when it is selected as a line; being on the boundary of a selected
// zone is not enough here, unlike in the overload taking a stroke.
bool DT_DrawingSelection::IsInSelection(GR_ManipulableObj* object) const
{
    if (auto* text = dynamic_cast<GR_TextLayerData*>(object))
        return text->GetTextLayer() && FindTextLayer(*text->GetTextLayer());
    if (auto* zone = dynamic_cast<GR_SolidContourData*>(object))
        return std::any_of(m_layers.begin(), m_layers.end(),
                           [&](auto const& e) { return e.second.first.count(zone->GetContour()) != 0; });
    if (auto* line = dynamic_cast<GR_StyledStrokeData*>(object))
        return std::any_of(m_layers.begin(), m_layers.end(),
                           [&](auto const& e) { return e.second.second.count(line->GetStroke()) != 0; });
    return false;
}

bool DT_DrawingSelection::IsInSelection(GR_VectorStroke* stroke) const
{
    if (!stroke)
        return false;
    auto found = m_layers.find(stroke->GetLayer());
    if (found == m_layers.end())
        return false;
    // The direct lookup comes first; collecting the boundaries of the selected zones, one after
    // another, is the costlier test.
    if (found->second.second.count(stroke))
        return true;
    for (GR_Contour* zone : found->second.first) {
        GR_StrokeSet boundary;
        // Includes the strokes of child contours, so a stroke around a hole in a selected zone is
        // also reported as selected.
        zone->GetContourAndChildrenStrokes(boundary);
        if (boundary.count(stroke))
            return true;
    }
    return false;
}

// Adds to the given set without clearing it. A group with several selected layers and texts
// appears once, since they share one primary node.
void DT_DrawingSelection::GetSelectedPrimaryNodes(std::set<UT_Node const*>& nodes) const
{
    for (auto const& entry : m_layers)
        if (UT_Node const* primary = PrimaryNode(*entry.first))
            nodes.insert(primary);
    for (GR_TextLayer const* text : m_textLayers)
        if (UT_Node const* primary = PrimaryNode(*text))
            nodes.insert(primary);
}

// Zones and lines of top-level layers count singly, a group counts as one. Two zones and three
// lines in a top-level layer plus a group with two selected layers give 2 + 3 + 1 = 6.
int DT_DrawingSelection::CountPrimaryObjects() const
{
    int count = 0;
    std::set<UT_Node const*> groups;
    for (auto const& [layer, sets] : m_layers) {
        if (IsTopLevel(*layer))
            count += static_cast<int>(sets.first.size() + sets.second.size());
        else if (UT_Node const* primary = PrimaryNode(*layer))
            groups.insert(primary);
    }
    return count + static_cast<int>(groups.size());
}

// Counts texts under the same rule. The two counts are independent: a group with both selected
// strokes and selected texts adds one to each.
int DT_DrawingSelection::CountPrimaryTextObjects() const
{
    int count = 0;
    std::set<UT_Node const*> groups;
    for (GR_TextLayer const* text : m_textLayers) {
        UT_Node const* primary = PrimaryNode(*text);
        if (!primary)
            continue;
        if (primary == text->GetTextNode())
            ++count;
        else
            groups.insert(primary);
    }
    return count + static_cast<int>(groups.size());
}

GR_Box2d DT_DrawingSelection::GetBoundingBox() const
{
    GR_Box2d box;
    for (auto const& [layer, sets] : m_layers) {
        for (GR_Contour const* zone : sets.first)
            box.Add(zone->GetBox());
        for (GR_VectorStroke const* stroke : sets.second)
            box.Add(stroke->GetBox());
    }
    // Texts contribute the four corners of their transformed box, so the result also encloses a
    // rotated or slanted text.
    for (GR_TextLayer const* text : m_textLayers) {
        GR_Point2d corners[4];
        text->getTransfoBox(corners);
        for (GR_Point2d const& corner : corners)
            box.AddClosed(corner);
    }
    return box;
}

bool DT_DrawingSelection::GetLineWidth(unsigned int& width) const
{
    // The thickest drawn line wins, so that the answer does not depend on
    // which line comes first.
    bool found = false;
    float thickest = 0.0f;
    for (auto const& entry : m_layers)
        for (GR_VectorStroke const* stroke : entry.second.second) {
            GR_LineStyle const& style = stroke->GetLineStyle();
            // Only thick lines supply a thickness. Lines of other types still make the method
            // succeed, and with those alone the width is 0.
            if (style.GetLineType() == GR_LineStyle::ThickLine)
                thickest = std::max(thickest, style.GetThickness());
            found = found || style.IsLine();
        }
    // The width is written only on success, so the caller's value survives a false result. The
    // fraction is cut off: 2.7 gives 2.
    if (found)
        width = thickest > 0.0f ? static_cast<unsigned int>(thickest) : 0u;
    return found;
}

void DT_DrawingSelection::Draw(CGraphicOps& ops)
{
    GR_LayerRenderer renderer;
    for (auto const& entry : m_layers) {
        for (GR_Contour const* zone : entry.second.first)
            renderer.DrawContourOutline(ops, zone, kSelectionColour);
        for (GR_VectorStroke const* stroke : entry.second.second)
            renderer.DrawVectorStrokeCenterLine(ops, stroke, kSelectionColour);
    }
    for (GR_TextLayer const* text : m_textLayers)
        renderer.DrawTextLayerOutline(ops, text, kSelectionColour);
}

// Turns a contour into a set of indexes into the container's strokes and appends strokes not yet
// listed. With strokes {A, B}, a contour over B and C appends C at 2 and yields the region {1, 2}.
// Neighbouring zones thus share the entry of their common stroke.
void DT_DrawingSelection::GetContourStrokes(GR_Contour const& contour,
                                            ConstStrokeDataContainer& container) const
{
    Region region;
    contour.ForEachEnd([&](GR_StrokeAccess const& end) {
        GR_VectorStroke const* stroke = end.GetStroke();
        auto listed = std::find(container.strokes.begin(), container.strokes.end(), stroke);
        // Inserting may move the vector's storage, so the iterator is replaced by the one insert
        // returns, and begin() is read afresh for the index.
        if (listed == container.strokes.end())
            listed = container.strokes.insert(container.strokes.end(), stroke);
        region.strokes.insert(static_cast<std::uint32_t>(listed - container.strokes.begin()));
    });
    container.regions.insert(std::move(region));
}

bool DT_DrawingSelection::GetSelection(GR_Layer const& layer, ConstStrokeDataContainer& container) const
{
    // Emptied before the lookup, so a false result always leaves an empty container and nothing
    // from an earlier use.
    container = ConstStrokeDataContainer();
    auto found = m_layers.find(Mutable(layer));
    if (found == m_layers.end())
        return false;
    for (GR_Contour const* zone : found->second.first)
        GetContourStrokes(*zone, container);
    // Starts from the strokes the zones have already listed, so that a line which also bounds a
    // selected zone reuses that index and its path is stored once.
    std::unordered_map<GR_VectorStroke const*, std::uint32_t> listed;
    for (std::uint32_t i = 0; i < container.strokes.size(); ++i)
        listed.emplace(container.strokes[i], i);
    for (GR_VectorStroke const* stroke : found->second.second) {
        // The size before the append is the index of the new stroke: with three strokes listed,
        // the next one gets 3 and is then pushed to that place.
        auto [at, added] = listed.emplace(stroke, static_cast<std::uint32_t>(container.strokes.size()));
        if (added)
            container.strokes.push_back(stroke);
        // Each line stroke forms a region of its own, marked as a line. The mark keeps it apart
        // from a zone bounded by the same single stroke.
        container.regions.insert(Region{{at->second}, true});
    }
    return !container.strokes.empty();
}

void DT_DrawingSelection::GetSelection(std::map<UT_NodePosition, ConstStrokeDataContainer>& containers) const
{
    for (auto const& entry : m_layers) {
        ConstStrokeDataContainer container;
        if (GetSelection(*entry.first, container))
            containers[UT_NodePosition(entry.first->GetLayerNode())] = std::move(container);
    }
}

// An empty selection is still written in full, as a key and two zero counts, so Restore can read
// the stream either way; the result only tells whether anything was selected.
bool DT_DrawingSelection::Store(DT_ToolContext& context, CPersistentStore& store) const
{
    std::map<UT_NodePosition, ConstStrokeDataContainer> containers;
    GetSelection(containers);
    StoreStrokes(context, store, containers);
    store << static_cast<std::uint32_t>(m_textLayers.size());
    for (GR_TextLayer const* text : m_textLayers)
        store << UT_NodePosition(text->GetTextNode());
    return !IsEmpty();
}

bool DT_DrawingSelection::StoreStrokes(DT_ToolContext& context, CPersistentStore& store,
                                       std::map<UT_NodePosition, StrokeDataContainer> const& containers)
{
    WriteStrokes(context, store, containers);
    return !containers.empty();
}

bool DT_DrawingSelection::StoreStrokes(DT_ToolContext& context, CPersistentStore& store,
                                       std::map<UT_NodePosition, ConstStrokeDataContainer> const& containers)
{
    WriteStrokes(context, store, containers);
    return !containers.empty();
}

void DT_DrawingSelection::StoreKey(CPersistentStore& store, AS_DrawingKey const& key)
{
    // LoadKey reads the same three values in this order.
    store << key.sceneId << key.levelId.GetValue() << key.drawingId.GetValue();
}

AS_DrawingKey DT_DrawingSelection::LoadKey(CPersistentStore& store)
{
    AS_DrawingKey key;
    int level = -1;
    int drawing = -1;
    store >> key.sceneId >> level >> drawing;
    key.levelId = level;
    key.drawingId = drawing;
    return key;
}

void DT_DrawingSelection::StoreTopography(CPersistentStore& store, std::set<Region> const& regions)
{
    store << static_cast<std::uint32_t>(regions.size());
    for (Region const& region : regions) {
        store << region.line << static_cast<std::uint32_t>(region.strokes.size());
        for (std::uint32_t index : region.strokes)
            store << index;
    }
}

void DT_DrawingSelection::RestoreTopography(CPersistentStore& store, std::set<Region>& regions)
{
    const std::size_t count = store.ReadCount();
    for (std::size_t i = 0; i < count; ++i) {
        Region region;
        store >> region.line;
        const std::size_t indexes = store.ReadCount();
        for (std::size_t j = 0; j < indexes; ++j) {
            std::uint32_t index = 0;
            store >> index;
            region.strokes.insert(index);
        }
        // A region without indexes names nothing and is discarded, but its values have been read,
        // so the stream stands at the next region.
        if (!region.strokes.empty())
            regions.insert(std::move(region));
    }
}

// Closes the gaps left by strokes that were not found again. With strokes {A, null, C} and the
// regions {0, 2} and {1, 2}, the strokes become {A, C}, the first region becomes {0, 1} and the
// second is dropped. A region is dropped whole, because its remaining strokes would describe a
// different boundary.
void DT_DrawingSelection::RemoveUnrestoredStrokes(ConstStrokeDataContainer& container)
{
    auto unrestored = [&](std::uint32_t index) {
        return index >= container.strokes.size() || !container.strokes[index];
    };
    std::vector<std::uint32_t> renumbered(container.strokes.size());
    std::vector<GR_VectorStroke const*> kept;
    for (std::uint32_t i = 0; i < container.strokes.size(); ++i) {
        // The new index is the number of strokes kept so far. A null stroke gets a number too, but
        // it is not used, as regions naming it are skipped below.
        renumbered[i] = static_cast<std::uint32_t>(kept.size());
        if (container.strokes[i])
            kept.push_back(container.strokes[i]);
    }
    std::set<Region> regions;
    for (Region const& region : container.regions) {
        if (std::any_of(region.strokes.begin(), region.strokes.end(), unrestored))
            continue;
        Region moved{{}, region.line};
        for (std::uint32_t index : region.strokes)
            moved.strokes.insert(renumbered[index]);
        regions.insert(std::move(moved));
    }
    container.strokes = std::move(kept);
    container.regions = std::move(regions);
}

// Reads the complete stroke part even when the key belongs to another drawing, so that the stream
// ends up where Restore expects the text positions. On a mismatch nothing is selected and false is
// returned.
bool DT_DrawingSelection::ReadStrokes(GR_VectorDrawingObj& drawing, DT_ToolContext& context,
                                      CPersistentStore& store, LayerTranslate const* translate)
{
    const bool matched = LoadKey(store) == context.GetCurrentDrawingId();
    std::map<UT_NodePosition, ConstStrokeDataContainer> kept;
    const std::size_t records = store.ReadCount();
    for (std::size_t r = 0; r < records; ++r) {
        UT_NodePosition position;
        store >> position;
        // The translation maps the stored position to the one to use now; an empty result makes
        // the layer count as not found.
        if (translate)
            position = (*translate)(position);
        GR_Layer* layer = matched && !position.empty() ? drawing.GetLayerAt(position) : nullptr;
        std::unique_ptr<PathIndex> index;
        if (layer)
            index = std::make_unique<PathIndex>(*layer);
        ConstStrokeDataContainer container;
        const std::size_t strokes = store.ReadCount();
        for (std::size_t s = 0; s < strokes; ++s) {
            GR_BezierPath2d path;
            store >> path;
            // A null holds the place of a stroke that was not found. Without it, the stored region
            // indexes would point at the wrong strokes until RemoveUnrestoredStrokes renumbers
            // them.
            container.strokes.push_back(index ? index->Find(path) : nullptr);
        }
        RestoreTopography(store, container.regions);
        RemoveUnrestoredStrokes(container);
        // If the translation leads two records to the same position, the later one replaces the
        // earlier.
        if (layer && !container.strokes.empty())
            kept[position] = std::move(container);
    }
    GR_DrawingAccess access;
    access.SetCurrentDrawing(&drawing);
    // Goes through the normal adding code, so a position inside a group selects the whole group
    // again. The selection is not cleared first.
    AddStrokesToSelection(access, kept);
    return matched;
}

// True means that the context had a vector drawing and the stream was read, not that any stroke
// was found. On false the stream has not been touched.
bool DT_DrawingSelection::RestoreStrokes(DT_ToolContext& context, CPersistentStore& store,
                                         LayerTranslate const* translate)
{
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context.GetDrawingObj());
    if (!drawing)
        return false;
    ReadStrokes(*drawing, context, store, translate);
    return true;
}

bool DT_DrawingSelection::Restore(DT_ToolContext& context, CPersistentStore& store,
                                  LayerTranslate const* translate)
{
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context.GetDrawingObj());
    if (!drawing)
        return false;
    const bool matched = ReadStrokes(*drawing, context, store, translate);
    const std::size_t count = store.ReadCount();
    // Each position is read before it is judged, so the stream is used up to its end even for
    // another drawing's selection.
    for (std::size_t i = 0; i < count; ++i) {
        UT_NodePosition position;
        store >> position;
        if (translate)
            position = (*translate)(position);
        if (!matched || position.empty())
            continue;
        // Adds the text node found and does not climb to its group; the other selected texts of a
        // group have positions of their own in the stream.
        if (UT_Node const* node = drawing->GetTextNodeAt(position))
            AddToSelection(*node);
    }
    return true;
}

// Null for contexts that are not vector contexts; otherwise the pointer refers to a selection
// owned by the context's side and must not be deleted.
DT_DrawingSelection* SafeSelectionForDrawing(DT_ToolContext& context)
{
    auto* vector = dynamic_cast<DT_VectorToolContext*>(&context);
    return vector ? &vector->GetSelection().GetPaintedZoneSelection() : nullptr;
}
