// Timeline rows: the header's faces, geometry, buttons and rename field; the
// track's bar, selection, symbols and ghost; the row list's own selection
// walks.

#include "TL_FrameSymbol.h"
#include "TL_RowFixture.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// Colours here are blue, green, red from the high byte down, the reverse of QColor's order:
// 0x000094DD is red 0xDD, green 0x94, blue 0. A value copied from a QColor must have its red and
// blue swapped.
constexpr unsigned long kOrange = 0x000094DD;
constexpr unsigned long kLockedRed = 0x004040FF;

// The using line keeps the base's other OnNotified overloads visible, which the override below
// would otherwise hide.
class RecordingListener : public TL_Listener
{
public:
    using TL_Listener::OnNotified;
    void OnNotified(TL_Notifier*) override { ++told; }
    int told = 0;
};

// The leftmost column of the rectangle holding a pixel of the colour; -1
// when none does.
int FirstColumnOf(const QImage& image, int x, int y, int width, int height, unsigned long colour)
{
    // Columns are the outer loop, so the first hit is the leftmost one whatever its height. The
    // match is exact: a blended edge pixel of a glyph does not count.
    for (int i = x; i < x + width; ++i)
        for (int j = y; j < y + height; ++j)
            if (TL_Picture::At(image, i, j) == colour)
                return i;
    return -1;
}

// Sets the row's size as well as drawing it, so a test that measures afterwards sees the row at
// this width and at the layer height, which the tests write out as 19.
QImage DrawHeader(TL_Layer& row, int width = 300)
{
    row.SetSize(width, TL_Layer::GetLayerHeight());
    TL_Picture picture(width, TL_Layer::GetLayerHeight());
    row.Draw(&picture.Toolbox(), 0, 0, 0, 0, width, TL_Layer::GetLayerHeight());
    return picture.Done();
}

TEST(LayerHeader, indents_its_collapse_control_icon_and_name_by_depth)
{
    // The arguments after the name are the depth, the bar's first frame and its number of frames,
    // then optionally its colour. Depths 1 and 3 are two levels apart, so at 20 pixels a level
    // everything that is indented differs by 40.
    TL_PlainRow top("Name", 1, 0, 0);
    TL_PlainRow deep("Name", 3, 0, 0);
    top.SetLock(true);
    deep.SetLock(true);
    EXPECT_EQ(deep.GetCollapseControl().GetPositionX() - top.GetCollapseControl().GetPositionX(), 40);
    EXPECT_EQ(top.GetCollapseControl().GetPositionX(), top.GetButtonWidth() + 17);
    EXPECT_EQ(top.GetVisibilityButton().GetPositionX(), 10);
    // Centred with whole-number division, so an odd pixel left over goes below the button.
    EXPECT_EQ(top.GetVisibilityButton().GetPositionY(), (19 - top.GetVisibilityButton().GetHeight()) / 2);
    // The locked name is drawn red: where it starts tells where the name is.
    const int topName = FirstColumnOf(DrawHeader(top), 0, 0, 300, 19, kLockedRed);
    const int deepName = FirstColumnOf(DrawHeader(deep), 0, 0, 300, 19, kLockedRed);
    // FirstColumnOf gives -1 for a name that was not drawn. Stopping here keeps the next line from
    // comparing columns that do not exist.
    ASSERT_GT(topName, 0);
    EXPECT_EQ(deepName - topName, 40);
    EXPECT_EQ(top.GetMinimalWidth() + 40, deep.GetMinimalWidth());
    EXPECT_EQ(top.GetRadioButtonExtent(), top.GetButtonWidth() + 16);
    EXPECT_EQ(TL_Layer::GetLayerIndent(), 20);
}

