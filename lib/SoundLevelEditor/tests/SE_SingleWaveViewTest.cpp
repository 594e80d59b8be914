// The selected clip's view: the window in the sound colour and the further
// loops in grey, the markers and the envelope, the drags of the in and out
// points, the window, the stop frame and the envelope points, the pointer on
// the seconds ruler and scrubbing.

#include "SE_SingleWaveView.h"
#include "MMX_EnvelopeDesc.h"
#include "MMX_SoundOutput.h"
#include "MMX_SoundPlayer.h"
#include "SE_Ruler.h"
#include "SE_TestClips.h"
#include "SE_TestScroller.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// 960 pixels a second. A stereo sound of 1 s playing 0.25 to 0.5 three
// times from frame 10 to 28 at 24 frames a second: the window covers the
// columns 240 to 481, the loops end at 961, the stop frame column is
// 240 + 18 / 24 x 960 = 960. The clip drawing starts at y 23; its loop
// rectangle runs from y 8 to 99 (31 to 122 in the scroller): the upper band's
// full level at y 8, the lower band's at 58.
class SoundEditorSingleWaveView : public ::testing::Test
{
protected:
    SoundEditorSingleWaveView()
    {
        clips.Add(10, 28, 1.0f, 0.25f, 0.5f, 2);
        model = std::make_unique<SE_SoundLevelDlgData>(clips.cells, clips.streamed, 24, 0x0080FF);
        model->SetSelection(0);
        // Selection and loop count are set before the view gets the model, so its first layout
        // already has room for three loops.
        model->SetLooping(0, 3);
        scroller.resize(1000, SE_ScrollerQt::kHeight);
        scroller.Init(nullptr, &bar);
        // The view is handed to the scroller below, and the fixture keeps only a plain pointer
        // that it never deletes.
        view = new SE_SingleWaveView(SE_ScrollerQt::kHeight);
        view->SetBinding({true, true, true, true});
        scroller.InstallView(view);
        view->CreateInit();
        view->SetDisplayData(model.get());
        scroller.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&scroller));
        Paint();
    }
    // The factory is static and one test installs a lambda holding a reference to its own local
    // counter. Clearing it here keeps later tests from calling into a dead variable.
    ~SoundEditorSingleWaveView() override { SE_SingleWaveView::SetScrubPlayerFactory(nullptr); }

    void Paint()
    {
        // Refresh marks the content as changed and repaint() draws at once, so Buffer() can be
        // read directly after this.
        scroller.Refresh(true);
        scroller.repaint();
    }
    void Press(int x, int y) { QTest::mousePress(&scroller, Qt::LeftButton, {}, QPoint(x, y)); }
    void Release(int x, int y) { QTest::mouseRelease(&scroller, Qt::LeftButton, {}, QPoint(x, y)); }
    void DragTo(int x, int y)
    {
        // No mouse move event is sent. The test sets the cursor the scroller reports and fires one
        // pulse by hand, which keeps drags independent of timing.
        scroller.cursor = UT_Point(x, y);
        scroller.Pulse();
    }
    void Drag(int x0, int y0, int x1, int y1)
    {
        Press(x0, y0);
        DragTo(x1, y1);
        Release(x1, y1);
    }
    // RGB32 pixels come back with full alpha, so they compare directly with the qRgb constants.
    QImage Buffer() const { return scroller.GetBackBuffer().toImage().convertToFormat(QImage::Format_RGB32); }
    // Pixels of the colour in the columns [x0, x1) of the clip drawing.
    static int Count(const QImage& image, int x0, int x1, QRgb colour)
    {
        int n = 0;
        // Rows above 23 belong to the ruler and are left out, so its ticks and digits are not
        // counted.
        for (int y = 23; y < image.height(); ++y)
            for (int x = x0; x < x1 && x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    }
    MMX_EnvelopeDesc Envelope() const
    {
        MMX_EnvelopeDesc envelope;
        model->GetEnvelope(0, envelope);
        return envelope;
    }

    // Members die in reverse order: the scroller with its view first, then the bar, the model and
    // last the clips the model works on. Keep this order when adding members.
    SE_TestClips clips;
    std::unique_ptr<SE_SoundLevelDlgData> model;
    QScrollBar bar{Qt::Horizontal};
    SE_TestScroller scroller;
    SE_SingleWaveView* view = nullptr;
};

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGrey = qRgb(150, 150, 150);
// The colour 0x0080FF given to the model has red in its low byte: 0xFF is red 255, 0x80 is green
// 128 and 0x00 is blue 0.
const QRgb kSound = qRgb(255, 128, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kRed = qRgb(255, 0, 0);

TEST_F(SoundEditorSingleWaveView, the_image_holds_the_sound_with_its_window_repeated)
{
    // 0.75 s of loops and 0.75 s of the rest of the sound, half a second more.
    EXPECT_FLOAT_EQ(view->GetWaveView()->GetNbOfSecondWidth(), 1.5f);
    // 1.5 s at 960 pixels make 1440 columns, and the extra half second adds 480.
    EXPECT_EQ(view->GetImageSize().w, 1920);
    EXPECT_EQ(view->GetWaveView()->GetViewSize(), UT_Size(1920, 106));
    EXPECT_EQ(view->GetWaveView()->GetViewPosition(), UT_Point(0, 23));
    EXPECT_EQ(view->GetRuler()->GetViewSize(), UT_Size(1920, 22));
    EXPECT_EQ(view->GetScrollUnit().x, 20);
    EXPECT_NEAR(view->GetRuler()->GetValuePosition(0.5f), 480, 1) << "the ruler counts seconds";
    UT_Rect selection;
    UT_Rect loops;
    view->GetWaveView()->CalcSelRect(selection, loops, model->GetPixelPerSecond());
    // The right edges are exclusive: 0.5 s is column 480, giving 481, and the loops end at 240 +
    // 0.75 x 960 = 960, giving 961.
    EXPECT_EQ(selection, UT_Rect(240, 8, 481, 99));
    EXPECT_EQ(loops, UT_Rect(240, 8, 961, 99));

    view->SetDisplayData(nullptr);
    EXPECT_FLOAT_EQ(view->GetWaveView()->GetNbOfSecondWidth(), 0.0f);
    // A pointer of -1 stands for no pointer at all, which is what a view without a model reports.
    EXPECT_EQ(view->GetPlaybackPointer(), -1.0f);
}

TEST_F(SoundEditorSingleWaveView, three_loops_show_the_window_once_in_colour_and_twice_in_grey)
{
    const QImage image = Buffer();
    EXPECT_EQ(image.pixel(360, 110), kSound) << "the window";
    EXPECT_NE(image.pixel(700, 110), kSound) << "the loops are not in the sound colour";
    // The column ranges keep clear of the markers at 240 and 960, whose bars and labels would
    // disturb the counts.
    EXPECT_GT(Count(image, 20, 230, kBlack), 200) << "the sound before the window";
    EXPECT_EQ(Count(image, 20, 230, kGrey), 0);
    EXPECT_GT(Count(image, 500, 940, kGrey), 400) << "two more loops";
    EXPECT_EQ(Count(image, 500, 940, kBlack), 0);
    // Both bands: the left bytes above, the right ones below.
    int upper = 0;
    int lower = 0;
    for (int y = 23; y < 23 + 53; ++y)
        upper += image.pixel(600, y) == kGrey;
    for (int y = 23 + 53; y < 128; ++y)
        lower += image.pixel(600, y) == kGrey;
    EXPECT_GT(upper, 0);
    EXPECT_GT(lower, 0);
    // After scrolling, screen column x shows image column x + 920. Columns 60 to 500 are then 980
    // to 1420, behind the loops, and 530 is already 1450.
    view->ScrollImageTo(920, 0);
    Paint();
    const QImage rest = Buffer();
    EXPECT_GT(Count(rest, 60, 500, kBlack), 300) << "the rest of the sound after the loops";
    EXPECT_EQ(Count(rest, 60, 500, kGrey), 0);
    EXPECT_EQ(Count(rest, 530, 1000, kBlack), 0) << "nothing after the sound's end at 1440";

    model->SetLooping(0, 1);
    // The model is handed over again so that the view lays itself out for the new loop count. One
    // loop of 0.25 s and 0.75 s of rest give 960 columns, plus 480.
    view->SetDisplayData(model.get());
    Paint();
    const QImage once = Buffer();
    EXPECT_EQ(Count(once, 0, 1000, kGrey), 0);
    EXPECT_GT(Count(once, 500, 950, kBlack), 300) << "the whole sound once";
    EXPECT_EQ(view->GetImageSize().w, 1440);
}

TEST_F(SoundEditorSingleWaveView, the_markers_and_the_default_envelope)
{
    const QImage image = Buffer();
    EXPECT_EQ(image.pixel(241, 115), kGreen) << "the start marker's bar";
    EXPECT_EQ(image.pixel(959, 115), kYellow) << "the stop marker's bar";
    EXPECT_EQ(image.pixel(247, 23 + 10), kGreen) << "the start marker's label";
    EXPECT_EQ(image.pixel(954, 23 + 10), kYellow) << "the stop marker's label";
    EXPECT_EQ(image.pixel(700, 23 + 8), kBlue) << "the upper band at full level";
    EXPECT_EQ(image.pixel(700, 23 + 58), kBlue) << "the lower band at full level";
    // Column 980 lies past the end of the loops at 961, so the line must have stopped before it.
    EXPECT_EQ(image.pixel(980, 23 + 8), qRgb(255, 255, 255)) << "the envelope ends with the loops";

    MMX_EnvelopeDesc envelope;
    // The point's time counts from the in point: 0.25 s is 240 columns, so it sits at 240 + 240 =
    // 480. Its left level of 0.5 is half of the upper band's 41 rows, and its right level of 0 is
    // the lower band's bottom row.
    envelope.AddPoint({0.25f, 0.5f, 0.0f});
    model->SetEnvelope(0, envelope);
    Paint();
    const QImage shaped = Buffer();
    // The point's handles: (480, 49 - 20.5) and (480, 99); white inside, framed.
    EXPECT_EQ(shaped.pixel(480, 23 + 28), qRgb(255, 255, 255));
    EXPECT_EQ(shaped.pixel(484, 23 + 28), kBlue);
    EXPECT_EQ(shaped.pixel(700, 23 + 28), kBlue) << "the last level to the right edge";
    EXPECT_EQ(shaped.pixel(700, 23 + 99), kBlue);
    EXPECT_NE(shaped.pixel(700, 23 + 8), kBlue);
}

TEST_F(SoundEditorSingleWaveView, the_edges_and_the_window_drag)
{
    SE_WaveViewWithSel* wave = view->GetWaveView();
    Press(240, 60);
    // Column 144 is 0.15 s, as the image starts at the beginning of the sound and not at the in
    // point.
    DragTo(144, 60);
    EXPECT_NEAR(wave->GetSelectionStartTime(), 0.15f, 1e-4) << "the drag is shown";
    EXPECT_FLOAT_EQ(model->GetStartTime(0), 0.25f) << "nothing reaches the model before the release";
    Release(144, 60);
    EXPECT_NEAR(model->GetStartTime(0), 0.15f, 1e-4);
    EXPECT_FALSE(wave->InDrag());

    // The edge moves by the distance dragged, 96 columns or 0.1 s, and does not jump to the
    // cursor: column 577 itself would be 0.601 s, outside the tolerance.
    Drag(481, 70, 577, 70);
    EXPECT_NEAR(model->GetStopTime(0), 0.6f, 1e-4);

    // The window as a whole; past the end of the sound it keeps its length.
    Drag(360, 100, 456, 100);
    EXPECT_NEAR(model->GetStartTime(0), 0.25f, 1e-4);
    EXPECT_NEAR(model->GetStopTime(0), 0.7f, 1e-4);
    // 600 columns would move the window by 0.625 s, to an end of 1.325 s. It stops at 1.0 s
    // instead and keeps its length of 0.45 s, so it starts at 0.55 s.
    Drag(400, 100, 1000, 100);
    EXPECT_NEAR(model->GetStopTime(0), 1.0f, 1e-4);
    EXPECT_NEAR(model->GetStartTime(0), 0.55f, 1e-4);

    // A press where nothing is starts nothing.
    Press(1300, 60);
    EXPECT_FALSE(wave->InDrag());
    Release(1300, 60);
}

TEST_F(SoundEditorSingleWaveView, a_press_on_both_edges_lets_the_first_move_decide)
{
    SE_WaveViewWithSel* wave = view->GetWaveView();
    for (const int dx : {30, -30}) {
        // The two edges are 0.0005 s apart, less than half a column, so a single press hits both.
        model->SetStartTimeStopTime(0, 0.25f, 0.2505f);
        view->UpdateDisplay();
        // Makes sure the model took the very short window as it is. With a longer minimum length
        // the press would no longer be ambiguous.
        ASSERT_NEAR(model->GetStopTime(0), 0.2505f, 1e-5);
        Press(240, 60);
        ASSERT_TRUE(wave->InDrag());
        // The drag belongs to the wave view, so the pointer is used only before the release.
        const auto* drag = dynamic_cast<const SE_SoundBufferDragStartStopTime*>(wave->GetDrag());
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->GetDragType(), SE_SoundBufferDragStartStopTime::kUndecided);
        DragTo(240 + dx, 60);
        EXPECT_EQ(drag->GetDragType(), dx > 0 ? SE_SoundBufferDragStartStopTime::kOutPoint
                                              : SE_SoundBufferDragStartStopTime::kInPoint);
        Release(240 + dx, 60);
        // 30 columns are 0.03125 s, so the chosen edge ends near 0.281 or 0.219 s. The looser
        // tolerance covers the out point starting at 0.2505. The other edge must not have moved.
        EXPECT_NEAR(dx > 0 ? model->GetStopTime(0) : model->GetStartTime(0), 0.25f + dx / 960.0f, 1e-3);
        EXPECT_NEAR(dx > 0 ? model->GetStartTime(0) : model->GetStopTime(0), dx > 0 ? 0.25f : 0.2505f, 1e-5);
    }
}

