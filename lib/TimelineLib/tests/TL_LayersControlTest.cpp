// The row headers: press and release selections with Shift, Ctrl and Alt,
// the drag threshold, the insertion zones between and onto rows, a refused
// drop between rows tried onto the row, and drops from outside.

#include "TL_LayersControl.h"
#include "TL_FakeWindow.h"
#include "TL_RowFixture.h"

#include <gtest/gtest.h>

namespace {

using Flags = PL_Keyboard::Flags;
constexpr int kLayerRow = 19;
constexpr int kX = 200; // on the name, clear of the row's buttons

// Stands in for a row list that can be rearranged. It changes no rows but writes down each
// question and each move as "what row onLayer after", with 1 or 0 for the flags, so a test can
// compare both the target and the order of the calls.
class MovingRows : public TL_TestRows
{
public:
    bool IsSelectionComplete() const override { return true; }
    TL_DragObject* CreateSelectionDragObject(bool, bool) override { return new TL_DragObject; }
    bool TestMoveSelectionOnLayer(int row, bool onLayer, bool after) const override
    {
        calls << QStringLiteral("test %1 %2 %3").arg(row).arg(onLayer).arg(after);
        // The two flags let a test refuse a place between rows and one on a row separately, even
        // in the middle of a drag.
        return onLayer ? acceptOnto : acceptBetween;
    }
    void MoveSelectionOnLayer(int row, bool onLayer, bool after) override
    {
        calls << QStringLiteral("move %1 %2 %3").arg(row).arg(onLayer).arg(after);
    }
    bool TestExternalMoveOnLayer(TL_DragObject&, DD_DropMode& mode, int row, Flags, bool onLayer,
                                 bool after) const override
    {
        calls << QStringLiteral("test outside %1 %2 %3").arg(row).arg(onLayer).arg(after);
        // The mode is handed back through the reference; the control turns this into the link kind
        // that DropFromOutside expects.
        mode.m_link = true;
        return true;
    }
    void ExternalMoveOnLayer(TL_DragObject&, DD_DropMode&, int row, Flags, bool onLayer, bool after) override
    {
        calls << QStringLiteral("drop outside %1 %2 %3").arg(row).arg(onLayer).arg(after);
    }
    bool acceptBetween = true;
    bool acceptOnto = true;
    // Mutable because the two test functions are const and record their calls as well.
    mutable QStringList calls;
};

class LayersControlTest : public ::testing::Test
{
protected:
    // Rows 0 ... 7 at depth 0, except row 4, a child of row 3.
    void SetUp() override
    {
        for (int i = 0; i < 8; ++i)
            m_rows.Add(new TL_PlainRow(UT_String(QStringLiteral("r%1").arg(i).toStdString().c_str()),
                                       i == 4 ? 1 : 0, 0, 10));
        m_control.SetBasicWindow(&m_window);
        m_control.SetLayerList(&m_rows);
        m_control.SetSize(300, 8 * kLayerRow);
    }
    // Rows come out in the selection's own order, which need not be ascending, so the expected
    // strings check the order too.
    QString Selection() const
    {
        TL_Selection selection = m_rows.GetSelection();
        QStringList out;
        for (int row = selection.GetFirstLayer(); row >= 0; row = selection.GetNextLayer())
            out << QString::number(row);
        return out.join(' ');
    }
    void Click(int row, Flags flags = Flags::FromBits(0))
    {
        const int y = row * kLayerRow + 9;
        // The release gets what the press returned, as a window would pass it on; the control
        // tells its own drags from foreign ones by it.
        TL_VisualControl* capture = m_control.OnLeftButtonDown(kX, y, flags);
        m_control.OnLeftButtonUp(kX, y, flags, capture);
    }
    void Select(std::initializer_list<int> rows)
    {
        TL_Selection selection;
        for (int row : rows)
            selection.AddLayer(row);
        m_rows.SetSelection(selection);
    }

