// A real toolkit drag between two widgets of one window: xdotool presses,
// moves and releases the pointer as a user would, the source runs
// QDrag::exec, and the target's event filter hands the payload to its
// receiver, which reports the action back to the source.

#include "DD_Component.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragMessage.h"
#include "DD_DragObject.h"
#include "DD_DragSource.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_DropReceiver.h"
#include "DD_QtComponent.h"
#include "DD_QtDragSource.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLockFile>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Starts a drag of two elements' cells once the pressed pointer moves.
class CellSourceWidget : public QWidget
{
public:
    CellSourceWidget() { m_source.SetNativeDragSource(new DD_QtDragSource(m_source, this)); }

    std::optional<DD_DropMode> taken;

protected:
    void mousePressEvent(QMouseEvent* event) override { m_pressed = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || taken ||
            (event->position().toPoint() - m_pressed).manhattanLength() < QApplication::startDragDistance())
            return;
        auto* descriptors = new DD_DragLevelDescriptorList;
        auto* first = new DD_DragVectorLevelDescriptor(1, true);
        first->AddSequence(3, 4);
        descriptors->AddObjectDescriptor(first, true);
        descriptors->AddObjectDescriptor(new DD_DragVectorLevelDescriptor(1, false), true);
        auto* levels = new DD_DragLevelList(UT_String("Walk"), AS_DopeSheetId(2));
        levels->AddLevel(new DD_DragLevel, true);
        levels->AddLevel(new DD_DragLevel, true);
        const DD_DragObject object(levels, descriptors);
        DD_DropMode allowed;
        allowed.m_copy = allowed.m_move = true;
        taken = m_source.DoDragAndDrop(allowed, object);
    }

private:
    DD_DragSource m_source;
    QPoint m_pressed;
};

class CellTarget : public DD_DropReceiver
{
public:
    DD_DropMode DragEnter(const DD_DragMessage&, const DD_DragObjectDescriptor& descriptor) override
    {
        calls.push_back("enter");
        compare = dynamic_cast<const DD_DragLevelDescriptorList&>(descriptor).GetDragCompareInfo();
        return Allowed();
    }
    DD_DropMode DragOver(const DD_DragMessage&, const DD_DragObjectDescriptor&) override
    {
        if (calls.back() != "over")
            calls.push_back("over");
        return Allowed();
    }
    void DragLeave() override { calls.push_back("leave"); }
    bool DropObject(const DD_DropMode& options, DD_DragObject& object) override
    {
        calls.push_back("drop");
        dropped = options;
        if (auto* levels = dynamic_cast<DD_DragLevelList*>(object.GetDragDataObject())) {
            name = levels->GetName().utf8();
            count = levels->CountLevel();
        }
        return true;
    }

    std::vector<std::string> calls;
    std::string compare;
    std::string name;
    unsigned count = 0;
    DD_DropMode dropped;

private:
    static DD_DropMode Allowed()
    {
        DD_DropMode allowed;
        allowed.m_copy = allowed.m_move = true;
        return allowed;
    }
};

// xdotool on the display, without waiting: the drag's own loop runs while
// it types.
QProcess* Xdo(const QStringList& arguments)
{
    auto* xdo = new QProcess;
    xdo->start(QStringLiteral("xdotool"), arguments);
    return xdo;
}

struct DragCase
{
    const char* keys; // held through the drag, as xdotool names them; empty: none
    bool copy;        // else a move
};

class RealDrag : public ::testing::TestWithParam<DragCase>
{
};

TEST_P(RealDrag, cells_dragged_with_the_pointer_reach_the_other_widget)
{
    const DragCase& drag = GetParam();
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    // The pointer is the display's: cases that drive it take turns.
    QLockFile display(QDir::temp().filePath(QStringLiteral("celvane-screenshot-test.lock")));
    display.setStaleLockTime(300000);
    ASSERT_TRUE(display.tryLock(300000));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Drag test"));
    auto* layout = new QHBoxLayout(&window);
    auto* source = new CellSourceWidget;
    auto* target = new QWidget;
    source->setMinimumSize(200, 200);
    target->setMinimumSize(200, 200);
    layout->addWidget(source);
    layout->addWidget(target);
    CellTarget receiver;
    receiver.AddSupportedObject(*DD_DragLevelDescriptorList::s_pObjectType);
    receiver.ConnectTo(DD_QtComponent(target));
    // Other test programs show their windows on this display at the same
    // time, without a window manager, from its top left corner: the drag
    // happens in the bottom right one, where none of them reaches.
    window.move(840, 760);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QTest::qWait(200);

    const QPoint from = source->mapToGlobal(source->rect().center());
    const QPoint to = target->mapToGlobal(target->rect().center());
    auto pos = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    QStringList steps;
    if (*drag.keys)
        steps << QStringLiteral("keydown") << QString::fromLatin1(drag.keys);
    steps << QStringLiteral("mousemove") << pos(from) << QStringLiteral("sleep") << QStringLiteral("0.2")
          << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep")
          << QStringLiteral("0.2");
    for (int i = 1; i <= 6; ++i) {
        const QPoint at = from + (to - from) * i / 6;
        steps << QStringLiteral("mousemove") << pos(at) << QStringLiteral("sleep") << QStringLiteral("0.15");
    }
    steps << QStringLiteral("mousemove") << pos(to + QPoint(3, 2)) << QStringLiteral("sleep")
          << QStringLiteral("0.3") << QStringLiteral("mouseup") << QStringLiteral("1");
    if (*drag.keys)
        steps << QStringLiteral("keyup") << QString::fromLatin1(drag.keys);
    std::unique_ptr<QProcess> xdo(Xdo(steps));

    QElapsedTimer clock;
    clock.start();
    while ((xdo->state() != QProcess::NotRunning || !source->taken) && clock.elapsed() < 30000)
        QTest::qWait(50);
    xdo->waitForFinished(1000);
    EXPECT_EQ(xdo->exitCode(), 0) << xdo->readAllStandardError().toStdString();

    ASSERT_TRUE(source->taken.has_value()) << "no drag started";
    ASSERT_GE(receiver.calls.size(), 2u);
    EXPECT_EQ(receiver.calls.front(), "enter");
    EXPECT_EQ(receiver.calls.back(), "drop");
    EXPECT_EQ(std::count(receiver.calls.begin(), receiver.calls.end(), "drop"), 1);
    EXPECT_EQ(std::count(receiver.calls.begin(), receiver.calls.end(), "leave"), 0);
    EXPECT_EQ(receiver.compare, "VECVEC");
    EXPECT_EQ(receiver.name, "Walk");
    EXPECT_EQ(receiver.count, 2u);
    // The action of the keys, told to the target and back to the source.
    EXPECT_EQ(receiver.dropped.m_copy, drag.copy);
    EXPECT_EQ(receiver.dropped.m_move, !drag.copy);
    EXPECT_EQ(source->taken->m_copy, drag.copy);
    EXPECT_EQ(source->taken->m_move, !drag.copy);
}

// Alt is the drag-copy key; no key moves.
INSTANTIATE_TEST_SUITE_P(Keys, RealDrag, ::testing::Values(DragCase{"", false}, DragCase{"alt", true}));

} // namespace