TEST(LayerHeader, faces_for_selected_current_excluded_and_hidden_child_rows)
{
    // The palette belongs to the whole application, so it has to be put back for the tests that
    // run later. The checks in between are EXPECT, which carry on after a failure; an ASSERT would
    // return before the restore at the end.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(200, 240, 100));
    QApplication::setPalette(palette);
    TL_GraphicToolbox colours(nullptr, nullptr);
    struct Case
    {
        bool selected, current, excluded, childSelected;
        unsigned long face;
    };
    // Selection wins over exclusion, and being current changes a selected face from orange to the
    // selection colour. The plain face is the palette's button colour, (200, 240, 100), stored as
    // 0x0064F0C8. The excluded one is 32 higher in each channel and stops at 255: 200 + 32 = 232,
    // 240 + 32 gives 255, 100 + 32 = 132.
    const Case cases[] = {
        {true, false, false, false, kOrange},    {true, true, false, false, colours.GetSelectionColor()},
        {false, false, true, false, 0x0084FFE8}, // (232, 255, 132)
        {false, false, false, true, 0x00A5E09C}, {false, false, false, false, 0x0064F0C8},
        {true, false, true, false, kOrange}, // excluded only lightens an unselected face
    };
    for (const Case& c : cases) {
        // The empty name leaves the face bare at x = 250, where one pixel is enough to read it.
        // The other pixel, at x = 5, lies left of the visibility button, which starts at 10.
        TL_PlainRow row("", 1, 0, 0);
        row.SetSelectedMode(c.selected);
        row.SetCurrentMode(c.current);
        row.SetExcluded(c.excluded);
        row.SetChildSelectedMode(c.childSelected);
        const QImage image = DrawHeader(row);
        EXPECT_EQ(TL_Picture::At(image, 250, 9), c.face) << c.selected << c.current << c.excluded;
        EXPECT_EQ(TL_Picture::At(image, 5, 9), c.face) << "the visibility column has the row's face";
    }
    QApplication::setPalette(saved);
}

TEST(LayerHeader, a_locked_name_is_red_selected_or_not_and_special_names_lean)
{
    for (bool selected : {false, true}) {
        TL_PlainRow row("Locked", 1, 0, 0);
        row.SetSelectedMode(selected);
        row.SetLock(true);
        // How many pixels are pure red depends on the font and its smoothing, so a handful is
        // asked for and not an exact number. After unlocking the count must be exactly 0.
        EXPECT_GT(TL_Picture::Count(DrawHeader(row), 0, 0, 300, 19, kLockedRed), 5) << selected;
        row.SetLock(false);
        EXPECT_EQ(TL_Picture::Count(DrawHeader(row), 0, 0, 300, 19, kLockedRed), 0) << selected;
    }
    TL_PlainRow plain("Wide name", 1, 0, 0);
    TL_PlainRow special("Wide name", 1, 0, 0);
    special.SetSpecialFlag(true);
    // Both rows have the same text and depth, so the special flag alone accounts for the extra
    // width.
    EXPECT_GT(special.GetMinimalWidth(), plain.GetMinimalWidth())
        << "an italic name needs room for its slant";
}

TEST(LayerHeader, insertion_lines_follow_the_line_mode)
{
    TL_GraphicToolbox colours(nullptr, nullptr);
    const unsigned long line = colours.GetSelectionColor();
    TL_PlainRow row("", 1, 0, 0);
    struct Case
    {
        TL_Layer::LineMode mode;
        bool top, bottom;
    };
    // One row goes through the three modes in turn, so the test also shows that a new mode takes
    // away the line of the one before: the bottom line must come without the top line of the first
    // case.
    for (const Case& c : {Case{TL_Layer::eLineTop, true, false}, Case{TL_Layer::eNoLine, false, false},
                          Case{TL_Layer::eLineBottom, false, true}}) {
        row.SetLineMode(c.mode);
        const QImage image = DrawHeader(row);
        // A line counts when all 150 pixels from x = 100 to 249 have its colour. The rows are 19
        // high, so y = 0 and y = 18 are the first and last pixel rows.
        EXPECT_EQ(TL_Picture::Count(image, 100, 0, 150, 1, line) == 150, c.top) << c.mode;
        EXPECT_EQ(TL_Picture::Count(image, 100, 18, 150, 1, line) == 150, c.bottom) << c.mode;
    }
}

