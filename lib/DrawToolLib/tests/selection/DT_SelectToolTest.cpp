// The select tool driven as the drawing view drives it: toolkit mouse and
// key input through the drawing tool manager, on two filled and drawn
// rectangles, A from the view pixel (20, 20) to (60, 60) and B from (120, 60)
// to (170, 120). Clicks, Shift-clicks, rectangles and lassos select; drags
// move, Alt at the release copies; the arrows nudge; a locked drawing can be
// selected in but not changed; Escape drops the selection; every commit is
// one undo step under its label.

#include "DT_SelectToolFixture.h"
#include "FUI_FontPropObservable.h"
#include "OB_FontPropUpdateData.h"
#include "UT_Rect.h"

#include "GR_PenStyleObservable.h"
#include "GR_TextLayer.h"
#include "OB_PenStyleUpdateData.h"
#include <cmath>

namespace {

// Each rectangle has its own layer, with the fill and the line held in one stroke. All coordinates
// in the tests are view pixels, so whether a press lands on an object, beside it or on the frame
// can be read off the two rectangles' corners.
class SelectToolTest : public DT_SelectToolFixture
{
protected:
    // The base set-up must run first, because AddLayer needs the manager, the view and a current
    // drawing. A goes in before B and each new layer goes on top, so A is the bottom layer; the
    // copy and lattice tests rely on that order.
    void SetUp() override
    {
        DT_SelectToolFixture::SetUp();
        m_a = AddLayer({Rectangle({20, 20}, {60, 60}, true)});
        m_b = AddLayer({Rectangle({120, 60}, {170, 120}, true)});
    }
    // Asks about the layer alone, so it can also hold when just part of the layer, such as its
    // fill, is selected.
    bool Selected(GR_Layer* layer) const { return Selection().FindLayer(*layer); }
    // The frame's rectangle in view pixels, worked out from the present selection box. Call it
    // again after a commit, since a rectangle read earlier still describes the old box.
    UT_Rect FrameRect() const
    {
        UT_Rect rect;
        DT_SelectableObjectManipulator::GetSelectionRect(Selection().GetBoundingBox(), Ops(), rect);
        return rect;
    }
    static QPoint Pixel(GR_Point2d const& p)
    {
        // Rounds to the nearest pixel, because a cast alone cuts off the fraction: a corner
        // converted to 59.9999 would land on 59 instead of 60.
        return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
    // Given in device pixels so that a shift of the centre can be compared directly with the
    // length of a drag.
    GR_Point2d BoxCentre() const { return Device(Selection().GetBoundingBox().GetCenter()); }

    GR_Layer* m_a = nullptr;
    GR_Layer* m_b = nullptr;
};

TEST_F(SelectToolTest, ClickSelectsShiftClickAddsAndShiftClickOnASelectedObjectRemovesIt)
{
    Click({40, 40});
    EXPECT_TRUE(Selected(m_a));
    EXPECT_FALSE(Selected(m_b));
    // Shift stays down for both clicks that follow, until Release: the first adds B, the second,
    // on the same pixel, takes it out again.
    Hold(Qt::ShiftModifier);
    Click({145, 90});
    EXPECT_TRUE(Selected(m_a));
    EXPECT_TRUE(Selected(m_b));
    Click({145, 90});
    EXPECT_TRUE(Selected(m_a));
    EXPECT_FALSE(Selected(m_b));
    Release();
    // A plain click on the other object selects it alone.
    Click({145, 90});
    EXPECT_FALSE(Selected(m_a));
    EXPECT_TRUE(Selected(m_b));
    // Four clicks have changed the selection by now, and none may leave an undo step.
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

TEST_F(SelectToolTest, ARectangleReplacesTheSelectionWithShiftAddsAndAnEmptyOneClearsIt)
{
    // The press at (5, 5) is beside both objects, so the drag spans a rectangle instead of moving
    // something. Reaching to (70, 70), it encloses A and stays clear of B, which starts at x =
    // 120.
    Drag({{5, 5}, {40, 40}, {70, 70}});
    EXPECT_TRUE(Selected(m_a));
    EXPECT_FALSE(Selected(m_b));
    Drag({{100, 50}, {150, 100}, {190, 140}});
    EXPECT_FALSE(Selected(m_a));
    EXPECT_TRUE(Selected(m_b));
    Hold(Qt::ShiftModifier);
    Drag({{5, 5}, {40, 40}, {70, 70}});
    Release();
    EXPECT_TRUE(Selected(m_a));
    EXPECT_TRUE(Selected(m_b));
    // This rectangle lies between the objects, from x = 75 to 95, while A ends at 60 and B starts
    // at 120. It catches nothing, and without Shift that empties the selection.
    Drag({{75, 130}, {85, 140}, {95, 145}});
    EXPECT_TRUE(Selection().IsEmpty());
}

TEST_F(SelectToolTest, ACtrlDragFromBesideTheObjectsDrawsALassoAroundThem)
{
    Hold(Qt::ControlModifier);
    // The loop passes A at a distance of ten pixels and stops at (10, 12), just short of its
    // start, so the lasso has to close the last gap itself.
    Drag({{10, 10}, {70, 10}, {70, 70}, {10, 70}, {10, 12}});
    Release();
    EXPECT_TRUE(Selected(m_a));
    EXPECT_FALSE(Selected(m_b));
}

TEST_F(SelectToolTest, ACtrlDragFromAnUnselectedObjectDrawsALassoInsteadOfMovingIt)
{
    // A is selected first, so the test can tell a lasso that replaces the selection from a drag
    // that moves A.
    Click({30, 35});
    const std::vector<unsigned char> before = Bytes();
    Hold(Qt::ControlModifier);
    // The press is inside B, where a drag without Ctrl could take hold of the object. The loop
    // runs along y = 70 while B begins at y = 60, so B is selected although a strip of ten pixels
    // stays outside.
    Drag({{130, 70}, {180, 70}, {180, 130}, {110, 130}, {110, 72}});
    Release();
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    EXPECT_FALSE(Selected(m_a));
    EXPECT_TRUE(Selected(m_b));
}

TEST_F(SelectToolTest, ADragMovesTheSelectionAsOneStepThatUndoGivesBack)
{
    Click({40, 40});
    const std::vector<unsigned char> before = Bytes();
    const GR_Point2d centre = BoxCentre();
    // Off the box's centre, where the pivot is.
    Drag({{30, 35}, {40, 40}, {50, 45}});
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_MOVE_OBJECT"));
    // The drag from (30, 35) to (50, 45) is 20 pixels across and 10 down; the tolerance of one
    // pixel leaves room for rounding between pixels and drawing units.
    EXPECT_NEAR(BoxCentre().x - centre.x, 20.0, 1.0);
    EXPECT_NEAR(BoxCentre().y - centre.y, 10.0, 1.0);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    ASSERT_TRUE(Undo().Undo());
    // Comparing the stored bytes checks the whole drawing, not just the position of the moved
    // object.
    EXPECT_EQ(Bytes(), before);
}

TEST_F(SelectToolTest, AltAtTheReleaseOfAMoveCopiesAndLeavesTheSelectedStrokesInPlace)
{
    Click({40, 40});
    const std::size_t layers = TopLevelLayers().size();
    Hold(Qt::AltModifier);
    // The shift of (20, 60) puts the copy of A at about (40, 80) to (80, 120), clear of both A and
    // B.
    Drag({{30, 35}, {40, 40}, {50, 95}});
    Release();
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_COPY_OBJECT"));
    EXPECT_EQ(TopLevelLayers().size(), layers + 1);
    // The copy arrives as an additional layer, so A's own node must still be the bottom child and
    // hold its one stroke.
    EXPECT_TRUE(Drawing().GetRootnode()->GetChildAt(0) == m_a->GetLayerNode());
    EXPECT_EQ(StrokeCount(m_a), 1);
}

TEST_F(SelectToolTest, ADragFromASideHandleScalesAndOneFromTheKnobRotatesEachAsOneLabelledStep)
{
    Click({30, 35});
    UT_Rect r = FrameRect();
    const int middle = (r.top + r.bottom) / 2 + 1;
    // Pulls the handle in the middle of the left side 20 pixels outwards, which widens the box.
    Drag({{r.left, middle}, {r.left - 10, middle}, {r.left - 20, middle}});
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_SCALE_OBJECT"));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    // The scaling has moved the left side, so the frame and its centre are read again before the
    // knob is located.
    r = FrameRect();
    const GR_Point2d centre = Device(Selection().GetBoundingBox().GetCenter());
    const double radius = r.right + 20 - centre.x;
    const QPoint knob(r.right + 20, (r.top + r.bottom) / 2 + 1);
    // Turns the knob's position by 0.35 radians, about 20 degrees, around the box's centre. The
    // sine is subtracted because device y grows downwards. With a radius of 50, for instance, the
    // release point is 47 pixels right of the centre and 17 above it.
    const QPoint turned(static_cast<int>(std::lround(centre.x + radius * std::cos(0.35))),
                        static_cast<int>(std::lround(centre.y - radius * std::sin(0.35))));
    Drag({knob, turned});
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_ROTATE_OBJECT"));
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
}

TEST_F(SelectToolTest, WithAltHeldADragFromALatticeCornerDeformsTheSelectionIntoANewSelectedLayer)
{
    Click({30, 35});
    const std::vector<unsigned char> before = Bytes();
    // The lattice points are in drawing units, so the first one is converted to a view pixel
    // before it can be pressed. The click must come first, as it gives the lattice a selection to
    // enclose.
    const QPoint corner = Pixel(Device(Select().GetLattice().GetCurrentLattice()[0]));
    // Alt is down before the press here, which makes the corner a lattice point to deform; in a
    // move, the same key at the release makes a copy.
    Hold(Qt::AltModifier);
    Drag({corner, corner + QPoint(6, 2), corner + QPoint(10, 5)});
    Release();
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_LATICE_TOOL"));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    // The click selected the fill: its deformed copy is a new layer just
    // above the square's, which keeps the line.
    ASSERT_EQ(TopLevelLayers().size(), 3u);
    EXPECT_EQ(TopLevelLayers()[0], m_a);
    EXPECT_EQ(StrokeCount(m_a), 1);
    // Index 1 is the new layer between A at 0 and B at 2.
    EXPECT_TRUE(Selection().FindLayer(*TopLevelLayers()[1]));
    EXPECT_FALSE(Selected(m_a));
    EXPECT_FALSE(Selected(m_b));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(SelectToolTest, ADoubleClickBesideTheObjectsLeavesASelectionOfTextEmptyAndAnotherUnchanged)
{
    Click({30, 35});
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 35));
    EXPECT_TRUE(Selected(m_a));
    AddText("Hi", Model(90, 130));
    ASSERT_TRUE(Select().SelectAll());
    // The point (100, 20) is in the gap between A and B and above the text placed at y = 130, so
    // the double click hits no object.
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    EXPECT_TRUE(Selection().IsEmpty());
    EXPECT_EQ(m_manager->GetDrawingToolID(), DT_ToolEnum::kSelect);
}

TEST_F(SelectToolTest, TheFontPanelShowsTheFirstSelectedBlockAndItsChangesApplyToEveryBlockInOneStep)
{
    GR_TextLayer* first = AddText("One", Model(90, 130));
    AddText("Two", Model(20, 130));
    // The size is applied to the selected characters, so the whole block is selected first; moving
    // to the last character afterwards leaves the block without a marked range.
    first->selectAll();
    first->setSize(20);
    first->goToLastChar();
    ASSERT_TRUE(Select().SelectAll());
    EXPECT_EQ(FUI_GlobalFontPropObservable.m_size, static_cast<int>(first->getState().size));
    const std::vector<unsigned char> before = Bytes();
    // The update data names just the property that changed; its new value is taken from the global
    // observable, which therefore has to be set before the call.
    FUI_GlobalFontPropObservable.m_bold = true;
    OB_FontPropUpdateData bold;
    bold.property = OB_FontPropUpdateData::Bold;
    bold.fromPanel = true;
    Select().SetFontProperties(bold);
    // The observable is global and outlives this test, so the flag is put back for the tests that
    // follow.
    FUI_GlobalFontPropObservable.m_bold = false;
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_TEXT_PROPERTY_CHANGE"));
    EXPECT_NE(Bytes(), before);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), before);
    // A refresh asks the panel to show the blocks' values and changes no text, so the undo count
    // stays at the zero that the Undo above left.
    OB_FontPropUpdateData refresh;
    refresh.property = OB_FontPropUpdateData::Refresh;
    Select().SetFontProperties(refresh);
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
}

