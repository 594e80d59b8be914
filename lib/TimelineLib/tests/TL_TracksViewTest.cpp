// The tracks view: the widths it allows, zooming about the current frame,
// the range commands and their dialog, the context menu of an empty
// selection and the ids it passes on.

#include "TL_TracksView.h"
#include "TL_FakeWindow.h"
#include "TL_RowFixture.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

namespace {

using Flags = PL_Keyboard::Flags;

// Rows whose frame limit and scene extent each test sets by hand. They are plain fields, so
// writing one tells the view nothing; a later call on the view has to read it. The defaults give
// 100 allowed frames and a scene with no effective frames.
class LimitedRows : public TL_TestRows
{
public:
    int GetMaxNumberOfFrames() const override { return maxFrames; }
    int GetEffectiveStartFrame() const override { return effectiveStart; }
    int GetEffectiveNumberOfFrames(bool) const override { return effectiveFrames; }
    int maxFrames = 100;
    int effectiveStart = 0;
    int effectiveFrames = 0;
};

// Members are destroyed in reverse order, so m_rows, declared first, outlives the view that was
// given its address.
class TracksViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window = new FakeWindowImplementation;
        m_view.SetImplementation(m_window);
        m_rows.Add(new TL_PlainRow(UT_String("a"), 0, 0, 40));
        m_rows.Add(new TL_PlainRow(UT_String("b"), 0, 10, 20));
        m_view.SetLayerList(&m_rows);
        m_view.OnSizeChanged();
        // Listening starts last, so ids sent while the rows and the size are set do not reach
        // m_ids and the tests begin with an empty list.
        m_view.TL_Notifier::AddListener(m_ids);
    }

    LimitedRows m_rows;
    TL_TracksView m_view{true};
    FakeWindowImplementation* m_window = nullptr;
    Ids m_ids;
};

TEST_F(TracksViewTest, NeverWiderThanTheFramesAllowed)
{
    ASSERT_EQ(m_view.GetTracksControl().GetCellWidth(), 8);
    // The ruler stops 16 pixels short of the 400, which leaves a strip at its right; the mouse
    // test finds the split tooltip there at x = 395.
    EXPECT_EQ(m_view.GetRulerPortion().GetWidth(), 400 - 16);
    EXPECT_EQ(m_view.GetRuler().GetHeight(), 23);
    // Both the current frame and the end of the range lie beyond the 100 frames allowed. The limit
    // wins: 100 frames of 8 pixels make 800.
    m_view.SetCurrentFrame(500, false);
    m_view.SetPlaybackRangeFree(true, false);
    m_view.SetEndFrameRange(900, false);
    EXPECT_EQ(m_view.GetTracksControl().GetWidth(), 800);
    EXPECT_EQ(m_view.GetRuler().GetWidth(), 800);
    EXPECT_EQ(m_view.GetMaximumControlsWidth(), 800);

    // With room to spare the width is rounded up to whole cells plus one.
    m_rows.maxFrames = 16000;
    m_view.SetCurrentFrame(60, false);
    // The range still ends at 900, so it and not frame 60 decides: frames 0 to 900 are 901 cells,
    // and one more makes 902 * 8 = 7216 pixels, far below the new limit.
    EXPECT_EQ(m_view.GetMaximumControlsWidth(), 8 * (1 + 901));
}

