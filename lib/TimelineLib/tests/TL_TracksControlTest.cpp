// The track area: where a press stretches, drags or selects, cell rectangles,
// Shift and Command selections, drags of the selection, drops over the
// tracks and the drawing of the bands and the current frame.

#include "TL_TracksControl.h"
#include "AS_CellIteratorObservable.h"
#include "PR_Preferences.h"
#include "TL_FakeWindow.h"
#include "TL_RowFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Flags = PL_Keyboard::Flags;
constexpr int kCell = 10;
constexpr int kRow = 19;

Flags None()
{
    return Flags::FromBits(0);
}
Flags With(std::uint32_t bits)
{
    return Flags::FromBits(bits);
}

// A row list that records the edits and drops it is asked for.
class RecordingRows : public TL_TestRows
{
public:
    bool CanDragSelectionBars(Flags) const override { return canDrag; }
    bool IsSelectionComplete() const override { return true; }
    int GetSelectionStartFrame() const override { return selectionStart; }
    TL_DragObject* CreateSelectionDragObject(bool, bool) override { return new TL_DragObject; }
    void DragStretchSelectionFromEnd(int frame, Flags, bool child) override
    {
        calls << QStringLiteral("drag end %1 %2").arg(frame).arg(child);
    }
    void DropStretchSelectionFromEnd(int frame, Flags, bool child) override
    {
        calls << QStringLiteral("drop end %1 %2").arg(frame).arg(child);
    }
    void DragStretchSelectionFromStart(int frame, Flags, bool child) override
    {
        calls << QStringLiteral("drag start %1 %2").arg(frame).arg(child);
    }
    bool TestExternalMoveOnTrack(TL_DragObject&, DD_DropMode& mode, int row, Flags, int frame,
                                 bool internal) const override
    {
        calls << QStringLiteral("test %1 %2 %3").arg(row).arg(frame).arg(internal);
        mode.m_copy = true;
        return true;
    }
    void ExternalMoveOnTrack(TL_DragObject&, DD_DropMode&, int row, Flags, int frame, int offset,
                             bool internal) override
    {
        calls << QStringLiteral("move %1 %2 %3 %4").arg(row).arg(frame).arg(offset).arg(internal);
    }
    void ClearExternalMoveOnLayer() override { calls << QStringLiteral("clear"); }
    int GetDragObjectNumberOfFrames(TL_DragObject&) const override { return 3; }
    void DeleteSelectionContent(bool) override { calls << QStringLiteral("delete content"); }

    bool canDrag = true;
    int selectionStart = 0;
    mutable QStringList calls;
};

class StretchRow : public TL_PlainRow
{
public:
    using TL_PlainRow::TL_PlainRow;
    bool CanStretchBarFromEnd() const override { return true; }
    bool CanStretchBarFromStart() const override { return true; }
};

class TracksControlTest : public ::testing::Test
{
protected:
    // Rows 0 ... 3: bars at frames 2 ... 6 (stretchable), 0 ... 9, 0 ... 9
    // and 0 ... 9.
    void SetUp() override
    {
        PR_Preferences::GetInstance().m_oldTimelineSelection = false;
        AS_GlobalCellIteratorObservable.SetCurrentFrame(0);
        m_rows.Add(new StretchRow(UT_String("a"), 0, 2, 5));
        for (const char* name : {"b", "c", "d"})
            m_rows.Add(new TL_PlainRow(UT_String(name), 0, 0, 10));
        m_control.SetBasicWindow(&m_window);
        m_control.SetLayerList(&m_rows);
        m_control.SetMapper(&m_mapper);
        m_control.SetSize(20 * kCell, 4 * kRow);
    }
    void TearDown() override { PR_Preferences::GetInstance().m_oldTimelineSelection = false; }

    // The selection as "row:start+count" entries in their order.
    QString Selection() const
    {
        TL_Selection selection = m_rows.GetSelection();
        QStringList out;
        for (int row = selection.GetFirstLayer(); row >= 0; row = selection.GetNextLayer())
            out << QStringLiteral("%1:%2+%3")
                       .arg(row)
                       .arg(selection.GetCells().GetStartCell())
                       .arg(selection.GetCells().GetNumberOfCells());
        return out.join(' ');
    }
    // A press, a move and a release as the window reports them.
    void Click(int x, int y, Flags flags = Flags::FromBits(0))
    {
        TL_VisualControl* capture = m_control.OnLeftButtonDown(x, y, flags);
        m_window.implementation->capture = capture;
        m_control.OnLeftButtonUp(x, y, flags, capture);
        m_window.implementation->capture = nullptr;
    }

