// Portions that scroll by themselves during a drag, and scroll controls that
// keep their native bars and the portion's offsets in step.

#include "TL_NativeControlsQT.h"
#include "TL_RecordingWindow.h"
#include "TL_ScrollVisualControl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sends events straight to the portion and scroll controls and compares offsets, native bar values
// and listener reports with worked numbers. A press returns the control that captures the drag,
// and the tests hand that pointer back with later timer and move calls, which is how the portion
// tells its own drag from another. The content records coordinates as they arrive, so its records
// show the scroll offset added on the way. The scroll, button and drawing tests also need a Qt
// window.
const PL_Keyboard::Flags kNoScrollKeys = PL_Keyboard::Flags::FromBits(0);

// ScrollContent of a given size that records where callbacks reach it.
class ScrollContent : public TL_GenericVisualControl
{
public:
    ScrollContent(int width, int height) : TL_GenericVisualControl(nullptr) { SetSize(width, height); }
    void Draw(TL_GraphicToolbox*, int, int, int, int, int, int) override {}
    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags) override
    {
        presses.push_back({x, y});
        return this;
    }
    void OnMouseTimer(int x, int, Flags, TL_VisualControl*) override { ticks.push_back(x); }
    void OnMouseMove(int x, int, Flags, TL_VisualControl*) override { moves.push_back(x); }
    std::vector<std::pair<int, int>> presses;
    std::vector<int> ticks;
    std::vector<int> moves;
};

class ScrollCounter : public TL_Listener
{
public:
    void OnNotified(TL_Notifier*) override { ++count; }
    int count = 0;
};

struct PortionFixture
{
    PortionFixture(int contentWidth, int contentHeight)
        : content(contentWidth, contentHeight), portion(nullptr)
    {
        portion.SetReference(&content);
        portion.SetSize(300, 200);
        // Added after the size is set, so the count holds only what a test causes from then on.
        portion.AddListener(counter);
    }
    ScrollContent content;
    TL_PortionVisualControl portion;
    ScrollCounter counter;
};

TEST(PortionControl, a_drag_held_at_the_left_margin_scrolls_back_to_the_start_and_stops)
{
    PortionFixture p(1000, 100);
    p.portion.SetXPortionPosition(45);
    TL_VisualControl* capture = p.portion.OnLeftButtonDown(100, 50, kNoScrollKeys);
    ASSERT_EQ(capture, &p.content);
    EXPECT_EQ(p.content.presses.back(), std::make_pair(145, 50));
    // Each tick in the left margin scrolls by up to 30 before it is passed on: 45 to 15 to 0, then
    // 0 again. The content therefore gets 10 + 15 = 25, 10 and 10. The third tick changes no
    // offset, so it is passed on without a report.
    for (int tick = 0; tick < 3; ++tick)
        p.portion.OnMouseTimer(10, 100, kNoScrollKeys, capture);
    EXPECT_EQ(p.portion.GetXPortionPosition(), 0);
    EXPECT_EQ(p.counter.count, 2);
    EXPECT_EQ(p.content.ticks, (std::vector<int>{25, 10, 10}));
}

