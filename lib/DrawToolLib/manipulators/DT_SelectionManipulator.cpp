/*
 * Turns a drawing selection into stroke data of its own, and removes or recreates the selected
 * geometry. Conversions from a selection go through GetTransformedStrokesPriv, which copies zone
 * outlines and strokes layer by layer and, when asked, passes their points through the virtual
 * TransformPoint; a derived class changes the result by overriding that one method. The maps hold
 * raw owning pointers, so a filled map has to end in ClearContainer. Edits go through
 * GR_DrawingAccess, while picking draws the scene into m_picking and then reads the object at a
 * point.
 */
#include "DT_SelectionManipulator.h"

#include "CCanvasObj.h"
#include "CGraphicOps.h"
#include "DT_SwapTextLayerCommand.h"
#include "DT_ToolContext.h"
#include "GR_BezierPath2d.h"
#include "GR_Color.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_Matrix2x3.h"
#include "GR_StrokeData.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_UndoRedoManager.h"

#include <cmath>

DT_SelectionManipulator::DT_SelectionManipulator() = default;

DT_SelectionManipulator::~DT_SelectionManipulator()
{
    FlushPicking();
}

bool DT_SelectionManipulator::StoreSelection(CPersistentStore& store, DT_DrawingSelection const& selection,
                                             DT_ToolContext& context) const
{
    StrokeMap map;
    GetOriginalStrokes(selection, map);
    const bool stored = DT_DrawingSelection::StoreStrokes(context, store, map);
    // The map's destructor would not free the raw stroke pointers, so the result is kept in a
    // local and the strokes are freed before returning, whether storing succeeded or not.
    ClearContainer(map);
    return stored;
}

bool DT_SelectionManipulator::RestoreSelection(CPersistentStore& store, DT_DrawingSelection& selection,
                                               DT_ToolContext& context)
{
    return selection.RestoreStrokes(context, store, nullptr);
}

void DT_SelectionManipulator::GetOriginalStrokes(DT_DrawingSelection const& selection, StrokeMap& map) const
{
    ClearContainer(map);
    GetTransformedStrokesPriv(selection, map, false);
}

void DT_SelectionManipulator::GetTransformedStrokes(DT_DrawingSelection const& selection,
                                                    StrokeMap& map) const
{
    ClearContainer(map);
    GetTransformedStrokesPriv(selection, map, true);
}

void DT_SelectionManipulator::GetOriginalStrokes(DT_DrawingSelection const& selection, GR_Layer const& layer,
                                                 StrokeMap& map) const
{
    auto const& layers = selection.GetLayers();
    // The layer map has non-const pointers as keys; the cast serves the lookup and nothing is
    // written through it.
    auto found = layers.find(const_cast<GR_Layer*>(&layer));
    // Tested before map[] is used, since operator[] would otherwise add an empty entry for a layer
    // that has no selection.
    if (found == layers.end())
        return;
    GetTransformedStrokesPriv(map[UT_NodePosition(layer.GetLayerNode())], found->second, false);
}

void DT_SelectionManipulator::GetTransformedStrokes(StrokeMap const& in, StrokeMap& out) const
{
    // The two maps must be different objects: clearing out would free the strokes of in before
    // they are read.
    ClearContainer(out);
    for (auto const& [position, container] : in) {
        StrokeDataContainer& copy = out[position];
        copy.strokes.reserve(container.strokes.size());
        for (GR_StrokeData const* data : container.strokes)
            copy.strokes.push_back(TransformStroke(*data, true));
        // Regions refer to strokes by index, so they can be copied unchanged because the loop
        // above keeps the strokes in their order.
        copy.regions = container.regions;
    }
}

void DT_SelectionManipulator::GetTransformedStrokes(DT_DrawingSelection const& selection, StrokeMap& map,
                                                    GR_Matrix2x3 const& m) const
{
    // This fills the map with fresh copies, so the loops below can change paths and colours in
    // place without touching the drawing's strokes.
    GetOriginalStrokes(selection, map);
    // One new colour per source colour, so that a fill spread over many
    // boundary strokes stays one colour object.
    std::map<GR_Color const*, UT_SharedPtr<GR_Color>> moved;
    for (auto& [position, container] : map)
        for (GR_StrokeData* data : container.strokes) {
            data->m_path *= m;
            for (UT_SharedPtr<GR_Color>& colour : data->m_colors) {
                if (!colour)
                    continue;
                // The slot is keyed by the source colour's address and filled on first sight. With
                // one fill on four boundary strokes, the first creates the moved colour and the
                // other three take the same one. Applying the matrix per stroke instead would give
                // four separate colour objects.
                auto [at, added] = moved.emplace(colour.get(), UT_SharedPtr<GR_Color>());
                if (added)
                    at->second = GR_Color::CreateWith(colour->GetColorID(), colour->GetMatrix() * m);
                colour = at->second;
            }
        }
}