    RecordingRows m_rows;
    TL_TimelineMapper m_mapper;
    FakeWindow m_window;
    TL_TracksControl m_control{nullptr, kCell};
};

TEST_F(TracksControlTest, EndEdgeTakesPressesWithinTwoPixels)
{
    // Row 0's bar ends at frame 6: its end edge is at x = 70, its start at 20.
    struct Case
    {
        int x;
        bool stretches;
        const char* call;
    } cases[] = {{68, true, "drop end 9 0"}, {72, true, "drop end 9 0"}, {67, false, nullptr},
                 {73, false, nullptr},       {22, true, nullptr},        {23, false, nullptr}};
    for (const Case& c : cases) {
        m_rows.calls.clear();
        TL_VisualControl* capture = m_control.OnLeftButtonDown(c.x, 5, None());
        EXPECT_EQ(m_control.IsStretching(), c.stretches) << c.x;
        if (c.stretches) {
            EXPECT_EQ(capture, &m_control) << c.x;
            EXPECT_EQ(Selection(), "0:0+0") << c.x;
            m_control.OnMouseMove(95, 5, None(), capture);
            m_control.OnLeftButtonUp(95, 5, None(), capture);
            EXPECT_FALSE(m_control.IsStretching());
            if (c.call) {
                EXPECT_EQ(m_rows.calls, QStringList({"drag end 9 0", c.call})) << c.x;
            } else {
                EXPECT_EQ(m_rows.calls.value(0), "drag start 9 0") << c.x;
            }
        } else {
            m_control.OnLeftButtonUp(c.x, 5, None(), capture);
        }
    }
    // A stretch drag past the control's right edge stops at its last pixel.
    TL_VisualControl* capture = m_control.OnLeftButtonDown(70, 5, None());
    m_rows.calls.clear();
    m_control.OnMouseMove(5000, 5, None(), capture);
    EXPECT_EQ(m_rows.calls, QStringList({"drag end 19 0"}));
    m_control.OnLeftButtonUp(5000, 5, None(), capture);
}

TEST_F(TracksControlTest, RowsBoundariesAndEmptySpace)
{
    Click(35, kRow); // exactly on the boundary: the lower row
    EXPECT_EQ(Selection(), "1:3+1");
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 3);
    EXPECT_TRUE(m_rows.GetLayer(1)->IsSelected());

    Click(35, 4 * kRow); // below the last row
    EXPECT_EQ(Selection(), "");
    EXPECT_FALSE(m_rows.GetLayer(1)->IsSelected());

    Click(35, kRow - 1);
    EXPECT_EQ(Selection(), "0:3+1");
    m_control.OnRightButtonDown(35, 4 * kRow + 3, None());
    EXPECT_EQ(Selection(), "");

    // A right press on a selected row keeps the selection, on another row
    // selects that row alone.
    Click(35, 5);
    m_control.OnRightButtonDown(80, 5, None());
    EXPECT_EQ(Selection(), "0:3+1");
    m_control.OnRightButtonDown(80, 2 * kRow + 1, None());
    EXPECT_EQ(Selection(), "2:0+0");
}

TEST_F(TracksControlTest, ClickInsideSelectionKeepsOneCellAndMovingStartsTheDrag)
{
    // A rectangle over frames 1 ... 4 of rows 1 and 2.
    TL_VisualControl* capture = m_control.OnLeftButtonDown(15, kRow + 2, None());
    ASSERT_EQ(capture, &m_control);
    m_control.OnMouseMove(45, 2 * kRow + 2, None(), capture);
    m_control.OnLeftButtonUp(45, 2 * kRow + 2, None(), capture);
    ASSERT_EQ(Selection(), "1:1+4 2:1+4");

    // A click inside it, released without moving: that cell alone.
    Click(35, 2 * kRow + 5);
    EXPECT_EQ(Selection(), "2:3+1");
    EXPECT_EQ(m_window.implementation->drags, 0);

    // Pressing inside it again and moving one pixel starts the drag, which
    // carries no move while a row holds a run of cells.
    capture = m_control.OnLeftButtonDown(35, 2 * kRow + 5, None());
    ASSERT_EQ(capture, &m_control);
    m_window.implementation->capture = capture;
    m_control.OnMouseMove(36, 2 * kRow + 5, None(), capture);
    EXPECT_EQ(m_window.implementation->drags, 1);
    EXPECT_EQ(m_window.implementation->support, QList<int>({0}));
    m_control.OnLeftButtonUp(36, 2 * kRow + 5, None(), capture);
    EXPECT_EQ(Selection(), "2:3+1"); // the plain-release path is not taken after a drag
}

