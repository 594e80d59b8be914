// The reposition-all tool driven as the drawing view drives it. The element
// "D" shows drawing A (a filled and drawn square from the view pixel
// (20, 20) to (60, 60)) on frames 0 to 4 and again on frame 8, drawing B (a
// square from (100, 70) to (150, 120)) on frames 5 and 6, and a locked
// drawing C on frame 7; a second element "E" holds a drawing of its own. A
// gesture on A changes A and B once each, never C or E's drawing, in one
// undo step.

#include "DT_RepositionAllDrawingTool.h"
#include "AS_DopeSheetDrawingObj.h"
#include "DT_SelectToolFixture.h"
#include "GR_Color.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorStroke.h"
#include "UT_Rect.h"

#include <cmath>
#include <set>

namespace {

class RepositionAllTest : public DT_SelectToolFixture
{
protected:
    void SetUp() override
    {
        DT_SelectToolFixture::SetUp();
        m_a = &Drawing();
        m_drawing->SetCellDrawingId(m_drawing->GetDrawing(0u)->GetDrawingId(), 8, 1);
        m_b = NewDrawing(*m_drawing, 5, 2);
        m_c = NewDrawing(*m_drawing, 7, 1);
        m_drawing->GetDrawing(7u)->LockDrawing(true);
        m_other = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), m_scene->GetNextLevelId());
        m_scene->AddLevel(m_other);
        m_e = NewDrawing(*m_other, 0, 9);
        DT_SceneFixture::Select(m_drawing, 0);
        AddLayerTo(*m_a, {Rectangle({20, 20}, {60, 60}, true)});
        for (GR_VectorDrawingObj* drawing : {m_b, m_c, m_e})
            AddLayerTo(*drawing, {Rectangle({100, 70}, {150, 120}, true)});
        m_manager->OnRepositionAllTool();
        ASSERT_NE(dynamic_cast<DT_RepositionAllDrawingTool*>(m_manager->GetDrawingTool()), nullptr);
    }

    DT_RepositionAllDrawingTool& Tool() const
    {
        return dynamic_cast<DT_RepositionAllDrawingTool&>(*m_manager->GetDrawingTool());
    }
    // A new drawing of the level exposed on count frames from the frame.
    static GR_VectorDrawingObj* NewDrawing(AS_VectorGraphicLevelObj& level, unsigned frame, unsigned count)
    {
        const DopeSheetDrawingId id = level.CreateDrawing();
        level.SetCellDrawingId(id, frame, count);
        return dynamic_cast<GR_VectorDrawingObj*>(level.GetDrawing(id)->CreateDrawing());
    }
    // A new top layer of the drawing holding the strokes, outside any undo step.
    GR_Layer* AddLayerTo(GR_VectorDrawingObj& drawing, std::vector<GR_StrokeData> const& strokes)
    {
        GR_DrawingAccess& access = SafeCurrentDrawingAccessForDrawing(Context(), drawing);
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        GR_Layer* layer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
        for (GR_StrokeData const& data : strokes)
            access.Insert(data, layer);
        access.EndOperations(true);
        SafeCurrentDrawingAccess(Context());
        return layer;
    }
    // A text block of the drawing moved to the drawing point.
    GR_TextLayer* AddTextTo(GR_VectorDrawingObj& drawing, GR_Point2d const& at)
    {
        GR_DrawingAccess& access = SafeCurrentDrawingAccessForDrawing(Context(), drawing);
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        GR_TextLayer* layer = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
        access.EndOperations(true);
        layer->insertString(UT_String("Hi"));
        layer->setTransform(GR_Matrix2x3::CreateTranslate(GR_Vector2d(at.x, at.y)));
        SafeCurrentDrawingAccess(Context());
        return layer;
    }
    static std::vector<unsigned char> BytesOf(GR_VectorDrawingObj const& drawing)
    {
        DB_MemFile file;
        CPersistentStore store(&file, true);
        drawing.Store(store);
        return std::vector<unsigned char>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }
    struct Snapshot
    {
        std::vector<unsigned char> a, b, c, e;
    };
    Snapshot Take() const { return {BytesOf(*m_a), BytesOf(*m_b), BytesOf(*m_c), BytesOf(*m_e)}; }
    // One labelled step that left A and B one layer each (the changed copies
    // took the layers' places) and C and E's drawing as they were; its undo
    // gives A and B back.
    void ExpectOneStepUndoneForAll(Snapshot const& before)
    {
        EXPECT_EQ(Undo().GetUndoCount(), 1u);
        EXPECT_EQ(UndoLabel(), Label("IDS_DT_REPOSITION_TOOL"));
        EXPECT_EQ(m_a->GetLayerCount(), 1u);
        EXPECT_EQ(m_b->GetLayerCount(), 1u);
        EXPECT_EQ(BytesOf(*m_c), before.c);
        EXPECT_EQ(BytesOf(*m_e), before.e);
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(BytesOf(*m_a), before.a);
        EXPECT_EQ(BytesOf(*m_b), before.b);
    }
    UT_Rect FrameRect() const
    {
        UT_Rect rect;
        DT_SelectableObjectManipulator::GetSelectionRect(m_a->GetBox(), Ops(), rect);
        return rect;
    }
    static QPoint Pixel(GR_Point2d const& p)
    {
        return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
    // The x and y of a box's corners through the affine map that took A's
    // box from before to after, axis by axis (moves and scales).
    static GR_Box2d MapLike(GR_Box2d const& box, GR_Box2d const& from, GR_Box2d const& to)
    {
        auto axis = [](double v, double a0, double a1, double b0, double b1) {
            return b0 + (v - a0) * (b1 - b0) / (a1 - a0);
        };
        GR_Box2d mapped;
        mapped.AddClosed(
            GR_Point2d(axis(box.GetMin().x, from.GetMin().x, from.GetMax().x, to.GetMin().x, to.GetMax().x),
                       axis(box.GetMin().y, from.GetMin().y, from.GetMax().y, to.GetMin().y, to.GetMax().y)));
        mapped.AddClosed(
            GR_Point2d(axis(box.GetMax().x, from.GetMin().x, from.GetMax().x, to.GetMin().x, to.GetMax().x),
                       axis(box.GetMax().y, from.GetMin().y, from.GetMax().y, to.GetMin().y, to.GetMax().y)));
        return mapped;
    }
    static void ExpectBoxNear(GR_Box2d const& actual, GR_Box2d const& expected)
    {
        EXPECT_NEAR(actual.GetMin().x, expected.GetMin().x, 0.05);
        EXPECT_NEAR(actual.GetMin().y, expected.GetMin().y, 0.05);
        EXPECT_NEAR(actual.GetMax().x, expected.GetMax().x, 0.05);
        EXPECT_NEAR(actual.GetMax().y, expected.GetMax().y, 0.05);
    }

    AS_VectorGraphicLevelObj* m_other = nullptr;
    GR_VectorDrawingObj* m_a = nullptr;
    GR_VectorDrawingObj* m_b = nullptr;
    GR_VectorDrawingObj* m_c = nullptr;
    GR_VectorDrawingObj* m_e = nullptr;
};

