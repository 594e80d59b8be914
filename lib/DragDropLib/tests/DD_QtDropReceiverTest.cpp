// The toolkit drag layer with synthesised drag events: what a receiver is
// told and in which order, the action chosen from the keys and what both
// sides allow, and payloads the receiver never sees.

#include "DD_Component.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragMessage.h"
#include "DD_DragObject.h"
#include "DD_DragUtil.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_DropReceiver.h"
#include "DD_QtComponent.h"
#include "DD_QtDragSource.h"
#include "DD_QtUtility.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Answers the enter and the moves with the options in allowed and logs calls by name, so a test
// can compare the exact sequence. The base CanRenderWith stays in force, so the registered types
// decide whether a call arrives.
class RecordingReceiver : public DD_DropReceiver
{
public:
    DD_DropMode DragEnter(const DD_DragMessage& message, const DD_DragObjectDescriptor&) override
    {
        calls.push_back("enter");
        x = message.m_x;
        return allowed;
    }
    DD_DropMode DragOver(const DD_DragMessage&, const DD_DragObjectDescriptor&) override
    {
        calls.push_back("over");
        return allowed;
    }
    void DragLeave() override { calls.push_back("leave"); }
    bool DropObject(const DD_DropMode& options, DD_DragObject& object) override
    {
        calls.push_back("drop");
        dropped = options;
        // Asking for the data object makes the native side read it from the MIME data, of which
        // the enter read only the head. A true here shows that the second reading worked too.
        hadData = dynamic_cast<DD_DragLevelList*>(object.GetDragDataObject()) != nullptr;
        return true;
    }

    DD_DropMode allowed;
    DD_DropMode dropped;
    bool hadData = false;
    int x = -1;
    std::vector<std::string> calls;
};

class QtDropReceiver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        receiver.AddSupportedObject(*DD_DragLevelDescriptorList::s_pObjectType);
        receiver.AddSupportedObject(*DD_DragVectorLevelDescriptor::s_pObjectType);
        // The component is a temporary: ConnectTo takes the widget pointer out of it and keeps
        // nothing else.
        receiver.ConnectTo(DD_QtComponent(&widget));
        receiver.allowed.m_copy = receiver.allowed.m_move = true;
        source.m_copy = source.m_move = source.m_link = true;
    }
    // The payload of one vector element as the drag source writes it.
    void Offer(const DD_DropMode& options)
    {
        auto* descriptors = new DD_DragLevelDescriptorList;
        descriptors->AddObjectDescriptor(new DD_DragVectorLevelDescriptor(1, true), true);
        auto* levels = new DD_DragLevelList;
        levels->AddLevel(new DD_DragLevel, true);
        const DD_DragObject object(levels, descriptors);
        const std::unique_ptr<DB_MemFile> bytes = DD_DragUtil::StoreDragObjectForDrag(object, options);
        // QByteArray copies the bytes, so the memory file can go when the function returns.
        data.setData(DD_QtUtility::MimeType, QByteArray(reinterpret_cast<const char*>(bytes->GetBuffer()),
                                                        qsizetype(bytes->GetLength())));
    }
    bool Enter(Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QDragEnterEvent event(QPoint(7, 3), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                              Qt::LeftButton, keys);
        QCoreApplication::sendEvent(&widget, &event);
        return event.isAccepted();
    }
    Qt::DropAction Move(Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QDragMoveEvent event(QPoint(8, 3), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                             Qt::LeftButton, keys);
        QCoreApplication::sendEvent(&widget, &event);
        // An ignored event may still carry an action, so a refusal is reported as IgnoreAction
        // whatever it holds.
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }
    void Leave()
    {
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(&widget, &event);
    }
    bool Drop(Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QDropEvent event(QPointF(8, 3), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                         Qt::LeftButton, keys);
        QCoreApplication::sendEvent(&widget, &event);
        return event.isAccepted();
    }

    // Declared before receiver and so destroyed after it: the receiver's native side can still
    // take its event filter off the widget.
    QWidget widget;
    RecordingReceiver receiver;
    QMimeData data;
    DD_DropMode source;
};

