/*
 * Keeps the levels of a scene in one flat vector where depth alone encodes parentage, so a branch
 * is a contiguous run of nodes and tree edits move such runs. Callers name a level by node index,
 * by level id or by an AS_COVisIdx, which counts within a visibility group, and the GetIdxFrom and
 * GetVisIdxFrom methods convert between them. Node indexes are positions in the vector, so one
 * kept across an edit may name another level. The dope sheet list and the frame range are cached,
 * each with its own out-of-date flag.
 */
#pragma once
// The level tree of a scene: one node per level in pre-order (a node, all its
// descendants, then its next sibling), each with its depth (1 at top level).
// The compositor walks it, the timeline shows it as rows, the dope sheet as a
// filtered list of columns.

#include "AS_COVisIdx.h"
#include "AS_LevelIds.h"
#include "CPersistentObjBase.h"

#include <vector>

class AS_DopeSheetLevelObj;
class CDopeSheetObj;

class AS_CompositionOrder : public CPersistentObjBase
{
public:
    using eVisGroup = AS_COVisIdx::eVisGroup;

    struct Node
    {
        DopeSheetLevelId levelId = kNoLevelId;
        bool levelVisible = true;
        bool timelineVisible = false; // not stored
        // Depths 1, 2, 3, 2, 1 make node 0 the parent of nodes 1 and 3, node 1 the parent of node
        // 2, and node 4 a second top-level node. A node may be at most one deeper than the node
        // before it, or its parent would be missing.
        int depth = 1;
        bool collapsed = false;
        bool showChildElements = true;
        bool sceneVisible = true;
        bool considered = true;         // not stored
        bool includeChildGroups = true; // not stored
    };

    // Tree edits share one step (MoveBranch); these say where the moved
    // branch goes and how it changes.
    class BaseModifChilds
    {
    public:
        explicit BaseModifChilds(AS_CompositionOrder& order) : m_order(order) {}
        virtual ~BaseModifChilds() = default;
        virtual int operator()(int node, int target, int count);
        virtual void UpdateVect(std::vector<Node>& branch);

    protected:
        AS_CompositionOrder& m_order;
    };
    class ReparentFunc : public BaseModifChilds
    {
    public:
        using BaseModifChilds::BaseModifChilds;
        int operator()(int node, int target, int count) override;
        void UpdateVect(std::vector<Node>& branch) override;

    private:
        // UpdateVect gets only the branch, so whatever it must know of the target has to be kept
        // in members. Each node needs the same shift: a branch with depths 2, 3 put under a parent
        // of depth 3 becomes 4, 5.
        int m_depthShift = 1;
        int m_targetDepth = 0;
    };
    class DeleteFunc : public BaseModifChilds
    {
    public:
        DeleteFunc(AS_CompositionOrder& order, bool deleteChildren)
            : BaseModifChilds(order), m_deleteChildren(deleteChildren)
        {
        }
        int operator()(int node, int target, int count) override;
        void UpdateVect(std::vector<Node>& branch) override;

    private:
        bool m_deleteChildren;
    };

    // Walks the children of one node (-1: the top-level nodes).
    class ChildScannerBase
    {
    public:
        ChildScannerBase(AS_CompositionOrder* order, int parent);
        virtual ~ChildScannerBase() = default;
        // Decides whether a scan enters the node's own children. Under node 0 of depths 1, 2, 3,
        // 2, the scanner that always enters covers nodes 1, 2 and 3, the one that never does
        // covers 1 and 3.
        virtual bool ShouldScanInside(int node) = 0;
        virtual bool ShouldReturnChild() = 0;
        void Reset();
        bool IsScanComplete() const { return m_complete; }

    private:
        // NextChild is private, so a scan is advanced through the order's GetNextChild; the
        // position stays in the scanner, which lets several scans run over one order.
        friend class AS_CompositionOrder;
        void NextChild();

