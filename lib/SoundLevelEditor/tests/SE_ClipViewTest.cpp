// The clip view under its ruler: ticks by scale, the playback range dragged
// within its limits, a pointer that leaves no trace, clicks told apart, the
// clip drags and scrubbing, and clips drawn once per loop.

#include "MMX_SoundOutput.h"
#include "MMX_SoundPlayer.h"
#include "PL_DeviceContext.h"
#include "SE_Ruler.h"
#include "SE_SoundLevelEditorDlg.h"
#include "SE_SoundLevelView.h"
#include "SE_TestClips.h"
#include "SE_TestScroller.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SoundEditorRuler, ticks_and_labels_follow_the_scale)
{
    // One scale and the division expected for it: the pixels between two ticks, and how many ticks
    // share one label.
    struct Case
    {
        float pixelsPerUnit;
        float pixelStep;
        long labelEvery;
    };
    // At 2 pixels a unit a tick comes every 10 pixels, or 5 units, and a label every 4 ticks, or
    // 40 pixels. Across these cases ticks are at least 5 pixels apart and labels at least 40,
    // which is what a change to the division table must keep.
    for (const Case c : {Case{2.0f, 10.0f, 4}, Case{30.0f, 30.0f, 2}, Case{0.01f, 25.0f, 4},
                         Case{0.1f, 5.0f, 10}, Case{0.5f, 12.5f, 4}, Case{1.0f, 10.0f, 5},
                         Case{5.0f, 5.0f, 10}, Case{40.0f / 3.0f, 40.0f / 3.0f, 4}, Case{10.0f, 10.0f, 4},
                         Case{8.0f, 8.0f, 5}, Case{50.0f, 50.0f, 1}}) {
        SE_Ruler ruler(nullptr);
        ruler.SetRulerData(0.0f, 100.0f, c.pixelsPerUnit, 1.0f, 0);
        float pixelStep = 0;
        float valueStep = 0;
        long every = 0;
        ruler.CalcRulerDivision(pixelStep, valueStep, every);
        EXPECT_FLOAT_EQ(pixelStep, c.pixelStep) << c.pixelsPerUnit << " pixels a unit";
        EXPECT_FLOAT_EQ(valueStep, pixelStep / c.pixelsPerUnit);
        EXPECT_EQ(every, c.labelEvery) << c.pixelsPerUnit << " pixels a unit";
    }
    // Here a unit is 0.001, so 0.96 pixels a unit make 960 pixels a second: 1.5 s is 1500 units,
    // at column 1440. CalcValue goes the other way, from column 960 to 1.0.
    SE_Ruler seconds(nullptr);
    seconds.SetRulerData(0.0f, 10.0f, 0.96f, 0.001f, 3);
    EXPECT_NEAR(seconds.GetValuePosition(1.5f), 1440, 1);
    EXPECT_FLOAT_EQ(seconds.CalcValue(960), 1.0f);
}

// A shown 600-pixel-wide scroller over two clips, at frames 2 to 6 and 20 to 30. Tests press and
// release through Qt events but move a drag by hand with DragTo, then read the result from the
// view, the model or the back buffer. Clip frames count from 0 and ruler frames from 1, hence the
// extra frame in many of the columns below. The clips are declared before the model built on them,
// so they are destroyed after it.
class SoundEditorClipView : public ::testing::Test
{
protected:
    SoundEditorClipView()
    {
        clips.Add(2, 6, 10.0f, 0.0f, 1.0f);
        clips.Add(20, 30, 10.0f, 0.0f, 1.0f);
        model = std::make_unique<SE_SoundLevelDlgData>(clips.cells, clips.streamed, 24, 0x0080FF);
        scroller.resize(600, SE_ScrollerQt::kHeight);
        scroller.Init(&dialog, &bar);
        view = new SE_SoundLevelView(model.get(), SE_ScrollerQt::kHeight);
        view->SetBinding({true, true, true, true});
        view->SetController(&dialog);
        scroller.InstallView(view);
        view->CreateInit();
        // Added after the setup, so the spy holds nothing from building the view.
        model->AddObserver(&spy);
        scroller.show();
        // Nothing is painted before the window is exposed, and the back buffer would then have no
        // pixels to compare.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&scroller));
        Paint();
    }
    // The factory is static and a test's lambda captures a local by reference, so it must not
    // survive into the next test.
    ~SoundEditorClipView() override { SE_SoundLevelView::SetScrubPlayerFactory(nullptr); }

