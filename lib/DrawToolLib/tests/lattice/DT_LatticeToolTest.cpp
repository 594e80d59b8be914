// The perspective tool driven as the drawing view drives it: toolkit mouse
// and key input through the drawing tool manager, on two filled and drawn
// squares, A from the view pixel (20, 20) to (60, 60) and B from (120, 60)
// to (170, 120). Clicks, rectangles and lassos select; drags of the
// lattice's handles deform the selection, each release one undo step that
// first takes the previous one back, so that every drag starts from the
// untransformed strokes.

#include "DT_LatticeTool.h"
#include "DB_Exception.h"
#include "GR_BezierPath2d.h"
#include "GR_Layer.h"
#include "selection/DT_SelectToolFixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Checks the perspective tool from outside: synthetic mouse and key input goes to the view's
// window, and the results are read back from the tool, the undo list and a byte image of the
// drawing. A test turns lattice corners into view pixels, feeds these back as drag positions and
// compares the bytes, the undo count or the lattice afterwards. The tool keeps its selection,
// lattice, stroke cache and last committed command between gestures, so the order of clicks,
// drags, undos and Escape within a test matters. Modifiers set by Hold stay down until Release.
class LatticeToolTest : public DT_SelectToolFixture
{
protected:
    // The squares are added before the tool is chosen, and neither leaves an undo step behind: the
    // tests count undo steps from an empty list.
    void SetUp() override
    {
        DT_SelectToolFixture::SetUp();
        m_a = AddLayer({Rectangle({20, 20}, {60, 60}, true)});
        m_b = AddLayer({Rectangle({120, 60}, {170, 120}, true)});
        m_manager->OnPerspectiveTool();
    }

