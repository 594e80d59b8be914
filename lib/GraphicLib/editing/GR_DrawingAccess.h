#pragma once
// The one way tools, importers and the loader change a vector drawing: open a
// batch, queue stroke operations, close it. Closing executes the queue, cuts
// every new or moved stroke at every crossing with the strokes of its layer
// until no crossing is left, then settles each touched layer. Structural
// changes go out to listeners as events carrying tree positions.

#include "GR_Color.h"
#include "GR_Layer.h"
#include "GR_Point2d.h"
#include "GR_Segment2d.h"
#include "GR_StrokeAccess.h"
#include "GR_StrokeSet.h"
#include "GR_VectorStroke.h"
#include "UT_NodePosition.h"
#include "UT_SharedPtr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CGraphicOps;
class GR_BezierPath2d;
class GR_Component;
class GR_Contour;
class GR_DrawingObj;
class GR_GeometricHashTable;
class GR_Joint;
class GR_LineStyle;
class GR_LayerNode;
class GR_PathHalvingsCache;
class GR_StrokeData;
class GR_TextLayer;
class GR_TextNode;
class GR_VectorDrawingObj;
class UT_Node;

class GR_DrawingAccess
{
public:
    // How a batch resolves fill colours when it closes.
    enum FillType : std::int32_t {
        TopologicalLastVote = 1,
        NoFill = 2,
        TopologicalMostVotes = 3,
        Heuristic = 4,
        HeuristicAlternative = 5,
    };

    // The state of one stroke in the batch.
    enum Operation : std::int32_t {
        NoOperation = 0,
        InsertOperation = 1,
        MoveOperation = 2,
        EraseOperation = 3,
        CancelledOperation = 4,
    };
    // Looked up, never walked in its own order: work over the queue goes in
    // stroke creation order.
    using OperationMap = std::unordered_map<GR_VectorStroke*, Operation>;

    class GR_Listener
    {
    public:
        struct Event
        {
            enum Type : std::int32_t { Insert = 0, Erase = 1, Modify = 2, Move = 3 };

            Event() = default;
            Event(Type t, UT_NodePosition const& f) : type(t), from(f) {}
            Event(Type t, UT_NodePosition const& f, UT_NodePosition const& to_) : type(t), from(f), to(to_) {}

            Type type = Modify;
            UT_NodePosition from;
            UT_NodePosition to; // for a move: in the tree without the node at its old place
        };

        virtual ~GR_Listener() = default;
        // The node is the layer or group node concerned.
        virtual void Notify(GR_VectorDrawingObj const& drawing, UT_Node const& node, Event const& event) = 0;
    };
    using Event = GR_Listener::Event;

    // Keeps every structural event (modifications are ignored), in order.
    class GR_ChangeListener : public GR_Listener
    {
    public:
        using EventIterator = std::vector<Event>::const_iterator;

        void Notify(GR_VectorDrawingObj const& drawing, UT_Node const& node, Event const& event) override;

        std::vector<Event> const& GetEvents() const { return m_events; }
        // Empty when the node at p was erased on the way.
        UT_NodePosition GetTranslatedLayerPosition(UT_NodePosition const& p) const;
        // Where the nodes inserted during the recording are now.
        void GetAllNewLayerPosition(std::set<UT_NodePosition>& out) const;
        void GetAllNewLayers(GR_VectorDrawingObj const& drawing, std::vector<GR_Layer*>& out) const;
        UT_NodePosition WalkPosition(UT_NodePosition const& p, EventIterator first, EventIterator last,
                                     bool* erased = nullptr) const;

    private:
        std::vector<Event> m_events;
    };

    // Follows one layer: keeps the last event of its layer node.
    class GR_LayerListener : public GR_Listener
    {
    public:
        explicit GR_LayerListener(GR_Layer& layer) : m_layer(&layer) {}
        void Notify(GR_VectorDrawingObj const& drawing, UT_Node const& node, Event const& event) override;

        Event m_lastEvent{Event::Insert, UT_NodePosition()};

    private:
        GR_Layer* m_layer;
    };

    // One place where a stroke must be cut.
    struct Intersection
    {
        GR_Point2d point;
        GR_VectorStroke* stroke = nullptr; // the first stroke sharing the path
        double parameter = 0.0;
        bool cutByCutter = false;
    };
    struct IntersectionLess
    {
        bool operator()(Intersection const& a, Intersection const& b) const;
    };
    // The places found to cut, as a set under IntersectionLess would keep
    // them (of equal ones the first found), gathered in a list and sorted
    // once: a merge finds hundreds of thousands.
    class IntersectionSet
    {
    public:
        void insert(Intersection const& cut) { m_cuts.push_back(cut); }
        // The places kept, each once; and every place found, repeats too.
        std::size_t size();
        std::size_t RawSize() const { return m_cuts.size(); }
        void clear()
        {
            m_cuts.clear();
            m_sorted = 0;
        }
        // In the set's order.
        std::vector<Intersection> const& Sorted();