    void Paint() { scroller.repaint(); }
    void Press(int x, int y) { QTest::mousePress(&scroller, Qt::LeftButton, {}, QPoint(x, y)); }
    void Release(int x, int y) { QTest::mouseRelease(&scroller, Qt::LeftButton, {}, QPoint(x, y)); }
    // A drag advances on the scroller's pulse, which reads the cursor position set here; no
    // mouse-move event is sent. The position is relative to the visible frame and may lie outside
    // it, which makes the view scroll.
    void DragTo(int x, int y)
    {
        scroller.cursor = UT_Point(x, y);
        scroller.Pulse();
    }
    // Converted to one fixed format so that pixels compare directly with qRgb values.
    QImage Buffer() const { return scroller.GetBackBuffer().toImage().convertToFormat(QImage::Format_RGB32); }

    SE_TestClips clips;
    std::unique_ptr<SE_SoundLevelDlgData> model;
    // The dialog over no clips of its own, told where the pointer went.
    std::vector<AS_DopeSheetSoundCell> noClips;
    bool noStream = false;
    SE_SoundLevelEditorDlg dialog{noClips, noStream, 24, 0, nullptr};
    QScrollBar bar{Qt::Horizontal};
    SE_TestScroller scroller;
    SE_SoundLevelView* view = nullptr;
    SE_TestSpy spy;
};

// 960 pixels a second at 24 frames a second: 40 pixels a frame; frame F
// (from 1) covers the columns 40 F to 40 F + 39.
TEST_F(SoundEditorClipView, the_layout_puts_the_clips_under_the_ruler_at_their_frames)
{
    EXPECT_FLOAT_EQ(view->GetPixelPerFrame(), 40.0f);
    // The image runs 100 frames past the last stop: 30 + 100 = 130 frames of 40 pixels.
    EXPECT_EQ(view->GetImageSize().w, 130 * 40);
    EXPECT_EQ(view->GetScrollUnit().x, 40);
    EXPECT_EQ(bar.maximum(), 130 * 40 - 600);
    float a = 0;
    float b = 0;
    model->GetRange(a, b);
    // The clips' frames 2 and 30, counted from 0, are 3 and 31 on the ruler.
    EXPECT_EQ(std::pair(a, b), std::pair(3.0f, 31.0f)) << "the range covers every clip";
    EXPECT_TRUE(view->GetRuler()->RangeShown());
    // The clip views follow one other view, so clip i is at index i + 1. The assertion ends the
    // test here because the next line indexes the list.
    ASSERT_EQ(view->GetSubViews().size(), 3u);
    const SE_View* first = view->GetSubViews()[1];
    // Start frame 2 is frame 3 on the ruler, so the column is 3 * 40 = 120; the 4 frames from 2 to
    // 6 give the width of 160. Row 23 lies just below the 22-pixel ruler.
    EXPECT_EQ(first->GetViewPosition(), UT_Point(120, 23));
    EXPECT_EQ(first->GetViewSize(), UT_Size(160, 106));
    EXPECT_EQ(view->GetRuler()->GetViewSize(), UT_Size(130 * 40, 22));
}

TEST_F(SoundEditorClipView, a_clip_shows_its_selection_and_its_start_and_stop_markers)
{
    // The first clip covers the columns 120 to 279 and the rows 23 to 128.
    const QImage plain = Buffer();
    // Unselected, the clip has grey markers at both edges and a white background.
    const QRgb grey = qRgb(200, 200, 200);
    EXPECT_EQ(plain.pixel(121, 60), grey);
    EXPECT_EQ(plain.pixel(278, 60), grey);
    EXPECT_EQ(plain.pixel(200, 40), qRgb(255, 255, 255));
    model->SetSelection(0);
    scroller.Refresh(true);
    Paint();
    const QImage selected = Buffer();
    EXPECT_EQ(selected.pixel(121, 60), qRgb(0, 255, 0)) << "the start marker";
    EXPECT_EQ(selected.pixel(278, 60), qRgb(255, 255, 0)) << "the stop marker";
    // The model was given 0x0080FF with red in the low byte: red 255, green 128, blue 0.
    EXPECT_EQ(selected.pixel(200, 40), qRgb(255, 128, 0)) << "the sound colour";
    EXPECT_EQ(selected.pixel(125, 23 + 8), qRgb(0, 255, 0)) << "the start frame's label";
    // Glyphs differ between fonts, so the test counts dark pixels instead of comparing a shape.
    // The green behind the text has a grey value of 127, above the limit of 100, and isn't
    // counted.
    int dark = 0;
    for (int y = 23 + 6; y < 23 + 30; ++y)
        for (int x = 122; x < 140; ++x)
            dark += qGray(selected.pixel(x, y)) < 100;
    EXPECT_GT(dark, 3) << "the label's text";
}

