/*
 * Decides, from plain values, where a dragged column may go, what a drop does, where auto-scroll
 * heads and which text a cell shows. The move rule works on a composition order flattened to
 * depths, in which a node's parent is the nearest earlier node of smaller depth. List drags are
 * first turned into visible column indexes, which the move rule then turns into node indexes.
 * Apart from the scene overload, the strings loaded from the table and the drop adapters, the
 * results follow from the arguments alone.
 */
#include "DS_GridRules.h"

#include "AS_CompositionOrder.h"
#include "AS_PegLevelObj.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_FileDragAdapter.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <algorithm>

namespace {

// Walks back to the nearest node of smaller depth. With depths 1, 2, 2, 1, node 2 has parent 0 and
// node 3 has none, so -1. The -2 for a bad index must differ from -1, or a place outside the order
// would pass for a top-level sibling.
int MoveParent(const std::vector<DS_MoveNode>& nodes, int node)
{
    if (node < 0 || node >= static_cast<int>(nodes.size()))
        return -2; // no node: never anyone's parent
    for (int k = node - 1; k >= 0; --k)
        if (nodes[static_cast<std::size_t>(k)].depth < nodes[static_cast<std::size_t>(node)].depth)
            return k;
    return -1;
}

} // namespace

// A column may only move among the children of its own parent, and target stays -1 when the place
// belongs to another one. With four nodes of depth 1, all visible, moving 0 before 2 finds target
// 2, lowered to 1 because node 0 leaves first. With depths 1, 2, 1, 1, moving node 1 before 3 is
// refused. The entries of columns must be valid node indexes.
void DS_ColumnMoveRule(const std::vector<DS_MoveNode>& nodes, const std::vector<int>& columns, int& from,
                       int& to)
{
    const int count = static_cast<int>(columns.size());
    const int size = static_cast<int>(nodes.size());
    if (from < 0 || from >= count)
        return;
    const int moved = columns[static_cast<std::size_t>(from)];
    const int parent = MoveParent(nodes, moved);
    int target = -1;
    if (to > 0 && to < count) {
        const int above = columns[static_cast<std::size_t>(to - 1)];
        const int next = above + 1;
        // A peg right after the left neighbour may have no column of its own, so it is looked at
        // before the column on the right.
        if (next < size && nodes[static_cast<std::size_t>(next)].peg &&
            (parent == MoveParent(nodes, next) || parent == MoveParent(nodes, above))) {
            target = next;
        } else {
            const int at = columns[static_cast<std::size_t>(to)];
            if (parent == MoveParent(nodes, at) || parent == MoveParent(nodes, at - 1))
                target = at;
        }
        if (target > moved)
            --target; // the moved node leaves its place first
    } else if (to >= count) {
        const int last = columns[static_cast<std::size_t>(count - 1)];
        // The last column may lie deep inside a sibling's subtree, so its ancestors are searched
        // for one that shares the moved node's parent.
        for (int n = last; n >= 0; n = MoveParent(nodes, n))
            if (MoveParent(nodes, n) == parent) {
                target = last;
                break;
            }
    } else {
        // Before the first column there is no left neighbour to compare. A node of depth 1 tries
        // place 0 and one of depth 2 place 1, which holds only if that place has the same parent.
        const int place = nodes[static_cast<std::size_t>(moved)].depth - 1;
        if (place >= 0 && place < size && MoveParent(nodes, place) == parent)
            target = place;
    }
    from = moved;
    to = target;
}

void DS_ColumnMoveRule(const AS_CompositionOrder& order, int& from, int& to)
{
    std::vector<DS_MoveNode> nodes;
    nodes.reserve(static_cast<std::size_t>(order.GetSize()));
    for (int n = 0; n < order.GetSize(); ++n)
        nodes.push_back({order.GetLevelDepth(n), dynamic_cast<const AS_PegLevelObj*>(order.GetLevelPtr(
                                                     static_cast<unsigned>(n))) != nullptr});
    std::vector<int> columns;
    const int count = order.GetVisibleSize(AS_COVisIdx::eDopeSheet);
    for (int i = 0; i < count; ++i)
        columns.push_back(order.GetIdxFromVisIdx(AS_COVisIdx::eDopeSheet, i));
    DS_ColumnMoveRule(nodes, columns, from, to);
}

bool DS_ListRowsToColumns(const std::vector<bool>& rowVisible, int& from, int& to)
{
    const int rows = static_cast<int>(rowVisible.size());
    if (from < 0 || from >= rows || !rowVisible[static_cast<std::size_t>(from)])
        return false;
    // Counts the visible rows above a row. With rows shown, hidden, shown, shown, dragging row 3
    // to place 1 gives column 2 to place 1. Dragging row 0 to place 2 crosses only the hidden row
    // and is refused as no change.
    const auto visibleBefore = [&](int row) {
        return static_cast<int>(
            std::count(rowVisible.begin(), rowVisible.begin() + std::clamp(row, 0, rows), true));
    };
    const int column = visibleBefore(from);
    const int place = visibleBefore(to);
    if (place == column || place == column + 1)
        return false;
    from = column;
    to = place;
    return true;
}