    private:
        std::vector<Intersection> m_cuts;
        std::size_t m_sorted = 0; // the leading places already sorted and kept once
    };

    // One tally of fill colour votes: the strokes of one layer of origin
    // voting for one colour object.
    struct ColorElement
    {
        ColorElement() = default;
        ColorElement(GR_Layer* l, UT_SharedPtr<GR_Color> c, std::int32_t n = 0);
        // Layers by the position of their nodes (higher layers last), then
        // colours in the order their first votes came (the newest last); the
        // count takes no part.
        bool operator<(ColorElement const& other) const;

        GR_Layer* layer = nullptr;
        UT_SharedPtr<GR_Color> colour;
        std::int32_t count = 0;
        UT_NodePosition position;      // of the layer's node, cached for the order
        std::uint64_t layerOrder = 0;  // first vote of the layer, for layers without a node
        std::uint64_t colourOrder = 0; // first vote of the colour object
    };

    explicit GR_DrawingAccess(CGraphicOps* ops = nullptr);
    // Copies share the geometric index.
    GR_DrawingAccess(GR_DrawingAccess const&) = default;
    GR_DrawingAccess& operator=(GR_DrawingAccess const&) = default;
    virtual ~GR_DrawingAccess() = default;

    // Null, or a drawing that is not a vector drawing, clears the current one.
    void SetCurrentDrawing(GR_DrawingObj* drawing);
    GR_VectorDrawingObj* GetCurrentDrawing() const { return m_drawing; }
    void SetGrOps(CGraphicOps* ops) { m_ops = ops; }
    CGraphicOps* GetGrOps() const { return m_ops; }
    void AddListener(GR_Listener* listener);
    void RemoveListener(GR_Listener* listener);

    // The batch. Batches do not nest.
    void BeginOperations(FillType fill);
    void EndOperations(bool cleanUp);
    bool IsBatchOpen() const { return m_batchOpen; }
    // The crossings one batch may cut strokes at, over all its rounds (each
    // makes a piece): past them the batch cuts nothing more, keeps its
    // strokes whole, and says so. Process-wide; a million by default.
    static std::size_t GetCutLimit();
    static void SetCutLimit(std::size_t cuts);
    // Whether the last batch stopped cutting at the limit.
    bool WasCuttingStopped() const { return m_cuttingStopped; }
    // Settling a layer goes over what changed in it since it was last
    // settled (the components its journal names, with all they hold) when
    // the rest is as that settle left it; a settle whose colours would then
    // depend on the order votes came in settles the whole layer instead.
    // Whole settling every time is for comparing the two. Process-wide.
    static void SetWholeSettling(bool whole);
    static bool IsWholeSettling();
    // How the layers of the batches since the access was made were settled:
    // whole, or over their changes, and the components gone over that way;
    // and the settles of changes that met competing colours and went whole.
    struct SettleWork
    {
        std::uint64_t wholeLayers = 0;
        std::uint64_t changedLayers = 0;
        std::uint64_t components = 0;
        std::uint64_t contested = 0;
    };
    SettleWork const& GetSettleWork() const { return m_settleWork; }
    // The work of the crossing searches since the access was made: cell
    // entries of the grid index read, boxes of the queued strokes' tree
    // tested, pairs of paths crossed, and pairs passed over because they
    // cannot cross (see MeetOnlyAtAnEnd).
    struct SearchWork
    {
        std::uint64_t cellEntries = 0;
        std::uint64_t boxTests = 0;
        std::uint64_t pathPairs = 0;
        std::uint64_t endPairs = 0;
    };
    SearchWork const& GetSearchWork() const { return m_searchWork; }
    // Whether the search, crossing a with b, certainly finds nothing: two
    // single straight segments with an end in common, not both their last
    // points, and not parallel. The grid's pieces meet their neighbours so.
    static bool MeetOnlyAtAnEnd(GR_BezierPath2d const& a, GR_BezierPath2d const& b);
    FillType GetFillType() const { return m_fillType; }

    // Queued stroke operations. Stroke pointers are valid until the batch
    // closes. Inserting into no layer makes nothing (null).
    GR_VectorStroke* Insert(GR_StrokeData const& data, GR_Layer* layer);
    void Insert(std::vector<GR_StrokeData*>& list, GR_Layer* layer);
    GR_VectorStroke* Copy(GR_VectorStroke const* stroke, GR_Layer* layer);
    void Move(GR_VectorStroke* stroke, GR_Layer* layer);
    void Erase(GR_VectorStroke* stroke);
    // Immediate attribute changes.
    void SetColor(GR_VectorStroke* stroke, UT_SharedPtr<GR_Color> const& color,
                  GR_VectorStroke::StrokeSide side);
    void SetLineStyle(GR_VectorStroke* stroke, GR_LineStyle const& style);
    OperationMap const& GetOperations() const { return m_operations; }
    std::set<GR_Layer*> const& GetTouchedLayers() const { return m_touchedLayers; }

