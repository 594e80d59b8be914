/*
 * Keeps a scene's levels as a tree in one flat list, where a node stores only its depth, and
 * parents, children and branches are worked out from position. A node's descendants follow it
 * directly with greater depths, and edits have to keep that true. Reparenting and deletion share
 * MoveBranch, which takes a branch out, lets a function object adjust its place and depths, and
 * puts back what is left. The dope sheet view reads a filtered index list that edits mark stale
 * and the next read rebuilds. Node indices are positions, so an edit can shift those a caller
 * holds.
 */
#include "AS_CompositionOrder.h"

#include "AS_DopeSheetLevelObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"

#include <algorithm>
#include <climits>

namespace {

// The kind bit of a level in the group masks; bit 2 names no kind.
int KindBit(AS_DopeSheetLevelType type)
{
    switch (type) {
    case AS_VECTOR_LEVEL:
    case AS_BITMAP_LEVEL:
        return 1;
    case AS_CAMERA_LEVEL:
        return 4;
    case AS_PEG_LEVEL:
        return 8;
    case AS_SOUND_LEVEL:
        return 16;
    case AS_MEDIA_LINK_LEVEL:
        return 32;
    case AS_EFFECT_LEVEL:
        return 64;
    case AS_PARAM_GROUP_LEVEL:
        return 128;
    }
    // A type without a bit gives 0, which no group mask can match.
    return 0;
}

} // namespace

// ---- function objects of the tree edits

int AS_CompositionOrder::BaseModifChilds::operator()(int node, int target, int count)
{
    if (target == -1)
        return 0;
    // Corrects the target for the branch already taken out: with node 2, count 3 and target 7, the
    // target now stands at 4. A target before the branch keeps its index.
    return target > node ? target - count : target;
}

void AS_CompositionOrder::BaseModifChilds::UpdateVect(std::vector<Node>&) {}

int AS_CompositionOrder::ReparentFunc::operator()(int node, int target, int count)
{
    const int position = BaseModifChilds::operator()(node, target, count);
    // The depth is read from the shortened list, so it must be looked up at position, not at
    // target.
    if (target != -1 && position >= 0 && position < m_order.GetSize())
        m_targetDepth = m_order.m_nodes[position].depth;
    return position;
}

void AS_CompositionOrder::ReparentFunc::UpdateVect(std::vector<Node>& branch)
{
    if (branch.empty())
        return;
    // One shift for the whole branch keeps its inner shape: a root at depth 3 going under a parent
    // at depth 1 shifts by 1 + 1 - 3 = -1, so its child at depth 4 ends at 3.
    m_depthShift = m_targetDepth + 1 - branch.front().depth;
    for (Node& node : branch)
        node.depth += m_depthShift;
}

int AS_CompositionOrder::DeleteFunc::operator()(int node, int, int)
{
    // Children that are kept go back in exactly where their parent stood.
    return node;
}

void AS_CompositionOrder::DeleteFunc::UpdateVect(std::vector<Node>& branch)
{
    if (m_deleteChildren || branch.empty()) {
        branch.clear();
        return;
    }
    // Removing only the root hands its children to the root's own parent: depths 2, 3, 4 become 2,
    // 3.
    branch.erase(branch.begin());
    for (Node& node : branch)
        --node.depth;
}

// ---- child scanners

AS_CompositionOrder::ChildScannerBase::ChildScannerBase(AS_CompositionOrder* order, int parent)
    : m_order(order), m_parent(parent)
{
    Reset();
}

void AS_CompositionOrder::ChildScannerBase::Reset()
{
    m_complete = false;
    if (m_parent == -1 || (m_parent >= 0 && m_parent < m_order->GetSize())) {
        m_childDepth = (m_parent == -1 ? 0 : m_order->GetLevelDepth(m_parent)) + 1;
        m_current = m_parent;
    } else {
        // With an invalid parent the expected depth is set so high that GetNextChild finds the
        // first node too shallow and ends at once.
        m_parent = -1;
        m_current = -1;
        m_childDepth = 9999;
    }
}

void AS_CompositionOrder::ChildScannerBase::NextChild()
{
    // A finished scan stays finished until Reset; without this test the -1 set below would start
    // it again at the first node.
    if (m_complete)
        return;
    ++m_current;
    if (m_current >= m_order->GetSize()) {
        m_current = -1;
        m_complete = true;
    }
}

