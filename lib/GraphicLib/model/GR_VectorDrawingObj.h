#pragma once
// A vector drawing: a tree of layers of strokes, a tree of text blocks, and
// the registry of the stroke paths. Every path is stored once however many
// strokes, on however many layers, lie on the same geometry.

#include "DB_PersistentTypeIds.h"
#include "GR_BezierPath2d.h"
#include "GR_DrawingObj.h"
#include "GR_SharedPathMap.h"
#include "UT_NodePosition.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GR_Contour;
class GR_DrawingColorRecovery;
class GR_Layer;
class GR_LayerNode;
class GR_StrokeData;
class GR_TextNode;
class GR_VectorStroke;
class UT_Id;
class UT_Node;

class GR_VectorDrawingObj : public GR_DrawingObj
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kGR_VectorDrawingObj;

    // The path registry's parts, by their names in the drawing.
    using StrokeSerialLess = GR_StrokeSerialLess;
    using SharingStrokes = GR_SharingStrokes;
    using PathKey = GR_PathKey;
    using SharedPath = GR_SharedPath;
    using PathProbe = GR_PathProbe;
    using SharedPathMap = GR_SharedPathMap;
    // Equal geometry compares equivalent: point counts, segment counts, the
    // points as stored, then segment degrees (GR_BezierPath2d's order), for
    // maps of paths held elsewhere.
    struct BezierPath2dLessXY
    {
        bool operator()(GR_BezierPath2d const* a, GR_BezierPath2d const* b) const
        {
            return GR_BezierPath2d::BezierPath2dLessXY()(*a, *b);
        }
    };

    // Self-merge modes: none, or a merge pending for the editing access.
    enum SelfMergeMode : std::uint8_t { NoSelfMerge = 0, SelfMergeKeepColors = 1, SelfMergeImported = 2 };

    GR_VectorDrawingObj();
    ~GR_VectorDrawingObj() override;

    void ClearContent();
    void DeleteGraph();
    void DeleteSharedBezierPaths();

    // Graph access.
    UT_Node* GetRootnode() const { return m_layerRoot; }
    UT_Node const* GetConstRootnode() const { return m_layerRoot; }
    UT_Node* GetTextRootnode() const { return m_textRoot; }
    GR_LayerNode* GetBottomLayerNode() const;
    GR_LayerNode* LayerBegin() const { return GetBottomLayerNode(); }
    GR_LayerNode* GetTopLayerNode() const;
    GR_TextNode* GetBottomTextNode() const;
    GR_TextNode* TextLayerBegin() const { return GetBottomTextNode(); }
    GR_TextNode* GetTopTextNode() const;
    bool HasAnyLayer() const;
    GR_Layer* GetTopLayer() const;
    GR_Layer* GetBottomLayer() const;
    GR_Layer* GetLayerAt(unsigned int index) const;
    unsigned int GetLayerCount() const;
    UT_Node* GetNodeAt(UT_NodePosition const& position) const;
    UT_Node* GetTextNodeAt(UT_NodePosition const& position) const;
    GR_Layer* GetLayerAt(UT_NodePosition const& position) const;

    // Graph editing. Inserting takes the node (false, nothing taken, when the
    // place does not exist); erasing deletes it (false for a node of neither
    // graph).
    bool InsertNodeAt(UT_NodePosition const& position, UT_Node& node);
    bool InsertTextNodeAt(UT_NodePosition const& position, UT_Node& node);
    bool Erase(UT_Node* node);

    // The path registry, used by strokes only.
    void Insert(GR_VectorStroke* stroke, GR_StrokeData const& data);
    // As above, for a path the caller gives up (rounded in place, its contents
    // taken when new).
    void Insert(GR_VectorStroke* stroke, GR_BezierPath2d&& path);
    void Copy(GR_VectorStroke* copy, GR_VectorStroke const* source);
    void Move(GR_VectorStroke* stroke);
    void Erase(GR_VectorStroke* stroke);
    SharedPathMap const& GetSharedPaths() const { return m_paths; }
    // Room for this many more paths, for a reader that knows how many
    // strokes come.
    void ReservePaths(std::size_t count) { m_paths.reserve(m_paths.size() + count); }

    // Queries.
    GR_Box2d GetBox() const;
    GR_Box2d GetWorldBBox() const override { return GetBox(); }
    GR_Box2d GetDeviceBBox(CGraphicOps& ops) const override;
    GR_Contour* FindContainingContour(GR_Point2d const& p) const;
    bool IsIntersecting(GR_BezierPath2d const& path) const override;
    bool IsColorCoherent() const;
    bool IsColorUsed(UT_Id const& color) const;
    // The caller owns the new stroke data.
    void GetAllDataStrokes(std::vector<GR_StrokeData*>& strokes) const;

    // Drawing: layers, then text layers, through the context's renderer; top
    // layers first while the context is flattening.
    void Draw(CGraphicOps& ops) override;
    // The centre line of every stroke, then the frame of every text layer.
    void DrawOutline(CGraphicOps& ops, VS_RGBA colour) override;

    std::uint8_t GetSelfMergeMode() const { return m_selfMerge; }
    void SetSelfMergeMode(std::uint8_t mode) { m_selfMerge = mode; }

    // The drawing record (GR_VectorDrawingRecord.cpp). Damaged data raises
    // DB_Exception and leaves the drawing empty; a path the record cannot
    // count raises DB_Exception while writing.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;
    void StoreGraph(CPersistentStore& store) const;
    void LoadGraph(CPersistentStore& store, std::vector<GR_VectorStroke*>& refused);
    void StoreNode(CPersistentStore& store, UT_Node const& node) const;
    // A new node with its subtree, owned by the caller, as are the strokes
    // its layers refused (delete them once the stream is read).
    UT_Node* LoadNode(CPersistentStore& store, std::vector<GR_VectorStroke*>& refused);
    // Read from newer files only, kept in memory, never written.
    bool GetExtraFlag() const { return m_extraFlag; }
    double GetExtraValue(int index) const { return m_extraValues[index == 0 ? 0 : 1]; }
    // The drawing's own pivot is the extra flag and values.
    bool HasPivot() const { return m_extraFlag; }
    void SetPivot(double x, double y)
    {
        m_extraFlag = true;
        m_extraValues[0] = x;
        m_extraValues[1] = y;
    }
    // Paths registered with the stream while reading it: a path number read
    // later is accepted only when it names one of them.
    // The stroke whose path took the number when it was registered.
    void RegisterLoadedPath(CPersistentStore& store, GR_VectorStroke const* stroke);
    GR_VectorStroke const* FindLoadedPath(CPersistentStore& store, unsigned int number) const;
    // Scopes of one read: the outermost one forgets the paths registered
    // with the stream when it starts and when it ends, so that no stale path
    // ever passes for one of the stream.
    class ReadScope
    {
    public:
        explicit ReadScope(GR_VectorDrawingObj& drawing) : m_drawing(drawing)
        {
            if (m_drawing.m_readDepth++ == 0)
                m_drawing.m_loadedPaths.clear();
        }
        ~ReadScope()
        {
            if (--m_drawing.m_readDepth == 0)
                m_drawing.m_loadedPaths = {};
        }
        ReadScope(ReadScope const&) = delete;
        ReadScope& operator=(ReadScope const&) = delete;

    private:
        GR_VectorDrawingObj& m_drawing;
    };