TEST_F(SoundEditorSingleWaveView, the_stop_frame_drag)
{
    Press(960, 60);
    // One frame is 960 / 24 = 40 columns. Column 1008 is 768 columns or 19.2 frames after the
    // start at frame 10, which gives stop frame 29.
    DragTo(1008, 60);
    EXPECT_EQ(view->GetWaveView()->GetSelectionStopFrame(), 29);
    Release(1008, 60);
    EXPECT_EQ(model->GetStopFrame(0), 29);
}

TEST_F(SoundEditorSingleWaveView, an_envelope_point_added_on_a_line_dragged_off_and_back)
{
    SE_WaveViewWithSel* wave = view->GetWaveView();
    // The clip has no points yet. A press on the line itself creates one, and the same press goes
    // on to drag it.
    Press(600, 23 + 8);
    ASSERT_TRUE(wave->InDrag()) << "the full-level line takes the press";
    DragTo(600, 23 + 28);
    MMX_EnvelopeDesc shown;
    ASSERT_TRUE(wave->GetSelectionEnvelope(shown));
    ASSERT_EQ(shown.GetPoints().size(), 1u);
    EXPECT_NEAR(shown.GetPoints()[0].time, 600.0f / 960.0f - 0.25f, 1e-3);
    // The upper band is 41 rows high, so 20 rows down leave a left level of about 0.51. The right
    // level keeps the full value of the line.
    EXPECT_NEAR(shown.GetPoints()[0].left, 1.0f - 20.0f / 41.0f, 1e-3);
    EXPECT_FLOAT_EQ(shown.GetPoints()[0].right, 1.0f);
    Paint();
    EXPECT_EQ(Buffer().pixel(700, 23 + 28), kBlue);

    // The button is still down, so the point is only hidden: the drag lives on and can bring it
    // back. The full-level line is drawn again meanwhile.
    DragTo(600, -100);
    EXPECT_FALSE(wave->GetSelectionEnvelope(shown)) << "dragged far off, the point is gone";
    Paint();
    EXPECT_EQ(Buffer().pixel(700, 23 + 8), kBlue);
    EXPECT_TRUE(Envelope().GetPoints().empty());

    DragTo(600, 23 + 28);
    EXPECT_TRUE(wave->GetSelectionEnvelope(shown)) << "and back again";
    Release(600, 23 + 28);
    ASSERT_EQ(Envelope().GetPoints().size(), 1u);
    EXPECT_NEAR(Envelope().GetPoints()[0].left, 1.0f - 20.0f / 41.0f, 1e-3);

    // The lower handle of that point drags the right level only.
    Drag(600, 23 + 58, 600, 23 + 78);
    ASSERT_EQ(Envelope().GetPoints().size(), 1u);
    EXPECT_NEAR(Envelope().GetPoints()[0].right, 1.0f - (78.0f - 57.0f) / (99.0f - 57.0f), 1e-3);
    EXPECT_NEAR(Envelope().GetPoints()[0].left, 1.0f - 20.0f / 41.0f, 1e-3);

    // Released far off, the point is deleted.
    Drag(600, 23 + 28, 600, 300);
    EXPECT_TRUE(Envelope().GetPoints().empty());
}