bool AS_CompositionOrder::NoPegRecursionChildScanner::ShouldScanInside(int node)
{
    // The inside of pegs and parameter groups is passed over. A node whose level cannot be found
    // is still entered.
    const AS_DopeSheetLevelObj* level = m_order->GetLevelPtr(static_cast<unsigned int>(node));
    return !level || (level->GetLevelType() != AS_PEG_LEVEL && level->GetLevelType() != AS_PARAM_GROUP_LEVEL);
}

int AS_CompositionOrder::GetNextChild(ChildScannerBase& scanner) const
{
    for (;;) {
        scanner.NextChild();
        if (scanner.m_complete)
            return -1;
        int node = scanner.m_current;
        const int depth = m_nodes[node].depth;
        // The test against m_childDepth lets the scanned parent's own children through even when
        // that parent is a peg. With depths 1, 2, 3, 2, a peg at node 1 and a scan of node 0, node
        // 2 is skipped and the scan goes on at node 3.
        if (node > 0 && depth > scanner.m_childDepth && depth > m_nodes[node - 1].depth &&
            !scanner.ShouldScanInside(node - 1)) {
            // Skip the inside of the node just before: node is its first child.
            const int outerDepth = m_nodes[node - 1].depth;
            while (node < GetSize() && m_nodes[node].depth > outerDepth)
                ++node;
            scanner.m_current = node;
            if (node >= GetSize()) {
                scanner.m_current = -1;
                scanner.m_complete = true;
            }
        }
        // A node shallower than the children means that the parent's branch has ended.
        if (!scanner.m_complete && m_nodes[scanner.m_current].depth < scanner.m_childDepth) {
            scanner.m_current = -1;
            scanner.m_complete = true;
        }
        if (scanner.m_complete)
            return -1;
        if (scanner.ShouldReturnChild())
            return scanner.m_current;
    }
}

// ---- the order

AS_CompositionOrder::AS_CompositionOrder(CDopeSheetObj* scene) : m_scene(scene) {}

AS_CompositionOrder::~AS_CompositionOrder() = default;

void AS_CompositionOrder::Store(CPersistentStore& store) const
{
    store << static_cast<int>(m_nodes.size());
    // Load reads the fields in this same order and under the same version test, so both have to
    // change together.
    const bool withShowChildren = store.GetFileVersion() >= 53;
    for (const Node& node : m_nodes) {
        store << node.levelId << node.levelVisible << node.depth << node.collapsed;
        if (withShowChildren)
            store << node.showChildElements;
        store << node.sceneVisible;
    }
}

void AS_CompositionOrder::Load(CPersistentStore& store)
{
    const std::size_t count = store.ReadCount();
    const bool withShowChildren = store.GetFileVersion() >= 53;
    for (std::size_t i = 0; i < count; ++i) {
        Node node;
        store >> node.levelId >> node.levelVisible >> node.depth >> node.collapsed;
        if (withShowChildren)
            store >> node.showChildElements;
        store >> node.sceneVisible;
        // Pre-order: a tree starts at depth 1 and goes down one level at a time.
        const int parentDepth = m_nodes.empty() ? 0 : m_nodes.back().depth;
        // After a node at depth 2 the next may have depth 1, 2 or 3; a 4 would be a child without
        // a parent. The first node can only have depth 1.
        if (node.depth < 1 || node.depth > parentDepth + 1)
            store.ThrowUnexpectedData();
        m_nodes.push_back(node);
    }
    m_rangeOutOfDate = true;
    // Without a scene no level type can be looked up and the list would come out empty;
    // SetDopeSheet marks it stale once a scene is set.
    if (m_scene)
        UpdateVisibleLevels();
}

void AS_CompositionOrder::AddLevel(const DopeSheetLevelId& id, bool levelVisible)
{
    Node node;
    node.levelId = id;
    node.levelVisible = levelVisible;
    // Inserting at the front raises the index of each existing node by one.
    m_nodes.insert(m_nodes.begin(), node);
    UpdateVisibleLevels();
}

