// The sound editor's view framework: states with latent views, hit testing,
// pinned scrolling, bindings across resizes and scrolls, and the pulse.

#include "SE_TestScroller.h"
#include "SE_WidgetClasses.h"
#include "UI_WidgetFactory.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Starts each test with a shown scroller that has a scroll bar and one root view, 400 pixels wide
// and bound on all four sides. The tests hang their own views below root.
class SoundEditorViews : public ::testing::Test
{
protected:
    SoundEditorViews()
    {
        scroller.resize(400, SE_ScrollerQt::kHeight);
        scroller.Init(nullptr, &bar);
        root = new SE_TestView(nullptr, 0, 0, 400, 128);
        root->SetBinding({true, true, true, true});
        scroller.InstallView(root);
        scroller.show();
        // The tests compare visible states and send mouse events, so the window has to be on
        // screen before they start.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&scroller));
    }

    // Declared before the scroller, so it is built first and destroyed last; the scroller is given
    // its address in the constructor.
    QScrollBar bar{Qt::Horizontal};
    SE_TestScroller scroller;
    SE_TestView* root = nullptr;
};

TEST_F(SoundEditorViews, views_hidden_under_a_hidden_superview_stay_as_they_were_asked)
{
    ASSERT_EQ(root->VisibleState(), SE_View::kOn);
    auto* parent = new SE_TestView(root, 0, 0, 100, 50);
    EXPECT_EQ(parent->VisibleState(), SE_View::kOn) << "oriented by its superview";
    auto* off = new SE_TestView(parent, 0, 0, 10, 10);
    auto* on = new SE_TestView(parent, 20, 0, 10, 10);
    parent->SetVisible(false);
    // Nobody hid this view itself: it still wants to be visible, and latent records that while the
    // parent is off.
    EXPECT_EQ(off->VisibleState(), SE_View::kLatent);
    off->SetVisible(false);
    // Goes from latent to off and back to latent. Asking for visibility under a hidden parent is
    // remembered but does not turn the view on.
    on->SetVisible(false);
    on->SetVisible(true);
    EXPECT_EQ(off->VisibleState(), SE_View::kOff);
    EXPECT_EQ(on->VisibleState(), SE_View::kLatent) << "on itself, waiting for its superview";
    // The view may already have been shown when it was created, so the test checks the increase
    // and not the total.
    const int shows = on->shows;
    parent->SetVisible(true);
    EXPECT_EQ(off->VisibleState(), SE_View::kOff);
    EXPECT_EQ(on->VisibleState(), SE_View::kOn);
    EXPECT_EQ(on->shows, shows + 1);

    // The widget hidden: everything below goes latent and comes back.
    scroller.hide();
    EXPECT_EQ(root->VisibleState(), SE_View::kLatent);
    EXPECT_EQ(on->VisibleState(), SE_View::kLatent);
    scroller.show();
    EXPECT_EQ(on->VisibleState(), SE_View::kOn);
    EXPECT_EQ(off->VisibleState(), SE_View::kOff);

    // Enabling follows the same three states as visibility: a view that was never disabled itself
    // turns latent under a disabled parent, and root does so under a disabled widget.
    parent->SetEnable(false);
    EXPECT_EQ(on->EnabledState(), SE_View::kLatent);
    scroller.setEnabled(false);
    EXPECT_EQ(root->EnabledState(), SE_View::kLatent);
    scroller.setEnabled(true);
    parent->SetEnable(true);
    EXPECT_EQ(on->EnabledState(), SE_View::kOn);
}

