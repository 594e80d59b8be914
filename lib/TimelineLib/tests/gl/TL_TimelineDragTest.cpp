// Rows dragged out of the timeline's headers over its tracks view, through
// the platform's own drag and drop: the headers follow the drag, the tracks
// view (a pane of the same timeline) is told nothing and nothing is dropped.

#include "TL_DragScenario.h"
#include "TL_LayersView.h"
#include "TL_RowFixture.h"
#include "TL_SplitterWindowQT.h"
#include "TL_Timeline.h"
#include "TL_TracksView.h"

#include <QKeyEvent>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Rows that hand out the scenario's first element and record what a drag asks.
class DraggedRows : public TL_TestRows
{
public:
    bool IsSelectionComplete() const override { return true; }
    TL_DragObject* CreateSelectionDragObject(bool, bool) override
    {
        asked << QStringLiteral("drag");
        return make();
    }
    bool TestMoveSelectionOnLayer(int row, bool, bool) const override
    {
        asked << QStringLiteral("layer %1").arg(row);
        return true;
    }
    bool TestExternalMoveOnTrack(TL_DragObject&, DD_DropMode&, int row, Flags, int, bool) const override
    {
        asked << QStringLiteral("track %1").arg(row);
        return true;
    }
    void ExternalMoveOnTrack(TL_DragObject&, DD_DropMode&, int row, Flags, int, int, bool) override
    {
        asked << QStringLiteral("drop %1").arg(row);
    }

    std::function<TL_DragObject*()> make;
    mutable QStringList asked;
};

class FixedTimeline : public TL_Timeline
{
public:
    using TL_Timeline::TL_Timeline;
    void AdjustPlaybackRange(bool) override {}
};

using TimelineDrag = TL_DragScenario;

TEST_F(TimelineDrag, rows_dragged_from_the_headers_over_the_tracks_view_drop_nothing_there)
{
    DraggedRows rows;
    for (int i = 0; i < 4; ++i)
        rows.Add(new TL_PlainRow(UT_String("row"), 0, 0, 20));
    rows.make = [this] { return FirstElement(); };
    FixedTimeline timeline(new TL_SplitterWindowQT(nullptr));
    timeline.SetLayerList(&rows);
    // The kinds the program's timeline takes.
    TL_DDDragObjectTypes types;
    types.AddObjectType(*DD_DragLevelDescriptorList::s_pObjectType);
    types.AddObjectType(*DD_DragVectorLevelDescriptor::s_pObjectType);
    for (TL_BasicWindow* view : std::initializer_list<TL_BasicWindow*>{
             timeline.GetLayersView(), timeline.GetTracksView(), timeline.GetExtraTracksView()})
        view->SetDragObjectTypes(types);
    timeline.Create();
    auto* splitter = static_cast<QWidget*>(timeline.GetImplementation()->GetNativeWindow());
    ASSERT_NE(splitter, nullptr);
    splitter->setGeometry(0, 200, 900, 200);
    splitter->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splitter));
    timeline.Update();
    QWindow* window = splitter->windowHandle();
    auto* headers = static_cast<QWidget*>(timeline.GetLayersView()->GetImplementation()->GetNativeWindow());
    auto* tracks = static_cast<QWidget*>(timeline.GetTracksView()->GetImplementation()->GetNativeWindow());
    ASSERT_TRUE(window && headers && tracks);

    // Press on the second row's name, past the band of buttons.
    const int band = timeline.GetLayersView()->BandHeight();
    const QPoint press = headers->mapTo(splitter, QPoint(100, band + 19 + 9));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, press);
    // Down the headers, then across into the middle of the tracks view, and let go.
    const QPoint over = tracks->mapTo(splitter, QPoint(tracks->width() / 2, 23 + 19 + 9));
    for (int step = 1; step <= 4; ++step)
        QTimer::singleShot(60 * step,
                           [window, press, step] { QTest::mouseMove(window, press + QPoint(0, 3 * step)); });
    for (int step = 1; step <= 6; ++step)
        QTimer::singleShot(300 + 60 * step, [window, press, over, step] {
            QTest::mouseMove(window, press + (over - press) * step / 6);
        });
    QTimer::singleShot(900,
                       [window, over] { QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, over); });
    // Should the drag never end, it is cancelled and the test fails.
    QTimer::singleShot(5000, [window] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &escape);
    });
    const std::size_t before = Undo().GetUndoCount();
    QTest::mouseMove(window, press + QPoint(0, 6)); // 5 pixels start the drag
    QCoreApplication::processEvents();

    ASSERT_EQ(rows.asked.filter(QStringLiteral("drag")).size(), 1) << rows.asked.join(", ").toStdString();
    EXPECT_FALSE(rows.asked.filter(QStringLiteral("layer")).isEmpty())
        << "the headers did not follow the drag: " << rows.asked.join(", ").toStdString();
    EXPECT_TRUE(rows.asked.filter(QStringLiteral("track")).isEmpty()) << rows.asked.join(", ").toStdString();
    EXPECT_TRUE(rows.asked.filter(QStringLiteral("drop")).isEmpty()) << rows.asked.join(", ").toStdString();
    EXPECT_EQ(Undo().GetUndoCount(), before) << "a refused drop records nothing";
    EXPECT_FALSE(Undo().IsUndoMarkOpen());
}

} // namespace
