// The small drawn controls and the zoom bar: presses, drags, notifications,
// the slider's modes and the ruler's ticks.

#include "TL_CollapseExpandControl.h"
#include "TL_DragSelector.h"
#include "TL_GraphicToolbox.h"
#include "TL_ImageButton.h"
#include "TL_RadioButton.h"
#include "TL_Ruler.h"
#include "TL_ScaleFactorSelector.h"
#include "TL_TimelineBar.h"
#include "TL_TimelineMapper.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Exercises the small controls through direct presses, moves and draws, and records the ids they
// send to their listeners. The sliders work in three stages: a pixel position is clamped to the
// track, turned into a value between the steps, and in the zoom bar turned again into a cell
// width. A drag belongs to the control returned by the press, so later moves count only with that
// pointer. Drawing is checked by reading pixels from a QImage.
class IdRecorder : public TL_Listener
{
public:
    void OnNotified(TL_Notifier*, int id) override { ids.push_back(id); }
    std::vector<int> ids;
};

const PL_Keyboard::Flags kNoKeys = PL_Keyboard::Flags::FromBits(0);

TEST(DragSelector, holds_the_cursor_in_its_range_and_notifies_only_on_a_new_cell)
{
    TL_DragSelector selector(nullptr);
    selector.SetSize(1000, 10);
    selector.SetMaxCellIndex(100);
    IdRecorder recorder;
    selector.AddListener(recorder);

    struct Case
    {
        int x, cell;
        bool moved;
    };
    // The cases share one selector, so each result depends on the one before. A cell is 8 pixels
    // wide: 15 gives cell 1, and 9 stays in it. -20 is held at 0 and 900, which would be cell 112,
    // at 100, so 950 then changes nothing.
    const Case cases[] = {{15, 1, true},    {9, 1, false},     {-20, 0, true},
                          {900, 100, true}, {950, 100, false}, {16, 2, true}};
    for (const Case& c : cases) {
        recorder.ids.clear();
        EXPECT_EQ(selector.SetNewVisualPos(c.x), c.moved) << c.x;
        EXPECT_EQ(selector.GetCursorPosition(), c.cell) << c.x;
        EXPECT_EQ(recorder.ids, c.moved ? std::vector<int>{2} : std::vector<int>{}) << c.x;
    }
    selector.SetMinCellIndex(5);
    selector.SetNewVisualPos(0);
    EXPECT_EQ(selector.GetCursorPosition(), 5);

    // Over the cursor's cell only: [40, 48) at cell 5, inside the height.
    EXPECT_TRUE(selector.TestIfOverSelector(40, 0));
    EXPECT_TRUE(selector.toSelect(47, 9));
    EXPECT_FALSE(selector.TestIfOverSelector(48, 0));
    EXPECT_FALSE(selector.TestIfOverSelector(39, 0));
    EXPECT_FALSE(selector.TestIfOverSelector(44, 10));
}

TEST(DragSelector, a_drag_reports_its_start_each_cell_and_its_end)
{
    TL_DragSelector selector(nullptr);
    selector.SetSize(200, 10);
    selector.SetMaxCellIndex(20);
    IdRecorder recorder;
    selector.AddListener(recorder);

    EXPECT_EQ(selector.OnLeftButtonDown(300, 5, kNoKeys), nullptr);
    EXPECT_TRUE(recorder.ids.empty());

    TL_VisualControl* capture = selector.OnLeftButtonDown(17, 5, kNoKeys);
    ASSERT_EQ(capture, &selector);
    selector.OnMouseMove(20, 5, kNoKeys, capture);
    selector.OnMouseMove(30, 5, kNoKeys, capture);
    selector.OnMouseMove(60, 5, kNoKeys, nullptr); // not its drag
    selector.OnLeftButtonUp(45, 5, kNoKeys, capture);
    // The press at 17 sends 2 for the new cell 2, then 9898. Moving to 20 stays in that cell, and
    // 30 sends 2 for cell 3. The release sends 9899 before the 2 for cell 5, so the final position
    // is not yet set when the end is reported.
    EXPECT_EQ(recorder.ids, (std::vector<int>{2, 9898, 2, 9899, 2}));
    EXPECT_EQ(selector.GetCursorPosition(), 5);
}