TEST(LayerHeader, the_note_icon_shows_only_with_a_note)
{
    TL_RecordingWindow window;
    window.SetImplementation(new TL_BasicWindowQT);
    TL_PlainRow plain("", 1, 0, 0);
    TL_PlainRow noted("", 1, 0, 0);
    // Both rows get the window, so that the note is the one thing in which the two pictures can
    // differ.
    plain.SetBasicWindow(&window);
    noted.SetBasicWindow(&window);
    noted.SetAnnotation("a note");
    ASSERT_NE(noted.GetNoteImage(), nullptr);
    // With a width of 0 the loop below would compare nothing and the failure would say little
    // about its cause.
    ASSERT_GT(noted.GetNoteImage()->GetWidth(), 0) << "the note picture ships with the program";
    const int left = noted.GetButtonWidth() + 2;
    const QImage without = DrawHeader(plain);
    const QImage with = DrawHeader(noted);
    int differing = 0;
    for (int x = left; x < left + noted.GetNoteImage()->GetWidth(); ++x)
        for (int y = 0; y < 19; ++y)
            differing += TL_Picture::At(without, x, y) != TL_Picture::At(with, x, y);
    EXPECT_GT(differing, 10);
    EXPECT_EQ(noted.GetAnnotation(), UT_String("a note"));
}

TEST(LayerHeader, a_press_on_the_button_toggles_the_shown_state_and_tells_its_listeners)
{
    TL_PlainRow row("", 1, 0, 0);
    row.SetSize(200, 19);
    RecordingListener listener;
    row.GetVisibilityButton().AddListener(listener);
    const int y = row.GetVisibilityButton().GetPositionY() + 1;
    EXPECT_TRUE(row.IsShown());
    // x = 11 is one pixel inside the button, which starts at 10. The null result means that the
    // row asks for no mouse capture: the press alone does the toggling, without waiting for a
    // release.
    EXPECT_EQ(row.OnLeftButtonDown(11, y, PL_Keyboard::Flags(false)), nullptr);
    EXPECT_FALSE(row.IsShown());
    EXPECT_EQ(listener.told, 1);
    row.OnLeftButtonDown(5, y, PL_Keyboard::Flags(false));
    row.OnLeftButtonDown(150, y, PL_Keyboard::Flags(false));
    EXPECT_FALSE(row.IsShown()) << "a press beside the button changes nothing";
    EXPECT_EQ(listener.told, 1);
    row.SetVisibility(true);
    EXPECT_TRUE(row.IsShown());
    // The whole check box takes the press; the note icon's room after it not.
    const int boxRight = 10 + row.GetVisibilityButton().GetWidth();
    row.OnLeftButtonDown(boxRight - 1, y, PL_Keyboard::Flags(false));
    EXPECT_FALSE(row.IsShown());
    row.OnLeftButtonDown(boxRight + 1, y, PL_Keyboard::Flags(false));
    EXPECT_FALSE(row.IsShown());
    // One call for each of the two presses that hit the button. SetVisibility in between changed
    // the state without telling the listener, so code that sets the state itself must not count on
    // a notification.
    EXPECT_EQ(listener.told, 2);
}

TEST(LayerHeader, double_clicking_the_name_opens_the_rename_field_over_it)
{
    TL_RecordingWindow window;
    // The rename field is a child of the window's widget, as checked below, so the widget has to
    // exist before the double click.
    TL_CreateWidget(window);
    TL_PlainRow row("Name", 1, 0, 0);
    row.SetBasicWindow(&window);
    row.SetSize(300, 19);
    DrawHeader(row);
    // A row without a note: the note icon's place does nothing.
    const int noteX = row.GetVisibilityButton().GetPositionX() + row.GetButtonWidth() - 6;
    row.OnLeftDoubleClick(noteX, 9, PL_Keyboard::Flags(false));
    EXPECT_EQ(row.GetRenameField(), nullptr);
    // At depth 1 the collapse control starts at the button width plus 17, so the name starts 9
    // pixels after the control's right edge: 12 + 14 - 17 = 9.
    const int nameX = row.GetButtonWidth() + 12 + row.GetCollapseControl().GetWidth() + 14;
    row.OnLeftDoubleClick(nameX + 5, 9, PL_Keyboard::Flags(false));
    // The field is null until a double click on the name makes it; the lines below go through the
    // pointer.
    ASSERT_NE(row.GetRenameField(), nullptr);
    EXPECT_TRUE(row.GetRenameField()->IsActive());
    // From the start of the name to the right edge of the row, and one pixel less high than the
    // row's 19.
    EXPECT_EQ(row.GetRenameField()->geometry(), QRect(nameX, 0, 300 - nameX, 18));
    EXPECT_EQ(row.GetRenameField()->parentWidget(), window.Widget());
    row.GetRenameField()->Desactivate();
}