TEST_F(TracksViewTest, ZoomKeepsTheCurrentFrameLineInPlace)
{
    m_rows.maxFrames = 16000;
    m_view.SetCurrentFrame(50, false);
    m_view.SetEndFrameRange(300, false); // room to scroll
    // Frame 50 starts at 50 * 8 = 400, so with a scroll of 200 its line stands 200 pixels from the
    // left edge. Each zoom below has to keep that distance.
    m_view.GetRulerPortion().SetXPortionPosition(200);
    m_view.GetZoomBar().SetCellWidth(16);
    ASSERT_EQ(m_view.GetZoomBar().GetCellWidth(), 16);
    // The zoom bar only holds the wanted width; this call carries it to the tracks and the ruler
    // and moves the scroll position. At 16 pixels the line is at 800, so the scroll becomes 800 -
    // 200 = 600.
    m_view.UpdateCellWidth();
    EXPECT_EQ(m_view.GetRulerPortion().GetXPortionPosition(), 600);
    EXPECT_EQ(m_view.GetTracksControl().GetCellWidth(), 16);
    EXPECT_EQ(m_view.GetRuler().GetCellWidth(), 16);
    EXPECT_EQ(50 * 16 - m_view.GetRulerPortion().GetXPortionPosition(), 200);

    m_view.GetZoomBar().SetCellWidth(5);
    m_view.UpdateCellWidth();
    // Zooming out works the same way: 50 * 5 - 200 = 50.
    EXPECT_EQ(m_view.GetRulerPortion().GetXPortionPosition(), 50);

    // Zooming out near the start cannot scroll before frame 0.
    m_view.GetZoomBar().SetCellWidth(30);
    m_view.UpdateCellWidth();
    m_view.SetCurrentFrame(10, false);
    m_view.GetRulerPortion().SetXPortionPosition(0);
    // At 30 pixels a cell and no scroll, frame 10 is drawn at 300. At 5 pixels it would need a
    // scroll of 50 - 300 = -250, which is held at 0, so here the line does move.
    m_view.GetZoomBar().SetCellWidth(5);
    m_view.UpdateCellWidth();
    EXPECT_EQ(m_view.GetRulerPortion().GetXPortionPosition(), 0);
    EXPECT_EQ(m_view.GetScrollArea().GetXScrollPosition(), 0);
}

TEST_F(TracksViewTest, RangeCommandsAndTheirDialog)
{
    // Passing false as the last argument keeps these three calls silent, as the empty id list
    // below confirms.
    m_view.SetCurrentFrame(4, false);
    m_view.SetStartFrameRange(2, false);
    m_view.SetEndFrameRange(9, false);
    // An empty answer stands for a cancelled dialog: the range stays as it was and no id is sent.
    m_window->answer.reset();
    m_view.ChangePlaybackStartFrame();
    // The dialog counts frames from 1 while the view counts from 0. It offers 1 to 100 and
    // proposes 5, which is the current frame 4 plus one and not the start frame 2.
    EXPECT_EQ(m_window->asked, QStringList({"1 100 5"}));
    EXPECT_EQ(m_view.GetStartFrameRange(), 2);
    EXPECT_TRUE(m_ids.ids.isEmpty());

    m_window->answer = 31; // after the end: the end follows
    m_view.ChangePlaybackStartFrame();
    EXPECT_EQ(m_view.GetStartFrameRange(), 30);
    EXPECT_EQ(m_view.GetEndFrameRange(), 30);
    m_window->answer = 11; // before the start: the start follows
    m_view.ChangePlaybackEndFrame();
    EXPECT_EQ(m_view.GetStartFrameRange(), 10);
    EXPECT_EQ(m_view.GetEndFrameRange(), 10);
    // The answer is limited to the 100 frames offered, then made zero-based: 5000 becomes 100 and
    // so frame 99.
    m_window->answer = 5000; // beyond what the dialog offers
    m_view.ChangeCurrentFrame();
    EXPECT_EQ(m_view.GetCurrentFrame(), 99);
    EXPECT_EQ(m_view.GetTracksControl().GetCurrentFrame(), 99);
    // One id 0 for each accepted answer; the cancelled dialog added none.
    EXPECT_EQ(m_ids.ids, QList<int>({0, 0, 0}));

    m_view.PlaybackRangeFree();
    EXPECT_TRUE(m_view.IsPlaybackRangeFree());
    m_view.PlaybackRangeAutomaticFit(); // an empty scene: one frame
    EXPECT_FALSE(m_view.IsPlaybackRangeFree());
    EXPECT_EQ(m_view.GetStartFrameRange(), 0);
    EXPECT_EQ(m_view.GetEndFrameRange(), 0);
    m_rows.effectiveStart = 5;
    m_rows.effectiveFrames = 20;
    // The last frame is inclusive: 5 + 20 - 1 = 24. The same sum for no frames would give -1, and
    // the fit above keeps frame 0 instead.
    m_view.PlaybackRangeAutomaticFit();
    EXPECT_EQ(m_view.GetStartFrameRange(), 5);
    EXPECT_EQ(m_view.GetEndFrameRange(), 24);
}