TEST_F(SoundEditorClipView, moving_the_pointer_twice_leaves_no_trace_of_the_first_place)
{
    model->SetSelection(0);
    scroller.Refresh(true);
    Paint();
    const QImage before = Buffer();
    const QRgb red = qRgb(255, 0, 0);
    // The pointer is drawn in the middle of its frame: 1 * 40 + 20 = 60. Frames 5 and 9 are at the
    // columns 220 and 380 in the same way.
    EXPECT_EQ(before.pixel(60, 60), red) << "the pointer at frame 1";
    view->SetPlaybackPointer(5, SE_SoundLevelView::kBringIntoView);
    EXPECT_EQ(dialog.GetFramePointer(), 5);
    Paint();
    // Two moves are needed: the second must restore the strip under a pointer that was itself
    // painted by a partial repaint.
    view->SetPlaybackPointer(9, SE_SoundLevelView::kBringIntoView);
    Paint();
    const QImage moved = Buffer();
    EXPECT_EQ(moved.pixel(380, 60), red);
    EXPECT_NE(moved.pixel(60, 60), red);
    EXPECT_NE(moved.pixel(220, 60), red);

    // A full repaint of the same state is the reference. Any pixel that differs is something the
    // partial repaints failed to restore or draw.
    scroller.Refresh(true);
    Paint();
    const QImage full = Buffer();
    int differences = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            differences += full.pixel(x, y) != moved.pixel(x, y);
    EXPECT_EQ(differences, 0) << "a pointer-only repaint matches a full one";
}

TEST_F(SoundEditorClipView, a_click_on_the_ruler_moves_the_pointer_and_near_the_pointer_scrubs)
{
    int players = 0;
    // Counts the players made and gives each one a clock output, so that the test controls what
    // scrubbing plays through.
    SE_SoundLevelView::SetScrubPlayerFactory([&players](MMX_SoundDataIteratorInterface* iterator) {
        ++players;
        return MMX_SoundPlayer::CreateSoundPlayer(iterator, new MMX_ClockSoundOutput);
    });
    model->SetScrubbing(true);
    // Column 405 is in frame 10 (405 / 40) and far from the pointer at column 60, so the press
    // places the pointer and starts no scrubbing.
    Press(405, 10);
    Release(405, 10);
    EXPECT_EQ(view->GetPlaybackPointer(), 10);
    EXPECT_EQ(dialog.GetFramePointer(), 10);
    EXPECT_FALSE(view->IsScrubbing());

    // Only 5 pixels from the pointer, so this press takes hold of it and scrubbing starts, with a
    // player and a pulse timer that the release must both end.
    Press(425, 10); // the pointer's column is 420
    EXPECT_EQ(SE_View::sClickCount, 1);
    EXPECT_EQ(SE_View::sLastViewClicked, view);
    EXPECT_TRUE(view->IsScrubbing());
    EXPECT_TRUE(view->HasScrubPlayer());
    EXPECT_TRUE(scroller.HasPulseTimer());
    DragTo(500, 10);
    // 500 / 40 = 12, rounded down.
    EXPECT_EQ(view->GetPlaybackPointer(), 12);
    Release(500, 10);
    EXPECT_FALSE(view->IsScrubbing());
    EXPECT_FALSE(view->HasScrubPlayer());
    EXPECT_FALSE(scroller.HasPulseTimer());
    // The earlier click that merely placed the pointer made no player.
    EXPECT_EQ(players, 1);

    // Without the scrubbing setting the pointer moves, silently.
    model->SetScrubbing(false);
    // The pointer is now at column 12 * 40 + 20 = 500, so this press is again close enough to drag
    // it.
    Press(495, 10);
    DragTo(560, 10);
    EXPECT_EQ(view->GetPlaybackPointer(), 14);
    EXPECT_FALSE(view->HasScrubPlayer());
    Release(560, 10);
    // The pointer is the view's own state: neither moving it nor scrubbing notifies the model's
    // observers.
    EXPECT_EQ(spy.bits, std::vector<std::uint32_t>{});
}