// Builds a proposal from the keys and the drag's origin, then lets the adapters judge it for drops
// onto cells; a new column skips them. The link key outranks the copy key, and a drag from the
// program itself moves unless copy is held.
DD_DropMode DS_DecideDrop(const DS_DropQuery& q)
{
    DD_DropMode none;
    if (q.selfDrag && !q.insertColumn && q.insideOwnSelection)
        return none;
    if (!q.levelPayload && !q.filePayload)
        return none;
    DD_DropMode proposal;
    if (q.linkKey) {
        if (!q.filePayload)
            return none; // only files are linked
        proposal.m_link = true;
    } else if (q.selfDrag && !q.copyKey) {
        proposal.m_move = true;
    } else {
        proposal.m_copy = true;
    }
    DD_DropMode result;
    if (q.insertColumn) {
        proposal.m_pasteMode = DD_DropMode::kInsert;
        result = proposal;
    } else {
        if (q.shiftKey) {
            proposal.m_pasteMode = DD_DropMode::kInsert;
            // The source gap closes only when the cells are inserted back into the column they
            // came from.
            proposal.m_removeMode = q.selfDrag && q.dropColumn == q.selectionLeft
                                        ? DD_DropMode::kRemoveAndClose
                                        : DD_DropMode::kClear;
        } else {
            proposal.m_pasteMode = DD_DropMode::kOverwrite;
            proposal.m_removeMode = DD_DropMode::kClear;
        }
        const AS_COVisIdx at(AS_COVisIdx::eDopeSheet, q.dropColumn);
        if (q.levelPayload && q.renderWith != 2)
            result = DD_CellItrDragAdapter::CanDrop(proposal, q.draggedLevelTags, q.targetTags, at);
        // A library item the elements did not take: an image into an image
        // column, anything linked into a media link.
        if (q.filePayload && !result.m_copy && !result.m_link)
            result = DD_FileDragAdapter::CanDrop(proposal, q.draggedFileTags, q.targetTags, at);
    }
    // Tested on the result, so it covers inserted columns as well as links granted by an adapter.
    if (result.m_link && !q.mediaLinkEnabled)
        return none;
    return result;
}

int DS_GridRowHeight(int strutHeight, bool thumbnails)
{
    return std::max(strutHeight, thumbnails ? 80 : 20);
}

// The outer ten pixels at each end scroll by one index, stopping at the first and last. In a
// viewport of 200, positions 0 to 9 go back and 191 upwards go on. Elsewhere the answer is the
// middle of the visible range, an index already in view.
int DS_AutoScrollTarget(int pos, int extent, int first, int last, int lastIndex, bool enabled)
{
    if (enabled) {
        if (pos <= 9)
            return first == 0 ? 0 : first - 1;
        if (pos > extent - 10)
            return last == lastIndex ? last : last + 1;
    }
    return (first + last) / 2;
}

UT_String DS_LimitName(const UT_String& name)
{
    if (name.size() >= kDS_NameLimit)
        return UT_LoadString(UT_String("IDS_NAME_TOO_LONG"), "DS_Strings");
    return name;
}

char16_t DS_MouthLetter(int symbol)
{
    return symbol >= 1 && symbol <= 7 ? static_cast<char16_t>(u'A' + symbol - 1) : u'X';
}

UT_String DS_LipSyncText(const UT_String& name, int symbol)
{
    const UT_String letter(1, DS_MouthLetter(symbol));
    if (name.empty())
        return letter;
    // The limit applies to the finished text. The brackets, spaces and letter add 6 characters, so
    // a name of 193 still fits and one of 194 is replaced.
    return DS_LimitName(name + UT_String(u" ( ") + letter + UT_String(u" )"));
}

UT_String DS_DrawingText(const UT_String& elementName, const UT_String& suffix, const UT_String* previous,
                         bool timingAsBar, bool levelName)
{
    // Tested before the length limits, so a repeated drawing shows the bar even when its name is
    // too long to show.
    if (timingAsBar && previous && *previous == suffix)
        return UT_String(u"|");
    if (levelName) {
        if (elementName.size() + suffix.size() + 1 >= kDS_NameLimit)
            return UT_LoadString(UT_String("IDS_NAME_TOO_LONG"), "DS_Strings");
        const UT_String format = UT_LoadString(UT_String("IDS_DRAWING_NAME_COMPOSITOR"), "DS_Strings");
        return UT_FormatMessage(format.c_str(), elementName, suffix);
    }
    return DS_LimitName(suffix);
}

bool DS_IsValidCellName(const UT_String& name)
{
    // An empty name passes, as it holds none of these characters.
    return name.find_first_of(u".*/\\<>:?\"|") == UT_String::npos;
}
