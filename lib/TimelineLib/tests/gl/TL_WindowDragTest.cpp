// An internal drag from one toolkit window onto another, through the
// platform's own drag and drop: the drop becomes one undo step named after
// the move.

#include "TL_DragScenario.h"

#include <QKeyEvent>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using WindowDrag = TL_DragScenario;

TEST_F(WindowDrag, a_move_onto_another_window_records_one_move_step)
{
    QWindow* from = source.Widget()->windowHandle();
    QWindow* onto = target.Widget()->windowHandle();
    ASSERT_TRUE(from && onto);
    QTest::mousePress(from, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(source.GetCaptureControl());

    bool markOpenDuringDrop = false;
    target.onUp = [&] {
        markOpenDuringDrop = Undo().IsUndoMarkOpen();
        if (target.GetDragObject())
            Undo().AddUndo(new TL_NoChange, UT_String("inner"));
    };
    // The pointer crosses into the other window and lets go there.
    for (int step = 1; step <= 6; ++step)
        QTimer::singleShot(60 * step, [onto, step] { QTest::mouseMove(onto, QPoint(10 + step * 5, 20)); });
    QTimer::singleShot(500,
                       [onto] { QTest::mouseRelease(onto, Qt::LeftButton, Qt::NoModifier, QPoint(40, 20)); });
    // Should the drop never arrive, the drag is cancelled and the test fails.
    QTimer::singleShot(5000, [from] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(from, &escape);
    });
    const std::size_t before = Undo().GetUndoCount();
    source.StartDrag(FirstElement());

    EXPECT_FALSE(target.Calls("continue").isEmpty()) << target.calls.join(", ").toStdString();
    EXPECT_EQ(target.Calls("up").size(), 1) << target.calls.join(", ").toStdString();
    EXPECT_TRUE(markOpenDuringDrop);
    EXPECT_EQ(source.Calls("external"), (QStringList{"external 1"}));
    EXPECT_FALSE(Undo().IsUndoMarkOpen());
    ASSERT_EQ(Undo().GetUndoCount(), before + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_TL_MOVE"), "TL_Strings"));
    EXPECT_TRUE(target.GetDropMode().m_move);
}

} // namespace