TEST_F(SoundEditorClipView, the_range_markers_drag_within_their_limits)
{
    // Range (3, 31): markers at the columns 120 and 1240.
    view->ScrollImageTo(1000, 0);
    // Mouse positions are relative to the frame, so the scroll offset is subtracted from the image
    // column. The press lands 5 pixels right of the stop marker.
    Press(1240 - 1000 + 5, 8);
    // The drag mode is 1 for the start marker, 2 for the stop marker and 0 for no drag.
    EXPECT_EQ(view->GetRuler()->GetDragMode(), 2);
    // Image column 80 is frame 2, before the range start at 3. The stop marker is held at 4, so
    // the range can't become empty or turn round.
    DragTo(120 - 1000 - 40, 8); // onto and before the range start
    float a = 0;
    float b = 0;
    model->GetRange(a, b);
    EXPECT_EQ(std::pair(a, b), std::pair(3.0f, 4.0f)) << "one frame long";
    view->ScrollImageTo(0, 0);
    scroller.cursor = UT_Point(700, 8); // right of the frame: auto-scrolls
    // The button is still down and the cursor stays put, so each pulse has to scroll the image and
    // carry the marker along. There are 4600 pixels to go; at the scroll unit of 40 that is 115
    // pulses, and the rest must leave the marker at its limit.
    for (int i = 0; i < 200; ++i)
        scroller.Pulse();
    model->GetRange(a, b);
    EXPECT_EQ(b, 129.0f) << "one unit before the ruler's maximum";
    Release(700, 8);
    EXPECT_EQ(view->GetRuler()->GetDragMode(), 0);
    EXPECT_FALSE(scroller.HasPulseTimer());

    // A press on the bar away from both markers does nothing on the ruler.
    view->GetRuler()->OnMouseDown(600, 8);
    EXPECT_EQ(view->GetRuler()->GetDragMode(), 0);
    // The start marker stops one frame before the stop marker.
    view->ScrollImageTo(0, 0);
    // The start marker is at column 120, 3 pixels away. The auto-scroll above moved the image, so
    // it was put back first.
    Press(123, 10);
    EXPECT_EQ(view->GetRuler()->GetDragMode(), 1);
    DragTo(-200, 10);
    model->GetRange(a, b);
    EXPECT_EQ(a, 1.0f) << "not before the ruler's origin";
    Release(0, 10);
}