TEST_F(RepositionAllTest, GatheringTakesEachUnlockedVectorDrawingOfTheCurrentElementOnce)
{
    const std::vector<GR_VectorDrawingObj*> drawings = DT_RepositionAllDrawingTool::GatherDrawings();
    EXPECT_EQ(drawings, (std::vector<GR_VectorDrawingObj*>{m_a, m_b}));
    // From another frame of the element the same drawings.
    DT_SceneFixture::Select(m_drawing, 6);
    EXPECT_EQ(DT_RepositionAllDrawingTool::GatherDrawings(), drawings);
}

TEST_F(RepositionAllTest, ADragMovesEveryUnlockedDrawingOnceInOneStepThatUndoRevertsForAll)
{
    const Snapshot before = Take();
    const GR_Box2d a = m_a->GetBox();
    const GR_Box2d b = m_b->GetBox();
    // On the fill of A, away from the pivot at the box's centre.
    Drag({{30, 35}, {40, 40}, {50, 45}});
    const GR_Vector2d delta = Model(50, 45) - Model(30, 35);
    // Once, although A shows on six frames.
    EXPECT_NEAR(m_a->GetBox().GetCenter().x - a.GetCenter().x, delta.x, 0.05);
    EXPECT_NEAR(m_a->GetBox().GetCenter().y - a.GetCenter().y, delta.y, 0.05);
    EXPECT_NEAR(m_b->GetBox().GetCenter().x - b.GetCenter().x, delta.x, 0.05);
    EXPECT_NEAR(m_b->GetBox().GetCenter().y - b.GetCenter().y, delta.y, 0.05);
    ExpectOneStepUndoneForAll(before);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_NEAR(m_b->GetBox().GetCenter().x - b.GetCenter().x, delta.x, 0.05);
}