GR_StrokeData* DT_SelectionManipulator::TransformStroke(GR_StrokeData const& data, bool transform) const
{
    // The copy constructor brings over colours and line style too; a transform then replaces the
    // path alone, reading the points from data.
    auto* copy = new GR_StrokeData(data);
    if (transform)
        TransformBezierPath(copy->m_path, data.m_path);
    return copy;
}

void DT_SelectionManipulator::TransformBezierPath(GR_BezierPath2d& out, GR_BezierPath2d const& in) const
{
    // The assignment gives out the right number of points and the same structure; SetPoint then
    // moves them one by one. Moving control points reproduces the transformed curve exactly for an
    // affine TransformPoint, and approximates it for any other.
    out = in;
    for (unsigned i = 0; i < in.GetNumPoints(); ++i)
        out.SetPoint(i, TransformPoint(in.GetPoint(i)));
}

void DT_SelectionManipulator::TransformContour(GR_Contour const& contour, UT_SharedPtr<GR_Color> const& fill,
                                               StrokeDataContainer& container, bool transform) const
{
    // Collects the indices of this contour's strokes while they are appended, so that the outline
    // can be recorded as one region at the end.
    DT_DrawingSelection::Region region;
    contour.ForEachEnd([&](GR_StrokeAccess const& end) {
        GR_StrokeData data;
        end.GetStroke()->GetStrokeData(data);
        GR_StrokeData* copy = TransformStroke(data, transform);
        // The side the contour encloses takes the fill, the other none.
        const int inside = end.GetExtremity() == GR_StrokeAccess::Tail ? 1 : 0;
        // For a Tail end the fill goes into m_colors[1] and m_colors[0] is emptied; for the other
        // extremity it is the reverse. Both are set, because the copied data still holds the
        // colours of the drawing on either side.
        copy->m_colors[inside] = fill;
        copy->m_colors[1 - inside] = UT_SharedPtr<GR_Color>();
        // A zone's boundary carries only its fill: the selection's lines come
        // from its selected strokes.
        if (copy->m_lineStyle.IsLine())
            copy->m_lineStyle = GR_LineStyle();
        // The index is taken before push_back, when the size equals the position the new stroke
        // will get. A contour of two ends added to a container of three strokes yields the region
        // {3, 4}.
        region.strokes.insert(static_cast<std::uint32_t>(container.strokes.size()));
        container.strokes.push_back(copy);
    });
    container.regions.insert(std::move(region));
}

// Handles one layer: first the zones with their holes, then the selected strokes. New strokes go
// at the end of the container, so indices already stored in its regions stay valid.
void DT_SelectionManipulator::GetTransformedStrokesPriv(StrokeDataContainer& container,
                                                        LayerSelection const& sets, bool transform) const
{
    for (GR_Contour* contour : sets.first) {
        UT_SharedPtr<GR_Color> const& source = contour->GetInsideColor();
        // Stays null for a zone without an inside colour; its outline is still converted, with no
        // fill on either side.
        UT_SharedPtr<GR_Color> fill;
        if (source) {
            // Worked out even when the source's matrix is not initialized; in that case the colour
            // is created from its id alone and this placement is dropped.
            GR_Matrix2x3 placement = source->GetMatrix();
            if (transform) {
                // The affine map agreeing with the transform at the placement's
                // origin and unit points.
                const GR_Point2d o = TransformPoint(placement.Transform(GR_Point2d(0.0, 0.0)));
                const GR_Point2d x = TransformPoint(placement.Transform(GR_Point2d(1.0, 0.0)));
                const GR_Point2d y = TransformPoint(placement.Transform(GR_Point2d(0.0, 1.0)));
                // The two axes are differences from the moved origin. With an identity placement
                // and a shift by (5, 0), o is (5, 0), x is (6, 0) and y is (5, 1), which gives the
                // axes (1, 0) and (0, 1) at origin (5, 0).
                placement =
                    GR_Matrix2x3(GR_Vector2d(x.x - o.x, x.y - o.y), GR_Vector2d(y.x - o.x, y.y - o.y), o);
            }
            // One colour object for the zone and its holes.
            fill = source->IsMatrixInitialized() ? GR_Color::CreateWith(source->GetColorID(), placement)
                                                 : GR_Color::CreateWith(source->GetColorID());
        }
        // The outer outline and the outline of each hole become separate regions, tied together by
        // the shared fill object.
        TransformContour(*contour, fill, container, transform);
        for (GR_Component const* hole : contour->GetChildren())
            if (GR_Contour const* outline = hole ? hole->GetOutlineContour() : nullptr)
                TransformContour(*outline, fill, container, transform);
    }
    for (GR_VectorStroke* stroke : sets.second) {
        GR_StrokeData data;
        stroke->GetStrokeData(data);
        GR_StrokeData* copy = TransformStroke(data, transform);
        // A selected stroke brings its line but no fill; fills come from the selected zones
        // handled above.
        copy->m_colors[0] = UT_SharedPtr<GR_Color>();
        copy->m_colors[1] = UT_SharedPtr<GR_Color>();
        // Each selected stroke is a region of its own, flagged true, unlike the zone outlines. The
        // index is again read before push_back: with five strokes present the region holds 5.
        container.regions.insert(
            DT_DrawingSelection::Region{{static_cast<std::uint32_t>(container.strokes.size())}, true});
        container.strokes.push_back(copy);
    }
}