    // The cast is to a reference, so if another tool is current it throws std::bad_cast and the
    // test fails there instead of going on with a null pointer. The tool is asked for anew on each
    // call.
    DT_LatticeTool& Perspective() const
    {
        return dynamic_cast<DT_LatticeTool&>(*m_manager->GetDrawingTool());
    }
    DT_DrawingSelection const& Selection() const { return Perspective().GetSelection(); }
    bool Selected(GR_Layer* layer) const { return Selection().FindLayer(*layer); }
    // This is a reference to the tool's own vector, which changes with the next gesture; a test
    // that compares before and after has to copy it. It is empty while nothing is selected, and
    // CornerAt and SideAt index it without a check, so they need a selection first.
    std::vector<GR_Point2d> const& Lattice() const { return Perspective().GetLattice().GetCurrentLattice(); }
    // The view pixel of a lattice corner, or of the middle of the side from it.
    GR_Point2d CornerAt(int i) const { return Device(Lattice()[static_cast<std::size_t>(i)]); }
    // The middle is taken in drawing units and then converted. Side i runs from corner i to corner
    // i + 1, and side 3 wraps round to corner 0. For square A, side 0 joins (20, 20) and (20, 60),
    // which gives the pixel (20, 40).
    GR_Point2d SideAt(int i) const
    {
        GR_Point2d const& a = Lattice()[static_cast<std::size_t>(i)];
        GR_Point2d const& b = Lattice()[static_cast<std::size_t>((i + 1) % 4)];
        return Device(GR_Point2d((a.x + b.x) / 2, (a.y + b.y) / 2));
    }
    // Rounds to the nearest pixel, because a converted corner may come out a hair below a whole
    // number: 19.9999 has to give 20, where a plain cast would give 19.
    static QPoint Pixel(GR_Point2d const& p)
    {
        return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
    // Both points of the drag coincide, so the pointer never leaves the pressed pixel and the
    // gesture counts as a click, not as a rectangle.
    void Click(QPoint at) { Drag({at, at}); }
    // Whether a selected layer has a stroke through the view pixel.
    bool SelectionHasPointNear(QPoint at) const
    {
        // Looks at the points that define each path, not at the line between them: a corner of a
        // square is found, the middle of a long straight edge need not be. Both the distance and
        // the limit of one pixel are in view pixels.
        for (auto const& [layer, sets] : Selection().GetLayers())
            for (GR_VectorStroke const* stroke : layer->GetStrokes()) {
                GR_BezierPath2d const& path = stroke->GetPath();
                for (unsigned i = 0; i < path.GetNumPoints(); ++i) {
                    const GR_Point2d p = Device(path.GetPoint(i));
                    if (std::hypot(p.x - at.x(), p.y - at.y()) < 1.0)
                        return true;
                }
            }
        return false;
    }
    // Asks the tool directly without moving the pointer, so the answer reflects the gesture in
    // progress and the keys held at that moment as well as the position.
    RM_CursorManager::Cursor CursorAt(QPoint at) const
    {
        return Perspective().GetCursor(UT_Point(at.x(), at.y()));
    }

    GR_Layer* m_a = nullptr;
    GR_Layer* m_b = nullptr;
};

TEST_F(LatticeToolTest, TheCommandChoosesTheToolWhichKeepsASelectionOfItsOwnAndNothingElse)
{
    EXPECT_EQ(m_manager->GetDrawingToolID(), DT_ToolEnum::kPerspective);
    // The argument is a bit mask. The empty mask is supported, as it asks for nothing, and the
    // last case shows that one supported bit does not carry an unsupported one: kOwnSelection
    // alone gives true, joined with kSmooth it gives false.
    for (auto [feature, supported] :
         {std::pair{CDrawTool::kNoFeature, true},
          {CDrawTool::kOwnSelection, true},
          {CDrawTool::kDelete, false},
          {CDrawTool::kPaste, false},
          {CDrawTool::kObjectCommands, false},
          {CDrawTool::Feature(CDrawTool::kOwnSelection | CDrawTool::kSmooth), false}})
        EXPECT_EQ(Perspective().IsSupportingFeature(feature), supported) << feature;
    EXPECT_FALSE(Perspective().LockedDrawingAware());
}

TEST_F(LatticeToolTest, AClickSelectsShiftClicksAddAndRemoveAndRemovingTheLastDropsTheLattice)
{
    Click({40, 40});
    EXPECT_TRUE(Selected(m_a));
    EXPECT_FALSE(Selected(m_b));
    ASSERT_EQ(Lattice().size(), 4u);
    // The lattice is the selection's box, corners from the top left round
    // by the bottom left.
    EXPECT_NEAR(CornerAt(0).x, 20.0, 1.0);
    EXPECT_NEAR(CornerAt(0).y, 20.0, 1.0);
    EXPECT_NEAR(CornerAt(2).x, 60.0, 1.0);
    EXPECT_NEAR(CornerAt(2).y, 60.0, 1.0);
    // View pixels count downwards, so a smaller y for corner 0 than for corner 1 means that corner
    // 1 lies below it. This fixes the direction in which the corners are numbered, on which the
    // side tests rely.
    EXPECT_LT(CornerAt(0).y, CornerAt(1).y);

    Hold(Qt::ShiftModifier);
    Click({145, 90});
    EXPECT_TRUE(Selected(m_a));
    EXPECT_TRUE(Selected(m_b));
    // The lattice is rebuilt round both squares: its bottom right corner moves from A's 60 to B's
    // right edge at 170.
    EXPECT_NEAR(CornerAt(2).x, 170.0, 1.0);
    Click({145, 90});
    EXPECT_FALSE(Selected(m_b));
    // Shift is still held, so this click takes A out as well, and with the last layer the lattice
    // goes too.
    Click({40, 40});
    Release();
    EXPECT_TRUE(Selection().IsEmpty());
    EXPECT_TRUE(Lattice().empty());
    EXPECT_FALSE(Perspective().SelectionExist());
    // Selecting is not a step of its own; the undo list stays empty through all four clicks.
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

TEST_F(LatticeToolTest,
       ARectangleOrACtrlLassoSelectsWhatItMeetsAndAnEmptyOneLeavesTheSelectionAsThePressLeftIt)
{
    // The rectangle (5, 5) to (70, 70) holds all of A and ends 50 pixels short of B, whose left
    // edge is at 120.
    Drag({{5, 5}, {40, 40}, {70, 70}});
    EXPECT_TRUE(Selected(m_a));
    EXPECT_FALSE(Selected(m_b));
    EXPECT_EQ(Lattice().size(), 4u);
    // With Shift the press keeps the selection and an empty rectangle adds nothing.
    Hold(Qt::ShiftModifier);
    // This rectangle lies in the gap between A, which ends at x 60, and B, which begins at x 120,
    // so it meets neither square.
    Drag({{75, 130}, {85, 140}, {95, 145}});
    Release();
    EXPECT_TRUE(Selected(m_a));
    // Without it the press clears the selection.
    Drag({{75, 130}, {85, 140}, {95, 145}});
    EXPECT_TRUE(Selection().IsEmpty());
    EXPECT_TRUE(Lattice().empty());

    Hold(Qt::ControlModifier);
    // The path runs round B, 10 pixels outside it, and ends at (110, 52), two pixels from its
    // start: the lasso need not be closed exactly. Shift is not held, so B would replace an
    // earlier selection.
    Drag({{110, 50}, {180, 50}, {180, 130}, {110, 130}, {110, 52}});
    Release();
    EXPECT_FALSE(Selected(m_a));
    EXPECT_TRUE(Selected(m_b));
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

TEST_F(LatticeToolTest, ACornerDragDeformsTheSelectionIntoANewSelectedLayerAsOneStepThatUndoGivesBack)
{
    Click({40, 40});
    const std::vector<unsigned char> before = Bytes();
    // The drag is given in whole pixels and the corner is a real number, so the checks below
    // compare with this rounded pixel and allow one pixel of difference.
    const QPoint corner = Pixel(CornerAt(0));
    Drag({corner, corner + QPoint(6, 2), corner + QPoint(10, 5)});
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_LATICE_TOOL"));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_NE(Bytes(), before);
    EXPECT_EQ(Perspective().GetDragState(), DT_LatticeTool::kCommitted);
    // The fill's deformed copy is a new layer above the square's, which
    // keeps its line.
    ASSERT_EQ(TopLevelLayers().size(), 3u);
    // From the bottom up the order is A, the deformed copy, then B. The selection has passed from
    // A to the copy, so a further drag acts on what the user sees deformed.
    EXPECT_EQ(TopLevelLayers()[0], m_a);
    EXPECT_TRUE(Selection().FindLayer(*TopLevelLayers()[1]));
    EXPECT_FALSE(Selected(m_a));
    EXPECT_NEAR(CornerAt(0).x - corner.x(), 10.0, 1.0);
    EXPECT_NEAR(CornerAt(0).y - corner.y(), 5.0, 1.0);
    EXPECT_TRUE(SelectionHasPointNear(corner + QPoint(10, 5)));
    // Without this check a copy that had kept the old corner as well as the new one would pass.
    EXPECT_FALSE(SelectionHasPointNear(corner));
    // The opposite corner stays.
    EXPECT_NEAR(CornerAt(2).x, 60.0, 1.0);
    ASSERT_TRUE(Undo().Undo());
    // Comparing the whole byte image also shows that the added layer is gone and that A has its
    // fill back, which a count of the layers would not.
    EXPECT_EQ(Bytes(), before);
}

TEST_F(LatticeToolTest, TwoDragsOfACornerGiveTheDrawingOfOneDragInTwoStepsAndUndoingTheSecondGivesTheFirst)
{
    const std::vector<unsigned char> original = Bytes();
    Click({40, 40});
    const QPoint corner = Pixel(CornerAt(2));
    // The reference result: corner 2 goes in a single drag from (60, 60) by (16, 12) to (76, 72).
    Drag({corner, corner + QPoint(8, 4), corner + QPoint(16, 12)});
    const std::vector<unsigned char> oneDrag = Bytes();
    ASSERT_TRUE(Undo().Undo());
    ASSERT_EQ(Bytes(), original);
    // Undo gives the drawing back but also restores tool state. Escape drops that, so the two-drag
    // run begins from a tool with nothing selected.
    Key(Qt::Key_Escape);

    Click({40, 40});
    Drag({corner, corner + QPoint(5, 4), corner + QPoint(9, 7)});
    const std::vector<unsigned char> firstDrag = Bytes();
    const std::size_t layers = TopLevelLayers().size();
    // The tool holds on to the command it has just committed; the next release needs it to take
    // that commit back before it applies the new deformation.
    ASSERT_NE(Perspective().GetKeptCommand(), nullptr);
    const QPoint moved = corner + QPoint(9, 7);
    // The second drag adds (7, 5) to the first one's (9, 7), which makes (16, 12), the
    // displacement of the single drag. The bytes can be equal because the strokes are deformed
    // once from their untouched form, not twice in a row.
    Drag({moved, moved + QPoint(4, 2), moved + QPoint(7, 5)});
    EXPECT_EQ(Bytes(), oneDrag);
    EXPECT_TRUE(SelectionHasPointNear(corner + QPoint(16, 12)));
    // The second commit took the first back: no deformed copy of a copy.
    EXPECT_EQ(TopLevelLayers().size(), layers);
    // Although the second commit takes the first back, it is a step of its own: one undo leads to
    // the first drag's drawing and not to the original.
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_LATICE_TOOL"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), firstDrag);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Bytes(), oneDrag);
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), original);
}

TEST_F(LatticeToolTest, AfterUndoingACommitTheNextDragStillStartsFromTheUntransformedStrokes)
{
    Click({40, 40});
    const QPoint corner = Pixel(CornerAt(0));
    Drag({corner, corner + QPoint(-10, -6)});
    const std::vector<unsigned char> dragged = Bytes();
    ASSERT_TRUE(Undo().Undo());
    // Undo gave the tool its state of before the drag back.
    EXPECT_TRUE(Selection().FindLayer(*TopLevelLayers()[0]));
    EXPECT_NEAR(CornerAt(0).x, corner.x(), 1.0);
    Drag({corner, corner + QPoint(-10, -6)});
    EXPECT_EQ(Bytes(), dragged);
    // The count is one because the drag after the undo replaces the undone step. If the tool still
    // took its earlier commit for applied, it would try to take it back a second time.
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
}

TEST_F(LatticeToolTest, ADragOfLessThanThreePixelsMovesNothingAndCommitsNothing)
{
    Click({40, 40});
    const std::vector<unsigned char> before = Bytes();
    const QPoint corner = Pixel(CornerAt(0));
    // A copy, since Lattice() refers to the vector that the drag may change.
    const std::vector<GR_Point2d> lattice = Lattice();
    // Both positions are about 2.8 pixels from the press, the root of 8, though 5.7 pixels from
    // each other. The threshold therefore has to be measured from the press and not from one
    // motion to the next.
    Drag({corner, corner + QPoint(2, -2), corner + QPoint(-2, 2)});
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    EXPECT_EQ(Lattice(), lattice);
    EXPECT_EQ(Perspective().GetDragState(), DT_LatticeTool::kIdle);
}

TEST_F(LatticeToolTest, ShiftSnapsTheCornersDisplacementToFifteenDegreeSteps)
{
    Click({40, 40});
    const QPoint corner = Pixel(CornerAt(2));
    const GR_Point2d start = CornerAt(2);
    Hold(Qt::ShiftModifier);
    // The offset (30, 11) points at about 20.1 degrees, nearer to 15 than to 30. Its length of
    // about 32 pixels is kept, so the corner ends about (30.9, 8.3) from its start.
    Drag({corner, corner + QPoint(10, 4), corner + QPoint(30, 11)});
    Release();
    const GR_Point2d end = CornerAt(2);
    const double degrees = std::atan2(end.y - start.y, end.x - start.x) * 180.0 / std::numbers::pi;
    EXPECT_NEAR(degrees, 15.0, 0.5);
    EXPECT_NEAR(std::hypot(end.x - start.x, end.y - start.y), std::hypot(30.0, 11.0), 1.0);
}

TEST_F(LatticeToolTest, ACtrlDragOfASideMirrorsItsEndsUntilTheReleaseAndAPlainOneStaysPlain)
{
    Click({40, 40});
    // Side 0 runs from the top left corner down to the bottom left one.
    const GR_Point2d top = CornerAt(0);
    const GR_Point2d bottom = CornerAt(1);
    const GR_Point2d middle = SideAt(0);
    const QPoint handle = Pixel(middle);
    Hold(Qt::ControlModifier);
    Press(handle);
    MoveTo(handle + QPoint(6, 0));
    // The kind of drag is settled once the motion passes the threshold, here with Ctrl down, and
    // is kept until the release.
    EXPECT_EQ(Perspective().GetDragState(), DT_LatticeTool::kMirrorDrag);
    // Ctrl let go: the drag stays a mirror drag.
    m_held = Qt::NoModifier;
    // The key release reaches the window while the mouse button is still down, so the remaining
    // motion and the button's release take place without Ctrl.
    QTest::keyRelease(Window(), Qt::Key_Control, Qt::NoModifier);
    MoveTo(handle + QPoint(12, 0));
    ReleaseAt(handle + QPoint(12, 0));
    // The ends lie on the line of the displacement, symmetric about the
    // side's middle, each at the displacement's distance from it.
    for (GR_Point2d const& end : {CornerAt(0), CornerAt(1)}) {
        // With the middle at (20, 40) and a displacement of (12, 0), the ends come to (8, 40) and
        // (32, 40): the upright side is turned level. The absolute value leaves open which end
        // lies on which side; the sum further down requires them to be opposite.
        EXPECT_NEAR(std::abs(end.x - middle.x), 12.0, 1.0);
        EXPECT_NEAR(end.y, middle.y, 1.0);
    }
    EXPECT_NEAR(CornerAt(0).x + CornerAt(1).x, 2 * middle.x, 1.0);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);

