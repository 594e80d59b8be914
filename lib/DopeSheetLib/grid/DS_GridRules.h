#pragma once
// The rules of the exposure grid that need no widget: the column move rule,
// the drop decision, geometry and cell texts. The grid and the element list
// feed them from the scene and the pointer.

#include "AS_COVisIdx.h"
#include "DD_DropMode.h"
#include "UT_String.h"

#include <string>
#include <vector>

class AS_CompositionOrder;

// One node of a composition order as the move rule sees it.
struct DS_MoveNode
{
    int depth = 1;
    bool peg = false;
};

// from: visible index of the moved column; to: the visible index it goes
// before (the column count: after the last). Answers in from the moved
// node's index and in to the node index it goes to, -1 when refused; both
// stay when from names no column. columns maps visible indexes to nodes.
void DS_ColumnMoveRule(const std::vector<DS_MoveNode>& nodes, const std::vector<int>& columns, int& from,
                       int& to);
// The same over a scene's order, with its dope-sheet columns.
void DS_ColumnMoveRule(const AS_CompositionOrder& order, int& from, int& to);

// The element list shows hidden elements too; the move rule takes visible
// columns. Maps a dragged row and its drop place to visible indexes; false
// when the dragged element is hidden or the move would not change the
// order of the columns.
bool DS_ListRowsToColumns(const std::vector<bool>& rowVisible, int& from, int& to);

// What the drop test knows once the pointer's place is found.
struct DS_DropQuery
{
    bool insertColumn = false;
    bool selfDrag = false;
    bool insideOwnSelection = false; // the pointed cell lies in the program's selection
    bool levelPayload = false;
    bool filePayload = false;
    bool copyKey = false;
    bool linkKey = false;
    bool shiftKey = false;
    bool mediaLinkEnabled = true;
    int dropColumn = -1;
    int selectionLeft = -1;
    int renderWith = 1; // the receiver's CanRenderWith of the descriptor
    std::string draggedLevelTags;
    std::string draggedFileTags;
    std::string targetTags;
};
// The drop options the grid applies; no copy, move or link when refused.
DD_DropMode DS_DecideDrop(const DS_DropQuery& query);

// Rows are one height: the strut's or the base height (80 with thumbnails).
int DS_GridRowHeight(int strutHeight, bool thumbnails);
inline constexpr int kDS_MinColumnWidth = 40;
inline int DS_GridColumnWidth(int width)
{
    return width < kDS_MinColumnWidth ? kDS_MinColumnWidth : width;
}
// Where auto-scroll moves along one axis: pos is the pointer in the
// viewport, extent its size, first and last the visible rows or columns.
int DS_AutoScrollTarget(int pos, int extent, int first, int last, int lastIndex, bool enabled);

// Cell texts. Names of 200 characters or more are replaced.
inline constexpr std::size_t kDS_NameLimit = 200;
UT_String DS_LimitName(const UT_String& name);
// "A" to "G" for symbols 1 to 7, "X" otherwise.
char16_t DS_MouthLetter(int symbol);
UT_String DS_LipSyncText(const UT_String& name, int symbol);
// A drawing cell: previous is the suffix shown one row above, or null.
UT_String DS_DrawingText(const UT_String& elementName, const UT_String& suffix, const UT_String* previous,
                         bool timingAsBar, bool levelName);
// The characters a cell or element name may not hold.
bool DS_IsValidCellName(const UT_String& name);