TEST(ScaleFactorSelector, presses_inside_its_zone_set_the_position_and_capture)
{
    struct Case
    {
        int x, y;
        bool taken;
        int value;
    };
    // The zone covers x from 0 to 60 and y from 1 to 12. The track is 48 pixels long and starts 5
    // in, so 29 is its middle and gives 50, while 3 is held at the start. The 7 marks an untouched
    // value.
    const Case cases[] = {{3, 5, true, 0},   {60, 5, true, 100}, {29, 1, true, 50}, {29, 12, true, 50},
                          {29, 0, false, 7}, {29, 13, false, 7}, {-1, 5, false, 7}, {61, 5, false, 7}};
    for (const Case& c : cases) {
        TL_ScaleFactorSelector slider(nullptr);
        slider.SetStepValue(0, 0);
        slider.SetStepValue(1, 100);
        slider.SetCurrentValue(7);
        IdRecorder recorder;
        slider.AddListener(recorder);
        TL_VisualControl* capture = slider.OnLeftButtonDown(c.x, c.y, kNoKeys);
        EXPECT_EQ(capture != nullptr, c.taken) << c.x << "," << c.y;
        EXPECT_EQ(slider.GetCurrentValue(), c.value) << c.x << "," << c.y;
        EXPECT_EQ(recorder.ids.size(), c.taken ? 1u : 0u);
        if (capture) {
            // Once captured, the drag goes on outside the zone: y is ignored and x is held to the
            // ends of the track.
            slider.OnMouseMove(200, 40, kNoKeys, capture);
            EXPECT_EQ(slider.GetCurrentValue(), 100);
            slider.OnLeftButtonUp(-50, 40, kNoKeys, capture);
            EXPECT_EQ(slider.GetCurrentValue(), 0);
        }
    }
}

TEST(ScaleFactorSelector, steps_snap_values_and_increments_stop_at_the_ends)
{
    TL_ScaleFactorSelector slider(nullptr);
    EXPECT_EQ(slider.GetWidth(), 61);
    EXPECT_EQ(slider.GetHeight(), 16);
    slider.SetContinuousMode(false);
    struct Snap
    {
        int value, stepped;
    };
    // The steps before any are set are 5 and 48. 30 is 25 from one and 18 from the other, so it
    // gives 48; 26 is 21 and 22 away, so it gives 5. A value below the first step, such as 1, is
    // expected to give 48.
    for (const Snap& s : {Snap{30, 48}, Snap{26, 5}, Snap{5, 5}, Snap{48, 48}, Snap{70, 48}, Snap{1, 48}}) {
        slider.SetCurrentValue(s.value);
        EXPECT_EQ(slider.GetSteppedCurrentValue(), s.stepped) << s.value;
    }

    // Three steps 0, 10, 100: two 24-pixel segments.
    slider.SetNumberOfSteps(3);
    slider.SetStepValue(0, 0);
    slider.SetStepValue(1, 10);
    slider.SetStepValue(2, 100);
    struct Position
    {
        int p, value;
    };
    // Values run evenly within a segment: position 12 gives 10 * 12 / 24 = 5, and 36 gives 10 + 90
    // * 12 / 24 = 55. Position 60 is past the track and held at 48.
    for (const Position& pos : {Position{0, 0}, Position{12, 5}, Position{24, 10}, Position{36, 55},
                                Position{48, 100}, Position{60, 100}}) {
        slider.SetNewVisualPos(pos.p);
        EXPECT_EQ(slider.GetCurrentValue(), pos.value) << pos.p;
    }
    slider.SetNumberOfSteps(0);
    EXPECT_EQ(slider.GetNumberOfSteps(), 1);
    // More steps than pixels leaves no segment empty.
    slider.SetNumberOfSteps(100);
    // 99 segments on 48 pixels would each get a length of 0 by whole division. Nothing is compared
    // here; the call only has to return.
    slider.SetNewVisualPos(30);

    TL_ScaleFactorSelector zoom(nullptr);
    zoom.SetStepValue(0, 0);
    zoom.SetStepValue(1, 100);
    IdRecorder recorder;
    zoom.AddListener(recorder);
    zoom.SetCurrentValue(98);
    zoom.IncrementPosition();
    EXPECT_EQ(zoom.GetCurrentValue(), 100);
    // Already at the end, so this changes nothing and reports nothing. Setting the value directly
    // is not reported either, which leaves one id.
    zoom.IncrementPosition();
    EXPECT_EQ(recorder.ids.size(), 1u);
    zoom.SetCurrentValue(2);
    zoom.DecrementPosition();
    zoom.DecrementPosition();
    EXPECT_EQ(zoom.GetCurrentValue(), 0);
    EXPECT_EQ(recorder.ids.size(), 2u);

    // The wheel zooms only with Command held.
    zoom.SetCurrentValue(40);
    zoom.OnMouseWheel(0, 0, 120, 0, kNoKeys);
    EXPECT_EQ(zoom.GetCurrentValue(), 40);
    const auto command = PL_Keyboard::Flags::FromBits(PL_Keyboard::Flags::kCommand);
    zoom.OnMouseWheel(0, 0, 120, 0, command);
    EXPECT_EQ(zoom.GetCurrentValue(), 44);
    zoom.OnMouseWheel(0, 0, -120, 0, command);
    EXPECT_EQ(zoom.GetCurrentValue(), 40);
}