TEST_F(TracksControlTest, MapperOfTwoFramesPerCell)
{
    m_mapper.SetFramesPerCell(2);
    Click(35, kRow + 3); // cell 3
    EXPECT_EQ(Selection(), "1:6+1");
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 6);
}

TEST_F(TracksControlTest, RectangleUpwardAndStoppedByARowWithoutCells)
{
    TL_VisualControl* capture = m_control.OnLeftButtonDown(25, 2 * kRow + 4, None());
    m_control.OnMouseMove(55, 4, None(), capture);
    EXPECT_EQ(Selection(), "2:2+4 1:2+4 0:2+4");
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 2);
    m_control.OnLeftButtonUp(55, 4, None(), capture);
    EXPECT_FALSE(m_control.IsSelectingCells());

    static_cast<TL_PlainRow*>(m_rows.GetLayer(1))->m_cells = false;
    Click(5, 5 * kRow); // empty space: a new rectangle, not a drag of this one
    capture = m_control.OnLeftButtonDown(25, 2 * kRow + 4, None());
    m_control.OnMouseMove(55, 4, None(), capture);
    m_control.OnLeftButtonUp(55, 4, None(), capture);
    EXPECT_EQ(Selection(), "2:2+4");
    EXPECT_FALSE(m_rows.GetLayer(0)->IsSelected());
}

TEST_F(TracksControlTest, ShiftExtendsFromTheEarlierClickWithoutCapture)
{
    Click(15, kRow + 3);
    EXPECT_EQ(m_control.OnLeftButtonDown(55, 3 * kRow + 3, With(Flags::kShift)), nullptr);
    EXPECT_EQ(Selection(), "1:1+5 2:1+5 3:1+5");
    EXPECT_FALSE(m_control.IsSelectingCells());
}

TEST_F(TracksControlTest, RowModeSelectionsWithShiftAndCommand)
{
    const Flags option = With(Flags::kOption);
    Click(95, kRow + 3, option); // off every bar: the row alone
    EXPECT_EQ(Selection(), "1:0+0");
    EXPECT_EQ(m_control.OnLeftButtonDown(95, 3 * kRow + 3, With(Flags::kOption | Flags::kShift)), nullptr);
    m_control.OnLeftButtonUp(95, 3 * kRow + 3, With(Flags::kOption | Flags::kShift), nullptr);
    EXPECT_EQ(Selection(), "1:0+0 2:0+0 3:0+0");

    // Command-click adds a row; Command-release inside the selection on one
    // of several rows removes it, on the only row keeps it.
    Click(150, 5, With(Flags::kOption | Flags::kCommand));
    EXPECT_EQ(Selection(), "1:0+0 2:0+0 3:0+0 0:0+0");
    Click(35, 2 * kRow + 3, With(Flags::kCommand));
    EXPECT_EQ(Selection(), "1:0+0 3:0+0 0:0+0");
    EXPECT_FALSE(m_rows.GetLayer(2)->IsSelected());

    m_rows.SetSelection(TL_Selection(2));
    Click(35, 2 * kRow + 3, With(Flags::kCommand));
    EXPECT_EQ(Selection(), "2:0+0");

    // Under the old selection preference Option chooses cells instead.
    PR_Preferences::GetInstance().m_oldTimelineSelection = true;
    Click(35, 3 * kRow + 3, option);
    EXPECT_EQ(Selection(), "3:3+1");
    Click(35, 3 * kRow + 3);
    EXPECT_EQ(Selection(), "3:0+0");
}

TEST_F(TracksControlTest, DropsOverTheTracks)
{
    // A drag from elsewhere, moving over the control, then dropped.
    FakeWindowImplementation& window = *m_window.implementation;
    window.payload = std::make_unique<TL_DragObject>();
    m_control.OnContinueMouseOperation(45, kRow + 3, None(), nullptr);
    EXPECT_EQ(m_rows.calls, QStringList({"test 1 4 0"}));
    EXPECT_EQ(window.support, QList<int>({int(TL_DropKind::kCopy)}));

    // The last column refuses.
    m_rows.calls.clear();
    m_control.OnContinueMouseOperation(19 * kCell + 3, kRow + 3, None(), nullptr);
    EXPECT_EQ(m_rows.calls, QStringList({"clear"}));
    EXPECT_EQ(window.support.last(), 0);

    m_rows.calls.clear();
    m_rows.selectionStart = 1;
    m_control.OnLeftButtonUp(45, kRow + 3, None(), nullptr);
    EXPECT_EQ(m_rows.calls, QStringList({"move 1 4 3 0", "clear"}));
    window.payload.reset();

    // Leaving the control clears the ghost.
    m_rows.calls.clear();
    m_control.OnContinueMouseOperation(45, kRow + 3, None(), nullptr);
    m_control.OnPauseMouseOperation(nullptr);
    EXPECT_EQ(m_rows.calls, QStringList({"clear", "clear"}));
}