TEST_F(SoundEditorClipView, edges_and_middle_drag_start_stop_and_clip_and_a_double_click_drags_nothing)
{
    // The first clip covers the columns 120 to 279.
    Press(125, 60);
    // The press is 5 pixels inside the clip's left edge, which takes its start and also selects
    // the clip.
    EXPECT_TRUE(view->InDrag());
    EXPECT_EQ(model->GetSelection(), 0);
    // 80 pixels to the left are 2 frames: the start goes from 2 to 0 while the stop stays at 6.
    DragTo(45, 60);
    long s = 0;
    long e = 0;
    view->GetStartAndStopFrame(0, s, e);
    // During a drag the view keeps its own frames and lays out the clip views by them; the model
    // receives them on release.
    EXPECT_EQ(std::pair(s, e), std::pair(0L, 6L)) << "shown before it is stored";
    EXPECT_EQ(model->GetStartFrame(0), 2);
    EXPECT_EQ(view->GetSubViews()[1]->GetViewPosition().x, 40);
    Release(45, 60);
    EXPECT_FALSE(view->InDrag());
    EXPECT_EQ(model->GetStartFrame(0), 0);

    // The clip now covers the columns 40 to 359 minus the 2 frames not yet added, ending at 279.
    // The drag of 80 pixels takes the stop from 6 to 8.
    Press(275, 60); // the 8 rightmost pixels
    DragTo(355, 60);
    Release(355, 60);
    EXPECT_EQ(model->GetStopFrame(0), 8);

    // A drag from the middle keeps the length: 200 pixels are 5 frames, so 0 to 8 becomes 5 to 13.
    Press(150, 60); // the middle, 2 frames into the clip
    DragTo(350, 60);
    Release(350, 60);
    EXPECT_EQ(std::pair(model->GetStartFrame(0), model->GetStopFrame(0)), std::pair(5L, 13L));

    spy.bits.clear();
    // The clip is now at the columns 240 to 559, so this press is in its middle, away from both
    // edges.
    Press(400, 60);
    Release(400, 60);
    EXPECT_EQ(spy.bits, std::vector<std::uint32_t>{}) << "a release without movement";

    // Sent directly, so that the view receives the double click alone, without a press before it
    // that could start a drag.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(400, 60), scroller.mapToGlobal(QPointF(400, 60)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&scroller, &dbl);
    EXPECT_FALSE(view->InDrag());
    Release(400, 60);
    EXPECT_EQ(model->GetStartFrame(0), 5);
}

TEST_F(SoundEditorClipView, a_drag_with_the_cursor_unknown_waits_and_a_dropped_clip_pushes_its_neighbour)
{
    view->ScrollImageTo(400, 0);
    // Window column 520 is image column 920, which is 80 pixels into the clip.
    Press(520, 60); // the second clip (columns 840 to 1239), 2 frames in
    ASSERT_TRUE(view->InDrag());
    // A pulse that can't read the cursor must leave the drag where it is, neither ending it nor
    // moving the clip to a default position.
    scroller.cursorKnown = false;
    scroller.Pulse();
    long s = 0;
    long e = 0;
    view->GetStartAndStopFrame(1, s, e);
    EXPECT_EQ(s, 20);
    scroller.cursorKnown = true;
    DragTo(110 - 400, 60); // wished at frame 0, on the first clip
    view->GetStartAndStopFrame(1, s, e);
    EXPECT_EQ(std::pair(s, e), std::pair(0L, 10L));
    view->GetStartAndStopFrame(0, s, e);
    // The first clip, 4 frames long, has no room before frame 0, so it goes behind the dragged
    // one, to 10 to 14.
    EXPECT_EQ(std::pair(s, e), std::pair(10L, 14L)) << "pushed aside, the least movement";
    // One pulse scrolls by one unit of 40, from 400 to 360.
    EXPECT_EQ(view->GetImagePosition().x, 360) << "scrolled towards the cursor";
    Release(110 - 400, 60);
    // The model keeps its clips in order of start, so the release swaps the two indices. Until
    // then the view still knew the dragged clip as 1.
    EXPECT_EQ(std::pair(model->GetStartFrame(0), model->GetStopFrame(0)), std::pair(0L, 10L));
    EXPECT_EQ(std::pair(model->GetStartFrame(1), model->GetStopFrame(1)), std::pair(10L, 14L));
    EXPECT_EQ(model->GetSelection(), 0) << "the dragged clip, now first";
}

TEST_F(SoundEditorClipView, the_pointer_moves_the_image_brings_itself_into_view_or_pages)
{
    // 30 * 40 + 20 = 1220 is beyond the 600 visible columns; the image scrolls just far enough to
    // show it.
    view->SetPlaybackPointer(30, SE_SoundLevelView::kBringIntoView); // column 1220
    EXPECT_EQ(view->GetImagePosition().x, 1220 - 600) << "at the right edge";
    // One frame further is 40 pixels, so 620 becomes 660 and the pointer keeps its place on the
    // screen.
    view->SetPlaybackPointer(31, SE_SoundLevelView::kMoveImage);
    EXPECT_EQ(view->GetImagePosition().x, 660) << "the image moves with the pointer";
    view->SetPlaybackPointer(60, SE_SoundLevelView::kPage); // column 2420
    EXPECT_EQ(view->GetImagePosition().x, 2420) << "a page: at the left edge";
    // The page shows the columns 2420 to 3019, so the image stays still until the pointer leaves
    // it.
    view->SetPlaybackPointer(65, SE_SoundLevelView::kPage); // column 2620, in view
    EXPECT_EQ(view->GetImagePosition().x, 2420);
    // A frame below 1 is raised to 1, the ruler's first. Its column 60 is left of the visible part
    // and comes in at the left edge, with the scroll bar and the dialog following.
    view->SetPlaybackPointer(-4, SE_SoundLevelView::kBringIntoView);
    EXPECT_EQ(view->GetPlaybackPointer(), 1);
    EXPECT_EQ(view->GetImagePosition().x, 60);
    EXPECT_EQ(dialog.GetFramePointer(), 1);
    EXPECT_EQ(bar.value(), 60);
}