        AS_CompositionOrder* m_order;
        bool m_complete = false;
        int m_parent;
        int m_current = -1;
        int m_childDepth = 1;
    };
    class AllChildScanner : public ChildScannerBase
    {
    public:
        using ChildScannerBase::ChildScannerBase;
        bool ShouldScanInside(int) override { return true; }
        bool ShouldReturnChild() override { return true; }
    };
    class ImmediateChildScanner : public ChildScannerBase
    {
    public:
        using ChildScannerBase::ChildScannerBase;
        bool ShouldScanInside(int) override { return false; }
        bool ShouldReturnChild() override { return true; }
    };
    class NoPegRecursionChildScanner : public ChildScannerBase
    {
    public:
        NoPegRecursionChildScanner(AS_CompositionOrder* order, int parent)
            : ChildScannerBase(order, parent), m_order(order)
        {
        }
        bool ShouldScanInside(int node) override;
        bool ShouldReturnChild() override { return true; }

    private:
        // The base keeps its pointer private, so ShouldScanInside needs this second one to look at
        // the node; both come from the same constructor argument.
        AS_CompositionOrder* m_order;
    };

    // Distinct from -1, which as a parent index means the top level: a missing child passed on as
    // -1 would name the top-level nodes instead.
    static constexpr int kNoChild = -2;

    explicit AS_CompositionOrder(CDopeSheetObj* scene = nullptr);
    // Memberwise: nodes and caches are duplicated together with their flags, but m_scene is only a
    // pointer, so both orders refer to the same scene.
    AS_CompositionOrder(const AS_CompositionOrder&) = default;
    AS_CompositionOrder& operator=(const AS_CompositionOrder&) = default;
    ~AS_CompositionOrder() override;

    // Appends the nodes read to those present.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;
    // A new top-level node in front of every other.
    virtual void AddLevel(const DopeSheetLevelId& id, bool levelVisible);

    // Queries by node index (the index must be valid).
    int GetSize() const { return static_cast<int>(m_nodes.size()); }
    DopeSheetLevelId GetLevelId(int node) const { return m_nodes[node].levelId; }
    int GetLevelDepth(int node) const { return m_nodes[node].depth; }
    bool IsLevelVisible(int node) const { return m_nodes[node].levelVisible; }
    bool IsTimelineVisible(int node) const { return m_nodes[node].timelineVisible; }
    bool IsCollapsed(int node) const { return m_nodes[node].collapsed; }
    bool IsShowChildElements(int node) const { return m_nodes[node].showChildElements; }
    bool IsSceneVisible(int node) const { return m_nodes[node].sceneVisible; }
    bool IsConsidered(int node) const { return m_nodes[node].considered; }
    bool IncludeChildGroups(int node) const { return m_nodes[node].includeChildGroups; }
    void SetTimelineVisible(int node, bool on) { m_nodes[node].timelineVisible = on; }
    void SetCollapsed(int node, bool on) { m_nodes[node].collapsed = on; }
    void SetShowChildElements(int node, bool on) { m_nodes[node].showChildElements = on; }
    void SetConsidered(int node, bool on) { m_nodes[node].considered = on; }
    void SetIncludeChildGroups(int node, bool on) { m_nodes[node].includeChildGroups = on; }
    void SetSceneVisible(int node, bool on) { SetVisible(AS_COVisIdx::eScene, node, on); }
    void SetLevelVisible(int node, bool on) { SetVisible(AS_COVisIdx::eDopeSheet, node, on); }
    void SetVisible(eVisGroup group, int node, bool on);
    // Refers to the live vector, so iterators and element references taken from it do not survive
    // an edit that inserts or removes nodes.
    const std::vector<Node>& GetNodes() const { return m_nodes; }

    AS_DopeSheetLevelObj* GetLevelPtr(unsigned int node) const;
    int GetIdxFromLevelId(const DopeSheetLevelId& id) const;
    int GetParentIdx(int node) const;
    int GetParentIdx(const DopeSheetLevelId& id) const;
    AS_DopeSheetLevelObj* GetParent(const AS_DopeSheetLevelObj* level) const;
    bool IsParentOf(int parent, int child) const;
    bool IsAncestorOf(int ancestor, int node) const;
    AS_DopeSheetLevelObj* GetNextPegParent(const DopeSheetLevelId& id) const;
    // kNoChild when there is no n-th child.
    int GetChildIndex(int parent, int n, bool immediateOnly) const;
    int GetChildIndex(const DopeSheetLevelId& parent, int n, bool immediateOnly) const;