TEST_F(SelectToolTest, ADragThatEndsOnThePressPointCommitsNothing)
{
    Click({40, 40});
    // The middle point makes this a real drag, but press and release coincide, so the total
    // displacement is zero and there is no move to commit.
    Drag({{30, 35}, {50, 45}, {30, 35}});
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

TEST_F(SelectToolTest, OnALockedDrawingAClickSelectsButADragChangesNothing)
{
    // Locked before the bytes are taken, so the lock itself cannot cause a difference between the
    // two snapshots.
    m_manager->GetCurrentDrawing()->LockDrawing(true);
    const std::vector<unsigned char> before = Bytes();
    Click({40, 40});
    EXPECT_TRUE(Selected(m_a));
    Drag({{30, 35}, {40, 40}, {50, 45}});
    Key(Qt::Key_Right);
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

TEST_F(SelectToolTest, AnArrowNudgeIsOneMoveStep)
{
    Click({40, 40});
    const GR_Point2d centre = BoxCentre();
    Key(Qt::Key_Right);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_MOVE_OBJECT"));
    // Checks the direction alone; how far one nudge goes is left open.
    EXPECT_GT(BoxCentre().x, centre.x);
}

TEST_F(SelectToolTest, EscapeDropsTheSelectionAndItsBackup)
{
    Click({40, 40});
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Selection().IsEmpty());
    EXPECT_FALSE(Context().GetSelection().HasBackup());
    // Selecting the tool again is where a backup left behind could bring the old selection back.
    m_manager->SelectTool(DT_ToolEnum::kSelect);
    EXPECT_TRUE(Selection().IsEmpty());
}

TEST_F(SelectToolTest, SelectAllTakesEveryLayerAndTextBlock)
{
    GR_TextLayer* text = nullptr;
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(Context());
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    text = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
    access.EndOperations(true);
    text->insertString(UT_String("Hi"));
    ASSERT_TRUE(Select().SelectAll());
    EXPECT_TRUE(Selected(m_a));
    EXPECT_TRUE(Selected(m_b));
    // Text blocks are looked up separately from layers, so the two checks above say nothing about
    // this one.
    EXPECT_TRUE(Selection().FindTextLayer(*text));
}

// The pen style panel: records what the tool tells it.
class PenPanel : public GR_PenStyleObserverInterface
{
public:
    // The observable is global and keeps the pointer registered here, so the destructor must take
    // it out before the panel goes.
    PenPanel() { GR_GlobalPenStyleObservable.AddObserver(this); }
    ~PenPanel() override { GR_GlobalPenStyleObservable.RemoveObserver(this); }
    void OnUpdatePenstyleEditor(OB_PenStyleUpdateData const& data) override { updates.push_back(data); }
    std::vector<OB_PenStyleUpdateData> updates;
};

TEST_F(SelectToolTest, ThePenPanelFollowsTheSelectedLinesWidth)
{
    CPenStyle pen;
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(&pen);
    PenPanel panel;
    Click({40, 40});
    // The global pointer refers to a local pen. It is cleared before the first ASSERT, which
    // returns from the test on failure and would otherwise leave the pointer to a destroyed pen.
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(nullptr);
    ASSERT_FALSE(panel.updates.empty());
    // Looks at the last update, since a click may send several and the last one decides what the
    // panel shows.
    EXPECT_EQ(panel.updates.back().m_status, OB_PenStyleUpdateData::kSelectionSettingsFollow);
}

} // namespace