TEST_F(SoundEditorClipView, the_edges_of_the_selected_clip_show_the_resize_cursor_and_views_follow_moves)
{
    QTest::mouseMove(&scroller, QPoint(122, 60));
    // The cast reaches QWidget::cursor(), which the test scroller hides with its own member named
    // cursor, the simulated mouse position.
    EXPECT_NE(static_cast<QWidget&>(scroller).cursor().shape(), Qt::SizeHorCursor) << "not selected";
    model->SetSelection(0);
    QTest::mouseMove(&scroller, QPoint(123, 60));
    EXPECT_EQ(static_cast<QWidget&>(scroller).cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(&scroller, QPoint(200, 60));
    EXPECT_NE(static_cast<QWidget&>(scroller).cursor().shape(), Qt::SizeHorCursor);
    // The last 8 columns of the clip, 272 to 279, take the stop, as the first ones take the start.
    QTest::mouseMove(&scroller, QPoint(276, 60));
    EXPECT_EQ(static_cast<QWidget&>(scroller).cursor().shape(), Qt::SizeHorCursor);

    // A move of the model (bits 8 alone) moves the clip views; the range
    // can be widened to cover every clip.
    model->SetStartFrame(1, 12);
    // Start frame 12 is frame 13 on the ruler. The view follows the model's notification, without
    // a call to UpdateDisplay.
    EXPECT_EQ(view->GetSubViews()[2]->GetViewPosition().x, 13 * 40);
    model->SetRange(5, 8);
    // The clips now reach from 2 to 30, since moving the second one's start left its stop alone;
    // on the ruler that is 3 to 31.
    view->ExtendPlaybackRange();
    float a = 0;
    float b = 0;
    model->GetRange(a, b);
    EXPECT_EQ(std::pair(a, b), std::pair(3.0f, 31.0f));
    model->SetStopFrame(1, 60);
    // A later stop changes the width of the whole image: 60 + 100 = 160 frames.
    view->UpdateDisplay();
    EXPECT_EQ(view->GetImageSize().w, 160 * 40) << "100 frames after the last clip";
    EXPECT_EQ(view->GetRuler()->GetViewSize().w, 160 * 40);
}

TEST_F(SoundEditorClipView, a_looped_clip_draws_its_wave_once_per_loop)
{
    // The second clip moves out of the way first: three loops of 24 frames take the first one to
    // frame 74, past the other's start at 20.
    model->MoveSounds({{1, 200}});
    model->SetLooping(0, 3);
    view->UpdateDisplay();
    EXPECT_EQ(model->GetStopFrame(0), 2 + 72) << "three seconds";
    scroller.Refresh(true);
    Paint();
    const QImage image = Buffer();
    // One loop is one second: 960 columns, wider than the frame; the wave
    // (64 of 127 up, at y 23 + 53 - 26) runs across the visible part.
    const auto blackColumns = [](const QImage& im, int from, int to) {
        // Counts a column once, at its first black pixel, so the result is the width the wave
        // covers and not the amount of ink.
        int columns = 0;
        for (int x = from; x < to; ++x)
            for (int y = 90; y < 110; ++y)
                if (im.pixel(x, y) == qRgb(0, 0, 0)) {
                    ++columns;
                    break;
                }
        return columns;
    };
    // Of the 465 columns looked at, a few may be hidden by other drawing, such as the pointer or
    // labels, so the limit is a little lower.
    EXPECT_GT(blackColumns(image, 130, 595), 440);
    // Scrolled so that the second loop begins in the frame: both drawn.
    view->ScrollImageTo(900, 0);
    scroller.Refresh(true);
    Paint();
    const QImage scrolled = Buffer();
    // The second loop begins at image column 120 + 960 = 1080, which is 180 in the scrolled frame.
    // The two ranges stop short of that boundary on either side.
    EXPECT_GT(blackColumns(scrolled, 0, 170), 160) << "the end of the first loop";
    EXPECT_GT(blackColumns(scrolled, 185, 595), 400) << "the second loop";

    // Zoomed out, each loop of a second is 12 pixels.
    model->SetZoomFactor(0.0f);
    view->UpdateDisplay();
    scroller.Refresh(true);
    Paint();
    const SE_View* clip = view->GetSubViews()[1];
    EXPECT_EQ(clip->GetViewSize().w, 36) << "72 frames of half a pixel";
}

TEST(SoundEditorWave, a_wave_is_drawn_in_bands_and_an_undisplayable_one_as_flat_lines)
{
    SE_TestClips clips;
    clips.Add(0, 10, 1.0f, 0.0f, 1.0f, 1);
    clips.Add(10, 20, 1.0f, 0.0f, 1.0f, 2);
    clips.Add(20, 30, 1.0f, 0.0f, 1.0f, 2);
    // Each clip has a sound of its own, so dropping this waveform leaves the other two
    // displayable.
    clips.cells[2].GetSoundBuffer()->GetSoundData()->SetWFFData(nullptr);
    SE_SoundLevelDlgData model(clips.cells, clips.streamed, 24, 0);
    // Draws one second at 200 pixels a second, which fills the image's width. The painter must end
    // before the image is returned.
    const auto draw = [&](int clip, bool split) {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PL_DeviceContext dc(&painter);
        model.DrawWave(clip, dc, 200.0f, UT_Point(0, 0), UT_Size(200, 100), 0.0f, -1.0f, 0x0000FF, split);
        painter.end();
        return image;
    };
    const QRgb red = qRgb(255, 0, 0);
    const QImage mono = draw(0, false);
    // A positive entry is drawn downwards: 64 / 128 of the half height of 50 is 25, so the line is
    // at row 75.
    EXPECT_EQ(mono.pixel(100, 50 + 25), red) << "64 of 128 up around the middle";
    EXPECT_NE(mono.pixel(100, 50), red);
    const QImage stereo = draw(1, false);
    // With two channels each has a band 50 high, centred on rows 25 and 75, and the same entry
    // moves the line by just 12 pixels.
    EXPECT_EQ(stereo.pixel(100, 25 + 12), red) << "left around the upper line";
    EXPECT_EQ(stereo.pixel(100, 75 - 12), red) << "right (-64) around the lower line";
    // The mono clip drawn with split on uses the upper band as a left channel would.
    EXPECT_EQ(draw(0, true).pixel(100, 25 + 12), red) << "split on request";
    const QImage flat = draw(2, false);
    // Without a waveform both bands show their centre line, and nothing is drawn between them.
    EXPECT_EQ(flat.pixel(100, 25), red);
    EXPECT_EQ(flat.pixel(100, 75), red);
    EXPECT_NE(flat.pixel(100, 50), red);

    // Several entries in one column: a vertical stroke over their range.
    const MMX_SoundData::WaveForm samples{{-100, 0}, {100, 0}, {20, 0}, {20, 0}};
    QImage image(20, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PL_DeviceContext dc(&painter);
    dc.ChangePen(0x0000FF, 1);
    // Drawing starts at column 2 with half a pixel an entry, so entries 0 and 1 share column 2 and
    // the other two share column 3. Scaled by 0.25 around row 50, -100 and 100 give a stroke from
    // row 25 to 75, and 20 gives row 55.
    SE_SoundLevelDlgData::DrawWave(dc, {samples.begin(), samples.end()}, 20, 2.0, 0.5, 0.25, 50, true);
    painter.end();
    for (const int y : {26, 40, 60, 74})
        EXPECT_EQ(image.pixel(2, y), red) << y;
    EXPECT_EQ(image.pixel(3, 55), red) << "the next column";
}

} // namespace