void AS_CompositionOrder::SetVisible(eVisGroup group, int node, bool on)
{
    // The scene flag feeds the frame range and leaves the dope sheet rows alone; only the other
    // flag changes that list. The caller must pass a valid node.
    if (group == AS_COVisIdx::eScene) {
        m_nodes[node].sceneVisible = on;
    } else if (group == AS_COVisIdx::eDopeSheet) {
        m_nodes[node].levelVisible = on;
        UpdateVisibleLevels();
    }
}

AS_DopeSheetLevelObj* AS_CompositionOrder::GetLevelPtr(unsigned int node) const
{
    // A caller's -1 arrives as a huge unsigned value, so the size test turns it into null as well.
    if (!m_scene || node >= m_nodes.size())
        return nullptr;
    return m_scene->GetLevelPtr(m_nodes[node].levelId);
}

int AS_CompositionOrder::GetIdxFromLevelId(const DopeSheetLevelId& id) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_nodes[i].levelId == id)
            return i;
    return -1;
}

int AS_CompositionOrder::GetParentIdx(int node) const
{
    if (node < 0 || node >= GetSize())
        return -1;
    const int depth = m_nodes[node].depth;
    // In this order the parent is the nearest earlier node with a smaller depth. With depths 1, 2,
    // 3, 2, the parent of node 3 is node 0, because nodes 2 and 1 are not shallower.
    for (int i = node - 1; i >= 0; --i)
        if (m_nodes[i].depth < depth)
            return i;
    return -1;
}

int AS_CompositionOrder::GetParentIdx(const DopeSheetLevelId& id) const
{
    return GetParentIdx(GetIdxFromLevelId(id));
}

AS_DopeSheetLevelObj* AS_CompositionOrder::GetParent(const AS_DopeSheetLevelObj* level) const
{
    if (!level)
        return nullptr;
    const int parent = GetParentIdx(GetIdxFromLevelId(level->GetLevelId()));
    return parent == -1 ? nullptr : GetLevelPtr(static_cast<unsigned int>(parent));
}

bool AS_CompositionOrder::IsParentOf(int parent, int child) const
{
    return GetParentIdx(child) == parent;
}

bool AS_CompositionOrder::IsAncestorOf(int ancestor, int node) const
{
    // -1 stands for the root above all trees. The loop below also counts a node as its own
    // ancestor.
    if (ancestor == -1)
        return true;
    while (node != -1) {
        if (ancestor == node)
            return true;
        node = GetParentIdx(node);
    }
    return false;
}

AS_DopeSheetLevelObj* AS_CompositionOrder::GetNextPegParent(const DopeSheetLevelId& id) const
{
    // Climbs past ancestors of other types, so the peg found need not be the direct parent.
    for (int node = GetParentIdx(GetIdxFromLevelId(id)); node != -1; node = GetParentIdx(node)) {
        AS_DopeSheetLevelObj* level = GetLevelPtr(static_cast<unsigned int>(node));
        if (level && level->GetLevelType() == AS_PEG_LEVEL)
            return level;
    }
    return nullptr;
}

int AS_CompositionOrder::GetChildIndex(int parent, int n, bool immediateOnly) const
{
    if (parent < -1 || parent >= GetSize())
        return kNoChild;
    const int parentDepth = parent == -1 ? 0 : m_nodes[parent].depth;
    int count = 0;
    // Stops at the first node outside the parent's branch; n counts from 0. With depths 1, 2, 3,
    // 2, parent 0 and n = 1, the result is node 3 for immediate children and node 2 when all
    // descendants count.
    for (int i = parent + 1; i < GetSize() && m_nodes[i].depth > parentDepth; ++i) {
        if (m_nodes[i].depth == parentDepth + 1 || !immediateOnly) {
            if (count == n)
                return i;
            ++count;
        }
    }
    return kNoChild;
}

int AS_CompositionOrder::GetChildIndex(const DopeSheetLevelId& parent, int n, bool immediateOnly) const
{
    const int node = GetIdxFromLevelId(parent);
    // An unknown id must not be passed on, since -1 would mean the top of the tree and return a
    // top-level node.
    return node == -1 ? kNoChild : GetChildIndex(node, n, immediateOnly);
}