    // Announcing changes: a layer modified (once a batch), and node events
    // raised by the node operations.
    void Notify(GR_Layer* layer, Event::Type type);
    void Notify(UT_Node const& node, Event const& event);

    // Queries of the picking and selection tools; they change nothing.
    // The nearest stroke passing within the square root of maxDistanceSq of
    // p: out takes the first stroke sharing its path and the path parameter
    // of the nearest point. False (out unchanged) when none does.
    bool GetClosestPoint(GR_Point2d const& p, double maxDistanceSq,
                         std::pair<GR_VectorStroke*, double>& out) const;
    // Adds the strokes with an end inside the lasso or crossed by it; with
    // withStartInside also the closed strokes around the lasso's start (a
    // click inside). Without a current drawing out is emptied.
    void GetIntersectingVectorStroke(GR_BezierPath2d const& lasso, GR_StrokeSet& out,
                                     bool withStartInside) const;
    // Adds the stroke and every stroke joined to it, joint after joint, with
    // an equal line style; not across ends made by the cutter.
    static void FindConnectedLineStyles(GR_VectorStroke* stroke, std::set<GR_VectorStroke*>& out);

    // Fill colour operations of the paint tools (inside a batch).
    void SetContourColor(GR_Contour* contour, UT_SharedPtr<GR_Color>& color);
    void SetContourAndChildrenColor(GR_Contour* contour, UT_SharedPtr<GR_Color>& color);
    static bool IsContourColorEqual(GR_Contour const* contour, UT_SharedPtr<GR_Color> const& color);
    static bool IsContourAndChildrenColorEqual(GR_Contour const* contour,
                                               UT_SharedPtr<GR_Color> const& color);

    // Steps of settling a layer, public for the tools that run them alone.
    void ResolveColors(GR_Layer* layer);
    void TopologicalResolveColors(GR_Layer* layer);
    void HeuristicResolveColors(GR_Layer* layer);
    void CleanUpStrokes(GR_Layer* layer, bool cleanUp);
    void CleanUpColors(GR_Layer* layer);
    // The winning vote under the batch's fill type; false when none wins.
    bool GetTopColorElement(ColorElement& out) const;
    void InsertColor(GR_Layer* layer, UT_SharedPtr<GR_Color> const& color, int votes);
    void ClearColorVotes();

    // Brings the geometric index up to date for the current drawing.
    void LoadMatrix() const;
    // The index, up to date; null without a current drawing.
    GR_GeometricHashTable* GetGeometricIndex() const;

    // Layer, node and paste operations. Creating and moving nodes is done
    // inside a batch (layer and group nodes raise events, text nodes none);
    // the operations after them open and close a batch of their own and do
    // nothing while a batch is open. Creations return null when the drawing
    // refuses the position.
    GR_LayerNode* CreateLayerNodeAt(GR_Layer::LayerType kind, UT_NodePosition const& p);
    UT_Node* CreateGroupNodeAt(UT_NodePosition const& p);
    // Just above the node, or at the top when it is null.
    GR_Layer* CreateLayerAbove(GR_Layer::LayerType kind, UT_Node const* node);
    // At the node's place (it moves up), or at the bottom when it is null.
    GR_Layer* CreateLayerUnder(GR_Layer::LayerType kind, UT_Node const* node);
    // Moves the node at from to just before the node now at to.
    bool MoveNode(UT_NodePosition const& to, UT_NodePosition const& from);
    GR_TextNode* CreateTextNodeAt(UT_NodePosition const& p);
    GR_TextLayer* CreateTextLayerAbove(UT_Node const* node);
    bool MoveTextNode(UT_NodePosition const& to, UT_NodePosition const& from, UT_NodePosition& newPosition);
    // Recreates the node and what lies below it at p; strokes are queued.
    UT_Node* PasteNodeAt(UT_NodePosition const& p, UT_Node const& node);