TEST(PortionControl, margins_scroll_within_the_content_only)
{
    PortionFixture wide(1000, 100);
    TL_VisualControl* capture = wide.portion.OnLeftButtonDown(100, 50, kNoScrollKeys);
    // The largest offset is 1000 - 300 = 700. The point is in both the right and bottom margins,
    // but the content is only 100 high in a portion of 200, so y stays. The 16 ticks after the
    // 24th report nothing.
    for (int i = 0; i < 40; ++i)
        wide.portion.OnMouseTimer(295, 195, kNoScrollKeys, capture);
    EXPECT_EQ(wide.portion.GetXPortionPosition(), 700);
    EXPECT_EQ(wide.portion.GetYPortionPosition(), 0) << "content shorter than the portion";
    EXPECT_EQ(wide.counter.count, 24); // 30 a tick up to 690, then the last 10

    // Back in the inner area: the tick stops and is not passed on.
    const size_t ticks = wide.content.ticks.size();
    wide.portion.OnMouseTimer(150, 100, kNoScrollKeys, capture);
    EXPECT_EQ(wide.content.ticks.size(), ticks);

    // A tick of somebody else's operation does nothing.
    ScrollContent other(10, 10);
    // The point is in the left margin, where a tick with the right capture would scroll, so only
    // the foreign capture keeps the offset at 700.
    wide.portion.OnMouseTimer(5, 5, kNoScrollKeys, &other);
    EXPECT_EQ(wide.portion.GetXPortionPosition(), 700);
    EXPECT_EQ(wide.content.ticks.size(), ticks);

    // Moves of its own operation reach the content wherever they are; others
    // only inside.
    wide.portion.OnMouseMove(-50, 10, kNoScrollKeys, capture);
    wide.portion.OnMouseMove(-50, 10, kNoScrollKeys, nullptr);
    wide.portion.OnMouseMove(10, 10, kNoScrollKeys, nullptr);
    EXPECT_EQ(wide.content.moves, (std::vector<int>{650, 710}));
    EXPECT_EQ(wide.portion.OnLeftButtonDown(300, 10, kNoScrollKeys), nullptr);
}

TEST(PortionControl, gives_its_content_visible_rectangles_through_the_offset)
{
    struct Case
    {
        UT_Rect in;
        int xOffset;
        UT_Rect out;
    };
    // Input is in content coordinates, output in portion coordinates cut to 300 by 200. With
    // offset 450, 700 to 800 becomes 250 to 350 and is cut at 300.
    const Case cases[] = {
        {UT_Rect(500, 0, 520, 10), 450, UT_Rect(50, 0, 70, 10)},
        {UT_Rect(700, 0, 800, 10), 450, UT_Rect(250, 0, 300, 10)},
        {UT_Rect(0, -5, 20, 10), 0, UT_Rect(0, 0, 20, 10)},
    };
    for (const Case& c : cases) {
        PortionFixture p(1000, 100);
        p.portion.SetXPortionPosition(c.xOffset);
        const UT_Rect out = p.portion.GetVisibleRectangle(c.in);
        EXPECT_EQ(out.left, c.out.left);
        EXPECT_EQ(out.top, c.out.top);
        EXPECT_EQ(out.right, c.out.right);
        EXPECT_EQ(out.bottom, c.out.bottom);
    }
    PortionFixture p(1000, 100);
    p.portion.SetXPortionPosition(450);
    const UT_Rect hidden = p.portion.GetVisibleRectangle(UT_Rect(0, 0, 100, 10));
    // The rectangle lands at -450 to -350, wholly left of the portion. Only a width of zero or
    // less is required, not exact edges.
    EXPECT_LE(hidden.right - hidden.left, 0);
}

class ScrollControl : public ::testing::Test
{
protected:
    // The content, left-bottom control and window are connected before the Qt window is created,
    // and sizes follow. The listener comes last, so each test starts with a count of 0 whatever
    // the layout reported.
    void SetUp() override
    {
        implementation = new TL_BasicWindowQT;
        window.SetImplementation(implementation);
        scroll.SetReference(&content);
        left.SetSize(40, 10);
        scroll.SetLeftBottomControl(&left);
        scroll.SetBasicWindow(&window);
        implementation->CreateQTWindow(nullptr, 0);
        scroll.SetSize(300, 200);
        scroll.UpdateFromContentSize();
        scroll.AddListener(counter);
    }
    QScrollBar* Bar(TL_ScrollBar& bar)
    {
        // The cast is unchecked, so it holds only while the bars are backed by TL_ScrollBarQT.
        return static_cast<TL_ScrollBarQT*>(bar.GetImplementation())->GetScrollBar();
    }

    TL_RecordingWindow window;
    TL_BasicWindowQT* implementation = nullptr;
    ScrollContent content{1000, 800};
    TL_RecordingControl left;
    TL_ScrollVisualControl scroll{nullptr};
    ScrollCounter counter;
};