    // Visible indexes.
    int GetVisibleSize(eVisGroup group) const;
    bool checkVisibilityIndex(const AS_COVisIdx& index, bool = false) const;
    // A visible index skips hidden nodes: if node 1 of four is the only one hidden in the group,
    // visible indexes 0, 1, 2 are nodes 0, 2, 3.
    int GetIdxFromVisIdx(const AS_COVisIdx& index) const;
    int GetIdxFromVisIdx(eVisGroup group, int index) const
    {
        return GetIdxFromVisIdx(AS_COVisIdx(group, index));
    }
    AS_COVisIdx GetVisIdxFromIdx(eVisGroup group, int node) const;
    AS_COVisIdx GetVisIdxFromLevelId(eVisGroup group, const DopeSheetLevelId& id) const;
    AS_DopeSheetLevelObj* GetLevelVisiblePtr(const AS_COVisIdx& index) const;
    AS_DopeSheetLevelObj* GetLevelVisiblePtr(eVisGroup group, int index) const
    {
        return GetLevelVisiblePtr(AS_COVisIdx(group, index));
    }
    DopeSheetLevelId GetVisibleLevelId(const AS_COVisIdx& index) const;
    DopeSheetLevelId GetVisibleLevelId(eVisGroup group, int index) const
    {
        return GetVisibleLevelId(AS_COVisIdx(group, index));
    }
    void SetCollapsedVisible(const AS_COVisIdx& index, bool on);
    bool IsCollapsedVisible(const AS_COVisIdx& index) const;
    bool IsVisibleSceneVisible(const AS_COVisIdx& index) const;
    bool IsAncestorOfVisible(const AS_COVisIdx& ancestor, const AS_COVisIdx& node) const;
    bool IsSupportVisible(eVisGroup group, const DopeSheetLevelId& id) const;

    // Frame range of the scene-visible levels, cached until invalidated.
    void GetFrameRange(int& first, int& last);
    int CalculateCellRange() const;
    // Only raises the flag, so a run of changes costs no recalculation of the range until it is
    // next asked for.
    void InvalidateFrameRange() { m_rangeOutOfDate = true; }
    bool IsFrameRangeOutOfDate() const { return m_rangeOutOfDate; }

    // Tree edits.
    void DeleteLevel(int node, bool deleteChildren);
    void DeleteLevel(const DopeSheetLevelId& id);
    void ReorderLevel(int node, int target, bool before);
    void ReorderVisibleLevel(const AS_COVisIdx& node, int target, bool before);
    bool ChangeParent(int node, int newParent);
    bool ChangeVisibleParent(const AS_COVisIdx& node, const AS_COVisIdx& parent);
    void SetDopeSheet(CDopeSheetObj* scene);
    CDopeSheetObj* GetDopeSheet() const { return m_scene; }
    // Reads the body again in place of the nodes (snapshot restore).
    void Update(CPersistentStore& store);

    int GetNextChild(ChildScannerBase& scanner) const;

protected:
    void MoveBranch(int node, int target, bool insertAt, BaseModifChilds& func, bool lastChild);
    void UpdateVisibleLevels();

private:
    // Returns copies of the nodes, so a branch can be altered while m_nodes still holds it
    // unchanged.
    std::vector<Node> ExtractDescendance(int node) const;
    int LastDescendant(int node) const;
    int KindMask(const DopeSheetLevelId& id) const;
    // The nodes shown in the dope sheet, in order.
    const std::vector<int>& DopeSheetList() const;

    // May be null: the constructor defaults to no scene, and SetDopeSheet can supply one later.
    CDopeSheetObj* m_scene = nullptr;
    std::vector<Node> m_nodes;
    mutable std::vector<int> m_dopeSheetList;
    // Mutable, like the list, because DopeSheetList is const and has to be able to rebuild on
    // demand. Starts true, so the empty list is not mistaken for a result.
    mutable bool m_dopeSheetListOutOfDate = true;
    int m_groupMasks[3] = {253, 253, 49};
    bool m_rangeOutOfDate = true;
    // Placeholder until the first calculation; m_rangeOutOfDate starts true, so -1 does not count
    // as a cached range.
    int m_firstFrame = -1;
    int m_lastFrame = -1;
};