    // A plain drag with Ctrl pressed later moves both ends by the displacement.
    ASSERT_TRUE(Undo().Undo());
    // The undo has to bring the lattice back as well as the drawing, or the plain drag would press
    // beside the side's handle.
    ASSERT_NEAR(CornerAt(0).x, top.x, 1.0);
    Press(handle);
    MoveTo(handle + QPoint(6, 0));
    EXPECT_EQ(Perspective().GetDragState(), DT_LatticeTool::kPlainDrag);
    // Pressed after the plain drag has begun, Ctrl must not turn it into a mirror drag.
    Hold(Qt::ControlModifier);
    MoveTo(handle + QPoint(12, 0));
    ReleaseAt(handle + QPoint(12, 0));
    Release();
    EXPECT_NEAR(CornerAt(0).x - top.x, 12.0, 1.0);
    EXPECT_NEAR(CornerAt(0).y, top.y, 1.0);
    EXPECT_NEAR(CornerAt(1).x - bottom.x, 12.0, 1.0);
    EXPECT_NEAR(CornerAt(1).y, bottom.y, 1.0);
}

TEST_F(LatticeToolTest, EachMotionPreviewsTheDeformationInBlueAndARectangleIsDrawnOnTheOverlay)
{
    // Counts the colours recorded by the view's back end that equal the preview's blue, with full
    // opacity.
    auto blues = [&] {
        auto const& colours = m_view->BackEnd().colours;
        return std::count_if(colours.begin(), colours.end(), [](VS_RGBA const& c) {
            return c.r == 64 && c.g == 128 && c.b == 255 && c.a == 255;
        });
    };
    Click({40, 40});
    const QPoint corner = Pixel(CornerAt(0));
    Press(corner);
    // Cleared after the press, so that blue drawn for the motion is what gets counted and not what
    // was drawn before.
    m_view->BackEnd().colours.clear();
    MoveTo(corner + QPoint(8, 8));
    EXPECT_GT(blues(), 0);
    ReleaseAt(corner + QPoint(8, 8));

    const int overlays = m_view->temporaryOverlays;
    m_view->BackEnd().colours.clear();
    // The rectangle starts in the gap between the squares without Shift, so its press also drops
    // the selection.
    Drag({{90, 130}, {100, 140}, {110, 145}});
    EXPECT_GT(m_view->temporaryOverlays, overlays);
    // Nothing selected: neither preview nor lattice.
    m_view->update();
    // update() merely queues a repaint; the events have to be processed before the recorded
    // colours can be judged.
    QCoreApplication::processEvents();
    EXPECT_EQ(blues(), 0);
}