// A track drawn from x = 0 with cells of 10 pixels.
QImage DrawTrackOf(TL_Layer& row, bool selected, const TL_CellsSelection& cells, bool dragging,
                   int firstCell = 0, int cellCount = 30, int cellWidth = 10)
{
    // Cells keep their own columns when the track is scrolled: cell n starts at n * cellWidth,
    // whichever cell is drawn first. The picture therefore needs room for the skipped cells too.
    // First cell 8 and 4 cells of 10 pixels give a width of 120, of which columns 80 to 119 are
    // drawn.
    TL_Picture picture(cellCount * cellWidth + firstCell * cellWidth, 19);
    TL_TimelineMapper mapper;
    TL_RecordingControl control;
    row.DrawTrack(&picture.Toolbox(), control, 0, 0, cellWidth, selected, cells, dragging, firstCell,
                  cellCount, mapper);
    return picture.Done();
}

TEST(LayerTrack, the_bar_is_open_where_it_is_scrolled_off)
{
    // Start 5 and 10 frames make cells 5 to 14, which are pixels 50 to 149.
    TL_PlainRow row("", 1, 5, 10, 0x00808080);
    const unsigned long light = TL_GraphicToolbox::CreateLighterColor(0x00808080);
    const unsigned long dark = TL_GraphicToolbox::CreateDarkerColor(0x00808080);
    const QImage whole = DrawTrackOf(row, false, {}, false);
    EXPECT_EQ(TL_Picture::At(whole, 50, 9), light) << "closed left edge at cell 5";
    EXPECT_EQ(TL_Picture::At(whole, 149, 9), dark) << "closed right edge after cell 14";
    EXPECT_EQ(TL_Picture::At(whole, 49, 9), kTestWhite);
    EXPECT_EQ(TL_Picture::At(whole, 150, 9), kTestWhite);
    // Cells 8 to 11 lie inside the bar and cut it at both ends. The plain bar colour at both edges
    // shows that neither the light nor the dark closing line was drawn there.
    const QImage scrolled = DrawTrackOf(row, false, {}, false, 8, 4);
    EXPECT_EQ(TL_Picture::At(scrolled, 80, 9), 0x00808080u) << "open at the left when cut";
    EXPECT_EQ(TL_Picture::At(scrolled, 119, 9), 0x00808080u) << "and at the right";
    EXPECT_EQ(TL_Picture::At(scrolled, 79, 9), kTestWhite);
}

TEST(LayerTrack, selected_cells_are_black_on_the_bar_and_grey_beside_it)
{
    TL_PlainRow row("", 1, 5, 10);
    row.SetSelectedMode(true);
    // Start 2 and 6 cells make cells 2 to 7. The bar begins at cell 5, so cells 2 to 4 are grey
    // and 5 to 7 black. The run leaves a pixel free at both ends: it covers x = 21 to 78, and 79
    // has the bar's colour again.
    const QImage image = DrawTrackOf(row, true, TL_CellsSelection(2, 6), false);
    EXPECT_EQ(TL_Picture::At(image, 25, 1), kTestWhite) << "grey part is 14 high from y + 2";
    EXPECT_EQ(TL_Picture::At(image, 25, 2), 0x00A0A0A0u);
    EXPECT_EQ(TL_Picture::At(image, 25, 16), kTestWhite);
    EXPECT_EQ(TL_Picture::At(image, 20, 9), kTestWhite) << "starts one pixel in";
    EXPECT_EQ(TL_Picture::At(image, 21, 9), 0x00A0A0A0u);
    EXPECT_EQ(TL_Picture::At(image, 55, 0), kTestBlack) << "the part on the bar is 19 high";
    EXPECT_EQ(TL_Picture::At(image, 55, 18), kTestBlack);
    EXPECT_EQ(TL_Picture::At(image, 79, 9), 0x00808080u) << "the run ends at frame 7";
}