private:
    bool InsertInGraph(UT_Node*& root, UT_NodePosition const& position, UT_Node& node);
    // Finds or adds the record of a path equal to the given one; a copy of the
    // path is made only when a record is added (a path given by rvalue gives
    // up its contents instead).
    SharedPath const* FindOrAddPath(GR_BezierPath2d const& path);
    SharedPath const* FindOrAddPath(GR_BezierPath2d&& path);
    static void Join(GR_VectorStroke* stroke, SharedPath const* record, GR_VectorDrawingObj* owner);
    void Leave(GR_VectorStroke* stroke);

    bool m_extraFlag = false;
    double m_extraValues[2] = {0.0, 0.0};
    UT_Node* m_layerRoot = nullptr;
    UT_Node* m_textRoot = nullptr;
    SharedPathMap m_paths;
    std::uint8_t m_selfMerge = NoSelfMerge;
    // Reading state of the drawing record.
    UT_Node* ReadNode(CPersistentStore& store, std::vector<GR_VectorStroke*>& refused, int graph, int depth);
    void ReadLayerList(CPersistentStore& store, std::vector<GR_VectorStroke*>& refused);
    void RecordColors(GR_DrawingColorRecovery& recovery) const;
    int m_readDepth = 0;
    // By the number the stream gave each path.
    std::vector<GR_VectorStroke const*> m_loadedPaths;
};
