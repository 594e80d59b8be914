// Mouse, pen and key input of a canvas view reaching a recording tool
// manager: the messages, points, pressures and flags of plain mouse drags,
// pen strokes and taps, the clicks that belong to the context menu, double
// clicks, the eraser end and proximity, and keys.

#include "XRV_CanvasTestKit.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using namespace canvastest;

// The flag bits expected when the left button is down with no modifier; the drag test adds the
// Shift bit to it for its press.
constexpr std::uint32_t kLeft = PL_Keyboard::Flags::kLeftButton;

// Each test gets a new editor that is already shown and painted. m_carrier and m_log point into
// that editor, so they are valid only until TearDown resets it.
class CanvasInputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseBackEnd(false));
        m_editor = std::make_unique<Editor>();
        // A view drops input until its first paint, so the tests can send events only after this
        // wait has succeeded.
        ASSERT_TRUE(m_editor->ShowAndPaint());
        m_carrier = m_editor->Carrier();
        m_log = &m_editor->manager;
    }
    void TearDown() override
    {
        // The space bar is shared by every view.
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
        // The release has to go out while the carrier still exists. Without it a test that pressed
        // space would leave the flag set, and the next test's context menu clicks would reach the
        // tool.
        QApplication::sendEvent(m_carrier, &up);
        m_editor.reset();
    }

    // Delivery is synchronous, so the log can be checked on the next line. No modifiers are ever
    // set, and text matters only for presses that type something.
    void Key(QEvent::Type type, int key, bool autoRepeat = false, QString const& text = QString())
    {
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(m_carrier, &event);
    }

    std::unique_ptr<Editor> m_editor;
    QWidget* m_carrier = nullptr;
    RecordingToolManager* m_log = nullptr;
};