TEST_F(SoundEditorSingleWaveView, the_cursor_over_edges_and_handles)
{
    SE_WaveViewWithSel* wave = view->GetWaveView();
    // These positions are a few columns beside the edges at 240, 480 and 960, so an edge can be
    // grabbed without hitting its exact column.
    EXPECT_TRUE(wave->OnAdjustCursor(244, 80));
    EXPECT_TRUE(wave->OnAdjustCursor(478, 80));
    EXPECT_TRUE(wave->OnAdjustCursor(963, 80));
    EXPECT_FALSE(wave->OnAdjustCursor(360, 80));
    EXPECT_FALSE(wave->OnAdjustCursor(242, 10)) << "a handle is not an edge";
}

TEST_F(SoundEditorSingleWaveView, the_ruler_moves_the_pointer_within_the_loops_and_scrubs)
{
    int players = 0;
    // The counter shows at the end how many scrub players were made in the whole test.
    SE_SingleWaveView::SetScrubPlayerFactory([&players](MMX_SoundDataIteratorInterface* iterator) {
        ++players;
        return MMX_SoundPlayer::CreateSoundPlayer(iterator, new MMX_ClockSoundOutput);
    });
    Press(300, 10);
    Release(300, 10);
    // Pointer positions are seconds in the image: 300 / 960 = 0.3125.
    EXPECT_NEAR(view->GetPlaybackPointer(), 0.3125f, 1e-4);
    Paint();
    EXPECT_EQ(Buffer().pixel(300, 60), kRed);
    Press(100, 10);
    Release(100, 10);
    // Column 100 would be 0.104 s and is held at the in point. Column 990 below would be 1.031 s
    // and is held at 0.25 + 3 x 0.25 = 1.0 s.
    EXPECT_FLOAT_EQ(view->GetPlaybackPointer(), 0.25f) << "not before the in point";
    Press(990, 10);
    Release(990, 10);
    EXPECT_FLOAT_EQ(view->GetPlaybackPointer(), 1.0f) << "not after the last loop";
    // Deliberately without Refresh: the view has to restore the old pointer column at 240 by
    // itself when only the pointer has moved.
    scroller.repaint();
    const QImage moved = Buffer();
    EXPECT_EQ(moved.pixel(960, 60), kRed);
    EXPECT_NE(moved.pixel(240, 60), kRed) << "a pointer-only repaint leaves no trace";

    // Scrubbing only with the setting on.
    Press(962, 10);
    EXPECT_TRUE(view->IsScrubbing());
    EXPECT_FALSE(view->HasScrubPlayer());
    DragTo(600, 10);
    EXPECT_NEAR(view->GetPlaybackPointer(), 0.625f, 1e-4);
    Release(600, 10);
    EXPECT_FALSE(view->IsScrubbing());
    model->SetScrubbing(true);
    Press(603, 10);
    EXPECT_TRUE(view->HasScrubPlayer());
    // The pulse timer drives the view while the button is held, and it must end together with the
    // player on release.
    EXPECT_TRUE(scroller.HasPulseTimer());
    DragTo(500, 10);
    EXPECT_NEAR(view->GetPlaybackPointer(), 500.0f / 960.0f, 1e-4);
    Release(500, 10);
    EXPECT_FALSE(view->HasScrubPlayer());
    EXPECT_FALSE(scroller.HasPulseTimer());
    // Presses made while the setting was off must not have asked the factory for a player.
    EXPECT_EQ(players, 1);

    // The value -1 is taken as it is and not held at the in point, so the pointer can be removed.
    // The reset then sets 0 although the in point is 0.25.
    view->SetPlaybackPointer(-1.0f, SE_SingleWaveView::kBringIntoView);
    EXPECT_EQ(view->GetPlaybackPointer(), -1.0f);
    view->ResetPlayBackPointer();
    EXPECT_EQ(view->GetPlaybackPointer(), 0.0f);
}

TEST_F(SoundEditorSingleWaveView, without_a_model_a_press_does_nothing)
{
    view->SetDisplayData(nullptr);
    Paint();
    // The press is at a place that would take hold of the window if there were a model.
    Press(360, 60);
    EXPECT_FALSE(view->GetWaveView()->InDrag());
    Release(360, 60);
    EXPECT_EQ(Count(Buffer(), 0, 1000, kSound), 0);
}

} // namespace