TEST_F(ScrollControl, lays_out_its_bars_around_the_portion)
{
    QScrollBar* horizontal = Bar(scroll.GetHorizontalBar());
    QScrollBar* vertical = Bar(scroll.GetVerticalBar());
    ASSERT_TRUE(horizontal && vertical);
    EXPECT_EQ(horizontal->orientation(), Qt::Horizontal);
    EXPECT_EQ(vertical->orientation(), Qt::Vertical);
    // The thickness is read from the widgets, so no particular value is assumed. With 15 for both,
    // the portion would be 285 by 185, the horizontal bar 245 wide from x = 40, and the maxima 715
    // and 615.
    const int th = horizontal->height();
    const int tv = vertical->width();
    EXPECT_GT(th, 0);
    EXPECT_EQ(scroll.GetPortion().GetWidth(), 300 - tv);
    EXPECT_EQ(scroll.GetPortion().GetHeight(), 200 - th);
    EXPECT_EQ(horizontal->geometry(), QRect(40, 200 - th, 300 - tv - 40, th));
    EXPECT_EQ(vertical->geometry(), QRect(300 - tv, 0, tv, 200 - th));
    EXPECT_EQ(left.GetPositionY(), 200 - th);
    EXPECT_EQ(horizontal->pageStep(), 300 - tv);
    EXPECT_EQ(horizontal->maximum(), 1000 - (300 - tv));
    EXPECT_EQ(vertical->maximum(), 800 - (200 - th));

    // A press in the bar strip beside the left-bottom control takes nothing.
    EXPECT_EQ(scroll.OnLeftButtonDown(100, 200 - th + 1, kNoScrollKeys), nullptr);
    EXPECT_EQ(scroll.OnLeftButtonDown(100, 10, kNoScrollKeys), &content);
}

TEST_F(ScrollControl, keeps_bars_and_offsets_in_step_either_way)
{
    scroll.SetXScrollPosition(-5);
    EXPECT_EQ(scroll.GetXScrollPosition(), 0);
    EXPECT_EQ(scroll.GetPortion().GetXPortionPosition(), 0);
    scroll.SetXScrollPosition(100000);
    EXPECT_EQ(scroll.GetPortion().GetXPortionPosition(), Bar(scroll.GetHorizontalBar())->maximum());
    scroll.SetYScrollPosition(30);
    EXPECT_EQ(scroll.GetPortion().GetYPortionPosition(), 30);
    EXPECT_EQ(counter.count, 0) << "the program's own changes report nothing";

    // The user moves a bar: the portion follows and listeners hear of it.
    Bar(scroll.GetHorizontalBar())->setValue(120);
    EXPECT_EQ(scroll.GetPortion().GetXPortionPosition(), 120);
    EXPECT_EQ(counter.count, 1);
    // This width includes the offset: it is the content x at the portion's right edge, 285 + 120 =
    // 405 for a portion of 285.
    EXPECT_EQ(scroll.GetPortionWidth(), scroll.GetPortion().GetWidth() + 120);

    // An automatic scroll moves the bars without a report of their own.
    struct Watch : TL_Listener
    {
        TL_ScrollVisualControl* scroll = nullptr;
        std::vector<bool> automatic;
        // The flag is read during the report because it is cleared again by the time the timer
        // call returns.
        void OnNotified(TL_Notifier*) override { automatic.push_back(scroll->IsInAutomaticScroll()); }
    } watch;
    watch.scroll = &scroll;
    scroll.AddListener(watch);
    TL_VisualControl* capture = scroll.OnLeftButtonDown(100, 50, kNoScrollKeys);
    // x = 5 is in the left margin, so the offset goes from 120 to 90. The single recorded value
    // shows that moving the native bar along caused no second report.
    scroll.OnMouseTimer(5, 50, kNoScrollKeys, capture);
    EXPECT_EQ(scroll.GetPortion().GetXPortionPosition(), 90);
    EXPECT_EQ(scroll.GetXScrollPosition(), 90);
    EXPECT_EQ(watch.automatic, std::vector<bool>{true});
    EXPECT_FALSE(scroll.IsInAutomaticScroll());
}