TEST_F(TracksControlTest, InternalDragKeepsItsRowAndOffset)
{
    // Row 1 selected whole; pressing at frame 4 of its bar prepares a bar drag
    // with that offset; the drag's moves land on the pressed row.
    m_rows.SetSelection(TL_Selection(1));
    FakeWindowImplementation& window = *m_window.implementation;
    TL_VisualControl* capture = m_control.OnLeftButtonDown(45, kRow + 3, None());
    ASSERT_EQ(capture, &m_control);
    window.capture = capture;
    window.duringDrag = [&] {
        m_control.OnContinueMouseOperation(75, 3 * kRow + 3, None(), capture);
        m_control.OnLeftButtonUp(75, 3 * kRow + 3, None(), capture);
    };
    m_control.OnMouseMove(46, kRow + 3, None(), capture);
    EXPECT_EQ(window.support.value(0), int(TL_DropKind::kMove));
    // Pressed 4 frames after the selection's start: the bar lands 4 frames
    // before the pointer.
    EXPECT_EQ(m_rows.calls, QStringList({"test 1 3 1", "move 1 3 3 1", "clear"}));

    // A drop moved to another window removes the dragged content here.
    m_rows.calls.clear();
    m_control.OnExternalDrop(TL_DropKind::kMove);
    EXPECT_EQ(m_rows.calls, QStringList({"delete content"}));
    window.capture = nullptr;
    m_rows.calls.clear();
    m_control.OnExternalDrop(TL_DropKind::kMove);
    EXPECT_TRUE(m_rows.calls.isEmpty());
}

TEST_F(TracksControlTest, DoubleClickSelectsTheRow)
{
    Click(35, 2 * kRow + 3);
    m_control.OnLeftDoubleClick(35, 2 * kRow + 3, None());
    EXPECT_EQ(Selection(), "2:0+0");
    Click(35, 2 * kRow + 3);
    m_control.OnLeftDoubleClick(35, 2 * kRow + 3, With(Flags::kOption));
    EXPECT_EQ(Selection(), "2:3+1");
}

TEST_F(TracksControlTest, SizesAndInvalidation)
{
    m_control.SetCellWidth(5);
    EXPECT_EQ(m_control.GetMinimalHeight(), 4 * kRow);
    EXPECT_EQ(m_control.GetWidth(), 5 * m_rows.GetNumberOfFrames(true));
    m_control.SetCurrentFrame(50000, false);
    EXPECT_EQ(m_control.GetMinimalWidth(), 5 * 50001);
    m_control.SetSize(100, 4 * kRow);
    m_window.implementation->invalidated.clear();
    m_control.SetCurrentFrame(3, true);
    ASSERT_EQ(m_window.implementation->invalidated.size(), 1u); // the old column lies outside
    EXPECT_EQ(m_window.implementation->invalidated[0].left, 15);
    EXPECT_EQ(m_window.implementation->invalidated[0].right, 20);
}

TEST_F(TracksControlTest, DrawsBandsColumnsAndTheCurrentFrame)
{
    m_control.SetCurrentFrame(12, false);
    TL_Picture picture(200, 4 * kRow);
    m_control.Draw(&picture.Toolbox(), 0, 0, 0, 0, 200, 4 * kRow);
    const QImage& image = picture.Done();
    const unsigned long face = picture.Toolbox().GetFaceColor();
    EXPECT_EQ(TL_Picture::At(image, 153, 2 * kRow + 5), kTestWhite);   // row 2, off its bar
    EXPECT_EQ(TL_Picture::At(image, 153, 3 * kRow + 5), 0x00FEF3EDul); // row 3 is odd
    EXPECT_EQ(TL_Picture::At(image, 153, kRow - 1), face);             // the band's last line
    EXPECT_EQ(TL_Picture::At(image, 159, 2 * kRow + 5), face);         // the column's line
    EXPECT_EQ(TL_Picture::At(image, 124, 3 * kRow + 5), 0x000000FFul); // the red line
    EXPECT_EQ(TL_Picture::At(image, 125, 3 * kRow + 5), 0x00FEF3EDul);
}

} // namespace
