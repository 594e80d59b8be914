// The window pairs and the basic window's widget under synthetic input:
// implementations kept or replaced, the capture rules, the mouse timer,
// paints of what was invalidated, the wheel, and drops refused during the
// timeline's own mouse operation.

#include "DB_MemFile.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragObject.h"
#include "DD_DragUtil.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_QtUtility.h"
#include "TL_DDDragObject.h"
#include "TL_NativeControlsQT.h"
#include "TL_RecordingWindow.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Adds one to an int owned by the test when it is destroyed, so the count can still be read after
// the window that held the implementation is gone. Only a reference is kept, so that int must
// outlive the instances.
class CountedImplementation : public TL_WindowImplementation
{
public:
    explicit CountedImplementation(int& deaths) : m_deaths(deaths) {}
    ~CountedImplementation() override { ++m_deaths; }

private:
    int& m_deaths;
};

TEST(WindowPair, keeps_the_implementation_it_holds_and_destroys_the_one_it_replaces)
{
    int deaths = 0;
    {
        TL_Window window(new CountedImplementation(deaths));
        TL_WindowImplementation* first = window.GetImplementation();
        // Handing back the implementation already held must change nothing. A setter that deleted
        // the old pointer without comparing first would leave the window holding a deleted object,
        // and deaths would read 1 here.
        window.SetImplementation(first);
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(window.GetImplementation(), first);
        window.SetImplementation(new CountedImplementation(deaths));
        EXPECT_EQ(deaths, 1) << "the old one goes at once";
    }
    EXPECT_EQ(deaths, 2) << "the window takes its implementation with it";
    {
        TL_Window bare;
        // Create on a window that holds no implementation must do nothing, not follow the null
        // pointer.
        bare.Create();
        EXPECT_EQ(bare.GetImplementation(), nullptr);
    }
    TL_WindowImplementation defaults;
    defaults.CreateNativeWindow();
    EXPECT_EQ(defaults.GetNativeWindow(), nullptr);
}

TEST(WindowPair, a_basic_window_tells_its_implementation_whom_it_serves_and_controls_ignore_the_mouse)
{
    TL_RecordingWindow window;
    // The window takes ownership in SetImplementation. The raw pointer is kept only to ask the
    // implementation questions and must not be deleted here.
    auto* implementation = new TL_BasicWindowQT;
    window.SetImplementation(implementation);
    EXPECT_EQ(implementation->GetBasicWindow(), &window);
    EXPECT_EQ(window.GetWidth(), 0) << "no widget yet";

    TL_RecordingControl control;
    EXPECT_EQ(control.OnLeftButtonDown(1, 1, PL_Keyboard::Flags(false)), nullptr);
    EXPECT_EQ(TL_VisualControl::Flags(false), PL_Keyboard::Flags(false));
}

// Synthetic events go straight to the widget, so a test needs neither a real pointer nor a visible
// window; the paint test shows the widget itself. The record is cleared after creation, so each
// test sees only the calls it causes.
class BasicWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TL_CreateWidget(window);
        widget = window.Widget();
        ASSERT_TRUE(widget);
        window.calls.clear();
    }
    // As in Qt, held is the button state after the event: a press includes the button just pressed
    // and a release leaves it out. A plain left press therefore names the left button twice, and a
    // plain left release passes no button.
    void Press(QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        TL_SendMouse(widget, QEvent::MouseButtonPress, at, button, held);
    }
    void Release(QPoint at, Qt::MouseButton button, Qt::MouseButtons held = Qt::NoButton)
    {
        TL_SendMouse(widget, QEvent::MouseButtonRelease, at, button, held);
    }
    void Move(QPoint at, Qt::MouseButtons held)
    {
        TL_SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, held);
    }
    // Delivers a timer event by hand, so intervals can be checked without waiting for them. The id
    // is read from the widget on each call, since a timer that is started again can get a new one.
    void Tick()
    {
        QTimerEvent event(widget->GetTimerId());
        QCoreApplication::sendEvent(widget, &event);
    }

    TL_RecordingWindow window;
    TL_QTWindowWidget* widget = nullptr;
};

