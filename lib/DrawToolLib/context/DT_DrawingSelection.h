#pragma once
// What is selected in the current vector drawing: per layer a set of filled
// zones and a set of strokes, and a list of text layers. Touching anything
// inside a group selects the whole top-level group. The selection can be
// written by geometry (the paths of the selected strokes per layer and the
// regions they form) and read back after the strokes were rebuilt, as undo
// and redo do, matching paths. It owns nothing of the drawing.

#include "AS_DrawingKey.h"
#include "GR_Box2d.h"
#include "GR_DrawingAccess.h"
#include "GR_StrokeSet.h"
#include "GR_VectorStroke.h"
#include "UT_NodePosition.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct AS_DrawingKey;
class CGraphicOps;
class CPersistentStore;
class DT_ToolContext;
class GR_Contour;
class GR_Layer;
class GR_ManipulableObj;
class GR_StrokeData;
class GR_TextLayer;
class GR_VectorDrawingObj;
class GR_VectorStroke;
class UT_Node;

class DT_DrawingSelection
{
public:
    // One item of a layer's topography: the strokes (indexes into the
    // layer record's stroke list) of a filled zone's boundary, or strokes
    // selected as lines. Zones sort before lines, then by indexes.
    struct Region
    {
        std::set<std::uint32_t> strokes;
        bool line = false;

        friend bool operator<(Region const& a, Region const& b)
        {
            if (a.line != b.line)
                return !a.line;
            return a.strokes < b.strokes;
        }
        friend bool operator==(Region const&, Region const&) = default;
    };
    struct ConstStrokeDataContainer
    {
        std::vector<GR_VectorStroke const*> strokes;
        std::set<Region> regions;
    };
    // Stand-alone copies of strokes, for the tools' own snapshots.
    struct StrokeDataContainer
    {
        std::vector<GR_StrokeData*> strokes;
        std::set<Region> regions;
    };

    // Where a stored layer position is now.
    class LayerTranslate
    {
    public:
        virtual ~LayerTranslate() = default;
        virtual UT_NodePosition operator()(UT_NodePosition const& position) const = 0;
    };

    // Records the node events of an editing access and translates stored
    // positions through them (empty for an erased layer).
    class ChangeListener : public GR_DrawingAccess::GR_ChangeListener, public LayerTranslate
    {
    public:
        UT_NodePosition operator()(UT_NodePosition const& position) const override
        {
            return GetTranslatedLayerPosition(position);
        }
    };

    // Zones by their first stroke end, strokes by creation: what is written
    // never depends on where objects lie in memory.
    struct ContourLess
    {
        bool operator()(GR_Contour const* a, GR_Contour const* b) const;
    };
    using ZoneSet = std::set<GR_Contour*, ContourLess>;
    using StrokeSet = GR_StrokeSet;
    using Sets = std::pair<ZoneSet, StrokeSet>;
    using LayerMap = std::map<GR_Layer*, Sets>;

    DT_DrawingSelection();
    DT_DrawingSelection(DT_DrawingSelection const& other);
    DT_DrawingSelection& operator=(DT_DrawingSelection const& other);
    virtual ~DT_DrawingSelection();

    void Clear();
    bool IsEmpty() const { return m_layers.empty() && m_textLayers.empty(); }
    bool HasText() const { return !m_textLayers.empty(); }
    bool HasContour() const;
    bool HasLineStyle() const;
    // Some selected layer lies in a group.
    bool DetermineIfHasGroups() const;
    bool FindLayer(GR_Layer const& layer) const;
    bool FindTextLayer(GR_TextLayer const& layer) const;
    LayerMap const& GetLayers() const { return m_layers; }
    std::vector<GR_TextLayer*> const& GetTextLayers() const { return m_textLayers; }

    // A fill, a stroke or a text block handle.
    static bool IsSelectable(GR_ManipulableObj* object);
    // The child of the graph's root that holds the layer; none without a node.
    static UT_Node const* PrimaryNode(GR_Layer const& layer);
    static UT_Node const* PrimaryNode(GR_TextLayer const& layer);