TEST_F(CanvasInputTest, AMouseDragSendsPressMovesAndRelease)
{
    // Shift accompanies the press alone. The later moves are expected to carry plain kLeft, which
    // shows that flags are taken from each event and not remembered from the press.
    SendMouse(m_carrier, QEvent::MouseButtonPress, QPoint(10, 12), Qt::LeftButton, Qt::LeftButton,
              Qt::ShiftModifier);
    SendMouse(m_carrier, QEvent::MouseMove, QPoint(15, 17), Qt::NoButton, Qt::LeftButton);
    SendMouse(m_carrier, QEvent::MouseMove, QPoint(-5, 400), Qt::NoButton, Qt::LeftButton);
    SendMouse(m_carrier, QEvent::MouseButtonRelease, QPoint(-5, 400), Qt::LeftButton, Qt::NoButton);

    // Message kinds throughout these tests are 0 for press, 1 for release, 2 for move and 3 for
    // double click.
    ASSERT_EQ(m_log->MessageKinds(), (std::vector<int>{0, 2, 2, 1}));
    auto const& m = m_log->messages;
    EXPECT_EQ(m[0].points, std::vector<UT_Point>{UT_Point(10, 12)});
    // A mouse has no pressure of its own: the press counts as full pressure, 1.0, and the release
    // below as 0.0.
    EXPECT_EQ(m[0].pressures, std::vector<float>{1.0f});
    EXPECT_EQ(m[0].flags, kLeft | PL_Keyboard::Flags::kShift);
    EXPECT_EQ(m[1].points, std::vector<UT_Point>{UT_Point(15, 17)});
    EXPECT_EQ(m[1].flags, kLeft);
    EXPECT_EQ(m[2].points, std::vector<UT_Point>{UT_Point(-5, 400)}) << "outside the view, still sent";
    EXPECT_EQ(m[3].pressures, std::vector<float>{0.0f});
    EXPECT_EQ(m[3].points, std::vector<UT_Point>{UT_Point(-5, 400)});

    SendMouse(m_carrier, QEvent::MouseButtonRelease, QPoint(1, 1), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(m_log->messages.size(), 4u) << "a release without a press is ignored";
}

// One click and whether it should get past the context menu to the tool manager.
struct ClickCase
{
    char const* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    bool space;
    bool reachesTool;
};

// Deriving from the input fixture gives each row its own editor and an empty log, and the
// inherited TearDown lets go of the space bar.
class CanvasClickTest : public CanvasInputTest, public testing::WithParamInterface<ClickCase>
{
};

TEST_P(CanvasClickTest, ContextMenuClicksReachAToolOnlyWithSpaceHeld)
{
    ClickCase const& c = GetParam();
    // Space must be down before the click arrives, because the view decides at the press whether
    // the click belongs to the menu.
    if (c.space)
        Key(QEvent::KeyPress, Qt::Key_Space);
    SendMouse(m_carrier, QEvent::MouseButtonPress, QPoint(30, 30), c.button, c.button, c.modifiers);
    // Just the arrival of a message is compared; its kind and flags are left to the other tests.
    EXPECT_EQ(!m_log->messages.empty(), c.reachesTool) << c.name;
}

// Without space, a right click and a left click with Qt::MetaModifier both stay with the menu.
// Shift is the exception: it lets a right click through with no space held.
INSTANTIATE_TEST_SUITE_P(
    Clicks, CanvasClickTest,
    testing::Values(ClickCase{"right", Qt::RightButton, Qt::NoModifier, false, false},
                    ClickCase{"right with space", Qt::RightButton, Qt::NoModifier, true, true},
                    ClickCase{"Super-right", Qt::RightButton, Qt::MetaModifier, false, false},
                    ClickCase{"Super-click", Qt::LeftButton, Qt::MetaModifier, false, false},
                    ClickCase{"Super-click with space", Qt::LeftButton, Qt::MetaModifier, true, true},
                    ClickCase{"Shift-right", Qt::RightButton, Qt::ShiftModifier, false, true},
                    ClickCase{"left", Qt::LeftButton, Qt::NoModifier, false, true}));

// Pen events fill a queue and the mouse event that follows one of them empties it into a single
// message. Passing false as the last argument of Send holds that mouse event back, so samples pile
// up.
TEST_F(CanvasInputTest, APenStrokeHandsItsSamplesOverOnceEach)
{
    Pen pen;
    EXPECT_FALSE(pen.Send(m_carrier, QEvent::TabletPress, QPoint(20, 20), 0.5))
        << "the toolkit then makes the mouse press";
    pen.Send(m_carrier, QEvent::TabletMove, QPoint(22, 21), 0.625);
    // Same point and pressure as the sample the previous move already delivered. It must not turn
    // up again in the next batch, so the comparison with the last sample has to outlive the
    // emptying of the queue.
    pen.Send(m_carrier, QEvent::TabletMove, QPoint(22, 21), 0.625, false);
    pen.Send(m_carrier, QEvent::TabletMove, QPoint(23, 21), 0.625, false);
    pen.Send(m_carrier, QEvent::TabletMove, QPoint(40, 40), 0.0, false);
    // This mouse move takes what has piled up: (23,21) at 0.625 and its own (24,22) at 0.75, while
    // (22,21) and (40,40) were left out.
    pen.Send(m_carrier, QEvent::TabletMove, QPoint(24, 22), 0.75);
    // The queue is empty by now, so the release adds no extra move before it.
    pen.Send(m_carrier, QEvent::TabletRelease, QPoint(24, 22), 0.0);

    ASSERT_EQ(m_log->MessageKinds(), (std::vector<int>{0, 2, 2, 1}));
    auto const& m = m_log->messages;
    EXPECT_EQ(m[0].points, std::vector<UT_Point>{UT_Point(20, 20)});
    // The pressures used here, such as 0.5, 0.625 and 0.75, are exact in binary, so they survive
    // the change from qreal to float and can be compared with ==.
    EXPECT_EQ(m[0].pressures, std::vector<float>{0.5f});
    EXPECT_EQ(m[0].flags, kLeft);
    EXPECT_EQ(m[1].points, std::vector<UT_Point>{UT_Point(22, 21)});
    // A repeated sample is queued once, a sample without pressure not at all.
    EXPECT_EQ(m[2].points, (std::vector<UT_Point>{UT_Point(23, 21), UT_Point(24, 22)}));
    EXPECT_EQ(m[2].pressures, (std::vector<float>{0.625f, 0.75f}));
    EXPECT_EQ(m[3].points, std::vector<UT_Point>{UT_Point(24, 22)});
    EXPECT_EQ(m[3].pressures, std::vector<float>{0.0f});
}

// The press uses up its one sample, so nothing is left to send as a move between press and
// release.
TEST_F(CanvasInputTest, APenTapGivesPressThenRelease)
{
    Pen pen;
    pen.Send(m_carrier, QEvent::TabletPress, QPoint(50, 60), 0.25);
    pen.Send(m_carrier, QEvent::TabletRelease, QPoint(50, 60), 0.0);
    ASSERT_EQ(m_log->MessageKinds(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m_log->messages[0].pressures, std::vector<float>{0.25f});
}

// The two moves have no mouse event of their own, so their samples are still waiting when the
// release comes. They must go out before it, or the tool would finish the stroke without its last
// two points.
TEST_F(CanvasInputTest, SamplesStillQueuedAtTheReleaseGoAsALastMove)
{
    Pen pen;
    pen.Send(m_carrier, QEvent::TabletPress, QPoint(10, 10), 0.5);
    pen.Send(m_carrier, QEvent::TabletMove, QPoint(11, 10), 0.5, false);
    pen.Send(m_carrier, QEvent::TabletMove, QPoint(12, 10), 0.5, false);
    pen.Send(m_carrier, QEvent::TabletRelease, QPoint(12, 10), 0.0);
    ASSERT_EQ(m_log->MessageKinds(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(m_log->messages[1].points, (std::vector<UT_Point>{UT_Point(11, 10), UT_Point(12, 10)}));
}

// With an empty queue the mouse event itself is the source: the message has its position (33,44)
// and the mouse pressure 1.0, with nothing left of the pen's (10,10) at 0.5.
TEST_F(CanvasInputTest, APenPressWithoutSamplesSendsItsOwnPosition)
{
    Pen pen;
    pen.Send(m_carrier, QEvent::TabletPress, QPoint(10, 10), 0.5, false);
    // Needed because the tablet press above has queued a sample that the mouse press would
    // otherwise use.
    m_editor->view->DropQueuedSamples();
    SendMouse(m_carrier, QEvent::MouseButtonPress, QPoint(33, 44), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(m_log->MessageKinds(), std::vector<int>{0});
    EXPECT_EQ(m_log->messages[0].points, std::vector<UT_Point>{UT_Point(33, 44)});
    EXPECT_EQ(m_log->messages[0].pressures, std::vector<float>{1.0f});
}

// Three samples wait when the mouse press arrives. The press stands for the first, and the move
// carries the other two, so (10,10) is not sent a second time.
TEST_F(CanvasInputTest, SamplesQueuedBeforeThePressFollowItAsOneMove)
{
    Pen pen;
    pen.Send(m_carrier, QEvent::TabletPress, QPoint(10, 10), 0.5, false);
    pen.Send(m_carrier, QEvent::TabletMove, QPoint(11, 11), 0.5, false);
    pen.Send(m_carrier, QEvent::TabletMove, QPoint(12, 12), 0.5, false);
    SendMouse(m_carrier, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(m_log->MessageKinds(), (std::vector<int>{0, 2}));
    EXPECT_EQ(m_log->messages[1].points, (std::vector<UT_Point>{UT_Point(11, 11), UT_Point(12, 12)}));
}

// While more input is waiting the view puts a move off by posting a copy of it, which lets several
// samples travel in one message.
TEST_F(CanvasInputTest, AMoveBehindPendingInputWaitsAndItsCopyTakesTheBatch)
{
    Pen pen;
    pen.Send(m_carrier, QEvent::TabletPress, QPoint(10, 10), 0.5);
    m_editor->view->pending = true;
    pen.Send(m_carrier, QEvent::TabletMove, QPoint(11, 10), 0.5);
    pen.Send(m_carrier, QEvent::TabletMove, QPoint(12, 10), 0.5);
    EXPECT_EQ(m_log->MessageKinds(), std::vector<int>{0}) << "the moves wait for their posted copy";
    // Cleared before the events are processed, so that the posted copy finds no further input to
    // wait for.
    m_editor->view->pending = false;
    // Runs the posted copy. One message with both points must come of it, not one for each of the
    // two moves.
    QApplication::processEvents();
    ASSERT_EQ(m_log->MessageKinds(), (std::vector<int>{0, 2}));
    EXPECT_EQ(m_log->messages[1].points, (std::vector<UT_Point>{UT_Point(11, 10), UT_Point(12, 10)}));
}

// The limit lies somewhere between the two distances tried: (14,13) is 4 and 3 pixels from the
// press, while (30,10) is 20 pixels away.
TEST_F(CanvasInputTest, ADoubleClickNearThePressIsADoubleClickAFarOneANewPress)
{
    SendMouse(m_carrier, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    SendMouse(m_carrier, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    SendMouse(m_carrier, QEvent::MouseButtonDblClick, QPoint(14, 13), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(m_log->MessageKinds(), (std::vector<int>{0, 1, 3}));
    // Ends the double click, so that the second sequence starts with no button held.
    SendMouse(m_carrier, QEvent::MouseButtonRelease, QPoint(14, 13), Qt::LeftButton, Qt::NoButton);

    m_log->messages.clear();
    SendMouse(m_carrier, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    SendMouse(m_carrier, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    SendMouse(m_carrier, QEvent::MouseButtonDblClick, QPoint(30, 10), Qt::LeftButton, Qt::LeftButton);
    // The first two kinds are the ordinary click. The far double click gives the last two, a press
    // and a move, both at its own position.
    ASSERT_EQ(m_log->MessageKinds(), (std::vector<int>{0, 1, 0, 2}));
    EXPECT_EQ(m_log->messages[2].points, std::vector<UT_Point>{UT_Point(30, 10)});
    EXPECT_EQ(m_log->messages[3].points, std::vector<UT_Point>{UT_Point(30, 10)});
}

// The moves have zero pressure and no mouse event, so the manager must hear of the pointer from
// the tablet event alone, even while the pen hovers.
TEST_F(CanvasInputTest, TheEraserEndIsToldOnEveryEventAndThePenLeavesIt)
{
    Pen eraser(QPointingDevice::PointerType::Eraser);
    eraser.Send(m_carrier, QEvent::TabletMove, QPoint(5, 5), 0.0, false);
    eraser.Send(m_carrier, QEvent::TabletMove, QPoint(6, 5), 0.0, false);
    EXPECT_EQ(CCanvasView::GetCurrentPointerType(), CCanvasView::kEraserPointer);
    Pen pen;
    pen.Send(m_carrier, QEvent::TabletMove, QPoint(7, 5), 0.0, false);
    // Each pair is proximity, then pointer. The eraser reports {0, 1} for both of its moves, and
    // the first pen move reports {1, 0}.
    EXPECT_EQ(m_log->proximities, (std::vector<std::pair<int, int>>{{0, 1}, {0, 1}, {1, 0}}));
    EXPECT_EQ(CCanvasView::GetCurrentPointerType(), CCanvasView::kPenPointer);
}

// The handler is called directly, so this covers the view's answer to the event and not how the
// event finds its way to the view.
TEST_F(CanvasInputTest, ProximityEventsRecordTheToolAndTellTheManager)
{
    Pen eraser(QPointingDevice::PointerType::Eraser);
    QTabletEvent enter = eraser.Proximity(QEvent::TabletEnterProximity);
    EXPECT_TRUE(m_editor->view->handleTabletProximityEvent(&enter));
    EXPECT_EQ(CCanvasView::GetCurrentPointerType(), CCanvasView::kEraserPointer);
    EXPECT_EQ(CCanvasView::GetCurrentTabletDevice(), CCanvasView::kStylus);
    // The number is the unique id that Pen gives its device.
    EXPECT_EQ(CCanvasView::GetTabletUniqueId(), 4242);
    EXPECT_FALSE(CCanvasView::IsUsingTabletMouse());
    QTabletEvent leave = eraser.Proximity(QEvent::TabletLeaveProximity);
    EXPECT_TRUE(m_editor->view->handleTabletProximityEvent(&leave));
    EXPECT_EQ(m_log->proximities, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));

    // A tablet event that is not about proximity is turned down, which leaves it to the normal
    // input path.
    QTabletEvent move = eraser.Proximity(QEvent::TabletMove);
    EXPECT_FALSE(m_editor->view->handleTabletProximityEvent(&move));
}

TEST_F(CanvasInputTest, KeysReachTheManagerButNotAutoRepeatedReleases)
{
    Key(QEvent::KeyPress, Qt::Key_A, false, "a");
    Key(QEvent::KeyPress, Qt::Key_A, true, "a");
    Key(QEvent::KeyRelease, Qt::Key_A, true);
    Key(QEvent::KeyRelease, Qt::Key_A);
    // The recorder writes key codes as decimal numbers. Qt::Key_A is 65, so the four events below
    // should leave "down 65", "down 65 repeat" and "up 65", with the auto-repeated release
    // missing.
    std::string const a = std::to_string(int(Qt::Key_A));
    EXPECT_EQ(m_log->keys, (std::vector<std::string>{"down " + a, "down " + a + " repeat", "up " + a}));

    // The flag is static, so this starting value relies on every earlier test having released the
    // space bar.
    EXPECT_FALSE(CCanvasView::IsSpacePressed());
    Key(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(CCanvasView::IsSpacePressed());
    Key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_FALSE(CCanvasView::IsSpacePressed());
}

} // namespace