int AS_CompositionOrder::GetVisibleSize(eVisGroup group) const
{
    switch (group) {
    case AS_COVisIdx::eScene:
    case AS_COVisIdx::eTimeline:
        return GetSize();
    case AS_COVisIdx::eDopeSheet:
        return static_cast<int>(DopeSheetList().size());
    }
    return 0;
}

bool AS_CompositionOrder::checkVisibilityIndex(const AS_COVisIdx& index, bool) const
{
    if (index.group < AS_COVisIdx::eScene || index.group > AS_COVisIdx::eDopeSheet)
        return false;
    return index.index >= 0 && index.index < GetVisibleSize(index.group);
}

int AS_CompositionOrder::GetIdxFromVisIdx(const AS_COVisIdx& index) const
{
    if (!checkVisibilityIndex(index))
        return -1;
    // Only dope sheet rows need translating; in the other two groups the row number is the node
    // index.
    return index.group == AS_COVisIdx::eDopeSheet ? DopeSheetList()[index.index] : index.index;
}

AS_COVisIdx AS_CompositionOrder::GetVisIdxFromIdx(eVisGroup group, int node) const
{
    if (group == AS_COVisIdx::eScene || group == AS_COVisIdx::eTimeline)
        return AS_COVisIdx(group, node);
    if (group != AS_COVisIdx::eDopeSheet)
        return AS_COVisIdx(group, -1);
    const std::vector<int>& list = DopeSheetList();
    // The list is ascending, so the search can stop once it has passed node.
    for (std::size_t i = 0; i < list.size() && list[i] <= node; ++i)
        if (list[i] == node)
            return AS_COVisIdx(group, static_cast<int>(i));
    return AS_COVisIdx(group, -1);
}

AS_COVisIdx AS_CompositionOrder::GetVisIdxFromLevelId(eVisGroup group, const DopeSheetLevelId& id) const
{
    switch (group) {
    case AS_COVisIdx::eScene:
    case AS_COVisIdx::eTimeline:
        // Scene and timeline share one numbering, and the result carries the timeline group for
        // both.
        return AS_COVisIdx(AS_COVisIdx::eTimeline, GetIdxFromLevelId(id));
    case AS_COVisIdx::eDopeSheet: {
        const int node = GetIdxFromLevelId(id);
        return node == -1 ? AS_COVisIdx(group, -1) : GetVisIdxFromIdx(group, node);
    }
    }
    return AS_COVisIdx(group, -1);
}

AS_DopeSheetLevelObj* AS_CompositionOrder::GetLevelVisiblePtr(const AS_COVisIdx& index) const
{
    const int node = GetIdxFromVisIdx(index);
    return node == -1 ? nullptr : GetLevelPtr(static_cast<unsigned int>(node));
}

DopeSheetLevelId AS_CompositionOrder::GetVisibleLevelId(const AS_COVisIdx& index) const
{
    const int node = GetIdxFromVisIdx(index);
    return node == -1 ? DopeSheetLevelId() : m_nodes[node].levelId;
}

void AS_CompositionOrder::SetCollapsedVisible(const AS_COVisIdx& index, bool on)
{
    const int node = GetIdxFromVisIdx(index);
    if (node != -1)
        m_nodes[node].collapsed = on;
}

bool AS_CompositionOrder::IsCollapsedVisible(const AS_COVisIdx& index) const
{
    const int node = GetIdxFromVisIdx(index);
    return node != -1 && m_nodes[node].collapsed;
}

bool AS_CompositionOrder::IsVisibleSceneVisible(const AS_COVisIdx& index) const
{
    const int node = GetIdxFromVisIdx(index);
    return node != -1 && m_nodes[node].sceneVisible;
}

bool AS_CompositionOrder::IsAncestorOfVisible(const AS_COVisIdx& ancestor, const AS_COVisIdx& node) const
{
    // An ancestor row that does not resolve becomes -1, which IsAncestorOf accepts as the ancestor
    // of everything.
    return IsAncestorOf(GetIdxFromVisIdx(ancestor), GetIdxFromVisIdx(node));
}

int AS_CompositionOrder::KindMask(const DopeSheetLevelId& id) const
{
    const AS_DopeSheetLevelObj* level = m_scene ? m_scene->GetLevelPtr(id) : nullptr;
    return level ? KindBit(level->GetLevelType()) : 0;
}