TEST_F(BasicWindow, a_mouse_operation_carries_its_capture_until_the_left_release)
{
    Press(QPoint(10, 5), Qt::LeftButton, Qt::LeftButton);
    Move(QPoint(20, 5), Qt::LeftButton);
    Move(QPoint(20, 5), Qt::LeftButton); // unchanged: no callback
    // A right click in the middle of a left drag must leave no trace: no callback, no menu and no
    // loss of the capture. The left release that follows still ends in c, the mark of a held
    // capture.
    Press(QPoint(20, 5), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    Release(QPoint(20, 5), Qt::RightButton, Qt::LeftButton);
    // The release lies left of the widget: x -7 reaches the window as 0, while y 30 passes
    // unchanged. The capture is dropped only after this callback, so the up still carries c and
    // the next move shows a dash.
    Release(QPoint(-7, 30), Qt::LeftButton);
    Move(QPoint(30, 5), Qt::NoButton);
    EXPECT_EQ(window.calls, (QStringList{"down 10 5", "move 20 5 c", "up 0 30 c", "move 30 5 -"}))
        << "the right button is ignored while the left drags and shows no menu";
    EXPECT_EQ(window.GetCaptureControl(), nullptr);
}

TEST_F(BasicWindow, a_press_no_control_takes_leaves_no_capture_and_a_release_outside_ends_one)
{
    // The refused press is still reported as down, but no capture follows, so the move after it
    // ends in a dash.
    window.takesPress = false;
    Press(QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
    Move(QPoint(4, 3), Qt::LeftButton);
    // Taking presses again before the release must not create a capture after the fact: the up at
    // 4 3 still ends in a dash.
    window.takesPress = true;
    Release(QPoint(4, 3), Qt::LeftButton);
    Press(QPoint(5, 3), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(window.GetCaptureControl());
    // A move with no button held, while a capture exists, means that the release never arrived.
    // The capture is dropped before the callback, hence the dash after 6 3, and no up is made up
    // for the lost release.
    Move(QPoint(6, 3), Qt::NoButton); // released outside the window
    EXPECT_EQ(window.calls, (QStringList{"down 3 3", "move 4 3 -", "up 4 3 -", "down 5 3", "move 6 3 -"}));
    EXPECT_EQ(window.GetCaptureControl(), nullptr);

    window.calls.clear();
    TL_SendMouse(widget, QEvent::MouseButtonDblClick, QPoint(8, 9), Qt::LeftButton, Qt::LeftButton);
    // Only the left double click is passed on, so the record holds one entry for the two events.
    TL_SendMouse(widget, QEvent::MouseButtonDblClick, QPoint(8, 9), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(window.calls, (QStringList{"double 8 9"}));
}

TEST_F(BasicWindow, the_mouse_timer_speeds_up_to_every_ten_milliseconds_and_is_not_reset_while_running)
{
    // The press supplies the position that the ticks report later, as a timer event carries none.
    Press(QPoint(40, 20), Qt::LeftButton, Qt::LeftButton);
    window.StartTimer();
    EXPECT_EQ(widget->GetTimerInterval(), 400);
    std::vector<int> intervals;
    for (int i = 0; i < 19; ++i) {
        Tick();
        intervals.push_back(widget->GetTimerInterval());
        if (i == 0) {
            // Called once the first tick has brought the interval from 400 down to 200, so a reset
            // would show as 400.
            window.StartTimer();
            EXPECT_EQ(widget->GetTimerInterval(), 200) << "starting a running timer changes nothing";
        }
    }
    // The first tick halves 400 to 200. Then the interval falls by 25 down to 75, by 10 down to 15
    // and by 1 down to 10, where it stays: 1 + 5 + 6 + 5 ticks reach the floor, and the last two
    // of the 19 repeat it.
    EXPECT_EQ(intervals, (std::vector<int>{200, 175, 150, 125, 100, 75, 65, 55, 45, 35, 25, 15, 14, 13, 12,
                                           11, 10, 10, 10}));
    EXPECT_EQ(window.Calls("tick").size(), 19);
    EXPECT_EQ(window.Calls("tick").front(), "tick 40 20") << "at the last mouse position";

    // Stopping inside the tick does not end the repetition; outside it does.
    window.onTick = [this] { window.StopTimer(); };
    Tick();
    EXPECT_NE(widget->GetTimerId(), 0);
    window.onTick = nullptr;
    window.StopTimer();
    // An id and an interval of 0 together stand for a timer that is not running.
    EXPECT_EQ(widget->GetTimerId(), 0);
    EXPECT_EQ(widget->GetTimerInterval(), 0);
    // A tick that starts the timer anew keeps the fresh interval.
    window.StartTimer();
    // This plain tick takes the interval from 400 to 200. Without it, the 400 expected at the end
    // could not be told from an interval that had never changed; a tick that ignored the restart
    // would give 175.
    Tick();
    window.onTick = [this] {
        window.StopTimer();
        window.StartTimer();
    };
    Tick();
    EXPECT_EQ(widget->GetTimerInterval(), 400);
    window.StopTimer();
}

TEST_F(BasicWindow, paints_cover_what_was_invalidated_and_the_whole_window_after_a_resize)
{
    // An empty region with nothing invalidated: the event arrives, but the window must get no
    // paint callback.
    QPaintEvent nothing{QRegion()};
    QCoreApplication::sendEvent(widget, &nothing);
    EXPECT_TRUE(window.Calls("paint").isEmpty()) << "nothing pending, nothing painted";

    widget->show();
    // Qt paints a window only once it is exposed, so without this wait the paints counted below
    // might not have happened yet.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    widget->resize(120, 60);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.calls.contains("size"));
    // The right and bottom edges are the last pixels inside: a widget of 120 by 60 gives 119 and
    // 59.
    EXPECT_EQ(window.GetRectangleMask(), UT_Rect(0, 0, 119, 59));
    ASSERT_FALSE(window.Calls("paint").isEmpty());
    EXPECT_EQ(window.Calls("paint").back(), "paint 0 0 119 59");
    EXPECT_TRUE(widget->GetInvalidRectangle().IsEmpty()) << "a paint takes what was pending";

    window.calls.clear();
    // The pending rectangle keeps the edges as given, 10 to 20. The paint covers 20 - 10 = 10
    // pixels each way, so it reports 19 as its last column and row.
    window.Invalidate(UT_Rect(10, 10, 20, 20));
    EXPECT_EQ(widget->GetInvalidRectangle(), UT_Rect(10, 10, 20, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Calls("paint"), (QStringList{"paint 10 10 19 19"}));
    widget->hide();
}

TEST_F(BasicWindow, the_control_wheel_goes_to_the_window_and_any_other_to_a_scroll_bar_of_its_direction)
{
    // The second number in the record tells the direction: 2 for the vertical wheel, 1 for the
    // horizontal one. The first is the delta with its sign.
    EXPECT_TRUE(TL_SendWheel(widget, QPoint(0, 120), Qt::ControlModifier));
    EXPECT_TRUE(TL_SendWheel(widget, QPoint(-120, 0), Qt::ControlModifier));
    EXPECT_EQ(window.Calls("wheel"), (QStringList{"wheel 120 2", "wheel -120 1"}));
    EXPECT_FALSE(TL_SendWheel(widget, QPoint(0, 120), Qt::NoModifier))
        << "no scroll bar: left to the parents";
    // Control together with Shift does not count as the control wheel. It is handled like a plain
    // wheel and, with no scroll bar to take it, is not accepted.
    EXPECT_FALSE(TL_SendWheel(widget, QPoint(0, 120), Qt::ControlModifier | Qt::ShiftModifier));

    // Native controls are made before the widget, which takes them over.
    TL_RecordingWindow scrolled;
    auto* implementation = new TL_BasicWindowQT;
    scrolled.SetImplementation(implementation);
    TL_NativeVisualControl horizontal(nullptr);
    TL_NativeVisualControl vertical(nullptr);
    horizontal.SetImplementation(implementation->CreateScrollBarImplementation());
    vertical.SetImplementation(implementation->CreateScrollBarImplementation());
    auto* bar = static_cast<TL_ScrollBarQT*>(vertical.GetImplementation());
    // Only this bar is made vertical. The other one lets the end of the test check that a vertical
    // wheel leaves it where it was.
    bar->SetOrientation(TL_ScrollBarImplementation::eVertical);
    EXPECT_EQ(bar->GetVisualControl(), &vertical);
    // Position and size are given while no native bar exists yet. They must be kept and applied
    // when the widget is created: 90, 0 and the length 50 come through, while the width 10 gives
    // way to the style's.
    vertical.SetPosition(90, 0);
    vertical.SetSize(10, 50);
    implementation->CreateQTWindow(nullptr, 0);
    ASSERT_TRUE(bar->GetScrollBar());
    EXPECT_EQ(bar->GetScrollBar()->parentWidget(), implementation->GetWidget());
    // The thickness is the style's.
    EXPECT_EQ(bar->GetScrollBar()->geometry(), QRect(90, 0, bar->GetScrollBar()->sizeHint().width(), 50));
    EXPECT_EQ(bar->GetOrientedWidth(), bar->GetScrollBar()->sizeHint().width());
    // The range of 0 to 100 leaves room for a full page of 10, so one wheel event moves the value
    // from 0 to 10 and the opposite one brings it back to 0.
    bar->GetScrollBar()->setRange(0, 100);
    bar->GetScrollBar()->setPageStep(10);
    EXPECT_TRUE(TL_SendWheel(implementation->GetWidget(), QPoint(0, -120), Qt::NoModifier));
    EXPECT_EQ(bar->GetScrollBar()->value(), 10) << "a negative delta moves a page forward";
    EXPECT_TRUE(TL_SendWheel(implementation->GetWidget(), QPoint(0, 120), Qt::NoModifier));
    EXPECT_EQ(bar->GetScrollBar()->value(), 0);
    auto* other = static_cast<TL_ScrollBarQT*>(horizontal.GetImplementation());
    EXPECT_EQ(other->GetScrollBar()->value(), 0);
}

TEST_F(BasicWindow, the_number_dialog_keeps_the_value_on_cancel_and_raises_one_below_the_minimum)
{
    // The dialog blocks its caller, so the answer has to be queued before the dialog is opened;
    // the zero timer then fires inside the dialog's own event loop, where it is the active modal
    // widget. The text is copied into the timer's lambda, but button is kept as a pointer and must
    // outlive the wait, as the literals used here do.
    auto answer = [](const QString& text, const char* button) {
        QTimer::singleShot(0, [text, button] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            dialog->findChild<QLineEdit*>("value")->setText(text);
            dialog->findChild<QPushButton*>(button)->click();
        });
    };
    int value = 12;
    answer("30", "cancel");
    EXPECT_FALSE(window.ShowIntegerInputDialog(UT_String("Frames"), UT_String("Count:"), 5, 50, value));
    EXPECT_EQ(value, 12);
    // Confirming 3 with a minimum of 5 succeeds and gives 5, while 30 lies within 5 to 50 and
    // comes back unchanged.
    answer("3", "default");
    EXPECT_TRUE(window.ShowIntegerInputDialog(UT_String("Frames"), UT_String("Count:"), 5, 50, value));
    EXPECT_EQ(value, 5);
    answer("30", "default");
    EXPECT_TRUE(window.ShowIntegerInputDialog(UT_String("Frames"), UT_String("Count:"), 5, 50, value));
    EXPECT_EQ(value, 30);

    const UT_String tip("Opacity");
    window.ShowToolTip(&tip);
    EXPECT_EQ(widget->toolTip(), "Opacity");
    Move(QPoint(1, 1), Qt::NoButton);
    EXPECT_TRUE(widget->toolTip().isEmpty()) << "a move removes the tool tip";
    // The move has already removed the tip, so it is shown again; otherwise the null call below
    // would have nothing to clear.
    window.ShowToolTip(&tip);
    window.ShowToolTip(nullptr);
    EXPECT_TRUE(widget->toolTip().isEmpty());
}

// Two views of the timeline: a drag that starts in the layers view is the
// timeline's own operation, which the tracks view leaves alone.
class SiblingViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TL_CreateWidget(layers);
        auto* implementation = new TL_BasicWindowQT;
        tracks.SetImplementation(implementation);
        // The exclusion is set on the receiving view and names the window whose drags it must
        // leave alone.
        tracks.AddDragExcludeWindow(&layers);
        TL_DDDragObjectTypes types;
        // The payload is a descriptor list holding a vector level descriptor, and both types are
        // registered. The last test sends the same payload to a window with no types registered
        // and sees it refused.
        types.AddObjectType(*DD_DragLevelDescriptorList::s_pObjectType);
        types.AddObjectType(*DD_DragVectorLevelDescriptor::s_pObjectType);
        tracks.SetDragObjectTypes(types);
        implementation->CreateQTWindow(nullptr, 1);
        tracks.SetDragSupport(TL_DropKind::kMove | TL_DropKind::kCopy);

        auto* descriptors = new DD_DragLevelDescriptorList;
        descriptors->AddObjectDescriptor(new DD_DragVectorLevelDescriptor(1, true), true);
        auto* levels = new DD_DragLevelList;
        levels->AddLevel(new DD_DragLevel, true);
        const DD_DragObject object(levels, descriptors);
        DD_DropMode options;
        options.m_move = true;
        const std::unique_ptr<DB_MemFile> bytes = DD_DragUtil::StoreDragObjectForDrag(object, options);
        // The QByteArray copies the bytes, so the memory file may go at the end of SetUp. The mime
        // data is a member because drag events hold only a pointer to it.
        data.setData(DD_QtUtility::MimeType, QByteArray(reinterpret_cast<const char*>(bytes->GetBuffer()),
                                                        qsizetype(bytes->GetLength())));
    }
    // Offers both copy and move, and returns whether the view accepted the drag.
    bool Enter(QPoint at)
    {
        QDragEnterEvent event(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tracks.Widget(), &event);
        return event.isAccepted();
    }
    void Leave()
    {
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(tracks.Widget(), &event);
    }
    bool Drop(QPoint at)
    {
        QDropEvent event(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tracks.Widget(), &event);
        return event.isAccepted();
    }

    TL_RecordingWindow layers;
    TL_RecordingWindow tracks;
    QMimeData data;
};

TEST_F(SiblingViews, the_tracks_view_gets_no_callbacks_for_a_drag_from_the_layers_view)
{
    // The press gives the layers view a capture, which shows that it has a mouse operation of its
    // own running. This is asserted before the drag enters, because without it the same payload is
    // accepted, as the second half of the test shows.
    TL_SendMouse(layers.Widget(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(layers.GetCaptureControl());
    Enter(QPoint(12, 7));
    Leave();
    EXPECT_TRUE(tracks.calls.isEmpty()) << tracks.calls.join(", ").toStdString();
    EXPECT_EQ(tracks.GetDragObject(), nullptr);
    // Ends the capture, so that the same payload at the same spot now counts as a foreign drag.
    TL_SendMouse(layers.Widget(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);

    // Any other drag is the tracks view's: enter, moves, and the drop at the last spot.
    EXPECT_TRUE(Enter(QPoint(12, 7)));
    EXPECT_EQ(tracks.calls, (QStringList{"continue 12 7"}));
    auto* dragged = dynamic_cast<TL_DDDragObject*>(tracks.GetDragObject());
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->GetNativeDragObject(), nullptr) << "only the descriptor while the drag passes";
    EXPECT_TRUE(dragged->GetDescriptor());
    EXPECT_EQ(dragged->GetAnimationSet(), nullptr);
    // The full object can be examined only from inside the up callback. Before the drop there is
    // just the descriptor, and after it GetDragObject gives null again.
    tracks.onUp = [this] {
        auto* dropped = dynamic_cast<TL_DDDragObject*>(tracks.GetDragObject());
        ASSERT_TRUE(dropped && dropped->GetNativeDragObject());
        EXPECT_TRUE(dynamic_cast<DD_DragLevelList*>(dropped->GetNativeDragObject()->GetDragDataObject()));
        EXPECT_TRUE(dropped->GetDropReceiver());
    };
    // The drop adds one call, the up, with no further continue for the new spot.
    EXPECT_TRUE(Drop(QPoint(14, 8)));
    ASSERT_EQ(tracks.calls.size(), 2);
    EXPECT_TRUE(tracks.calls[1].startsWith("up ")) << tracks.calls[1].toStdString();
    EXPECT_EQ(tracks.GetDragObject(), nullptr);
    // The drop mode can still be read after the drag object is gone.
    EXPECT_TRUE(tracks.GetDropMode().IsDrop());
}

TEST_F(SiblingViews, a_payload_of_an_unregistered_kind_is_refused_before_any_callback)
{
    TL_RecordingWindow bare;
    TL_CreateWidget(bare);
    // Move is supported here and offered by the event, so the missing type registration is what
    // leads to the refusal.
    bare.SetDragSupport(TL_DropKind::kMove);
    QDragEnterEvent event(QPoint(1, 1), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bare.Widget(), &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(bare.calls.isEmpty());
}

} // namespace