TEST(LayerTrack, a_whole_row_selection_draws_three_lines_at_top_and_bottom)
{
    TL_PlainRow row("", 1, 0, 10);
    // Selected with an empty cell selection means the whole row. The bar covers cells 0 to 9, so
    // each line must be exactly 100 pixels long and nothing may follow from x = 100 on.
    const QImage image = DrawTrackOf(row, true, {}, false);
    for (int y : {0, 1, 2, 16, 17, 18})
        EXPECT_EQ(TL_Picture::Count(image, 0, y, 100, 1, kTestBlack), 100) << y;
    EXPECT_EQ(TL_Picture::Count(image, 0, 3, 100, 1, kTestBlack), 0);
    EXPECT_EQ(TL_Picture::Count(image, 100, 0, 100, 1, kTestBlack), 0) << "only over the bar";
}

TEST(LayerTrack, ghosts_of_drags_stretches_overwrites_and_handles)
{
    TL_PlainRow row("", 1, 0, 10);
    const PL_Keyboard::Flags none(false);
    struct Case
    {
        const char* what;
        std::function<void()> act;
        int start, count;
        unsigned long colour;
    };
    // For the two bar drags the ghost starts at the second argument less the first, 15 - 3 = 12
    // and 4 - 0 = 4; the cells give its length alone, and their start of 2 is not added. The other
    // ranges include their last frame: from the start, the kept end is 5 + 10 - 1 = 14, and 14 - 3
    // = 11 leaves frames 11 to 14, 4 in all; from the end, 2 to 2 + 6 = 8 is 7; the handle, 0 to 5
    // is 6.
    const Case cases[] = {
        {"bar, no cells", [&] { row.DragBar(3, 15, TL_CellsSelection(), none); }, 12, 10, 0x000094DD},
        {"bar, cells", [&] { row.DragBar(0, 4, TL_CellsSelection(2, 3), none); }, 4, 3, 0x000094DD},
        {"stretch start", [&] { row.DragStretchBarFromStart(-3, none, 5, 10); }, 11, 4, 0x000094DD},
        {"stretch end", [&] { row.DragStretchBarFromEnd(6, none, 2); }, 2, 7, 0x000094DD},
        {"overwrite", [&] { row.DragOverwrite(20, 4); }, 20, 4, 0x000094DD},
        {"handle", [&] { row.DragHandle(5, none); }, 0, 6, 0x00800000},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(row.GetGhostStart(), c.start) << c.what;
        EXPECT_EQ(row.GetGhostCount(), c.count) << c.what;
        EXPECT_EQ(row.GetGhostColor(), c.colour) << c.what;
        row.CancelGhostSelection();
        EXPECT_EQ(row.GetGhostCount(), 0) << c.what;
    }
    // DragBar does not ask this itself: the first case above made a ghost without cells. Whoever
    // starts a drag has to ask first.
    EXPECT_FALSE(row.CanDragBar(TL_CellsSelection(), none));
    EXPECT_TRUE(row.CanDragBar(TL_CellsSelection(0, 1), none));

    row.DragBar(0, 12, TL_CellsSelection(0, 5), none);
    // The ghost covers frames 12 to 16, 5 frames from 12. With true the ghost counts towards the
    // last frame; with false the bar alone does, which ends at 9.
    EXPECT_EQ(row.GetMaximumFrame(true), 16);
    EXPECT_EQ(row.GetMaximumFrame(false), 9);
    const QImage dragging = DrawTrackOf(row, false, {}, true);
    EXPECT_EQ(TL_Picture::At(dragging, 125, 1), kTestWhite);
    EXPECT_EQ(TL_Picture::At(dragging, 125, 2), 0x000094DDu) << "17 high from y + 2";
    EXPECT_EQ(TL_Picture::At(dragging, 125, 18), 0x000094DDu);
    EXPECT_EQ(TL_Picture::At(dragging, 169, 9), 0x000094DDu) << "up to frame 16";
    EXPECT_EQ(TL_Picture::At(dragging, 170, 9), kTestWhite);
    EXPECT_EQ(TL_Picture::At(DrawTrackOf(row, false, {}, false), 125, 9), kTestWhite)
        << "only while dragging";
    row.DropBar(0, 12, TL_CellsSelection(0, 5), none);
    // Dropping also clears the ghost, so the last frame falls back to 9 without a call to
    // CancelGhostSelection.
    EXPECT_EQ(row.GetGhostCount(), 0);
    EXPECT_EQ(row.GetMaximumFrame(true), 9);
}