TEST_F(TracksViewTest, ContextMenuOfAnEmptySelection)
{
    TL_Menu menu;
    m_view.FillMenu(menu, 10, 40);
    // Separators count as items, and the submenu counts as one whatever it holds.
    ASSERT_EQ(menu.GetNumberOfItems(), 9);
    QStringList names;
    for (int i = 0; i < menu.GetNumberOfItems(); ++i) {
        const TL_MenuItem* item = menu.GetItem(i);
        // Each item is turned into a short text by its type: a command gives its action name, a
        // submenu its size in brackets, and what remains, the separators, a dash. One comparison
        // then checks kinds and order together.
        if (const auto* simple = dynamic_cast<const TL_SimpleMenuItem*>(item))
            names << simple->GetActionName().ToQString();
        else if (const auto* sub = dynamic_cast<const TL_Menu*>(item))
            names << QStringLiteral("[%1]").arg(sub->GetNumberOfItems());
        else
            names << QStringLiteral("-");
    }
    EXPECT_EQ(names, QStringList({"interactiveplaybackChangecurrentframe", "-", "[2]",
                                  "changeplaybackstartframe", "changeplaybackendframe", "-",
                                  "showsoundwaveforms", "SoundPlaybackSP", "SoundScrubbingSP"}));
    const auto* range = static_cast<const TL_Menu*>(menu.GetItem(2));
    const auto* fit = static_cast<const TL_SimpleMenuItem*>(range->GetItem(0));
    const auto* free = static_cast<const TL_SimpleMenuItem*>(range->GetItem(1));
    EXPECT_TRUE(fit->m_checked);
    EXPECT_FALSE(free->m_checked);
    m_view.SetPlaybackRangeFree(true, false);
    // The menu is not filled again: the check marks of the existing items follow the view's mode.
    EXPECT_FALSE(fit->m_checked);
    EXPECT_TRUE(free->m_checked);

    // Once something is selected the view adds no items of its own.
    m_rows.SetSelection(TL_Selection(1));
    TL_Menu selected;
    m_view.FillMenu(selected, 10, 40);
    EXPECT_EQ(selected.GetNumberOfItems(), 0);
}

TEST_F(TracksViewTest, PassesOnTheRulersIdsAndRoutesTheMouse)
{
    const Flags none = Flags::FromBits(0);
    m_view.SetCurrentFrame(3, false);
    // At 8 pixels a cell, x = 60 is frame 7 and x = 80 is frame 10. Starting from frame 3, the
    // press and the move each land on a new frame, which fits the two ids 2 between 9898 and 9899.
    TL_VisualControl* capture = m_view.OnLeftButtonDown(60, 10, none); // the ruler band
    ASSERT_NE(capture, nullptr);
    m_view.OnMouseMove(80, 10, none, capture);
    m_view.OnLeftButtonUp(80, 10, none, capture);
    EXPECT_EQ(m_ids.ids, QList<int>({9898, 2, 2, 9899}));
    EXPECT_EQ(m_view.GetCurrentFrame(), 10);

    // Below the band the track area takes the press: row 1 at frame 12.
    m_ids.ids.clear();
    // The height skips the 23 pixels of the ruler and the 19 of row 0, then goes 4 pixels into row
    // 1. The column is 100 / 8 = 12, rounded down.
    capture = m_view.OnLeftButtonDown(100, 23 + 19 + 4, none);
    m_view.OnLeftButtonUp(100, 23 + 19 + 4, none, capture);
    TL_Selection selection = m_rows.GetSelection();
    ASSERT_EQ(selection.GetNumberOfLayers(), 1);
    EXPECT_EQ(selection.GetFirstLayer(), 1);
    EXPECT_EQ(selection.GetCells().GetStartCell(), 12);

    // Right of the ruler, the split tooltip.
    m_view.OnMouseMove(395, 5, none, nullptr);
    // Reading with value() gives an empty text when no tip was shown, so the check fails without
    // an out-of-range access.
    EXPECT_EQ(m_window->tips.value(0), UT_LoadString(UT_String("IDS_TL_SPLIT"), "TL_Strings").ToQString());

    // A paint first tells the listeners.
    m_ids.ids.clear();
    QImage image(400, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    TL_GraphicToolbox toolbox(&painter, nullptr);
    m_view.OnPaint(&toolbox, UT_Rect(0, 0, 400, 200));
    // Only the first id is checked, as others may follow. An empty list would give 0 here and
    // fail.
    EXPECT_EQ(m_ids.ids.value(0), 1);
}

} // namespace