TEST_F(RepositionAllTest, ScalingAndRotatingFromTheFrameChangeEveryDrawingByTheSameMatrix)
{
    const GR_Box2d a = m_a->GetBox();
    const GR_Box2d b = m_b->GetBox();
    UT_Rect r = FrameRect();
    const int middle = (r.top + r.bottom) / 2 + 1;
    Drag({{r.left, middle}, {r.left - 10, middle}, {r.left - 20, middle}});
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_GT(m_a->GetBox().GetWidth(), a.GetWidth() * 1.2);
    ExpectBoxNear(m_b->GetBox(), MapLike(b, a, m_a->GetBox()));

    // A turn about the frame's pivot keeps B's distance from it.
    const GR_Point2d pivot = m_a->GetBox().GetCenter() + Tool().GetFrame().GetPivotOffset();
    const GR_Point2d bCentre = m_b->GetBox().GetCenter();
    r = FrameRect();
    const GR_Point2d centre = Device(m_a->GetBox().GetCenter());
    const double radius = r.right + 20 - centre.x;
    const QPoint knob(r.right + 20, (r.top + r.bottom) / 2 + 1);
    const QPoint turned(static_cast<int>(std::lround(centre.x + radius * std::cos(0.35))),
                        static_cast<int>(std::lround(centre.y - radius * std::sin(0.35))));
    Drag({knob, turned});
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_REPOSITION_TOOL"));
    const GR_Point2d turnedCentre = m_b->GetBox().GetCenter();
    EXPECT_GT(std::hypot(turnedCentre.x - bCentre.x, turnedCentre.y - bCentre.y), 1.0);
    // A box grows under a turn, about its centre: B's centre turned about A's pivot.
    EXPECT_NEAR(std::hypot(turnedCentre.x - pivot.x, turnedCentre.y - pivot.y),
                std::hypot(bCentre.x - pivot.x, bCentre.y - pivot.y), 0.05);
}

TEST_F(RepositionAllTest, PlacedFillsFollowAndStrokesThatSharedAColourStillShareOne)
{
    // Two squares of B filled with one placed colour object.
    GR_Layer* layer =
        AddLayerTo(*m_b, {Rectangle({10, 100}, {30, 120}, false), Rectangle({40, 100}, {60, 120}, false)});
    const GR_Matrix2x3 placement = GR_Matrix2x3::CreateScale(GR_Vector2d(2.0, 3.0));
    const UT_SharedPtr<GR_Color> shared = GR_Color::CreateWith(CM_ColorId_t(5), placement);
    GR_DrawingAccess& access = SafeCurrentDrawingAccessForDrawing(Context(), *m_b);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_VectorStroke* stroke : layer->GetStrokes()) {
        const auto side =
            stroke->GetColor(GR_VectorStroke::Side0) ? GR_VectorStroke::Side0 : GR_VectorStroke::Side1;
        access.SetColor(stroke, shared, side);
    }
    access.EndOperations(true);
    SafeCurrentDrawingAccess(Context());

    Drag({{30, 35}, {40, 40}, {50, 45}});
    const GR_Vector2d delta = Model(50, 45) - Model(30, 35);
    std::set<GR_Color const*> fills;
    GR_Layer* moved = m_b->GetTopLayer();
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(moved->GetStrokeCount(), 2u);
    for (GR_VectorStroke* stroke : moved->GetStrokes())
        for (auto side : {GR_VectorStroke::Side0, GR_VectorStroke::Side1})
            if (GR_Color const* colour = stroke->GetColor(side).get())
                fills.insert(colour);
    ASSERT_EQ(fills.size(), 1u);
    GR_Color const& fill = **fills.begin();
    EXPECT_EQ(fill.GetColorID(), CM_ColorId_t(5));
    const GR_Point2d origin = fill.GetMatrix().Transform(GR_Point2d(0.0, 0.0));
    const GR_Point2d unit = fill.GetMatrix().Transform(GR_Point2d(1.0, 1.0));
    EXPECT_NEAR(origin.x, delta.x, 1e-6);
    EXPECT_NEAR(origin.y, delta.y, 1e-6);
    EXPECT_NEAR(unit.x, 2.0 + delta.x, 1e-6);
    EXPECT_NEAR(unit.y, 3.0 + delta.y, 1e-6);
}

