#pragma once
// One planar graph of strokes: strokes meet only at their ends, and the ends
// at one point form a joint whose ring is sorted by angle. The contours and
// components of the graph (its topology) are built on the first query after a
// change.

#include "AS_DopeSheetId.h"
#include "CM_ColorId_t.h"
#include "GR_Box2d.h"
#include "GR_JointSet.h"
#include "GR_StrokeAccess.h"
#include "UT_List.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CGraphicOps;
class CM_PaletteList;
class CPersistentStore;
class GR_Component;
class GR_Contour;
class GR_LayerNode;
class GR_StrokeData;
class GR_VectorDrawingObj;
class GR_VectorStroke;

class GR_Layer
{
public:
    // The tool or importer that made the layer; the layer only keeps it.
    enum LayerType : std::uint32_t {
        Default = 0,
        PaintFill = 1,
        Brush = 2,
        Pen = 3,
        Rectangle = 4,
        Ellipse = 5,
        Polyline = 6,
        Stroke = 7,
        GapClosing = 8,
        CenterLine = 9,
        Line = 10,
        FlashImport = 100,
        IllustratorImport = 101,
        Vectorization = 102,
    };

    // Joints found by position; walked by position, x then y.
    using JointSet = GR_JointSet;
    using StrokeList = UT_List<GR_VectorStroke*>;
    using ContourIterator = std::vector<GR_Contour*>::const_iterator;
    using ContourReverseIterator = std::vector<GR_Contour*>::const_reverse_iterator;
    using ComponentIterator = std::vector<GR_Component*>::const_iterator;

    // The drawing holds the paths of the layer's strokes; it must outlive them.
    GR_Layer(GR_VectorDrawingObj* drawing, LayerType type);
    GR_Layer(GR_Layer const&) = delete;
    GR_Layer& operator=(GR_Layer const&) = delete;
    ~GR_Layer();

    GR_VectorDrawingObj* GetDrawing() const { return m_drawing; }
    GR_LayerNode* GetLayerNode() const { return m_layerNode; }
    void SetLayerNode(GR_LayerNode* node) { m_layerNode = node; }
    LayerType GetLayerType() const { return m_type; }
    void SetLayerType(LayerType type) { m_type = type; }

    // Strokes in insertion order; the layer owns them.
    StrokeList& GetStrokes() { return m_strokes; }
    std::uint32_t GetStrokeCount() const { return m_strokes.size(); }
    JointSet const& GetJoints() const { return m_joints; }
    // The joint at a point, or null.
    GR_Joint const* FindJoint(GR_Point2d const& p) const;

    // Refuses (false, the stroke not taken) a degenerate stroke.
    bool Insert(GR_VectorStroke* stroke);
    // Makes a stroke of this layer from the data and inserts it; a refused
    // stroke is deleted. Bypasses the editing access.
    bool Insert(GR_StrokeData& data);
    // Takes the stroke out of the list and its joints; it is not deleted.
    void Erase(GR_VectorStroke* stroke);
    void FreeStrokes();
    void FixJoint(GR_VectorStroke* stroke);
    // A stroke of this layer on the same geometry as the given one, or null.
    GR_VectorStroke* FindStroke(GR_VectorStroke const* stroke) const;

    GR_Box2d GetBox() const;
    GR_Box2d GetLineStyleBox() const;
    // The colour id of all line strokes, or -1 when they differ or there is none.
    CM_ColorId_t GetLineStyleColor() const;
    GR_Box2d GetColoredContourBox() const;

    // Drawing and colour lookups through a drawing context.
    // The boxes of the inner contours whose fill is not opaque in the
    // context's palettes.
    GR_Box2d GetSemiTransparentContourBox(CGraphicOps const& ops) const;
    // Draws with one process-wide layer renderer.
    void Draw(CGraphicOps& ops) const;
    // The layer's id in the canvas object cache, taken on first use (0 until
    // then); the objects cached under it go with the layer.
    std::uint32_t GetCanvasObjId() const;
    // The objects recorded from this layer no longer show it: the next draw
    // records it again.
    void MarkCanvasObjDirty() const;
    // Counts the calls above: what was made from the layer at one count
    // stands for it as long as the count stays.
    std::uint32_t GetChangeCount() const { return m_changes; }

    // Topology. A change of strokes drops only the components whose strokes
    // it touches (with their contours); the rest are kept, and the next
    // query makes components of the loose strokes again and nests them. The
    // contour and component lists below are made again after every change.
    void UpdateTopology() const;
    // Drops the whole topology: the next query builds it from every stroke.
    void ResetTopology() const;
    bool IsTopologyBuilt() const { return m_topologyBuilt; }
    ContourIterator GetContourBegin() const;
    ContourIterator GetContourEnd() const;
    ContourReverseIterator GetContourReverseBegin() const;
    ContourReverseIterator GetContourReverseEnd() const;
    unsigned int GetNumContours() const;
    // Does not build: null past the end of the current contours.
    GR_Contour* GetContourByNdx(unsigned int index) const;
    ComponentIterator GetComponentBegin() const;
    ComponentIterator GetComponentEnd() const;
    ComponentIterator GetTopLevelComponentBegin() const;
    ComponentIterator GetTopLevelComponentEnd() const;
    GR_Contour* FindContour(GR_StrokeAccess const& end) const;
    GR_Component* FindComponent(GR_VectorStroke const* stroke) const;
    GR_Contour* FindContainingContour(GR_Point2d const& p) const;
    // The strokes whose box meets the box, in the layer's order.
    void GetStrokesMeeting(GR_Box2d const& box, std::vector<GR_VectorStroke*>& out) const;

