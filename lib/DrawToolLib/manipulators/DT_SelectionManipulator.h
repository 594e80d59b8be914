#pragma once
// What the selection manipulators share and what the select-type tools call
// directly: a drawing selection turned into free stroke data per layer,
// unchanged or passed point by point through TransformPoint (identity here),
// with gradient and texture placements carried along; one matrix applied to
// such data; the selected geometry removed from a drawing and layer and text
// nodes recreated from a selection; the front-most object under the pointer;
// the minimum size of a selection frame on screen; and the selection's
// untransformed strokes in the tool-state snapshots.
//
// Stroke maps are keyed by the position of the layer's node. Whoever fills
// one owns its stroke data and frees them with ClearContainer.

#include "DT_DrawingSelection.h"
#include "DT_Picking.h"
#include "GR_Box2d.h"
#include "GR_Point2d.h"
#include "UT_NodePosition.h"
#include "UT_SharedPtr.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class CCanvasObj;
class CGraphicOps;
class CPersistentStore;
class DT_ToolContext;
class GR_BezierPath2d;
class GR_Color;
class GR_Contour;
class GR_DrawingAccess;
class GR_Layer;
class GR_Matrix2x3;
class GR_ManipulableObj;
class GR_StrokeData;
class GR_TextLayer;
class GR_VectorDrawingObj;
class GR_VectorStroke;
class UT_Node;
class UT_Point;
class UT_UndoRedoManager;

class DT_SelectionManipulator
{
public:
    using StrokeDataContainer = DT_DrawingSelection::StrokeDataContainer;
    using StrokeMap = std::map<UT_NodePosition, StrokeDataContainer>;
    using LayerSelection = DT_DrawingSelection::Sets;

    DT_SelectionManipulator();
    virtual ~DT_SelectionManipulator();

    DT_SelectionManipulator(DT_SelectionManipulator const&) = delete;
    DT_SelectionManipulator& operator=(DT_SelectionManipulator const&) = delete;

    // The selection's untransformed strokes; what the store returns.
    virtual bool StoreSelection(CPersistentStore& store, DT_DrawingSelection const& selection,
                                DT_ToolContext& context) const;
    // Selects again the strokes of the current drawing whose paths were stored.
    virtual bool RestoreSelection(CPersistentStore& store, DT_DrawingSelection& selection,
                                  DT_ToolContext& context);
    virtual GR_Point2d TransformPoint(GR_Point2d const& point) const { return point; }

    // Stroke conversion. The map is freed and cleared first, except by the
    // one-layer form, which adds to it.
    void GetOriginalStrokes(DT_DrawingSelection const& selection, StrokeMap& map) const;
    void GetTransformedStrokes(DT_DrawingSelection const& selection, StrokeMap& map) const;
    void GetOriginalStrokes(DT_DrawingSelection const& selection, GR_Layer const& layer,
                            StrokeMap& map) const;
    // Frees out, then a transformed copy of every entry of in.
    void GetTransformedStrokes(StrokeMap const& in, StrokeMap& out) const;
    // The untransformed strokes with the matrix applied; each source colour
    // becomes one new colour placed by its matrix followed by m.
    void GetTransformedStrokes(DT_DrawingSelection const& selection, StrokeMap& map,
                               GR_Matrix2x3 const& m) const;
    // Source colours to their moved copies: strokes that shared a colour
    // share its copy.
    using MovedColours = std::map<GR_Color const*, UT_SharedPtr<GR_Color>>;
    // The path through m; each colour placed by its matrix followed by m.
    static void TransformStrokeData(GR_StrokeData& data, GR_Matrix2x3 const& m, MovedColours& moved);
    // A new copy owned by the caller.
    GR_StrokeData* TransformStroke(GR_StrokeData const& data, bool transform) const;
    // Every point of in, control points included, through TransformPoint.
    void TransformBezierPath(GR_BezierPath2d& out, GR_BezierPath2d const& in) const;
    // The boundary of a zone as stroke data carrying the fill inside only,
    // appended with a region of its own.
    void TransformContour(GR_Contour const& contour, UT_SharedPtr<GR_Color> const& fill,
                          StrokeDataContainer& container, bool transform) const;
    static void ClearContainer(StrokeMap& map);

    // Editing, inside a batch the caller opened.
    static void DeleteSelection(GR_DrawingAccess& access, LayerSelection const& sets);
    static void DeleteSelection(GR_DrawingAccess& access, DT_DrawingSelection const& selection);
    static void DeleteSelection(GR_DrawingAccess& access, DT_DrawingSelection const& selection,
                                GR_Layer const& layer);
    static void DeleteSelection(GR_DrawingAccess& access, DT_DrawingSelection const& selection,
                                GR_TextLayer const& layer);
    // The zone and every zone inside it lose their fill.
    static void DeleteContour(GR_DrawingAccess& access, GR_Contour& contour);
    // A new layer node of the layer's kind at the position holding the
    // layer's selected geometry; none when the drawing refuses the position.
    static UT_Node* CreateLayerNodeAt(UT_NodePosition const& position, GR_Layer const& layer,
                                      DT_DrawingSelection const& selection, GR_DrawingAccess& access);
    // A new text node at the position holding a copy of the text layer.
    static UT_Node* CreateTextLayerNodeAt(UT_NodePosition const& position, GR_TextLayer const& layer,
                                          DT_DrawingSelection const& selection, GR_DrawingAccess& access);
    // Transforms every selected text block, each change one undo entry
    // "Move Text" that puts the block back.
    void TransformTextLayers(DT_DrawingSelection const& selection, GR_Matrix2x3 const& m,
                             DT_ToolContext& context, std::vector<GR_TextLayer*>& changed) const;
    // One block of the drawing, its change one such entry (none without an
    // undo manager); false when the block has no node.
    static bool TransformTextLayer(GR_TextLayer& layer, GR_VectorDrawingObj const& drawing,
                                   GR_Matrix2x3 const& m, UT_UndoRedoManager* undo);

    // The manipulable object in front at the device point, the drawing first
    // and the overlay over it; none when nothing can be picked.
    GR_ManipulableObj* GetFrontMostObject(UT_Point const& devicePoint, DT_ToolContext& context,
                                          CCanvasObj& overlay);
    void FlushPicking();

    // The box grown about its centre to at least 32 pixels a side, by whole
    // drawing units; never shrunk.
    static GR_Box2d GetApropriateBoundingBox(CGraphicOps const& ops, GR_Box2d const& box);
    static GR_Box2d GetApropriateBoundingBox(CGraphicOps const& ops, DT_DrawingSelection const& selection);

protected:
    // One layer's selection into the container.
    void GetTransformedStrokesPriv(StrokeDataContainer& container, LayerSelection const& sets,
                                   bool transform) const;
    // Every selected layer into the map.
    void GetTransformedStrokesPriv(DT_DrawingSelection const& selection, StrokeMap& map,
                                   bool transform) const;

private:
    DT_Picking m_picking;
};