TEST(NativeButton, remembers_its_state_until_its_widget_exists_and_reports_clicks)
{
    TL_RecordingWindow window;
    auto* implementation = new TL_BasicWindowQT;
    window.SetImplementation(implementation);
    TL_NativeVisualControl control(nullptr);
    control.SetImplementation(implementation->CreateButtonImplementation());
    auto* button = static_cast<TL_ButtonQT*>(control.GetImplementation());
    EXPECT_STREQ(button->GetType(), "Button");
    button->SetName(UT_String("play"));
    button->Activate(false);
    control.SetPosition(5, 6);
    control.SetSize(20, 10);
    EXPECT_FALSE(button->IsPushed());
    implementation->CreateQTWindow(nullptr, 0);
    ASSERT_TRUE(button->GetButton());
    EXPECT_EQ(button->GetButton()->objectName(), QStringLiteral("play"));
    EXPECT_EQ(button->GetButton()->geometry(), QRect(5, 6, 21, 11));
    EXPECT_FALSE(button->GetButton()->isEnabled());
    // Qt ignores click() on a disabled button, so enabling has to come first. The listener sits on
    // the control, so the count shows the click passing from widget to control.
    button->Activate(true);
    ScrollCounter counter;
    control.AddListener(counter);
    button->GetButton()->click();
    EXPECT_EQ(counter.count, 1);
}

} // namespace

namespace {

// Records where it is asked to draw.
class DrawnContent : public TL_GenericVisualControl
{
public:
    DrawnContent() : TL_GenericVisualControl(nullptr) { SetSize(1000, 500); }
    void Draw(TL_GraphicToolbox*, int originX, int originY, int left, int top, int width, int height) override
    {
        calls.push_back({originX, originY, left, top, width, height});
        // The content is given no window directly, so a recorded mask also shows that the portion
        // passed on its own.
        if (GetBasicWindow())
            masks.push_back(GetBasicWindow()->GetRectangleMask());
    }
    std::vector<std::vector<int>> calls;
    std::vector<UT_Rect> masks;
};

TEST(PortionControl, draws_its_content_through_the_offset_inside_its_own_rectangle)
{
    TL_RecordingWindow window;
    auto* implementation = new TL_BasicWindowQT;
    window.SetImplementation(implementation);
    implementation->CreateQTWindow(nullptr, 0);
    DrawnContent content;
    TL_PortionVisualControl portion(nullptr);
    portion.SetReference(&content);
    portion.SetBasicWindow(&window);
    portion.SetPosition(10, 20);
    portion.SetSize(300, 200);
    portion.SetXPortionPosition(450);
    portion.SetYPortionPosition(30);
    const UT_Rect wide(0, 0, 2000, 2000);
    window.SetRectangleMask(wide);

    portion.Draw(nullptr, 5, 6, 0, 0, 300, 200);
    ASSERT_EQ(content.calls.size(), 1u);
    // The portion's corner is at 5 + 10 = 15 and 6 + 20 = 26. The content's origin is moved back
    // by the offsets to -435 and -4, so its point (450, 30) falls on that corner. The mask runs
    // from the corner to 315 and 226.
    EXPECT_EQ(content.calls[0], (std::vector<int>{5 + 10 - 450, 6 + 20 - 30, 450, 30, 300, 200}));
    ASSERT_EQ(content.masks.size(), 1u);
    EXPECT_EQ(content.masks[0].left, 15);
    EXPECT_EQ(content.masks[0].top, 26);
    EXPECT_EQ(content.masks[0].right, 315);
    EXPECT_EQ(content.masks[0].bottom, 226);
    const UT_Rect restored = window.GetRectangleMask();
    EXPECT_EQ(restored.right, wide.right);
    EXPECT_EQ(restored.bottom, wide.bottom);
}

} // namespace