    // The components up to date, without the contour and component lists:
    // for work that reaches its components through strokes.
    void UpdateComponents() const;
    // The journal of changes, for settling the layer: the components made or
    // nested anew, or whose strokes changed colour or line style, since the
    // journal was last taken (each once, none dropped since). Taking it
    // starts a new one. A whole new topology is all changed.
    std::vector<GR_Component*> TakeChangedComponents() const;
    void NoteChangedComponent(GR_Component* component) const;

    // The colours a layer was settled under: the palettes and scene of the
    // editing access's drawing context, when it has one.
    struct SettleContext
    {
        bool withContext = false;
        CM_PaletteList const* palettes = nullptr;
        AS_DopeSheetId scene;
        bool operator==(SettleContext const&) const = default;
    };
    // Whether the editing access left the layer settled under the context,
    // every change since then being in the journal of changes.
    bool IsSettledUnder(SettleContext const& context) const
    {
        return m_settled && m_settleContext == context;
    }
    void SetSettled(bool settled, SettleContext const& context);

    // Inserts strokes at once, as Insert one by one would: each joint's ring
    // is sorted once instead of walked for every end. Strokes the layer
    // refuses go to refused, for the caller to delete.
    void InsertAll(std::vector<GR_VectorStroke*> const& strokes, std::vector<GR_VectorStroke*>& refused);

    // The layer record (GR_LayerRecord.cpp): kind, then the strokes. Strokes
    // the layer refuses while reading go to refused, for the caller to delete.
    void Store(CPersistentStore& store) const;
    void Load(CPersistentStore& store, std::vector<GR_VectorStroke*>& refused);

private:
    void RemoveEnd(GR_VectorStroke* stroke, GR_StrokeAccess::StrokeExtremity extremity);
    // The topology (GR_LayerTopology.cpp).
    void BeforeJointChange(GR_Point2d const& at) const;
    void Dissolve(GR_Component* component) const;
    void AddLive(GR_Component* component) const;
    void AddLoose(GR_VectorStroke* stroke) const;
    // Many loose strokes are cheaper built again with the rest.
    void LimitLoose() const;
    void RemoveLoose(GR_VectorStroke* stroke) const;
    void DropTraversal() const;
    void DeleteDissolved() const;
    std::vector<GR_Component*> BuildComponents(std::vector<GR_VectorStroke*>& strokes) const;
    void NestAll() const;
    void NestChanged(std::vector<GR_Component*> const& made) const;
    void Attach(GR_Component* component, GR_Contour* parent, double nearest) const;
    void Detach(GR_Component* component) const;
    void TraverseTopology() const;
    void TraverseTopology(GR_Component* component) const;
    // Where the contour list names a contour, from the top-level component
    // down: compared in order, the earlier place comes first.
    std::vector<std::pair<std::size_t, std::size_t>> TraversalPlace(GR_Contour const* contour) const;

    GR_VectorDrawingObj* m_drawing;
    GR_LayerNode* m_layerNode = nullptr;
    LayerType m_type;
    StrokeList m_strokes;
    // Given to each stroke entering, so that a sort restores the list's order.
    std::uint64_t m_nextPlace = 0;
    JointSet m_joints;
    // The topology is a cache of the strokes, kept by const queries.
    // Components kept (owned, in no order) while m_componentsKept; those
    // dissolved by a change wait in m_dissolved until the next update, their
    // strokes and the components nested in them (in m_loose, m_orphans) to
    // be placed again. Top-level components and each contour's children are
    // kept in nesting order.
    mutable bool m_componentsKept = false;
    mutable std::vector<GR_Component*> m_live;
    // Their boxes and inner boxes, side by side: the searches of nesting
    // and of boxes read these alone.
    mutable std::vector<GR_Box2d> m_liveBoxes;
    mutable std::vector<GR_Box2d> m_liveInnerBoxes;
    mutable std::vector<GR_Component*> m_dissolved;
    mutable std::vector<GR_VectorStroke*> m_loose;
    mutable std::vector<GR_Component*> m_orphans;
    mutable std::vector<GR_Component*> m_changed;
    mutable std::vector<GR_Component*> m_topLevelComponents;
    // In traversal order, made again after every change.
    mutable bool m_topologyBuilt = false;
    mutable std::vector<GR_Component*> m_components;
    mutable std::vector<GR_Contour*> m_contours;
    mutable bool m_boxValid = false;
    mutable GR_Box2d m_box;
    bool m_settled = false;
    SettleContext m_settleContext;
    mutable std::uint32_t m_canvasObjId = 0;
    mutable std::uint32_t m_changes = 0;
};