TEST_F(LatticeToolTest, EscapeDropsTheSelectionTheLatticeAndTheAdjustmentWithoutChangingTheDrawing)
{
    Click({40, 40});
    const QPoint corner = Pixel(CornerAt(0));
    Drag({corner, corner + QPoint(10, 10)});
    const std::vector<unsigned char> committed = Bytes();
    Key(Qt::Key_Escape);
    // Escape gives up the tool's hold on the commit, not the commit: the drawing and the undo step
    // remain. With the kept command gone, a later drag can no longer take this one back.
    EXPECT_EQ(Bytes(), committed);
    EXPECT_TRUE(Selection().IsEmpty());
    EXPECT_TRUE(Lattice().empty());
    EXPECT_TRUE(Perspective().GetStrokeCache().empty());
    EXPECT_EQ(Perspective().GetKeptCommand(), nullptr);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
}

TEST_F(LatticeToolTest, ANewSelectionMakesTheLastCommitFinal)
{
    Click({40, 40});
    const QPoint corner = Pixel(CornerAt(0));
    Drag({corner, corner + QPoint(10, 10)});
    // A Shift-rectangle round B grows the selection after the commit.
    Hold(Qt::ShiftModifier);
    // The rectangle encloses B and stays clear of A, whose right edge is at 60, so the deformed A
    // remains selected through Shift alone.
    Drag({{110, 50}, {150, 80}, {180, 130}});
    Release();
    EXPECT_TRUE(Selected(m_b));
    EXPECT_EQ(Perspective().GetKeptCommand(), nullptr);
    EXPECT_TRUE(Perspective().GetStrokeCache().empty());
    EXPECT_EQ(Perspective().GetDragState(), DT_LatticeTool::kIdle);
    const std::vector<unsigned char> grown = Bytes();
    const QPoint far = Pixel(CornerAt(2));
    // The new lattice spans about (20, 20) to (170, 120). A's corner at (30, 30) lies a fifteenth
    // across and a tenth down, so moving the far corner by 8 pixels shifts it by about 0.05
    // pixels, well within the pixel allowed below.
    Drag({far, far + QPoint(8, 8)});
    // The deformed A and B move on as they are: A's corner stays where the
    // first drag put it.
    EXPECT_TRUE(SelectionHasPointNear({30, 30}));
    // Had the second drag taken the first one back, A would have been deformed from its original
    // form and would have its corner here again.
    EXPECT_FALSE(SelectionHasPointNear({20, 20}));
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    ASSERT_TRUE(Undo().Undo());
    // One undo goes back to the drawing with the first drag still applied, which shows that the
    // second commit was made on top of it.
    EXPECT_EQ(Bytes(), grown);

    // So does a click on another object.
    Key(Qt::Key_Escape);
    Click({40, 40});
    // Both positions are worked out before the drag starts, so they refer to the same, unmoved
    // corner.
    Drag({Pixel(CornerAt(0)), Pixel(CornerAt(0)) + QPoint(5, 5)});
    Click({145, 90});
    EXPECT_EQ(Perspective().GetKeptCommand(), nullptr);
}

