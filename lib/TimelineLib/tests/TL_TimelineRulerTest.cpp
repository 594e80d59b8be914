// The frame ruler: the range bar's edge zones and limits, a fitted range,
// the current-frame cursor winning on its own cell, the ids passed on, and
// the drawing of the marker and the shaded end of the scene.

#include "TL_TimelineRuler.h"
#include "TL_FakeWindow.h"
#include "TL_RowFixture.h"

#include <gtest/gtest.h>

namespace {

using Flags = PL_Keyboard::Flags;

class TimelineRulerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_ruler.SetBasicWindow(&m_window);
        m_ruler.SetMapper(&m_mapper);
        m_ruler.SetCellWidth(8);
        m_ruler.SetPlaybackRangeFree(true);
        m_ruler.SetStartFrameRange(2);
        m_ruler.SetEndFrameRange(9);
        m_ruler.SetCurrentFrame(30, false);
        m_ruler.AddListener(m_ids);
    }
    // A press, a move to x2 and a release there.
    void Drag(int x1, int x2)
    {
        const Flags none = Flags::FromBits(0);
        TL_VisualControl* capture = m_ruler.OnLeftButtonDown(x1, 10, none);
        m_ruler.OnMouseMove(x2, 10, none, capture);
        m_ruler.OnLeftButtonUp(x2, 10, none, capture);
    }

    TL_TimelineMapper m_mapper;
    FakeWindow m_window;
    TL_TimelineRuler m_ruler{nullptr};
    Ids m_ids;
};

TEST_F(TimelineRulerTest, SelectorZonesFollowTheCellWidth)
{
    TL_RangeBar& bar = m_ruler.GetRangeBar();
    EXPECT_EQ(m_ruler.GetHeight(), 23);
    EXPECT_EQ(m_ruler.GetWidth(), 800);
    for (int x = 70; x < 90; ++x)
        EXPECT_EQ(bar.TestIfOverSelector(x, 5), x >= 76 && x <= 83) << x;
    EXPECT_FALSE(bar.TestIfOverSelector(80, 23));
    m_ruler.SetCellWidth(6); // edge at 60, 3 pixels each side
    for (int x = 50; x < 70; ++x)
        EXPECT_EQ(bar.TestIfOverSelector(x, 5), (x >= 57 && x <= 62) || (x >= 9 && x <= 14)) << x;
}

TEST_F(TimelineRulerTest, EdgesStopAtEachOther)
{
    Drag(16, 120); // the start, past the end
    EXPECT_EQ(m_ruler.GetStartFrameRange(), 9);
    EXPECT_EQ(m_ruler.GetEndFrameRange(), 9);
    EXPECT_EQ(m_ids.ids.value(0), 0);
    EXPECT_EQ(m_ruler.GetCurrentFrame(), 30);

    m_ruler.SetStartFrameRange(4);
    m_ruler.SetEndFrameRange(9);
    Drag(80, 3); // the end, before the start
    EXPECT_EQ(m_ruler.GetStartFrameRange(), 4);
    EXPECT_EQ(m_ruler.GetEndFrameRange(), 4);

    // The end is held within the control.
    Drag(40, 5000);
    EXPECT_EQ(m_ruler.GetEndFrameRange(), 99);
}

TEST_F(TimelineRulerTest, FittedRangeLetsTheCursorTakeTheEdges)
{
    m_ruler.SetPlaybackRangeFree(false);
    EXPECT_FALSE(m_ruler.IsPlaybackRangeFree());
    Drag(80, 120);
    EXPECT_EQ(m_ruler.GetEndFrameRange(), 9);
    EXPECT_EQ(m_ruler.GetCurrentFrame(), 15);
    EXPECT_EQ(m_ids.ids, QList<int>({9898, 2, 2, 9899}));
}

TEST_F(TimelineRulerTest, CursorWinsOnItsOwnCell)
{
    m_ruler.SetCurrentFrame(9, false); // on the range's end cell
    Drag(77, 100);
    EXPECT_EQ(m_ruler.GetEndFrameRange(), 9);
    EXPECT_EQ(m_ruler.GetCurrentFrame(), 12);

    // A press that does not change the cell still tells 9898 and 2.
    m_ids.ids.clear();
    TL_VisualControl* capture = m_ruler.OnLeftButtonDown(100, 5, Flags::FromBits(0));
    m_ruler.OnLeftButtonUp(100, 5, Flags::FromBits(0), capture);
    EXPECT_EQ(m_ids.ids, QList<int>({9898, 2, 9899}));

    // Hovering over the cursor's cell tells the range bar nothing.
    m_ruler.SetCurrentFrame(9, false);
    m_window.implementation->cursors = 0;
    m_ruler.OnMouseMove(78, 5, Flags::FromBits(0), nullptr);
    EXPECT_EQ(m_window.implementation->cursors, 0);
    m_ruler.SetCurrentFrame(30, false);
    m_ruler.OnMouseMove(78, 5, Flags::FromBits(0), nullptr);
    EXPECT_EQ(m_window.implementation->cursors, 1);
}

TEST_F(TimelineRulerTest, RangeIsReportedInFirstFramesOfCells)
{
    m_mapper.SetFramesPerCell(2);
    m_ruler.SetCellWidth(8);
    m_ruler.SetStartFrameRange(2); // cell 1
    m_ruler.SetEndFrameRange(9);   // cell 4
    EXPECT_EQ(m_ruler.GetRangeBar().GetMaxCellIndex(), 4);
    Drag(40, 57); // the end to cell 7
    EXPECT_EQ(m_ruler.GetEndFrameRange(), 14);
    EXPECT_EQ(m_ruler.GetStartFrameRange(), 2);
    EXPECT_EQ(m_ruler.GetMinimalWidth(), 8 * 16); // the cursor's cell 15 is the largest
}

TEST_F(TimelineRulerTest, DrawsTheMarkerAndTheSceneEnd)
{
    m_ruler.SetCurrentFrame(3, false);
    m_ruler.SetLastFrame(20);
    m_ruler.SetPlaybackRangeFree(false);
    TL_Picture picture(800, 23);
    m_ruler.Draw(&picture.Toolbox(), 0, 0, 0, 0, 800, 23);
    const QImage& image = picture.Done();
    EXPECT_EQ(TL_Picture::At(image, 27, 8), 0x000000FFul); // inside the marker of cell 3
    const unsigned long face = picture.Toolbox().GetFaceColor();
    const auto darker = [](unsigned long c) {
        unsigned long out = 0;
        for (int s = 0; s <= 16; s += 8)
            out |= static_cast<unsigned long>(std::max(int((c >> s) & 0xFF) - 27, 0)) << s;
        return out;
    };
    EXPECT_EQ(TL_Picture::At(image, 500, 3), darker(face));
    EXPECT_EQ(TL_Picture::At(image, 150, 3), face);
}

} // namespace