    MovingRows m_rows;
    FakeWindow m_window;
    // Declared last and so destroyed first, while the rows and the window it was given still
    // exist.
    TL_LayersControl m_control{nullptr};
};

TEST_F(LayersControlTest, PressAndReleaseSelections)
{
    Select({1, 2});
    m_control.OnLeftButtonDown(kX, 8 * kLayerRow + 3, Flags::FromBits(0)); // below the rows
    EXPECT_EQ(Selection(), "");

    Select({1, 2});
    // A press on a row that is already selected must leave the others selected, since it may begin
    // a drag of them all. Narrowing down to the one row therefore waits for a release without a
    // drag.
    Click(2);
    EXPECT_EQ(Selection(), "2");

    const Flags command = Flags::FromBits(Flags::kCommand);
    Click(2, command); // the only selected row stays
    EXPECT_EQ(Selection(), "2");
    Click(6, command);
    EXPECT_EQ(Selection(), "2 6");
    Click(2, command);
    EXPECT_EQ(Selection(), "6");

    Select({5, 7});
    // The range runs from the first selected row, 5, to the clicked row 2. Row 5 stays first, rows
    // 2 to 4 follow in ascending order, and row 7 drops out.
    Click(2, Flags::FromBits(Flags::kShift));
    EXPECT_EQ(Selection(), "5 2 3 4");

    m_control.OnRightButtonDown(kX, 3 * kLayerRow + 2, Flags::FromBits(0)); // selected: kept
    EXPECT_EQ(Selection(), "5 2 3 4");
    m_control.OnRightButtonDown(kX, 7 * kLayerRow + 2, Flags::FromBits(0));
    EXPECT_EQ(Selection(), "7");
    m_control.OnRightButtonDown(kX, 9 * kLayerRow, Flags::FromBits(0));
    EXPECT_EQ(Selection(), "");
}

TEST_F(LayersControlTest, DragStartsFivePixelsFromThePress)
{
    Select({1, 2});
    FakeWindowImplementation& window = *m_window.implementation;
    TL_VisualControl* capture = m_control.OnLeftButtonDown(kX, kLayerRow + 9, Flags::FromBits(0));
    ASSERT_EQ(capture, &m_control);
    m_control.OnMouseMove(kX + 4, kLayerRow + 9, Flags::FromBits(0), capture);
    EXPECT_EQ(window.drags, 0);
    // Has to be set before the move that starts the drag: the fake window runs it inside that
    // call, and the drag is over when OnMouseMove returns.
    window.duringDrag = [&] {
        m_control.OnContinueMouseOperation(kX, 5 * kLayerRow + 9, Flags::FromBits(0), capture);
        m_control.OnLeftButtonUp(kX, 5 * kLayerRow + 9, Flags::FromBits(0), capture);
    };
    // The press was at kLayerRow + 9, so this is 5 pixels down, where the earlier move went 4 to
    // the side. The distance counts in either direction.
    m_control.OnMouseMove(kX, kLayerRow + 14, Flags::FromBits(0), capture);
    EXPECT_EQ(window.drags, 1);
    EXPECT_EQ(window.support.value(0), 0);
    // The release asks again before it moves, hence the same test twice: once for hovering, once
    // for dropping.
    EXPECT_EQ(m_rows.calls, QStringList({"test 5 1 0", "test 5 1 0", "move 5 1 0"}));
    EXPECT_EQ(Selection(), "1 2"); // the drag kept the whole selection
    EXPECT_EQ(m_control.GetDropRow(), -1);
}

TEST_F(LayersControlTest, InsertionZones)
{
    Select({6});
    TL_VisualControl* capture = m_control.OnLeftButtonDown(kX, 6 * kLayerRow + 9, Flags::FromBits(0));
    // The line modes are collected during the drag, because the drop sets them all back to
    // eNoLine.
    QList<int> lines;
    FakeWindowImplementation& window = *m_window.implementation;
    window.duringDrag = [&] {
        // The top 4 pixels of row 3: under row 2, over row 3.
        m_control.OnContinueMouseOperation(kX, 3 * kLayerRow + 3, Flags::FromBits(0), capture);
        lines << m_rows.GetLayer(2)->GetLineMode() << m_rows.GetLayer(3)->GetLineMode();
        EXPECT_EQ(m_control.GetMarkerDepth(), 0);
        // Its middle: no line, onto row 3.
        m_control.OnContinueMouseOperation(kX, 3 * kLayerRow + 4, Flags::FromBits(0), capture);
        lines << m_rows.GetLayer(2)->GetLineMode() << m_rows.GetLayer(3)->GetLineMode();
        EXPECT_EQ(m_control.GetMarkerDepth(), 1);
        // The bottom of row 3, whose next row is its child: first child.
        m_control.OnContinueMouseOperation(kX, 3 * kLayerRow + 15, Flags::FromBits(0), capture);
        // The bottom of row 5, same depth as row 6: after row 5.
        m_control.OnContinueMouseOperation(kX, 5 * kLayerRow + 16, Flags::FromBits(0), capture);
        // The bottom 4 pixels of the last row, and past it: the end of the list.
        m_control.OnContinueMouseOperation(kX, 7 * kLayerRow + 15, Flags::FromBits(0), capture);
        // The same target as the call before, so the rows are not asked again. Of the two "test -1
        // 1 1" entries below, one is from arriving at the end and one from the release.
        m_control.OnContinueMouseOperation(kX, 40 * kLayerRow, Flags::FromBits(0), capture);
        m_control.OnLeftButtonUp(kX, 40 * kLayerRow, Flags::FromBits(0), capture);
    };
    m_control.OnMouseMove(kX, 6 * kLayerRow + 2, Flags::FromBits(0), capture);
    EXPECT_EQ(lines,
              QList<int>({TL_Layer::eLineBottom, TL_Layer::eLineTop, TL_Layer::eNoLine, TL_Layer::eNoLine}));
    // A 19 pixel row has an upper zone of 0 to 3, a middle of 4 to 14 and a lower zone of 15 to
    // 18. Below row 3 the target becomes "before row 4", its child, while below row 5 it is "after
    // row 5". Row -1 stands for the end of the list.
    EXPECT_EQ(m_rows.calls, QStringList({"test 3 0 0", "test 3 1 0", "test 4 0 0", "test 5 0 1",
                                         "test -1 1 1", "test -1 1 1", "move -1 1 1"}));
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(m_rows.GetLayer(row)->GetLineMode(), TL_Layer::eNoLine) << row;
}

TEST_F(LayersControlTest, RefusedDropBetweenRowsIsTriedOntoTheRow)
{
    m_rows.acceptBetween = false;
    Select({6});
    TL_VisualControl* capture = m_control.OnLeftButtonDown(kX, 6 * kLayerRow + 9, Flags::FromBits(0));
    FakeWindowImplementation& window = *m_window.implementation;
    bool allowed = false;
    window.duringDrag = [&] {
        m_control.OnContinueMouseOperation(kX, 2 * kLayerRow + 1, Flags::FromBits(0), capture);
        allowed = m_control.IsDropAllowed();
        EXPECT_EQ(m_control.GetMarkerDepth(), 1);
        EXPECT_EQ(m_rows.GetLayer(2)->GetLineMode(), TL_Layer::eNoLine); // the lines went back
        // From here on both places are refused, so row 1 is tried between and onto, and no drop is
        // left.
        m_rows.acceptOnto = false;
        m_control.OnContinueMouseOperation(kX, 1 * kLayerRow + 1, Flags::FromBits(0), capture);
        EXPECT_FALSE(m_control.IsDropAllowed());
        m_control.OnPauseMouseOperation(capture);
    };
    m_control.OnMouseMove(kX, 6 * kLayerRow + 2, Flags::FromBits(0), capture);
    EXPECT_TRUE(allowed);
    // No release took place, so there are tests but no move. The place between rows is asked for
    // first, the row itself after a refusal.
    EXPECT_EQ(m_rows.calls, QStringList({"test 2 0 0", "test 2 1 0", "test 1 0 0", "test 1 1 0"}));
    EXPECT_EQ(window.support, QList<int>({0, int(TL_DropKind::kMove), 0}));
}

TEST_F(LayersControlTest, DropFromOutside)
{
    FakeWindowImplementation& window = *m_window.implementation;
    window.payload = std::make_unique<TL_DragObject>();
    // The null capture marks a drag that did not begin in this control, so the window's payload is
    // used and the external functions of the list are called.
    m_control.OnContinueMouseOperation(kX, 2 * kLayerRow + 9, Flags::FromBits(0), nullptr);
    EXPECT_EQ(window.support.value(0), int(TL_DropKind::kLink));
    m_control.OnLeftButtonUp(kX, 2 * kLayerRow + 9, Flags::FromBits(0), nullptr);
    // Unlike a drag of the control's own rows, the release here does not repeat the test.
    EXPECT_EQ(m_rows.calls, QStringList({"test outside 2 1 0", "drop outside 2 1 0"}));
    EXPECT_EQ(m_control.GetDropRow(), -1);
    window.payload.reset();
}

} // namespace