TEST(ScaleFactorSelector, step_values_are_set_in_order_from_the_first)
{
    TL_ScaleFactorSelector slider(nullptr);
    slider.SetStepValue(0, 10);
    slider.SetStepValue(5, 99); // out of order: ignored
    slider.SetStepValue(1, 20);
    slider.SetNewVisualPos(48);
    EXPECT_EQ(slider.GetCurrentValue(), 20);
    slider.SetStepValue(0, 0); // starts again: one step
    // With one step there is no segment left, so even the end of the track gives that step's
    // value.
    slider.SetNewVisualPos(48);
    EXPECT_EQ(slider.GetCurrentValue(), 0);
}

TEST(TimelineBar, turns_the_slider_into_a_cell_width_and_back)
{
    TL_TimelineBar bar(nullptr);
    EXPECT_EQ(bar.GetWidth(), 61 + 21);
    EXPECT_EQ(bar.GetHeight(), 16);
    EXPECT_EQ(bar.GetSlider().GetPositionX(), 21);
    struct Case
    {
        int value, width;
    };
    // The width is 5 plus a quarter of the value, rounded down: 37 gives 5 + 9 = 14. A value of -8
    // is held at the smallest width, 5.
    for (const Case& c : {Case{0, 5}, Case{100, 30}, Case{37, 14}, Case{-8, 5}}) {
        bar.GetSlider().SetCurrentValue(c.value);
        EXPECT_EQ(bar.GetCellWidth(), c.width) << c.value;
        EXPECT_EQ(bar.GetFramesPerCell(), 1);
    }
    bar.SetCellWidth(8);
    // The way back is (8 - 5) * 100 / 25 = 12, which again gives width 8.
    EXPECT_EQ(bar.GetSlider().GetCurrentValue(), 12);
    EXPECT_EQ(bar.GetCellWidth(), 8);

    bar.SetSize(200, 30);
    EXPECT_EQ(bar.GetSlider().GetPositionY(), (30 - 16 - 1) / 2 + 1);
    EXPECT_EQ(bar.GetSlider().GetPositionX(), 21);
}

TEST(TimelineBar, passes_presses_on_its_slider_and_tells_its_listeners)
{
    TL_TimelineBar bar(nullptr);
    IdRecorder recorder;
    bar.AddListener(recorder);
    EXPECT_EQ(bar.OnLeftButtonDown(10, 5, kNoKeys), nullptr);
    EXPECT_TRUE(recorder.ids.empty());

    TL_VisualControl* capture = bar.OnLeftButtonDown(21 + 60, 5, kNoKeys);
    EXPECT_EQ(capture, &bar.GetSlider());
    EXPECT_EQ(bar.GetCellWidth(), 30);
    bar.OnMouseMove(21 + 5, 100, kNoKeys, capture);
    bar.OnLeftButtonUp(21 + 5, 100, kNoKeys, capture);
    EXPECT_EQ(bar.GetCellWidth(), 5);
    // Press, move and release each report once, with id 0. The release does so even though the
    // slider is already at its start.
    EXPECT_EQ(recorder.ids, (std::vector<int>{0, 0, 0}));

    bar.OnZoomIn();
    EXPECT_EQ(bar.GetCellWidth(), 6);
    bar.OnZoomOut();
    bar.OnZoomOut();
    EXPECT_EQ(bar.GetCellWidth(), 5);
    // The second zoom out finds the slider at its end and adds no report: 3 + 2 = 5.
    EXPECT_EQ(recorder.ids.size(), 5u);
}

