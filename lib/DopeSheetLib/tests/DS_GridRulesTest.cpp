// The exposure grid's rules without a widget: the column move rule and its
// use by the element list, the drop decision, geometry, cell texts, the
// grid events, the thumbnail refresh queue and the sound-cell picture.

#include "DS_GridRules.h"
#include "DS_PallixGrid.h"
#include "DS_RefreshThumbSys.h"
#include "DS_SoundThumbnailMgr.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A, peg P, B and C hooked on P, D: columns A B C D are nodes 0 2 3 4.
const std::vector<DS_MoveNode> kTree = {{1, false}, {1, true}, {2, false}, {2, false}, {1, false}};
// Turns a column index into a node index. Node 1, the peg, has no column, so from column 1 on the
// two differ by one: column 3 is node 4.
const std::vector<int> kColumns = {0, 2, 3, 4};

// The first pair holds columns, with the target given as the place to insert before. The second
// pair holds the nodes expected back, where a toNode of -1 means the move is refused.
struct MoveCase
{
    int from, to;
    int fromNode, toNode;
};

TEST(DS_ColumnMove, moves_keep_elements_under_their_parent)
{
    // On a move to the right the target is counted after the moved node has been taken out. B to
    // place 3 aims at D, node 4, and gives 4 - 1 = 3; D to place 4 aims past the end, node 5, and
    // gives 4. Moves to the left need no such correction.
    const MoveCase cases[] = {
        {0, 0, 0, 0},  // a top element to the front
        {3, 0, 4, 0},  // D to the front
        {1, 0, 2, -1}, // B is under P, which is not first: refused
        {3, 4, 4, 4},  // after the last column, under the same parent
        {1, 4, 2, -1}, // B after D would leave P
        {0, 2, 0, -1}, // A between B and C would enter P
        {3, 1, 4, 1},  // D before B goes before the peg
        {2, 1, 3, 2},  // C before B
        {1, 3, 2, 3},  // B after C: the moved node leaves its place first
        {7, 1, 7, 1},  // no such column: unchanged
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // The rule takes columns in and writes nodes back through the same two variables, so each
        // case works on copies.
        int from = c.from;
        int to = c.to;
        DS_ColumnMoveRule(kTree, kColumns, from, to);
        EXPECT_EQ(from, c.fromNode);
        EXPECT_EQ(to, c.toNode);
    }
}

TEST(DS_ColumnMove, list_rows_map_to_visible_columns_or_are_refused)
{
    // Rows A, hidden B, C, D.
    const std::vector<bool> visible = {true, false, true, true};
    // Rows count hidden elements and columns do not: A, C and D are rows 0, 2 and 3 but columns 0,
    // 1 and 2. Moving row 2 to row 4, the end, therefore gives column 1 and place 3. In refused
    // cases column and place are not compared.
    struct Case
    {
        int from, to;
        bool allowed;
        int column, place;
    };
    const Case cases[] = {
        {1, 0, false, 1, 0}, // a hidden element does not move
        {0, 2, false, 0, 2}, // before C: A stays where its column is
        {0, 3, true, 0, 2},  // before D
        {3, 0, true, 2, 0},  // D to the front
        {2, 4, true, 1, 3},  // C after D
        {3, 4, false, 3, 4}, // D is last already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        int from = c.from;
        int to = c.to;
        ASSERT_EQ(DS_ListRowsToColumns(visible, from, to), c.allowed);
        if (c.allowed) {
            EXPECT_EQ(from, c.column);
            EXPECT_EQ(to, c.place);
        } else {
            // A refused move leaves the source row as it was. The target is not checked, so
            // callers should not rely on it.
            EXPECT_EQ(from, c.from);
        }
    }
}

// The base query for most cases: one column of cells dragged over three columns. Tags are three
// letters per column, so dropColumn 1 picks the middle three of targetTags. selectionLeft equals
// dropColumn, which places the drop in the column the drag came from.
DS_DropQuery Levels(bool self)
{
    DS_DropQuery q;
    q.levelPayload = true;
    q.selfDrag = self;
    q.draggedLevelTags = "VEC";
    q.targetTags = "VECVECVEC";
    q.dropColumn = 1;
    q.selectionLeft = 1;
    return q;
}

