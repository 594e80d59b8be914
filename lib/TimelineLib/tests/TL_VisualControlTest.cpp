// Drawn controls: the tree and its coordinates, visible rectangles, refresh,
// reference controls and the notifier-listener links.

#include "TL_RecordingWindow.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A control that shows only its left half of anything asked.
class HalfControl : public TL_GenericVisualControl
{
public:
    explicit HalfControl(TL_VisualControl* parent) : TL_GenericVisualControl(parent) {}
    // Only the right edge is cut; the other three pass through. With a width of 200, nothing
    // beyond x = 100 stays visible.
    UT_Rect GetVisibleRectangle(const UT_Rect& rect) const override
    {
        UT_Rect half = rect;
        half.right = std::min(rect.right, GetWidth() / 2);
        return half;
    }
    void Draw(TL_GraphicToolbox*, int, int, int, int, int, int) override {}
};

class Plain : public TL_GenericVisualControl
{
public:
    explicit Plain(TL_VisualControl* parent) : TL_GenericVisualControl(parent) {}
    void Draw(TL_GraphicToolbox*, int, int, int, int, int, int) override {}
    // The right and bottom edges are outside: a control 120 wide takes x from 0 to 119. Returning
    // this lets a test see which control a press reached.
    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags) override
    {
        return x >= 0 && x < GetWidth() && y >= 0 && y < GetHeight() ? this : nullptr;
    }
};

TEST(VisualControls, form_a_tree_whose_visible_rectangles_are_clipped_by_each_ancestor)
{
    // Parents are declared before their children, so the children are destroyed first.
    HalfControl top(nullptr);
    top.SetPosition(100, 10);
    top.SetSize(200, 50);
    Plain middle(&top);
    middle.SetPosition(20, 5);
    middle.SetSize(150, 40);
    Plain leaf(&middle);
    leaf.SetPosition(30, 2);
    leaf.SetSize(120, 10);

    // A control does not count as its own ancestor.
    EXPECT_FALSE(leaf.IsAncestorOf(leaf));
    EXPECT_TRUE(top.IsAncestorOf(leaf));
    EXPECT_TRUE(middle.IsAncestorOf(leaf));
    EXPECT_FALSE(leaf.IsAncestorOf(top));

    // The leaf's rectangle moved by both positions, then the top control keeps
    // only its left half (0 .. 100 of its own coordinates).
    EXPECT_EQ(leaf.GetBaseVisibleRectangle(UT_Rect(0, 0, 120, 10)), UT_Rect(150, 17, 200, 27));
    // The leaf above starts at 100 + 20 + 30 = 150 and 10 + 5 + 2 = 17. Its right edge would be
    // 270, but the top control ends at 100 + 100 = 200. This smaller rectangle covers only 20 to
    // 30 in the top control, so nothing is cut.
    EXPECT_EQ(middle.GetBaseVisibleRectangle(UT_Rect(0, 0, 10, 10)), UT_Rect(120, 15, 130, 25));

    // Hit tests in the control's own coordinates.
    EXPECT_EQ(leaf.OnLeftButtonDown(0, 0, TL_VisualControl::Flags(false)), &leaf);
    EXPECT_EQ(leaf.OnLeftButtonDown(120, 5, TL_VisualControl::Flags(false)), nullptr);
    EXPECT_EQ(leaf.OnLeftButtonDown(5, -1, TL_VisualControl::Flags(false)), nullptr);
}

TEST(VisualControls, refresh_invalidates_the_window_area_of_the_control_and_nothing_without_a_window)
{
    TL_RecordingWindow window;
    TL_CreateWidget(window, 400, 100);
    Plain top(nullptr);
    top.SetPosition(10, 10);
    top.SetSize(300, 60);
    Plain child(&top);
    child.SetPosition(5, 5);
    child.SetSize(20, 8);
    // Without a window there is nothing to invalidate, and the call must simply return.
    child.Refresh();
    EXPECT_TRUE(window.Widget()->GetInvalidRectangle().IsEmpty()) << "no window given";

    top.SetBasicWindow(&window);
    child.SetBasicWindow(&window);
    child.Refresh();
    // The positions of parent and child add up: 10 + 5 = 15 both ways, then the child's 20 by 8
    // gives 35 and 23.
    EXPECT_EQ(window.Widget()->GetInvalidRectangle(), UT_Rect(15, 15, 35, 23));
    EXPECT_EQ(child.GetBasicWindow(), &window);
}