TEST(SmallControls, buttons_toggle_and_the_triangle_is_hit_only_with_children)
{
    TL_ImageButton image(nullptr);
    image.SetSize(20, 20);
    IdRecorder recorder;
    image.AddListener(recorder);
    // The press is used although nothing is returned: these buttons act at once and need no
    // capture.
    EXPECT_EQ(image.OnLeftButtonDown(5, 5, kNoKeys), nullptr);
    EXPECT_TRUE(image.GetState());
    image.OnLeftButtonDown(25, 5, kNoKeys);
    EXPECT_TRUE(image.GetState());
    image.OnLeftButtonDown(19, 19, kNoKeys);
    EXPECT_FALSE(image.GetState());
    EXPECT_EQ(recorder.ids, (std::vector<int>{0, 0}));

    TL_RadioButton check(nullptr);
    EXPECT_GT(check.GetWidth(), 0);
    check.AddListener(recorder);
    EXPECT_EQ(check.OnLeftButtonDown(0, 0, kNoKeys), nullptr);
    EXPECT_TRUE(check.GetState());
    check.SetState(false);
    EXPECT_FALSE(check.GetState());
    // The recorder is shared with the image button: its two reports plus one press. SetState adds
    // none.
    EXPECT_EQ(recorder.ids.size(), 3u);

    TL_CollapseExpandControl triangle(nullptr);
    EXPECT_EQ(triangle.GetWidth(), 13);
    triangle.SetPosition(10, 20);
    for (int x = 0; x < 30; ++x)
        for (int y = 10; y < 40; ++y)
            ASSERT_FALSE(triangle.TestCollapseControlHit(x, y));
    triangle.SetState(TL_CollapseExpandControl::eCollapsed);
    // Hits are tested in the parent's coordinates. At (10, 20) with 13 pixels each way, 22 and 32
    // are the last column and row inside.
    EXPECT_TRUE(triangle.TestCollapseControlHit(10, 20));
    EXPECT_TRUE(triangle.TestCollapseControlHit(22, 32));
    EXPECT_FALSE(triangle.TestCollapseControlHit(23, 32));
    EXPECT_FALSE(triangle.TestCollapseControlHit(9, 25));
}

TEST(SmallControls, the_ruler_ticks_the_right_edge_of_every_cell_drawn)
{
    QImage image(60, TL_Ruler::kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    TL_Ruler ruler(nullptr);
    ruler.SetSize(60, TL_Ruler::kHeight);
    TL_TimelineMapper mapper;
    ruler.SetCellMapper(&mapper);
    unsigned long shadow = 0;
    {
        QPainter painter(&image);
        TL_GraphicToolbox toolbox(&painter, nullptr);
        shadow = toolbox.GetShadowColor();
        // Only 40 of the 60 pixels are drawn. x = 40 falls in cell 5, so that cell still gets its
        // tick at 47, while cell 6 with 55 must stay clear.
        ruler.Draw(&toolbox, 0, 0, 0, 0, 40, TL_Ruler::kHeight);
    }
    // The toolbox keeps red in the low byte, so the bytes are taken apart for Qt's own colour
    // order.
    const QRgb tick = qRgb(int(shadow & 0xFF), int((shadow >> 8) & 0xFF), int((shadow >> 16) & 0xFF));
    // Cells 0 to 5 of 8 pixels: ticks at x = 7, 15, ..., 47, rows 17 to 20.
    for (int cell = 0; cell <= 5; ++cell) {
        const int x = cell * 8 + 7;
        EXPECT_EQ(image.pixel(x, 20), tick) << cell;
        EXPECT_EQ(image.pixel(x, 18), tick) << cell;
        EXPECT_NE(image.pixel(x - 1, 19), tick) << cell;
        EXPECT_NE(image.pixel(x, 10), tick) << cell;
    }
    EXPECT_NE(image.pixel(55, 19), tick);
}

TEST(SmallControls, draw_without_a_window)
{
    QImage image(100, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    TL_GraphicToolbox toolbox(&painter, nullptr);
    TL_TimelineBar bar(nullptr);
    bar.Draw(&toolbox, 0, 0, 0, 0, bar.GetWidth(), bar.GetHeight());
    TL_ImageButton button(nullptr);
    button.SetSize(10, 10);
    button.Draw(&toolbox, 0, 0, 0, 0, 10, 10);
    TL_CollapseExpandControl triangle(nullptr);
    triangle.SetState(TL_CollapseExpandControl::eExpanded);
    triangle.Draw(&toolbox, 50, 0, 0, 0, 13, 13);
    // Ends painting before the pixels are read. The image began black, so finding the face colour
    // shows that something was painted there.
    painter.end();
    // The bar's face fills its body.
    EXPECT_EQ(image.pixel(2, 8),
              qRgb(int(toolbox.GetFaceColor() & 0xFF), int((toolbox.GetFaceColor() >> 8) & 0xFF),
                   int((toolbox.GetFaceColor() >> 16) & 0xFF)));
}

} // namespace