bool AS_CompositionOrder::IsSupportVisible(eVisGroup group, const DopeSheetLevelId& id) const
{
    if (group < AS_COVisIdx::eScene || group > AS_COVisIdx::eDopeSheet)
        return false;
    // The bounds test above protects this array access. A mask of 9, for example, would accept
    // drawing levels (1) and pegs (8) but not cameras (4).
    return (KindMask(id) & m_groupMasks[group]) != 0;
}

void AS_CompositionOrder::GetFrameRange(int& first, int& last)
{
    // The scan runs only when the cached bounds are stale. Visible levels covering frames 3 to 10
    // and 1 to 5 give 1 to 10.
    if (m_rangeOutOfDate) {
        m_firstFrame = INT_MAX;
        m_lastFrame = -1;
        for (int i = 0; i < GetSize(); ++i) {
            const AS_DopeSheetLevelObj* level = m_nodes[i].sceneVisible ? GetLevelPtr(i) : nullptr;
            if (!level || level->Range() <= 0 || level->LastDrawableFrame() == -1)
                continue;
            m_firstFrame = std::min<long>(m_firstFrame, level->FirstFrame());
            m_lastFrame = std::max<long>(m_lastFrame, level->LastFrame());
        }
        // No level counted, so both ends become -1 and the starting INT_MAX does not escape.
        if (m_lastFrame == -1)
            m_firstFrame = -1;
        m_rangeOutOfDate = false;
    }
    first = m_firstFrame;
    last = m_lastFrame;
}

int AS_CompositionOrder::CalculateCellRange() const
{
    // Computed anew on each call and with a looser test than GetFrameRange: a visible level needs
    // only a last frame. Having none gives 0, not -1.
    long last = -1;
    for (int i = 0; i < GetSize(); ++i) {
        const AS_DopeSheetLevelObj* level = m_nodes[i].sceneVisible ? GetLevelPtr(i) : nullptr;
        if (level && level->LastFrame() != -1)
            last = std::max(last, level->LastFrame());
    }
    return last == -1 ? 0 : static_cast<int>(last);
}

std::vector<AS_CompositionOrder::Node> AS_CompositionOrder::ExtractDescendance(int node) const
{
    return std::vector<Node>(m_nodes.begin() + node, m_nodes.begin() + LastDescendant(node) + 1);
}

// A leaf returns itself. With depths 1, 2, 3, 2, 1, the result is 2 for node 1 and 3 for node 0.
// The node must be valid.
int AS_CompositionOrder::LastDescendant(int node) const
{
    int last = node;
    while (last + 1 < GetSize() && m_nodes[last + 1].depth > m_nodes[node].depth)
        ++last;
    return last;
}

void AS_CompositionOrder::MoveBranch(int node, int target, bool insertAt, BaseModifChilds& func,
                                     bool lastChild)
{
    // The order matters: the branch is copied before it is erased, func then works on the
    // shortened list, and UpdateVect relies on the depth func has just noted.
    std::vector<Node> branch = ExtractDescendance(node);
    const int count = static_cast<int>(branch.size());
    m_nodes.erase(m_nodes.begin() + node, m_nodes.begin() + node + count);
    // After the last branch is taken out, its old index equals the new size, which is still a
    // valid place to insert.
    const int position = std::clamp(func(node, target, count), 0, GetSize());
    func.UpdateVect(branch);
    int place;
    // As a last child the branch goes behind everything already under the target; the size test
    // keeps LastDescendant from reading past the end.
    if (lastChild)
        place = (position == GetSize() || target == -1) ? GetSize() : LastDescendant(position) + 1;
    else
        place = (insertAt || target == -1) ? position : std::min(position + 1, GetSize());
    m_nodes.insert(m_nodes.begin() + place, branch.begin(), branch.end());
}

void AS_CompositionOrder::DeleteLevel(int node, bool deleteChildren)
{
    if (node < 0 || node >= GetSize())
        return;
    DeleteFunc func(*this, deleteChildren);
    // Passing the node as its own target with insertAt set puts any kept children back into the
    // gap; with deleteChildren nothing is left to insert.
    MoveBranch(node, node, true, func, false);
    UpdateVisibleLevels();
}