TEST(VisualControls, a_reference_control_passes_size_window_and_events_to_its_reference)
{
    Plain inner(nullptr);
    TL_ReferenceVisualControl proxy(nullptr);
    // Setting the reference also makes the proxy its parent. From then on size, position and
    // window set on the proxy reach the inner control.
    proxy.SetReference(&inner);
    EXPECT_EQ(inner.GetParent(), &proxy);
    proxy.SetSize(100, 20);
    EXPECT_EQ(proxy.GetWidth(), 100);
    EXPECT_EQ(inner.GetHeight(), 20);
    proxy.SetPosition(7, 3);
    EXPECT_EQ(inner.GetPositionX(), 7);
    // The press returns the inner control and not the proxy, so whoever keeps the result for later
    // mouse events talks to the inner one directly.
    EXPECT_EQ(proxy.OnLeftButtonDown(50, 10, TL_VisualControl::Flags(false)), &inner);
    TL_RecordingWindow window;
    proxy.SetBasicWindow(&window);
    EXPECT_EQ(inner.GetBasicWindow(), &window);

    // A native control never learns its window and draws nothing of its own.
    TL_NativeVisualControl native(nullptr);
    native.SetBasicWindow(&window);
    EXPECT_EQ(native.GetBasicWindow(), nullptr);
    // The size is not kept either, so the width still reads 0.
    native.SetSize(10, 10);
    EXPECT_EQ(native.GetWidth(), 0);
}

// Several recorders write to one log, which shows the order between listeners. The mark goes into
// the thousands: mark 2 with id 9898 gives 11898. The log is held by reference and must outlive
// them.
class Recorder : public TL_Listener
{
public:
    explicit Recorder(std::vector<int>& log, int mark) : m_log(log), m_mark(mark) {}
    void OnNotified(TL_Notifier*, int id) override { m_log.push_back(m_mark * 1000 + id); }

private:
    std::vector<int>& m_log;
    int m_mark;
};

class AnyChange : public TL_Listener
{
public:
    using TL_Listener::OnNotified;
    // Overrides the form without an id. The form with an id is left to the base class, which leads
    // here whatever the id, so senders grows by one for each notification.
    void OnNotified(TL_Notifier* sender) override { senders.push_back(sender); }
    std::vector<TL_Notifier*> senders;
};

TEST(Notifier, tells_each_listener_once_in_the_order_added)
{
    TL_Notifier notifier;
    notifier.NotifyListeners(0); // nobody listens
    std::vector<int> log;
    Recorder first(log, 1);
    Recorder second(log, 2);
    AnyChange any;
    notifier.AddListener(first);
    notifier.AddListener(second);
    // Adding a listener again neither doubles its calls nor moves it behind the second one.
    notifier.AddListener(first);
    notifier.AddListener(any);
    notifier.NotifyListeners(9898);
    notifier.NotifyListeners(2);
    EXPECT_EQ(log, (std::vector<int>{1 * 1000 + 9898, 2 * 1000 + 9898, 1 * 1000 + 2, 2 * 1000 + 2}));
    EXPECT_EQ(any.senders, (std::vector<TL_Notifier*>{&notifier, &notifier})) << "every id reaches it";

    // A reference control listens to its reference and does nothing with it.
    Plain inner(nullptr);
    TL_ReferenceVisualControl proxy(nullptr);
    proxy.SetReference(&inner);
    // Setting the same reference twice must be harmless, although the proxy already listens to it.
    proxy.SetReference(&inner);
    inner.AddListener(second);
    inner.NotifyListeners(0);
    // The last entry was 2002 before this call, so 2000 proves that the second recorder was told
    // after the proxy.
    EXPECT_EQ(log.back(), 2 * 1000 + 0);
}

} // namespace