TEST(LayerTrack, one_shared_symbol_is_drawn_in_every_cell_that_holds_it)
{
    // A white bar, so that black pixels on it can come from the symbol.
    TL_PlainRow row("", 1, 2, 8, 0x00FFFFFF);
    TL_KeyFrameSymbol key(nullptr);
    for (int i : {0, 3, 6})
        row.GetTrack().SetFrameSymbol(i, &key);
    const QImage image = DrawTrackOf(row, false, {}, false);
    for (int frame = 2; frame < 10; ++frame) {
        const bool keyed = frame == 2 || frame == 5 || frame == 8;
        EXPECT_EQ(TL_Picture::Count(image, frame * 10 + 2, 6, 6, 6, kTestBlack), keyed ? 36 : 0) << frame;
    }
    // Drawing moves the shared object, so its position tells about the latest cell drawn and
    // nothing about the others: frame 8 * 10 = 80.
    EXPECT_EQ(key.GetPositionX(), 80) << "moved to the last cell it was drawn in";

    row.SetSelectedMode(true);
    // The run is cells 4 to 6, so the symbol at frame 5 lies inside it and the one at frame 8
    // outside. The same object has to change colour between two cells of one drawing.
    const QImage selected = DrawTrackOf(row, true, TL_CellsSelection(4, 3), false);
    EXPECT_EQ(TL_Picture::Count(selected, 52, 6, 6, 6, kTestWhite), 36) << "white inside the run";
    EXPECT_EQ(TL_Picture::Count(selected, 82, 6, 6, 6, kTestBlack), 36) << "black outside it";
}

TEST(LayerTrack, symbols_follow_frames_when_a_cell_holds_several)
{
    TL_PlainRow row("", 1, 0, 12, 0x00FFFFFF);
    TL_KeyFrameSymbol key(nullptr);
    row.GetTrack().SetFrameSymbol(6, &key);
    TL_Picture picture(60, 19);
    TL_TimelineMapper mapper;
    // Three frames share a cell, so frame 6 goes to cell 6 / 3 = 2, which starts at x = 20, and
    // the 12 frames of the bar take up 4 cells.
    mapper.SetFramesPerCell(3);
    TL_RecordingControl control;
    row.DrawTrack(&picture.Toolbox(), control, 0, 0, 10, false, {}, false, 0, 6, mapper);
    const QImage& image = picture.Done();
    EXPECT_EQ(TL_Picture::Count(image, 22, 6, 6, 6, kTestBlack), 36) << "frame 6 is in cell 2";
    // This is x = 2, the symbol's place in cell 0, which holds frames 0 to 2 and so must stay
    // empty.
    EXPECT_EQ(TL_Picture::Count(image, 62 - 60, 6, 6, 6, kTestBlack), 0);
}

TEST(LayerList, a_frame_selection_walks_from_the_first_row_and_stops_at_a_row_without_cells)
{
    TL_TestRows rows;
    std::vector<TL_PlainRow*> made;
    for (int i = 0; i < 6; ++i)
        made.push_back(rows.Add(new TL_PlainRow("", 1, 0, 30)));
    // The arguments are the first row and frame, then the last row and frame, and either pair may
    // run backwards. Frames 20 and 12 give a start of 12 and 20 - 12 + 1 = 9 cells, while the rows
    // keep the direction of the walk, 4 down to 1.
    rows.SetFramesSelection(4, 20, 1, 12);
    TL_Selection selection = rows.GetSelection();
    std::vector<int> order;
    // The selection keeps the place of the walk in itself, so GetFirstLayer must come before
    // GetNextLayer, and -1 ends it.
    for (int row = selection.GetFirstLayer(); row >= 0; row = selection.GetNextLayer()) {
        order.push_back(row);
        EXPECT_EQ(selection.GetCells().GetStartCell(), 12);
        EXPECT_EQ(selection.GetCells().GetNumberOfCells(), 9);
    }
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(selection.GetCurrentSelectedLayer(), 4) << "the first row becomes current";

    made[3]->m_cells = false;
    // The walk takes row 4, meets row 3 without cells and ends there; rows 2 and 1 are not reached
    // although they have cells.
    rows.SetFramesSelection(4, 20, 1, 12);
    selection = rows.GetSelection();
    EXPECT_EQ(selection.GetNumberOfLayers(), 1);
    EXPECT_TRUE(selection.IsLayerIncluded(4));
    rows.SetFramesSelection(0, 3, 5, 3);
    EXPECT_EQ(rows.GetSelection().GetNumberOfLayers(), 3) << "downward, stopping at row 3";
}