void AS_CompositionOrder::DeleteLevel(const DopeSheetLevelId& id)
{
    const int node = GetIdxFromLevelId(id);
    // Deleting by id takes the whole branch along.
    if (node != -1)
        DeleteLevel(node, true);
}

void AS_CompositionOrder::ReorderLevel(int node, int target, bool before)
{
    if (node < 0 || node >= GetSize() || target < 0 || target >= GetSize())
        return;
    const int lastMoved = LastDescendant(node);
    if (target >= node && target <= lastMoved)
        return; // never into its own branch
    // Depths are left as they are, so this suits a target at the same depth, such as a sibling.
    const int movedDepth = m_nodes[node].depth;
    std::vector<Node> branch = ExtractDescendance(node);
    const int count = static_cast<int>(branch.size());
    m_nodes.erase(m_nodes.begin() + node, m_nodes.begin() + node + count);
    BaseModifChilds func(*this);
    int place = func(node, target, count);
    if (!before) {
        // Going after the target also means going after its descendants. With depths 1, 2, 1, 2,
        // moving node 0 after node 2 corrects the target to 0, steps to 1, passes the depth 2 node
        // and inserts at 2.
        ++place;
        while (place < GetSize() && m_nodes[place].depth > movedDepth)
            ++place;
    }
    m_nodes.insert(m_nodes.begin() + place, branch.begin(), branch.end());
    UpdateVisibleLevels();
}

void AS_CompositionOrder::ReorderVisibleLevel(const AS_COVisIdx& node, int target, bool before)
{
    // A row that does not resolve becomes -1, which ReorderLevel ignores.
    ReorderLevel(GetIdxFromVisIdx(node), GetIdxFromVisIdx(node.group, target), before);
}

bool AS_CompositionOrder::ChangeParent(int node, int newParent)
{
    if (node < 0 || node >= GetSize() || newParent < -1 || newParent >= GetSize())
        return false;
    if (newParent >= node && newParent <= LastDescendant(node))
        return false; // a branch cannot go inside itself
    ReparentFunc func(*this);
    // With depths 1, 2, 1, 1, moving node 0 under node 3 finds the parent at 1 in the shortened
    // list, shifts the branch to depths 2, 3 and appends it, giving 1, 1, 2, 3.
    MoveBranch(node, newParent, false, func, true);
    UpdateVisibleLevels();
    return true;
}

bool AS_CompositionOrder::ChangeVisibleParent(const AS_COVisIdx& node, const AS_COVisIdx& parent)
{
    if (node.group != AS_COVisIdx::eTimeline)
        return false;
    // A parent row that does not resolve gives -1, so the branch goes to the end of the list; a
    // node that does not resolve is refused.
    return ChangeParent(GetIdxFromVisIdx(node), GetIdxFromVisIdx(parent));
}

void AS_CompositionOrder::SetDopeSheet(CDopeSheetObj* scene)
{
    // Level types come from the scene, so rows filtered under the previous one no longer hold.
    m_scene = scene;
    UpdateVisibleLevels();
}

void AS_CompositionOrder::Update(CPersistentStore& store)
{
    // Load appends, so old nodes have to go first; its depth check also takes the last node in the
    // list as the starting point.
    m_nodes.clear();
    Load(store);
}

// Made again on the next read, so that adding or removing many levels in a
// row costs one pass, not one a level.
void AS_CompositionOrder::UpdateVisibleLevels()
{
    m_dopeSheetListOutOfDate = true;
}

const std::vector<int>& AS_CompositionOrder::DopeSheetList() const
{
    if (m_dopeSheetListOutOfDate) {
        m_dopeSheetList.clear();
        // Walking the nodes in order keeps the list ascending, as GetVisIdxFromIdx requires. If
        // only node 1 of four is filtered out, the list is 0, 2, 3 and row 1 means node 2.
        for (int i = 0; i < GetSize(); ++i)
            if (m_nodes[i].levelVisible && IsSupportVisible(AS_COVisIdx::eDopeSheet, m_nodes[i].levelId))
                m_dopeSheetList.push_back(i);
        m_dopeSheetListOutOfDate = false;
    }
    return m_dopeSheetList;
}