void DT_SelectionManipulator::GetTransformedStrokesPriv(DT_DrawingSelection const& selection, StrokeMap& map,
                                                        bool transform) const
{
    // Indexing the map creates an entry for each layer listed in the selection, even when its two
    // sets are empty.
    for (auto const& [layer, sets] : selection.GetLayers())
        GetTransformedStrokesPriv(map[UT_NodePosition(layer->GetLayerNode())], sets, transform);
}

// Frees the strokes and empties the map, so no dangling pointer stays behind and a second call
// does nothing. Each stroke must therefore have been allocated with new and belong to one map
// only.
void DT_SelectionManipulator::ClearContainer(StrokeMap& map)
{
    for (auto& entry : map)
        for (GR_StrokeData* data : entry.second.strokes)
            delete data;
    map.clear();
}

// Geometry is not erased directly: zones get a null colour and strokes get a default line style,
// both through the access object.
void DT_SelectionManipulator::DeleteSelection(GR_DrawingAccess& access, LayerSelection const& sets)
{
    for (GR_Contour* contour : sets.first)
        DeleteContour(access, *contour);
    for (GR_VectorStroke* stroke : sets.second)
        access.SetLineStyle(stroke, GR_LineStyle());
}

void DT_SelectionManipulator::DeleteSelection(GR_DrawingAccess& access, DT_DrawingSelection const& selection)
{
    for (auto const& entry : selection.GetLayers())
        DeleteSelection(access, entry.second);
}

void DT_SelectionManipulator::DeleteSelection(GR_DrawingAccess& access, DT_DrawingSelection const& selection,
                                              GR_Layer const& layer)
{
    auto const& layers = selection.GetLayers();
    auto found = layers.find(const_cast<GR_Layer*>(&layer));
    if (found != layers.end())
        DeleteSelection(access, found->second);
}

void DT_SelectionManipulator::DeleteSelection(GR_DrawingAccess& access, DT_DrawingSelection const& selection,
                                              GR_TextLayer const& layer)
{
    // Does nothing unless the text layer is part of the selection and still has a node to take the
    // position from.
    if (selection.FindTextLayer(layer) && layer.GetTextNode())
        access.EraseTextNodeAt(UT_NodePosition(layer.GetTextNode()));
}

void DT_SelectionManipulator::DeleteContour(GR_DrawingAccess& access, GR_Contour& contour)
{
    UT_SharedPtr<GR_Color> none;
    // The null colour goes to the contour first and then to the outline of each child component;
    // children that are null or have no outline are skipped.
    access.SetContourAndChildrenColor(&contour, none);
    for (GR_Component const* child : contour.GetChildren())
        if (GR_Contour* outline = child ? child->GetOutlineContour() : nullptr)
            access.SetContourAndChildrenColor(outline, none);
}