TEST(DS_DropDecision, actions_and_modes)
{
    // paste and remove are compared only when the decision is a drop, so the values 1, 1 in
    // refused cases carry no meaning.
    struct Case
    {
        const char* what;
        DS_DropQuery query;
        bool copy, move, link;
        int paste, remove;
    };
    std::vector<Case> cases;
    {
        // Dropping cells back onto themselves is refused, but only while no columns are inserted:
        // the later self drag with insertColumn set goes through with the same flag.
        DS_DropQuery q = Levels(true);
        q.insideOwnSelection = true;
        cases.push_back({"own selection", q, false, false, false, 1, 1});
    }
    {
        DS_DropQuery q;
        q.insertColumn = true;
        cases.push_back({"no payload", q, false, false, false, 1, 1});
    }
    {
        // The link key alone is not enough. Dragged cells cannot be linked, while the file payload
        // in the next block can.
        DS_DropQuery q = Levels(false);
        q.linkKey = true;
        q.insertColumn = true;
        cases.push_back({"link of cells", q, false, false, false, 1, 1});
    }
    {
        DS_DropQuery q;
        q.filePayload = true;
        q.linkKey = true;
        q.insertColumn = true;
        cases.push_back({"link of a file", q, false, false, true, 1, 1});
        q.mediaLinkEnabled = false;
        cases.push_back({"link while links are off", q, false, false, false, 1, 1});
    }
    {
        DS_DropQuery q = Levels(true);
        q.insertColumn = true;
        q.insideOwnSelection = true;
        cases.push_back({"self drag into new columns", q, false, true, false, 1, 1});
        // Each case keeps its own copy of the query, so changing q afterwards builds the next case
        // without touching the one already stored.
        q.copyKey = true;
        cases.push_back({"with the copy key", q, true, false, false, 1, 1});
    }
    {
        // Paste mode 2 overwrites the target cells and mode 1 inserts. Plain cells overwrite, and
        // shift switches to inserting.
        DS_DropQuery q = Levels(false);
        cases.push_back({"cells overwrite", q, true, false, false, 2, 1});
        q.shiftKey = true;
        cases.push_back({"shift inserts", q, true, false, false, 1, 1});
    }
    {
        // Remove mode 0 needs both shift and a drop in the selection's own column. With dropColumn
        // 2 against selectionLeft 1 the source cells are cleared instead, mode 1.
        DS_DropQuery q = Levels(true);
        q.shiftKey = true;
        cases.push_back({"shift in own column closes the gap", q, false, true, false, 1, 0});
        q.dropColumn = 2;
        cases.push_back({"shift in another column clears", q, false, true, false, 1, 1});
    }
    {
        DS_DropQuery q = Levels(false);
        q.renderWith = 2;
        cases.push_back({"partly renderable: no adapter", q, false, false, false, 1, 1});
    }
    {
        // A template: its elements beside its library item.
        DS_DropQuery q = Levels(false);
        // With both payloads present, the kind of the middle target column decides: VEC takes the
        // elements as a copy, MML takes the item as a link, and SND takes neither.
        q.filePayload = true;
        q.draggedFileTags = "ZQV";
        cases.push_back({"template onto cells its elements fit", q, true, false, false, 2, 1});
        q.targetTags = "VECMMLVEC";
        cases.push_back({"template linked onto a media link", q, false, false, true, 2, 1});
        q.targetTags = "VECSNDVEC";
        cases.push_back({"template onto a sound", q, false, false, false, 1, 1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DD_DropMode mode = DS_DecideDrop(c.query);
        EXPECT_EQ(mode.m_copy, c.copy);
        EXPECT_EQ(mode.m_move, c.move);
        EXPECT_EQ(mode.m_link, c.link);
        if (mode.IsDrop()) {
            EXPECT_EQ(mode.m_pasteMode, c.paste);
            EXPECT_EQ(mode.m_removeMode, c.remove);
        }
    }
}

TEST(DS_DropDecision, the_adapter_refuses_cells_of_another_kind)
{
    DS_DropQuery q = Levels(false);
    // Everything but the tag equals the accepted "cells overwrite" case above, so a refusal can
    // come only from the kind of the cells.
    q.draggedLevelTags = "SND";
    EXPECT_FALSE(DS_DecideDrop(q).IsDrop());
}

TEST(DS_GridGeometry, rows_columns_and_auto_scroll)
{
    // A height of 0 means that none is set and falls back to 20, or to 80 with the flag on. Column
    // widths are raised to at least 40, as 39 shows.
    EXPECT_EQ(DS_GridRowHeight(0, false), 20);
    EXPECT_EQ(DS_GridRowHeight(0, true), 80);
    EXPECT_EQ(DS_GridRowHeight(26, false), 26);
    EXPECT_EQ(DS_GridColumnWidth(39), 40);
    EXPECT_EQ(DS_GridColumnWidth(40), 40);
    EXPECT_EQ(DS_GridColumnWidth(120), 120);
    // Close to an edge the target is one row beyond the visible range, kept within 0 and 99:
    // position 9 gives 10 - 1 = 9, and 191 of 200 gives 19 + 1 = 20. Anywhere else, or when
    // disabled, it is the middle row, (10 + 19) / 2 = 14.
    struct Case
    {
        int pos, first, last;
        bool enabled;
        int target;
    };
    // A viewport 200 pixels high, rows 0 .. 99.
    const Case cases[] = {
        {9, 10, 19, true, 9},    {9, 0, 9, true, 0},      {10, 10, 19, true, 14},
        {191, 10, 19, true, 20}, {191, 90, 99, true, 99}, {5, 10, 19, false, 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DS_AutoScrollTarget(c.pos, 200, c.first, c.last, 99, c.enabled), c.target) << c.pos;
}

TEST(DS_CellTexts, drawing_lip_sync_and_long_names)
{
    const UT_String a(u"1");
    const UT_String element(u"Walk");
    EXPECT_EQ(DS_DrawingText(element, a, nullptr, true, true), UT_String(u"Walk-1"));
    // A cell with the same drawing as the one before it shows a bar. With the first flag off it
    // repeats the full text, and with the second off as well the element name is dropped.
    EXPECT_EQ(DS_DrawingText(element, a, &a, true, true), UT_String(u"|"));
    EXPECT_EQ(DS_DrawingText(element, a, &a, false, true), UT_String(u"Walk-1"));
    EXPECT_EQ(DS_DrawingText(element, a, &a, false, false), UT_String(u"1"));
    // The longest text allowed has 199 characters. 198 plus the hyphen and "2" makes 200 and is
    // replaced by the message, while 197 makes exactly 199 and passes.
    const UT_String longName(198, u'n');
    EXPECT_EQ(DS_DrawingText(longName, UT_String(u"2"), nullptr, true, true), UT_String(u"Name too long"));
    EXPECT_EQ(DS_DrawingText(UT_String(197, u'n'), UT_String(u"2"), nullptr, true, true).size(), 199U);
    // Values 1 to 7 stand for the letters A to G, so 3 is C and 7 is G. Anything outside, here 0
    // and 8, falls back to X.
    EXPECT_EQ(DS_LipSyncText(UT_String(), 0), UT_String(u"X"));
    EXPECT_EQ(DS_LipSyncText(UT_String(), 8), UT_String(u"X"));
    EXPECT_EQ(DS_LipSyncText(UT_String(), 7), UT_String(u"G"));
    EXPECT_EQ(DS_LipSyncText(UT_String(u"ah"), 3), UT_String(u"ah ( C )"));
    EXPECT_TRUE(DS_IsValidCellName(UT_String(u"A-12 b")));
    // Each character is tried by itself or between two letters, and one of them is enough to make
    // the name invalid.
    for (const char16_t* bad : {u"a.b", u"*", u"a/b", u"\\", u"<", u">", u":", u"?", u"\"", u"|"})
        EXPECT_FALSE(DS_IsValidCellName(UT_String(bad))) << UT_String(bad).ToQString().toStdString();
}

// Stores a copy of each event, because the data arrives by reference and is read only after all
// the calls have been made.
class EventLog : public DS_PallixGridObserverInterface
{
public:
    void OnUpdatePallixGrid(const DS_PallixGridUpdateData& data) override { events.push_back(data); }
    std::vector<DS_PallixGridUpdateData> events;
};

TEST(DS_GridEvents, each_raise_fills_its_kind_and_fields_and_tells_everyone)
{
    DS_PallixGridObservable grid;
    EventLog first;
    EventLog second;
    grid.AddObserver(&first);
    grid.AddObserver(&second);
    grid.PXGGridReOrder(nullptr, 4, 1);
    grid.PXLevelHide(nullptr, 3);
    grid.PXGUpdateDragExposure(nullptr, {AS_COVisIdx::eDopeSheet, 2}, 5, {AS_COVisIdx::eDopeSheet, 2}, 9);
    grid.PXGChangeColumnSize(nullptr, {AS_COVisIdx::eDopeSheet, 1}, 40);
    DD_DropMode mode;
    mode.m_move = true;
    grid.PXDropDrag(nullptr, nullptr, mode, true, false, {AS_COVisIdx::eDopeSheet, 3}, 7);
    // Passing an observer as the originator leaves it out, so second misses this one event; the
    // null originators above reach both logs.
    grid.PXGRenameCell(&second, UT_String(u"B"), true);
    ASSERT_EQ(first.events.size(), 6U);
    ASSERT_EQ(second.events.size(), 5U); // the originator is not told
    const auto& e = first.events;
    EXPECT_EQ(e[0].kind, DS_PallixGridUpdateData::eGridReOrder);
    EXPECT_EQ(e[0].firstIndex, 4);
    EXPECT_EQ(e[0].secondIndex, 1);
    EXPECT_EQ(e[1].kind, 6);
    EXPECT_EQ(e[1].firstIndex, 3);
    // Events about a single column fill both indices with the same value, so a handler may read
    // either.
    EXPECT_EQ(e[1].secondIndex, 3);
    EXPECT_EQ(e[2].kind, 10);
    EXPECT_EQ(e[2].sourceRow, 5);
    EXPECT_EQ(e[2].targetRow, 9);
    EXPECT_EQ(e[2].targetColumn.index, 2);
    EXPECT_EQ(e[3].kind, 11);
    // The new width travels in targetRow; this kind of event has no field of its own for it.
    EXPECT_EQ(e[3].targetRow, 40);
    EXPECT_EQ(e[4].kind, 9);
    EXPECT_TRUE(e[4].dropMode.m_move);
    EXPECT_TRUE(e[4].insertColumn);
    EXPECT_EQ(e[4].targetColumn.index, 3);
    EXPECT_EQ(e[4].targetRow, 7);
    // The drop was raised without a source position, so the source column keeps its unset value,
    // index -1 in the timeline group.
    EXPECT_EQ(e[4].sourceColumn.group, AS_COVisIdx::eTimeline);
    EXPECT_EQ(e[4].sourceColumn.index, -1);
    EXPECT_EQ(e[5].kind, 2);
    EXPECT_EQ(e[5].text, UT_String(u"B"));
    EXPECT_TRUE(e[5].renameExposure);
}

void PrintTo(const ColRow& cell, std::ostream* out)
{
    *out << "(" << cell.level.GetValue() << ", " << cell.row << ")";
}

// Copies the queue into a vector, so that a test can compare order and duplicates in one go. A
// ColRow lists the row first: {9, b} is row 9 of element b.
std::vector<ColRow> Queue(const DS_RefreshThumbSys& refresh)
{
    return {refresh.GetQueue().begin(), refresh.GetQueue().end()};
}

TEST(DS_RefreshThumbSys, queue_order_duplicates_and_states)
{
    DS_RefreshThumbSys refresh;
    // a gets the higher id on purpose: when the queue is later filled by element id, b has to come
    // first although a was used first.
    const DopeSheetLevelId a(2002);
    const DopeSheetLevelId b(2001);
    ColRow out;
    EXPECT_FALSE(refresh.GetCurrent(&out));
    // A null target is accepted, so a caller can ask whether anything is queued without fetching
    // it.
    EXPECT_FALSE(refresh.GetCurrent(nullptr));

    refresh.UpdateCurrent(a, 3, true, false); // unknown and stale-only: nothing
    EXPECT_TRUE(Queue(refresh).empty());
    refresh.UpdateCurrent(a, 3, false, false); // unknown: queued without an entry
    EXPECT_EQ(Queue(refresh).size(), 1U);
    EXPECT_TRUE(refresh.GetTable().empty());
    // Emptying the queue also records (a, 3) as stale in the table, which it was not in before.
    // That is why it turns up in the full list further down.
    refresh.ResetCurrent();

    refresh.UpdateGlobal(a, 1, true);
    refresh.UpdateCurrent(a, 1, true, false); // up to date: nothing
    EXPECT_TRUE(Queue(refresh).empty());
    // Without the stale-only flag a cell is queued even though it is up to date.
    refresh.UpdateCurrent(a, 1, false, false);
    refresh.UpdateCurrent(a, 1, false, true); // again, at the front
    ASSERT_TRUE(refresh.GetCurrent(&out));
    EXPECT_EQ(out, (ColRow{1, a}));
    EXPECT_EQ(Queue(refresh).size(), 2U);
    refresh.RemoveCurrent(a, 1); // both occurrences
    EXPECT_TRUE(Queue(refresh).empty());
    // Taking a cell off the queue does not touch its state: it was up to date and still is.
    EXPECT_TRUE(refresh.GetTable().at(ColRow{1, a}));

    refresh.UpdateGlobal(a, 5, false);
    refresh.UpdateGlobal(b, 9, false);
    refresh.UpdateGlobal(a, 0, false);
    refresh.UpdateGlobal(b, 2, false);
    refresh.MakeAllunSynchCurrent(); // element id order, then rows; (a, 3) was reset to stale
    // (a, 1) is missing because it is the one entry still up to date.
    EXPECT_EQ(Queue(refresh), (std::vector<ColRow>{{2, b}, {9, b}, {0, a}, {3, a}, {5, a}}));
    // A second pass finds the same five stale cells and must not queue them twice.
    refresh.MakeAllunSynchCurrent();
    EXPECT_EQ(Queue(refresh).size(), 5U);

    refresh.SkipCurrent(ColRow{9, b});
    // Skipping drops the cell from the queue but leaves it stale, so a later pass over the stale
    // cells can pick it up again.
    EXPECT_FALSE(refresh.GetTable().at(ColRow{9, b}));
    EXPECT_EQ(Queue(refresh).size(), 4U);
    refresh.SkipCurrent(ColRow{9, b}); // not queued: nothing
    EXPECT_EQ(Queue(refresh).size(), 4U);
    refresh.ResetCurrent();
    EXPECT_TRUE(Queue(refresh).empty());
    EXPECT_FALSE(refresh.GetTable().at(ColRow{0, a}));
    refresh.ClearAll();
    EXPECT_TRUE(refresh.GetTable().empty());
}

TEST(DS_ThumbnailRefreshOrder, outward_from_the_current_cell_within_the_region)
{
    using Cells = std::vector<std::pair<int, int>>;
    // Columns 2, 1, 3, 4, 0; in each the frames 2, 1, 3, 0, 4; the start once.
    Cells expected;
    // Each column is finished before the next one starts. The arguments give the frame before the
    // column, whereas the resulting pairs hold the column first.
    for (const int c : {2, 1, 3, 4, 0})
        for (const int f : {2, 1, 3, 0, 4})
            expected.emplace_back(c, f);
    EXPECT_EQ(DS_ThumbnailRefreshOrder(0, 0, 4, 4, 2, 2), expected);
    // The current cell outside: from the top left cell.
    EXPECT_EQ(DS_ThumbnailRefreshOrder(3, 1, 4, 2, 7, 0), (Cells{{1, 3}, {1, 4}, {2, 3}, {2, 4}}));
    // An edge column: every column still comes once.
    const Cells edge = DS_ThumbnailRefreshOrder(0, 0, 0, 5, 0, 0);
    EXPECT_EQ(edge, (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    // An empty region (the selection outside the visible cells): the start cell only.
    EXPECT_EQ(DS_ThumbnailRefreshOrder(10, 0, 5, 3, 1, 1), (Cells{{0, 10}}));
    // Nothing twice over a larger region.
    const Cells big = DS_ThumbnailRefreshOrder(0, 0, 59, 39, 17, 23);
    // 40 columns by 60 frames. The size alone could hide one cell done twice and another left out,
    // so the set below checks that the pairs are distinct.
    EXPECT_EQ(big.size(), 40U * 60U);
    const std::set<std::pair<int, int>> distinct(big.begin(), big.end());
    EXPECT_EQ(distinct.size(), big.size());
}

// The backgrounds used here have grey values above 240, so a limit of 60 tells drawn lines from
// background with room for softened edges.
bool Dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 60;
}

TEST(DS_SoundThumbnail, peaks_axes_and_thin_rows)
{
    const unsigned long white = 0xFFFFFF;
    // The axis of a mono wave stands in the middle, x = 32, and the full peak of 127 reaches 31
    // pixels to either side, to 1 and 63. Column 20 stays light, so the space between is not
    // filled.
    const QImage mono = DS_SoundThumbnailMgr::PaintWave({{127, 0}}, false, QSize(64, 50), white);
    EXPECT_EQ(mono.size(), QSize(64, 50));
    EXPECT_FALSE(Dark(mono, 0, 20));
    EXPECT_TRUE(Dark(mono, 1, 20));
    EXPECT_TRUE(Dark(mono, 63, 20));
    EXPECT_TRUE(Dark(mono, 32, 20)); // the axis
    EXPECT_FALSE(Dark(mono, 20, 20));

    // Each channel has its own half with its axis at 16 or 48, and a full peak reaches 15 pixels:
    // 1 to 31 on the left, 33 to 63 on the right. Columns 0 and 32 stay free and keep the halves
    // apart.
    const QImage stereo = DS_SoundThumbnailMgr::PaintWave({{127, 127}}, true, QSize(64, 50), white);
    for (int x : {1, 16, 31, 33, 48, 63})
        EXPECT_TRUE(Dark(stereo, x, 20)) << x;
    for (int x : {0, 32})
        EXPECT_FALSE(Dark(stereo, x, 20)) << x;

    // 100 pairs: each drawn one pixel high, half a pixel apart.
    AS_SoundLevel::WaveForm many(100, {64, 0});
    const QImage thin = DS_SoundThumbnailMgr::PaintWave(many, false, QSize(64, 50), 0xFEF3ED);
    // A peak of 64 is about half of 127 and so reaches about 16 pixels from the axis: 32 - 16 =
    // 16.
    EXPECT_TRUE(Dark(thin, 16, 10)); // a = 16
    // The colour number holds red in its lowest byte: 0xFEF3ED is red 0xED = 237, green 0xF3 = 243
    // and blue 0xFE = 254. Reading it as plain RGB would swap red and blue.
    EXPECT_EQ(QColor(thin.pixel(10, 10)), QColor(237, 243, 254));

    // A wave without any pairs still gets both axes, drawn over the full height from row 0 to row
    // 49.
    const QImage silent = DS_SoundThumbnailMgr::PaintWave({}, true, QSize(64, 50), white);
    EXPECT_TRUE(Dark(silent, 16, 0));
    EXPECT_TRUE(Dark(silent, 48, 49));
    EXPECT_FALSE(Dark(silent, 10, 10));
}

} // namespace