TEST_F(RepositionAllTest, TextFollowsAMoveButNotALatticeDeformation)
{
    AddTextTo(*m_a, Model(25, 25));
    AddTextTo(*m_b, Model(110, 80));
    // Undo swaps text nodes: each block is read anew.
    auto origin = [](GR_VectorDrawingObj const& drawing) {
        return drawing.GetBottomTextNode()->GetTextLayer()->getTransform().Transform(GR_Point2d(0.0, 0.0));
    };
    const GR_Point2d a = origin(*m_a);
    const GR_Point2d b = origin(*m_b);
    Drag({{30, 35}, {40, 40}, {50, 45}});
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    const GR_Vector2d delta = Model(50, 45) - Model(30, 35);
    EXPECT_NEAR(origin(*m_a).x - a.x, delta.x, 1e-6);
    EXPECT_NEAR(origin(*m_b).x - b.x, delta.x, 1e-6);
    EXPECT_NEAR(origin(*m_b).y - b.y, delta.y, 1e-6);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_NEAR(origin(*m_b).x, b.x, 1e-9);
    EXPECT_NEAR(origin(*m_a).y, a.y, 1e-9);

    const QPoint corner = Pixel(Device(Tool().GetLattice().GetCurrentLattice()[0]));
    Hold(Qt::AltModifier);
    Drag({corner, corner + QPoint(6, 2), corner + QPoint(10, 5)});
    Release();
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_REPOSITION_TOOL"));
    EXPECT_NEAR(origin(*m_b).x, b.x, 1e-9);
    EXPECT_NEAR(origin(*m_b).y, b.y, 1e-9);
}

TEST_F(RepositionAllTest, WithAltADragOfALatticeCornerDeformsEveryDrawingInOneStep)
{
    const Snapshot before = Take();
    const GR_Box2d b = m_b->GetBox();
    const int paints = m_view->paints;
    Hold(Qt::AltModifier);
    QCoreApplication::processEvents();
    // Alt while idle shows the lattice at once.
    EXPECT_GT(m_view->paints, paints);
    const QPoint corner = Pixel(Device(Tool().GetLattice().GetCurrentLattice()[0]));
    Drag({corner, corner + QPoint(6, 2), corner + QPoint(10, 5)});
    Release();
    EXPECT_NE(BytesOf(*m_a), before.a);
    EXPECT_FALSE(m_b->GetBox().GetMin() == b.GetMin() && m_b->GetBox().GetMax() == b.GetMax());
    ExpectOneStepUndoneForAll(before);
}

TEST_F(RepositionAllTest, ZoomingWithAltHeldLaysTheLatticeOutAgainAtTheNextDraw)
{
    // The lattice's width on screen: at least 32 pixels however far out.
    auto width = [&] {
        std::vector<GR_Point2d> const& corners = Tool().GetLattice().GetCurrentLattice();
        return Device(corners[3]).x - Device(corners[0]).x;
    };
    Hold(Qt::AltModifier);
    m_view->repaint();
    const double before = width();
    for (int i = 0; i < 3; ++i)
        m_view->geometry.ZoomOut();
    // Shrunk with the view until drawn again.
    EXPECT_LT(width(), before * 0.5);
    m_view->repaint();
    EXPECT_GT(width(), 30.0);
    Release();
}

TEST_F(RepositionAllTest, ArrowsNudgeEveryDrawingAsOneStepAndTheLatticeFollows)
{
    const GR_Box2d b = m_b->GetBox();
    const GR_Point2d corner = Tool().GetLattice().GetCurrentLattice()[0];
    Key(Qt::Key_Right);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_REPOSITION_TOOL"));
    const double step = (Model(0.5, 0) - Model(0, 0)).x;
    EXPECT_NEAR(m_b->GetBox().GetMin().x - b.GetMin().x, step, 0.01);
    EXPECT_NEAR(m_b->GetBox().GetMin().y, b.GetMin().y, 1e-9);
    EXPECT_GT(Tool().GetLattice().GetCurrentLattice()[0].x, corner.x);
}

TEST_F(RepositionAllTest, NothingIsCommittedWithoutAGestureOrOnAnEmptyCurrentDrawing)
{
    const Snapshot before = Take();
    // A click, a press on nothing, a drag back to the press point.
    Click({40, 40});
    Drag({{185, 10}, {180, 20}, {170, 30}});
    Drag({{30, 35}, {50, 45}, {30, 35}});
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    // Over the drawing away from the handles the pointer is the select arrow.
    EXPECT_EQ(Tool().GetCursor(UT_Point(30, 35)), 2);

    // An empty drawing on frame 9: whatever the others hold, nothing moves.
    NewDrawing(*m_drawing, 9, 1);
    DT_SceneFixture::Select(m_drawing, 9);
    EXPECT_TRUE(Tool().IsSelectionEmpty());
    Drag({{30, 35}, {40, 40}, {50, 45}});
    Key(Qt::Key_Right);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    EXPECT_EQ(BytesOf(*m_b), before.b);
}

TEST_F(RepositionAllTest, ALockedCurrentDrawingStartsNoGesture)
{
    const Snapshot before = Take();
    m_manager->GetCurrentDrawing()->LockDrawing(true);
    Drag({{30, 35}, {40, 40}, {50, 45}});
    Key(Qt::Key_Right);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    EXPECT_EQ(BytesOf(*m_a), before.a);
    EXPECT_EQ(BytesOf(*m_b), before.b);
}

} // namespace