TEST(LayerList, ghosts_are_cancelled_on_the_selected_rows_and_rows_are_found_by_object)
{
    TL_TestRows rows;
    TL_PlainRow* first = rows.Add(new TL_PlainRow("", 1, 0, 10));
    TL_PlainRow* second = rows.Add(new TL_PlainRow("", 1, 0, 10));
    TL_PlainRow* hidden = rows.Add(new TL_PlainRow("", 2, 0, 10), false);
    first->DragOverwrite(1, 2);
    second->DragOverwrite(1, 2);
    TL_Selection selection;
    selection.AddLayer(1);
    rows.SetSelection(selection);
    rows.CancelGhostSelection();
    EXPECT_EQ(first->GetGhostCount(), 2);
    EXPECT_EQ(second->GetGhostCount(), 0);
    EXPECT_EQ(rows.GetIndexForLayer(*second), 1);
    // The lookup covers the visible rows, so a hidden row gives -1 even though the list holds it.
    EXPECT_EQ(rows.GetIndexForLayer(*hidden), -1);
    EXPECT_EQ(rows.GetNumberOfFrames(true), 10);
    first->DragOverwrite(12, 4);
    // A number of frames is one more than the last frame: the ghost covers 12 to 15, which makes
    // 16. Without ghosts the bars end at frame 9, which makes 10.
    EXPECT_EQ(rows.GetNumberOfFrames(true), 16);
    EXPECT_EQ(rows.GetNumberOfFrames(false), 10);

    RecordingListener listener;
    rows.AddSelectionListener(listener);
    rows.NotifySelectionListeners();
    EXPECT_EQ(listener.told, 1);
}

TEST(LayerList, rows_hidden_under_a_collapsed_parent_leave_the_selection_but_still_count_for_it)
{
    TL_TestRows rows;
    rows.Add(new TL_PlainRow("parent", 1, 0, 10));
    rows.Add(new TL_PlainRow("child", 2, 0, 10), false);
    rows.Add(new TL_PlainRow("grand child", 3, 0, 10), false);
    rows.Add(new TL_PlainRow("other", 1, 0, 10));
    TL_Selection internal;
    internal.AddLayer(2, TL_CellsSelection(1, 2));
    internal.AddLayer(3);
    internal.SetCurrentSelectedLayer(2);
    // Internal indices count the hidden rows too, visible ones skip them: internal rows 0 and 3
    // are visible rows 0 and 1. Mixing up the two numberings selects the wrong row without any
    // error.
    rows.SetInternalSelection(internal);
    EXPECT_TRUE(rows.GetInternalLayer(2)->IsSelected()) << "the rows show the selection";
    EXPECT_FALSE(rows.GetInternalLayer(0)->IsSelected());
    const TL_Selection visible = rows.GetSelection();
    EXPECT_EQ(visible.GetNumberOfLayers(), 1);
    EXPECT_TRUE(visible.IsLayerIncluded(1)) << "internal row 3 is visible row 1";
    EXPECT_EQ(visible.GetCurrentSelectedLayer(), -1) << "the current row is hidden";
    EXPECT_TRUE(rows.ChildIsSelected(0));
    // The index is a visible one: row 1 is "other", which has no children. Internal row 1 is the
    // child, above the selected grand child.
    EXPECT_FALSE(rows.ChildIsSelected(1));

    TL_Selection parent;
    parent.AddLayer(0);
    rows.SetSelectionWithChilds(parent);
    const TL_Selection withChildren = rows.GetInternalSelection();
    // Visible row 0 brings its whole subtree along, internal rows 0, 1 and 2, and stops before the
    // next row of its own depth.
    EXPECT_EQ(withChildren.GetNumberOfLayers(), 3);
    EXPECT_TRUE(withChildren.IsLayerIncluded(2));
    EXPECT_FALSE(withChildren.IsLayerIncluded(3));
    // The longest extent among the selected rows, not the sum: three rows of 10 frames still give
    // 10.
    EXPECT_EQ(rows.GetSelectionNumberOfFrames(), 10);
    EXPECT_EQ(rows.GetChildsEndFrame(0), 9);
}

} // namespace