TEST_F(SoundEditorViews, a_press_on_a_disabled_or_hidden_view_goes_to_its_superview)
{
    root->ScrollImageTo(0, 0);
    auto* a = new SE_TestView(root, 10, 10, 50, 50);
    auto* b = new SE_TestView(root, 100, 10, 50, 50);
    auto* c = new SE_TestView(root, 200, 10, 50, 50);
    b->SetEnable(false);
    c->SetVisible(false);
    // The three points fall on a, b and c in turn. The view a begins at 10, so window x 30 becomes
    // 20 in its own coordinates; b is disabled and c hidden, so their two presses are counted by
    // root.
    for (const int x : {30, 120, 220})
        QTest::mousePress(&scroller, Qt::LeftButton, {}, QPoint(x, 30));
    QTest::mouseRelease(&scroller, Qt::LeftButton, {}, QPoint(220, 30));
    EXPECT_EQ(a->downs, 1);
    EXPECT_EQ(a->lastDown, UT_Point(20, 20)) << "in its own image coordinates";
    EXPECT_EQ(b->downs, 0);
    EXPECT_EQ(c->downs, 0);
    EXPECT_EQ(root->downs, 2);
    EXPECT_EQ(SE_View::sLastViewClicked, nullptr) << "cleared by the release";
    EXPECT_EQ(root->FindEnabledView(30, 30), a);
    // A point over no subview gives null, not root itself.
    EXPECT_EQ(root->FindEnabledView(5, 5), nullptr);

    // Scrolled, the same window point lies elsewhere in the image.
    root->ResizeImageTo(1000, 128);
    // Window x 30 plus the scroll of 100 gives image x 130. The frame of b covers 100 to 150
    // there, but b is disabled, so the press lands on root.
    root->ScrollImageTo(100, 0);
    QTest::mousePress(&scroller, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseRelease(&scroller, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(root->downs, 3) << "image x 130 is between the subviews";
    EXPECT_EQ(root->lastDown, UT_Point(130, 30));
}

TEST_F(SoundEditorViews, pinned_scrolling_stays_inside_the_image_and_a_narrow_image_cannot_scroll)
{
    EXPECT_FALSE(root->ScrollPinnedImageBy(20, 0)) << "the image is as wide as the frame";
    root->ResizeImageTo(1000, 128);
    EXPECT_FALSE(root->ScrollPinnedImageBy(-5, 0));
    // The largest x is image width less frame width, 1000 - 400 = 600, so the request for 900
    // stops there; y is held at 0. The call still returns true because the image moved.
    EXPECT_TRUE(root->ScrollPinnedImageBy(900, 40));
    EXPECT_EQ(root->GetImagePosition(), UT_Point(600, 0));
    EXPECT_EQ(bar.maximum(), 600);
    EXPECT_EQ(bar.value(), 600);
    // The request is pinned to 600, where the image already stands, so nothing moves and the
    // result is false.
    EXPECT_FALSE(root->ScrollPinnedImageTo(700, 0));
    // Scroll units below 1 are raised to 1 on both axes.
    root->SetScrollUnit(UT_Point(0, -3));
    EXPECT_EQ(root->GetScrollUnit(), UT_Point(1, 1));
    root->SetScrollUnit(UT_Point(25, 1));
    // One pixel left of the frame scrolls by one whole unit, however small the distance: 600 - 25
    // = 575.
    EXPECT_TRUE(root->AutoScrollImage(UT_Point(-1, 50)));
    EXPECT_EQ(root->GetImagePosition().x, 575);
    EXPECT_FALSE(root->AutoScrollImage(UT_Point(200, 50))) << "inside the frame";
    // Shrinking the image lowers the limit to 500 - 400 = 100, and the position of 575 is pulled
    // back to it.
    root->ResizeImageTo(500, 128);
    EXPECT_EQ(root->GetImagePosition().x, 100) << "no frame beyond the image";

    // The link works both ways: moving the bar scrolls the view.
    bar.setValue(40);
    EXPECT_EQ(root->GetImagePosition().x, 40);
}

TEST_F(SoundEditorViews, resizing_keeps_the_scroll_range_and_bound_views_stay_in_place_on_screen)
{
    root->ResizeImageTo(2000, 128);
    EXPECT_EQ(bar.maximum(), 1600);
    EXPECT_EQ(bar.pageStep(), 400);
    // Root grows with the widget while its image keeps 2000 pixels, so the range shrinks to 2000 -
    // 700 = 1300.
    scroller.resize(700, SE_ScrollerQt::kHeight);
    EXPECT_EQ(root->GetViewSize().w, 700) << "bound on all sides";
    EXPECT_EQ(bar.maximum(), 1300);
    EXPECT_EQ(bar.pageStep(), 700);

    auto* pinned = new SE_TestView(root, 10, 0, 30, 30);
    pinned->SetBinding({true, false, false, false});
    auto* right = new SE_TestView(root, 600, 40, 30, 30);
    right->SetBinding({false, false, true, false});
    auto* content = new SE_TestView(root, 100, 80, 30, 30);
    // Maps the origin of a view's visible image part to the window, which gives the place of its
    // top left corner on screen even after root has scrolled.
    const auto onScreen = [](const SE_View* v) {
        UT_Point p = v->GetImagePosition();
        v->View2CWndPoint(p);
        return p;
    };
    root->ScrollImageBy(50, 0);
    EXPECT_EQ(onScreen(pinned), UT_Point(10, 0));
    EXPECT_EQ(onScreen(content), UT_Point(50, 80)) << "scrolls with the content";
    // Root widens from 700 to 800, so the view bound to the right moves from 600 to 700. The
    // scroll of 50 done before does not shift it.
    scroller.resize(800, SE_ScrollerQt::kHeight);
    EXPECT_EQ(onScreen(right), UT_Point(700, 40)) << "follows the right side";
    EXPECT_EQ(onScreen(pinned), UT_Point(10, 0));
}

TEST_F(SoundEditorViews, the_pulse_timer_lives_while_a_view_wants_the_pulse)
{
    auto* a = new SE_TestView(root, 0, 0, 10, 10);
    auto* b = new SE_TestView(root, 0, 0, 10, 10);
    EXPECT_FALSE(scroller.HasPulseTimer());
    a->StartPulse();
    b->StartPulse();
    b->stopInPulse = true;
    // Called directly, with no event loop running in between, so the counts are exact. b leaves
    // the list of pulsed views while it is being served, and a must still get its own pulse.
    scroller.Pulse();
    EXPECT_EQ(a->pulses, 1);
    EXPECT_EQ(b->pulses, 1);
    EXPECT_TRUE(scroller.HasPulseTimer());
    // Waits up to about five seconds in short steps and ends as soon as the third pulse has come,
    // so a slow machine does not fail the test.
    for (int i = 0; i < 500 && a->pulses < 3; ++i)
        QTest::qWait(10);
    EXPECT_GE(a->pulses, 3) << "every 10 ms";
    EXPECT_EQ(b->pulses, 1) << "left during its pulse";
    a->StopPulse();
    EXPECT_FALSE(scroller.HasPulseTimer());

    // The last view leaves during a pulse of the timer itself.
    a->stopInPulse = true;
    a->StartPulse();
    const int pulses = a->pulses;
    for (int i = 0; i < 500 && a->pulses == pulses; ++i)
        QTest::qWait(10);
    EXPECT_EQ(a->pulses, pulses + 1);
    EXPECT_FALSE(scroller.HasPulseTimer());
    // Long enough for several 10 ms periods; an unchanged count shows that the timer has really
    // stopped.
    QTest::qWait(30);
    EXPECT_EQ(a->pulses, pulses + 1);

    b->StartPulse();
    delete b;
    EXPECT_FALSE(scroller.HasPulseTimer()) << "a deleted view leaves the pulse";
}

TEST_F(SoundEditorViews, a_view_that_fails_to_draw_ends_the_drawing_and_a_deleted_view_takes_no_release)
{
    auto* first = new SE_TestView(root, 0, 0, 50, 50);
    auto* failing = new SE_TestView(root, 60, 0, 50, 50);
    auto* last = new SE_TestView(root, 120, 0, 50, 50);
    failing->throwInDraw = true;
    scroller.Refresh(true);
    // Unlike update, repaint paints before it returns, so the counters can be read at once.
    scroller.repaint();
    EXPECT_EQ(first->draws, 1);
    EXPECT_EQ(failing->draws, 1);
    // Views are drawn in the order they were created, so the one after the failing view is not
    // reached, and the exception does not leave the paint.
    EXPECT_EQ(last->draws, 0) << "the tree's drawing ends quietly";
    failing->throwInDraw = false;
    scroller.Refresh(true);
    scroller.repaint();
    EXPECT_EQ(last->draws, 1);

    QTest::mousePress(&scroller, Qt::LeftButton, {}, QPoint(130, 10));
    EXPECT_EQ(SE_View::sLastViewClicked, last);
    // Deleted between press and release: the remembered pointer has to be cleared, or the release
    // would be sent to a destroyed view.
    delete last;
    EXPECT_EQ(SE_View::sLastViewClicked, nullptr);
    EXPECT_EQ(root->GetSubViews().size(), 2u);
    QTest::mouseRelease(&scroller, Qt::LeftButton, {}, QPoint(130, 10));
    root->DeleteAllSubViews();
    EXPECT_TRUE(root->GetSubViews().empty());
}

} // namespace

namespace {

TEST(SoundEditorWidgets, forms_create_the_scroller_by_class_name)
{
    // The factory finds the class by its name, so registration has to come before createWidget.
    SE_RegisterWidgetClasses();
    UI_WidgetFactory factory;
    QWidget host;
    QWidget* widget =
        factory.createWidget(QStringLiteral("SE_ScrollerQt"), &host, QStringLiteral("levelScroller"));
    auto* scroller = dynamic_cast<SE_ScrollerQt*>(widget);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->objectName(), QStringLiteral("levelScroller"));
    EXPECT_EQ(scroller->height(), SE_ScrollerQt::kHeight);
    EXPECT_EQ(scroller->VisibleState(), SE_View::kOff) << "nothing installed yet";
    EXPECT_EQ(scroller->GetId(), -1);
    // The registration is not held by the local factory, so it is taken back here and does not
    // carry over into other tests.
    UI_WidgetFactory::UnregisterClass(QStringLiteral("SE_ScrollerQt"));
}

} // namespace