TEST_F(LatticeToolTest, SelectAllTakesEveryLayerAndFailsOnAnEmptyDrawing)
{
    ASSERT_TRUE(Perspective().SelectAll());
    EXPECT_TRUE(Selected(m_a));
    EXPECT_TRUE(Selected(m_b));
    EXPECT_NEAR(CornerAt(2).x, 170.0, 1.0);
    EXPECT_NEAR(CornerAt(2).y, 120.0, 1.0);
    m_manager->deselect();
    EXPECT_TRUE(Selection().IsEmpty());
    EXPECT_TRUE(Lattice().empty());

    // A new drawing in the empty cell after the exposure.
    DT_SceneFixture::Select(m_drawing, 5);
    ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
    // False tells the caller that nothing was there to select, and no lattice may be left over
    // from the other drawing.
    EXPECT_FALSE(Perspective().SelectAll());
    EXPECT_TRUE(Lattice().empty());
}

TEST_F(LatticeToolTest, TheCursorTellsTheGestureTheHandleAndTheKeys)
{
    Click({40, 40});
    // A point in the gap, 40 pixels right of A and 20 left of B, away from the handles.
    const QPoint beside(100, 20);
    EXPECT_EQ(CursorAt(beside), 27);
    EXPECT_EQ(CursorAt(Pixel(CornerAt(0))), 30);
    EXPECT_EQ(CursorAt(Pixel(SideAt(0))), 30);
    const QPoint corner = Pixel(CornerAt(0));
    Press(corner);
    MoveTo(corner + QPoint(5, 5));
    // Asked at the pressed pixel, which the corner has already left: during a drag the gesture
    // decides and not what lies under the pointer.
    EXPECT_EQ(CursorAt(corner), 29);
    ReleaseAt(corner + QPoint(5, 5));

    Hold(Qt::ControlModifier);
    // Read again after the drag, because corner 0 now lies near (25, 25) and the middle of side 0
    // has moved with it to about (22.5, 42.5).
    const QPoint side = Pixel(SideAt(0));
    EXPECT_EQ(CursorAt(beside), 48);
    // Ctrl changes the cursor over a side, which it can mirror, and over free ground, but not over
    // a corner.
    EXPECT_EQ(CursorAt(Pixel(CornerAt(0))), 30);
    EXPECT_EQ(CursorAt(side), 28);
    Press(side);
    MoveTo(side + QPoint(5, 0));
    // The pointer is asked about far from the side, yet the mirror drag keeps its cursor until the
    // release.
    EXPECT_EQ(CursorAt(beside), 28);
    ReleaseAt(side + QPoint(5, 0));
    Press(beside);
    MoveTo(beside + QPoint(5, 5));
    // The lasso keeps the cursor that Ctrl showed before the press; the rectangle further down
    // does the same with the plain one.
    EXPECT_EQ(CursorAt(beside), 48);
    ReleaseAt(beside + QPoint(5, 5));
    Release();
    Press(beside);
    MoveTo(beside + QPoint(5, 5));
    EXPECT_EQ(CursorAt(beside), 27);
    ReleaseAt(beside + QPoint(5, 5));
}