    // Each true when something was added.
    bool AddToSelection(UT_Node const& node);
    bool AddToSelection(GR_Layer const& layer);
    bool AddToSelection(GR_TextLayer const& layer);
    bool AddToSelection(GR_DrawingAccess const& access, GR_ManipulableObj* object);
    void AddStrokesToSelection(GR_DrawingAccess const& access, GR_StrokeSet const& strokes);
    // Every position must name a layer of the access's drawing.
    void AddStrokesToSelection(GR_DrawingAccess const& access,
                               std::map<UT_NodePosition, ConstStrokeDataContainer> const& containers);
    bool RemoveFromSelection(GR_TextLayer const& layer);
    bool RemoveFromSelection(GR_DrawingAccess const& access, GR_ManipulableObj* object);
    // Keeps only the zones of top-level layers (and the text layers).
    void RemoveStyledStrokeFromSelection();

    bool IsInSelection(GR_ManipulableObj* object) const;
    // Also a stroke of the boundary of a selected zone or of a zone inside it.
    bool IsInSelection(GR_VectorStroke* stroke) const;

    void GetSelectedPrimaryNodes(std::set<UT_Node const*>& nodes) const;
    // Zones and strokes of top-level layers, plus one per selected group.
    int CountPrimaryObjects() const;
    int CountPrimaryTextObjects() const;

    GR_Box2d GetBoundingBox() const;
    // The width of a selected drawn line (0 for thin ones); false without one.
    bool GetLineWidth(unsigned int& width) const;
    // Zone outlines, stroke centre lines and text frames in orange.
    void Draw(CGraphicOps& ops);

    // The selected zones' boundaries and the selected strokes of a layer;
    // true when the container got strokes.
    bool GetSelection(GR_Layer const& layer, ConstStrokeDataContainer& container) const;
    void GetSelection(std::map<UT_NodePosition, ConstStrokeDataContainer>& containers) const;
    // Appends the zone's boundary strokes (once each) and its region.
    void GetContourStrokes(GR_Contour const& contour, ConstStrokeDataContainer& container) const;

    // False when the selection is empty (the key and two zero counts are
    // still written).
    virtual bool Store(DT_ToolContext& context, CPersistentStore& store) const;
    // Adds what the stream names; false, reading nothing, without a vector
    // drawing in the context. Another drawing's selection selects nothing
    // but is read whole.
    virtual bool Restore(DT_ToolContext& context, CPersistentStore& store, LayerTranslate const* translate);
    bool RestoreStrokes(DT_ToolContext& context, CPersistentStore& store, LayerTranslate const* translate);

    static bool StoreStrokes(DT_ToolContext& context, CPersistentStore& store,
                             std::map<UT_NodePosition, StrokeDataContainer> const& containers);
    static bool StoreStrokes(DT_ToolContext& context, CPersistentStore& store,
                             std::map<UT_NodePosition, ConstStrokeDataContainer> const& containers);
    // A drawing's key: scene, level and drawing ids.
    static void StoreKey(CPersistentStore& store, AS_DrawingKey const& key);
    static AS_DrawingKey LoadKey(CPersistentStore& store);
    static void StoreTopography(CPersistentStore& store, std::set<Region> const& regions);
    // Empty regions are dropped.
    static void RestoreTopography(CPersistentStore& store, std::set<Region>& regions);

    // Internal steps.
    void LowLevelAddLayer(GR_Layer const& layer);
    void LowLevelAddStroke(GR_VectorStroke* stroke);
    void LowLevelAddStrokes(GR_Layer& layer, ConstStrokeDataContainer const& container);
    // Drops the null strokes and every region naming one; renumbers the rest.
    static void RemoveUnrestoredStrokes(ConstStrokeDataContainer& container);

private:
    Sets& Entry(GR_Layer* layer) { return m_layers[layer]; }
    void DropIfEmpty(GR_Layer* layer);
    bool AddPrimaryNode(GR_Layer const& layer);
    static bool IsTopLevel(GR_Layer const& layer);
    static bool IsFilledZone(GR_Contour const* contour);
    // The strokes block; true when its key is the context's drawing.
    bool ReadStrokes(GR_VectorDrawingObj& drawing, DT_ToolContext& context, CPersistentStore& store,
                     LayerTranslate const* translate);

    LayerMap m_layers;
    std::vector<GR_TextLayer*> m_textLayers;
};

// The selection of a vector context; none for another kind of context.
DT_DrawingSelection* SafeSelectionForDrawing(DT_ToolContext& context);