UT_Node* DT_SelectionManipulator::CreateLayerNodeAt(UT_NodePosition const& position, GR_Layer const& layer,
                                                    DT_DrawingSelection const& selection,
                                                    GR_DrawingAccess& access)
{
    // This method is static while the conversion is a member, so a plain base object is used,
    // whose TransformPoint returns points unchanged.
    const DT_SelectionManipulator identity;
    StrokeMap map;
    // Copied before the node is created, so the strokes and the layer's position are read while
    // the drawing is still unchanged. The map ends up with one entry at most, as one layer is
    // asked for.
    identity.GetOriginalStrokes(selection, layer, map);
    GR_LayerNode* node = access.CreateLayerNodeAt(layer.GetLayerType(), position);
    if (node && node->GetLayer())
        for (auto& entry : map)
            access.Insert(entry.second.strokes, node->GetLayer());
    // The map still owns the strokes after Insert, so they are freed here, also when no node was
    // created.
    ClearContainer(map);
    return node;
}

UT_Node* DT_SelectionManipulator::CreateTextLayerNodeAt(UT_NodePosition const& position,
                                                        GR_TextLayer const& layer, DT_DrawingSelection const&,
                                                        GR_DrawingAccess& access)
{
    GR_TextNode* node = access.CreateTextNodeAt(position);
    // The new node's text layer takes the source's content by assignment; when no node could be
    // created, null is returned.
    if (node && node->GetTextLayer())
        *node->GetTextLayer() = layer;
    return node;
}

void DT_SelectionManipulator::TransformTextLayers(DT_DrawingSelection const& selection, GR_Matrix2x3 const& m,
                                                  DT_ToolContext& context,
                                                  std::vector<GR_TextLayer*>& changed) const
{
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context.GetDrawingObj());
    UT_UndoRedoManager* undo = context.GetUndoRedoManager();
    for (GR_TextLayer* layer : selection.GetTextLayers()) {
        GR_TextNode* node = layer->GetTextNode();
        // Without a node there is no position for the undo command, and without a vector drawing
        // nothing for it to act on, so the block is left unmoved and unreported.
        if (!node || !drawing)
            continue;
        // Made before the change, so that it keeps the block as it was.
        auto* command =
            new DT_SwapTextLayerCommand(*node, UT_NodePosition(node), *drawing,
                                        DT_SwapTextLayerCommand::kMoved, nullptr, UT_NodePosition());
        layer->applyTransform(m);
        // Blocks are appended; what the caller already had in the list stays.
        changed.push_back(layer);
        // The command passes to the undo manager. Without one nobody else holds it, so it is
        // deleted and the move stays in effect with no undo entry.
        if (undo)
            undo->AddUndo(command, UT_String("Move Text"));
        else
            delete command;
    }
}

GR_ManipulableObj* DT_SelectionManipulator::GetFrontMostObject(UT_Point const& devicePoint,
                                                               DT_ToolContext& context, CCanvasObj& overlay)
{
    // When picking cannot begin, neither the drawing nor the overlay is drawn.
    if (!m_picking.Begin(context))
        return nullptr;
    DT_Picking::Pass pass(m_picking, context);
    m_picking.Draw(context);
    overlay.Draw(m_picking.GetGrOps());
    // The pass is ended explicitly, before PickAt reads the result, rather than left to the end of
    // the scope.
    pass.End();
    return m_picking.PickAt(devicePoint);
}

void DT_SelectionManipulator::FlushPicking()
{
    m_picking.Flush();
}

GR_Box2d DT_SelectionManipulator::GetApropriateBoundingBox(CGraphicOps const& ops, GR_Box2d const& box)
{
    // Half the minimum side in model units, with the full side cut to a whole number first. If one
    // pixel is 2.3 units, 73.6 becomes 73 and h is 36.5; if one pixel is 0.02 units, 0.64 becomes
    // 0 and the box keeps its size.
    const double h = std::trunc(32.0 * ops.DeviceToModel(1.0)) * 0.5;
    const GR_Point2d centre = box.GetCenter();
    GR_Box2d widened = box;
    // Adding two opposite corners around the centre can only extend the box: a side already longer
    // than 2h is unaffected, and a shorter one grows equally both ways.
    widened.AddClosed(GR_Point2d(centre.x - h, centre.y - h));
    widened.AddClosed(GR_Point2d(centre.x + h, centre.y + h));
    return widened;
}

GR_Box2d DT_SelectionManipulator::GetApropriateBoundingBox(CGraphicOps const& ops,
                                                           DT_DrawingSelection const& selection)
{
    return GetApropriateBoundingBox(ops, selection.GetBoundingBox());
}