    // True when the node was a layer node (erased through its strokes).
    bool EraseNodeAt(UT_NodePosition const& p);
    bool EraseTextNodeAt(UT_NodePosition const& p);
    void Erase(GR_Layer* layer);
    void Move(GR_Layer const* from, GR_Layer* to);
    void Clear();
    // The kind all the layers share; Default when none or they differ.
    GR_Layer::LayerType GetLayerType(std::set<GR_Layer*>& layers) const;
    void Merge(std::set<GR_Layer*>& layers);
    void Merge();
    // Takes and deletes the list's elements; null when the new layer did not
    // survive the batch.
    GR_Layer* CreateLayerAbove(std::vector<GR_StrokeData*>& list, GR_Layer::LayerType kind,
                               GR_Layer const* above);
    GR_TextLayer* CreateTextLayerAbove(GR_TextLayer const* unused);
    // Cuts every layer with the shapes; what they leave removable goes.
    void EraseStrokes(std::vector<GR_StrokeData*> const& list);
    void Erase(std::vector<GR_StrokeData*>& list);
    // Only the source's layer graph is pasted, above everything there.
    void Paste(GR_VectorDrawingObj const* source);
    void PasteOnEmptyDrawing(GR_VectorDrawingObj const* source);
    void SelfMergeCurrentDrawing();

private:
    bool CanOpenBatch() const;
    UT_Node* PasteNodeAtPriv(UT_NodePosition const& p, UT_Node const& node);
    bool MoveInGraph(bool textGraph, UT_NodePosition const& to, UT_NodePosition const& from,
                     UT_NodePosition& moved);
    // Erases a node with its event, then every group node left empty above it.
    void LowLevelEraseNode(UT_Node* node);
    void LowLevelEraseTextNode(UT_Node* node);
    void TellListeners(UT_Node const& node, Event const& event);
    void SeparateColorsFromSource();

private:
    void ExecuteOperations();
    void FindIntersections(OperationMap& operations, IntersectionSet& found);
    void SplitStrokes(IntersectionSet& found, OperationMap& operations);
    // Settling one touched layer when the batch closes (GR_DrawingAccessSettle.cpp).
    void SettleLayer(GR_Layer* layer, bool cleanUp);
    // Settles the changed components and what they hold; false, with
    // nothing changed, when the whole layer must be settled.
    bool SettleChanges(GR_Layer* layer);
    void TopologicalResolveColors(GR_Contour* contour);
    // Whether the winning vote would depend on the order colours voted in.
    bool IsTopColorContested() const;
    void SetContourColorAndLineStyle(GR_Contour* contour);
    void CleanUpStrokes(GR_Layer* layer, bool cleanUp, std::vector<GR_Joint const*> const& joints,
                        std::vector<GR_VectorStroke*> strokes);
    void CleanUpColors(GR_Component* component);
    void CleanUpColors(GR_Contour* contour);
    void CleanUpContourColor(GR_Contour* contour);
    bool SameColors(UT_SharedPtr<GR_Color> const& a, UT_SharedPtr<GR_Color> const& b) const;
    // `records` is scratch, kept by the caller across pairs.
    void IntersectWith(GR_VectorStroke* s, GR_VectorStroke* u, GR_PathHalvingsCache& halvings,
                       std::vector<GR_Segment2d::Intersection>& records, IntersectionSet& found) const;
    void QueuePiece(GR_BezierPath2d const& piece, GR_VectorStroke const* source, Intersection const* start,
                    Intersection const* end, OperationMap& operations);
    // Takes a stroke out of its layer and the index, then deletes it.
    void DeleteStroke(GR_VectorStroke* stroke);
    void RemoveFromIndex(GR_VectorStroke* stroke);

    GR_VectorDrawingObj* m_drawing = nullptr;
    CGraphicOps* m_ops = nullptr;
    mutable std::shared_ptr<GR_GeometricHashTable> m_index;
    mutable std::uint64_t m_indexStamp;
    std::set<GR_Listener*> m_listeners;
    FillType m_fillType = TopologicalLastVote;
    bool m_batchOpen = false;
    bool m_cuttingStopped = false;
    std::size_t m_batchCuts = 0;
    SearchWork m_searchWork;
    OperationMap m_operations;
    std::set<GR_Layer*> m_touchedLayers;
    std::set<ColorElement> m_colorVotes;
    // When each layer and colour object cast its first vote since the tallies
    // were last cleared; the colours are held so that no address is reused.
    std::unordered_map<GR_Layer const*, std::uint64_t> m_layerVoteOrder;
    std::unordered_map<GR_Color const*, std::pair<std::uint64_t, UT_SharedPtr<GR_Color>>> m_colourVoteOrder;
    std::uint64_t m_nextVoteOrder = 0;
    SettleWork m_settleWork;
    // While settling changes: contested votes are watched for, and colour
    // clean-up goes only into the components named.
    bool m_watchContest = false;
    bool m_contested = false;
    std::unordered_set<GR_Component const*> const* m_cleanUpDomain = nullptr;
};

// The colour covering the greatest length of the contour's border (ties go to
// the colour met last along the border); null included.
UT_SharedPtr<GR_Color> GetBestContourColor(GR_Contour const* contour);