TEST_F(LatticeToolTest, TheToolStateSnapshotComesBackWholeAndOneOfAnotherDrawingOrDamagedResetsTheTool)
{
    Click({40, 40});
    const QPoint corner = Pixel(CornerAt(0));
    Drag({corner, corner + QPoint(10, 10)});
    const std::vector<GR_Point2d> lattice = Lattice();
    const std::size_t cached = Perspective().GetStrokeCache().size();
    DB_MemFile file;
    {
        CPersistentStore store(&file, true);
        EXPECT_TRUE(Perspective().StoreSelection(store));
    }
    // Emptied first, so that whatever is found after the restore must have come from the snapshot.
    Perspective().ResetTool();
    {
        file.Reset();
        CPersistentStore store(&file, true);
        EXPECT_TRUE(Perspective().RestoreSelection(store));
    }
    // Compared exactly: the corners go through the store without any rounding.
    EXPECT_EQ(Lattice(), lattice);
    EXPECT_EQ(Perspective().GetStrokeCache().size(), cached);
    // The link to the last commit is restored too, so a drag after an undo or redo can still take
    // that commit back.
    EXPECT_NE(Perspective().GetKeptCommand(), nullptr);
    EXPECT_EQ(Perspective().GetDragState(), DT_LatticeTool::kCommitted);
    EXPECT_FALSE(Selection().IsEmpty());

    // Cut short: an error, and nothing half restored.
    DB_MemFile cut;
    // The first half of the good snapshot, so reading starts well and fails on the way.
    cut.Write(file.GetBuffer(), file.GetLength() / 2);
    {
        cut.Reset();
        CPersistentStore store(&cut, true);
        EXPECT_THROW(Perspective().RestoreSelection(store), DB_Exception);
    }
    // The tool held a complete state before this attempt. The failed restore must clear it, rather
    // than leave old and new parts mixed.
    EXPECT_TRUE(Lattice().empty());
    EXPECT_TRUE(Perspective().GetStrokeCache().empty());
    EXPECT_EQ(Perspective().GetKeptCommand(), nullptr);

    DT_SceneFixture::Select(m_drawing, 5);
    ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
    {
        file.Reset();
        CPersistentStore store(&file, true);
        // The same bytes were accepted before. With another drawing loaded the answer is false and
        // not an exception: the snapshot is sound but does not belong here.
        EXPECT_FALSE(Perspective().RestoreSelection(store));
    }
    EXPECT_TRUE(Lattice().empty());
    EXPECT_TRUE(Selection().IsEmpty());
}

} // namespace