// Without keys both sides allow the wanted move; with Alt the wanted action is a copy, which both
// allow as well. The drop chooses again from its own modifiers, so Alt has to be passed to it too.
TEST_F(QtDropReceiver, an_accepted_enter_ends_in_one_drop_with_the_action_of_the_keys)
{
    Offer(source);
    EXPECT_TRUE(widget.acceptDrops());
    ASSERT_TRUE(Enter());
    EXPECT_EQ(receiver.x, 7);
    EXPECT_EQ(Move(), Qt::MoveAction);
    EXPECT_EQ(Move(Qt::AltModifier), Qt::CopyAction);
    ASSERT_TRUE(Drop(Qt::AltModifier));
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"enter", "over", "over", "drop"}));
    EXPECT_TRUE(receiver.dropped.m_copy);
    EXPECT_FALSE(receiver.dropped.m_move || receiver.dropped.m_link);
    EXPECT_TRUE(receiver.hadData);
    EXPECT_EQ(DD_QtDragSource::m_actionTaken, 1);
}

// Alt with Control asks for a link, which only the source allows. The search then tries move, copy
// and link in that order, and move is the first that both allow.
TEST_F(QtDropReceiver, the_link_key_over_a_target_without_link_moves)
{
    Offer(source);
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Move(Qt::AltModifier | Qt::ControlModifier), Qt::MoveAction);
    ASSERT_TRUE(Drop(Qt::AltModifier | Qt::ControlModifier));
    EXPECT_TRUE(receiver.dropped.m_move);
}

// The enter is accepted because it does not compare the two sides; the move does, and finds copy
// only against move only. The receiver has been entered by then, so the refused drop has to tell
// it a leave.
TEST_F(QtDropReceiver, a_drag_both_sides_disagree_on_is_ignored_and_its_drop_ends_in_a_leave)
{
    source = DD_DropMode();
    source.m_copy = true;
    source.m_motion = false;
    Offer(source);
    receiver.allowed = DD_DropMode();
    receiver.allowed.m_move = true;
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Move(), Qt::IgnoreAction);
    EXPECT_FALSE(Drop());
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"enter", "over", "leave"}));
    EXPECT_EQ(DD_QtDragSource::m_actionTaken, 0);
}

// Such an option survives only if both sides have it set: motion is off at the source and so off
// in the drop, while rotation is left at its default on both.
TEST_F(QtDropReceiver, the_source_s_peg_functions_bound_the_drop_options)
{
    source.m_motion = false;
    Offer(source);
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(Drop());
    EXPECT_FALSE(receiver.dropped.m_motion);
    EXPECT_TRUE(receiver.dropped.m_rotation);
}

TEST_F(QtDropReceiver, a_leave_after_an_accepted_enter_is_told_once)
{
    Offer(source);
    ASSERT_TRUE(Enter());
    Leave();
    // The first leave cleared the in-drag flag, so this one is not passed on.
    Leave();
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(QtDropReceiver, payloads_the_target_cannot_take_or_read_never_reach_it)
{
    RecordingReceiver files; // supports nothing
    QWidget other;
    files.ConnectTo(DD_QtComponent(&other));
    Offer(source);
    QDragEnterEvent event(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&other, &event);
    EXPECT_FALSE(event.isAccepted());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&other, &leave);
    EXPECT_TRUE(files.calls.empty());

    // Damaged bytes under the program's type.
    data.setData(DD_QtUtility::MimeType, QByteArray("\x01\x02\x03", 3));
    // Reading the head fails, so no descriptor is kept; the drop then has nothing to offer the
    // receiver and returns before calling it.
    EXPECT_FALSE(Enter());
    EXPECT_FALSE(Drop());
    EXPECT_TRUE(receiver.calls.empty());
}

// A list supported together with its one item counts 2 exact of 2 and gives 1. With only the list
// type it is 1 of 2, giving 2, and with no types nothing matches and the result is 0.
TEST_F(QtDropReceiver, can_render_counts_a_level_list_and_each_of_its_levels)
{
    DD_DragLevelDescriptorList list;
    list.AddObjectDescriptor(new DD_DragVectorLevelDescriptor(1, true), true);
    EXPECT_EQ(receiver.CanRenderWith(list), 1);
    RecordingReceiver listsOnly;
    listsOnly.AddSupportedObject(*DD_DragLevelDescriptorList::s_pObjectType);
    EXPECT_EQ(listsOnly.CanRenderWith(list), 2);
    RecordingReceiver nothing;
    EXPECT_EQ(nothing.CanRenderWith(list), 0);
}

} // namespace
