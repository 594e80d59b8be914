// The select tool driven as the drawing view drives it: toolkit mouse and
// key input through the drawing tool manager, on two filled and drawn
// rectangles, A from the view pixel (20, 20) to (60, 60) and B from (120, 60)
// to (170, 120). Clicks, Shift-clicks, rectangles and lassos select; drags
// move, Alt at the release copies; the arrows nudge; a locked drawing can be
// selected in but not changed; Escape drops the selection; every commit is
// one undo step under its label.

#include "DT_SelectToolFixture.h"
#include "GR_PenStyleObservable.h"
#include "GR_TextLayer.h"
#include "OB_PenStyleUpdateData.h"

namespace {

class SelectToolTest : public DT_SelectToolFixture
{
protected:
    void SetUp() override
    {
        DT_SelectToolFixture::SetUp();
        m_a = AddLayer({Rectangle({20, 20}, {60, 60}, true)});
        m_b = AddLayer({Rectangle({120, 60}, {170, 120}, true)});
    }
    bool Selected(GR_Layer* layer) const { return Selection().FindLayer(*layer); }
    GR_Point2d BoxCentre() const { return Device(Selection().GetBoundingBox().GetCenter()); }

    GR_Layer* m_a = nullptr;
    GR_Layer* m_b = nullptr;
};

TEST_F(SelectToolTest, ClickSelectsShiftClickAddsAndShiftClickOnASelectedObjectRemovesIt)
{
    Click({40, 40});
    EXPECT_TRUE(Selected(m_a));
    EXPECT_FALSE(Selected(m_b));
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
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

TEST_F(SelectToolTest, ARectangleReplacesTheSelectionWithShiftAddsAndAnEmptyOneClearsIt)
{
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
    Drag({{75, 130}, {85, 140}, {95, 145}});
    EXPECT_TRUE(Selection().IsEmpty());
}

TEST_F(SelectToolTest, ACtrlDragFromBesideTheObjectsDrawsALassoAroundThem)
{
    Hold(Qt::ControlModifier);
    Drag({{10, 10}, {70, 10}, {70, 70}, {10, 70}, {10, 12}});
    Release();
    EXPECT_TRUE(Selected(m_a));
    EXPECT_FALSE(Selected(m_b));
}

TEST_F(SelectToolTest, ADragMovesTheSelectionAsOneStepThatUndoGivesBack)
{
    Click({40, 40});
    const std::vector<unsigned char> before = Bytes();
    const GR_Point2d centre = BoxCentre();
    // Off the box's centre, where the pivot is.
    Drag({{30, 35}, {40, 40}, {50, 45}});
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_MOVE_OBJECT"));
    EXPECT_NEAR(BoxCentre().x - centre.x, 20.0, 1.0);
    EXPECT_NEAR(BoxCentre().y - centre.y, 10.0, 1.0);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(SelectToolTest, AltAtTheReleaseOfAMoveCopiesAndLeavesTheSelectedStrokesInPlace)
{
    Click({40, 40});
    const std::size_t layers = TopLevelLayers().size();
    Hold(Qt::AltModifier);
    Drag({{30, 35}, {40, 40}, {50, 95}});
    Release();
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_COPY_OBJECT"));
    EXPECT_EQ(TopLevelLayers().size(), layers + 1);
    EXPECT_TRUE(Drawing().GetRootnode()->GetChildAt(0) == m_a->GetLayerNode());
    EXPECT_EQ(StrokeCount(m_a), 1);
}

TEST_F(SelectToolTest, ADragThatEndsOnThePressPointCommitsNothing)
{
    Click({40, 40});
    Drag({{30, 35}, {50, 45}, {30, 35}});
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

TEST_F(SelectToolTest, OnALockedDrawingAClickSelectsButADragChangesNothing)
{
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
    EXPECT_GT(BoxCentre().x, centre.x);
}

TEST_F(SelectToolTest, EscapeDropsTheSelectionAndItsBackup)
{
    Click({40, 40});
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Selection().IsEmpty());
    EXPECT_FALSE(Context().GetSelection().HasBackup());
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
    EXPECT_TRUE(Selection().FindTextLayer(*text));
}

// The pen style panel: records what the tool tells it.
class PenPanel : public GR_PenStyleObserverInterface
{
public:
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
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(nullptr);
    ASSERT_FALSE(panel.updates.empty());
    EXPECT_EQ(panel.updates.back().m_status, OB_PenStyleUpdateData::kSelectionSettingsFollow);
}

} // namespace
