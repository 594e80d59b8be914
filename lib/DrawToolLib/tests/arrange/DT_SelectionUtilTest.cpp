// The arrange, group, merge and transform operations on the drawing
// selection, over four filled and drawn squares in their own layers, named
// by their place from the left: the arrangement is read back as the list of
// those names from the bottom layer up.

#include "DT_SelectionUtil.h"
#include "GR_Layer.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorStroke.h"
#include "selection/DT_SelectToolFixture.h"

#include <string>

namespace {

// Each test selects squares by index, runs one operation and reads the result through Order, as
// letters that follow the squares' content and not the layer objects. This still works when an
// operation replaces the layers.
class SelectionUtilTest : public DT_SelectToolFixture
{
protected:
    void SetUp() override
    {
        DT_SelectToolFixture::SetUp();
        // The squares are 30 wide and start 45 apart: A spans 10 to 40, B 55 to 85, C 100 to 130
        // and D 145 to 175. They are added from the bottom up, so the starting order reads ABCD.
        for (int i = 0; i < 4; ++i)
            m_layers.push_back(AddLayer({Rectangle({10 + 45 * i, 20}, {40 + 45 * i, 50}, true)}));
    }
    DT_Selection& Shared() { return Context().GetSelection(); }
    // Replaces the selection. The indexes refer to m_layers, which holds the squares by name at
    // first but by stacking place once a test has reloaded it from TopLevelLayers.
    void Choose(std::vector<int> const& indexes)
    {
        m_manager->FlushSelection();
        for (int i : indexes)
            Selection().AddToSelection(*m_layers[i]);
    }
    std::string Order()
    {
        std::string order;
        for (GR_Layer* layer : TopLevelLayers())
            order += Letter(layer);
        return order;
    }
    // The square a layer holds, by the view column its strokes lie in.
    std::string Letter(GR_Layer* layer) const
    {
        // A top-level entry without a layer is a group.
        if (!layer)
            return "g";
        std::string letters;
        // Square i is found by a stroke centre between 5 + 45i and 45 + 45i; for B that is 50 to
        // 90 around its centre at 70. The windows do not overlap. The break counts a square once
        // however many strokes it has, and a merged layer gives its letters from left to right.
        for (int i = 0; i < 4; ++i)
            for (GR_VectorStroke* stroke : layer->GetStrokes()) {
                const double x = Device(stroke->GetPath().GetBox().GetCenter()).x;
                if (x >= 5 + 45 * i && x <= 45 + 45 * i) {
                    letters += static_cast<char>('A' + i);
                    break;
                }
            }
        return letters;
    }

    std::vector<GR_Layer*> m_layers;
};

TEST_F(SelectionUtilTest, BringToFrontAndSendToBackKeepTheRelativeOrderOfTheSelection)
{
    struct Case
    {
        char const* name;
        void (*operation)(DT_VectorToolContext&, DT_Selection&);
        char const* label;
        char const* order;
    };
    // A and C are selected in each case. To the front they pass B and D together; one step
    // forward, A passes B and C passes D, giving BADC; one step backward, A is already at the
    // bottom and stays, while C passes B, giving ACBD.
    const std::vector<Case> cases = {
        {"front", &DT_SelectionUtil::SendToFront, "IDS_DT_BRING_TO_FRONT", "BDAC"},
        {"back", &DT_SelectionUtil::SendToBack, "IDS_DT_SEND_TO_BACK", "ACBD"},
        {"forward", &DT_SelectionUtil::UpOneLayer, "IDS_DT_BRING_FORWARD", "BADC"},
        {"backward", &DT_SelectionUtil::DownOneLayer, "IDS_DT_SEND_BACKWARD", "ACBD"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> before = Bytes();
        Choose({0, 2});
        c.operation(Context(), Shared());
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(UndoLabel(), Label(c.label));
        EXPECT_EQ(Selection().GetLayers().size(), 2u);
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Bytes(), before);
        // Undo may have rebuilt the layers, so the pointers are fetched again before the next case
        // chooses from them. The order is ABCD again, so the indexes keep their meaning.
        m_layers = TopLevelLayers();
    }
}

TEST_F(SelectionUtilTest, ATextBlockBroughtToFrontMovesInTheTextOrderAndUndoPutsItBack)
{
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(Context());
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_TextLayer* lower = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
    GR_TextLayer* upper = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
    access.EndOperations(true);
    // The texts differ in length, 2 and 6 characters, so the blocks can be told apart afterwards
    // by their character count and not by pointers.
    lower->insertString(UT_String("lo"));
    upper->insertString(UT_String("upper!"));
    m_manager->FlushSelection();
    Selection().AddToSelection(*lower);
    const std::vector<unsigned char> before = Bytes();
    DT_SelectionUtil::SendToFront(Context(), Shared());
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    GR_TextNode* top = Drawing().GetTopTextNode();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetTextLayer()->getCharCount(), 2);
    EXPECT_EQ(Drawing().GetBottomTextNode()->GetTextLayer()->getCharCount(), 6);
    // The selection has to follow the block to its new place, or the next operation would work on
    // nothing.
    EXPECT_TRUE(Selection().FindTextLayer(*top->GetTextLayer()));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), before);
}

// Neighbours move as a block. If each one just swapped with the node above it, B and C could trade
// places with each other instead of both passing D.
TEST_F(SelectionUtilTest, TwoAdjacentLayersBroughtForwardBothPassTheNodeAboveThemInTheirOrder)
{
    Choose({1, 2});
    DT_SelectionUtil::UpOneLayer(Context(), Shared());
    EXPECT_EQ(Order(), "ADBC");
    m_layers = TopLevelLayers();
    // After the reload the layers are A, D, B, C, so places 2 and 3 are B and C again; stepping
    // back, both pass D.
    Choose({2, 3});
    DT_SelectionUtil::DownOneLayer(Context(), Shared());
    EXPECT_EQ(Order(), "ABCD");
}

TEST_F(SelectionUtilTest, APartlySelectedLayerGoesToANewLayerAndTheRestStays)
{
    m_manager->FlushSelection();
    GR_Layer* both =
        AddLayer({Rectangle({10, 80}, {40, 110}, true, false), Rectangle({60, 80}, {90, 110}, true, false)});
    ASSERT_EQ(StrokeCount(both), 2);
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(Context());
    GR_StrokeSet one{both->GetStrokes().front()};
    Selection().AddStrokesToSelection(access, one);
    DT_SelectionUtil::SendToBack(Context(), Shared());
    // The four squares and the two-stroke layer make five, and the split adds a sixth. The
    // selected stroke is now alone at the bottom, and the other one stays in its old layer at the
    // top.
    EXPECT_EQ(TopLevelLayers().size(), 6u);
    EXPECT_EQ(StrokeCount(TopLevelLayers().front()), 1);
    EXPECT_EQ(StrokeCount(TopLevelLayers().back()), 1);
}

TEST_F(SelectionUtilTest, GroupAndUngroupKeepTheDrawingOrder)
{
    Choose({0, 2});
    ASSERT_TRUE(DT_SelectionUtil::Group(Context(), Shared()));
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_GROUP_SELECTION"));
    // The group takes the place of its topmost member C, which lifts A above B. Ungrouping keeps
    // that place and the inner order, so the result is BACD and not the initial ABCD.
    EXPECT_EQ(Order(), "BgD");
    ASSERT_TRUE(DT_SelectionUtil::Ungroup(Context(), Shared()));
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_UNGROUP_SELECTION"));
    EXPECT_EQ(Order(), "BACD");
    EXPECT_EQ(Selection().GetLayers().size(), 2u);
    // The selection now holds two plain layers and no group, so there is nothing to ungroup.
    EXPECT_FALSE(DT_SelectionUtil::Ungroup(Context(), Shared()));
}

TEST_F(SelectionUtilTest, GroupingOneSelectedZoneDoesNothing)
{
    m_manager->FlushSelection();
    GR_Layer* zone = AddLayer({Rectangle({10, 80}, {40, 110}, false)});
    Selection().AddToSelection(*zone);
    ASSERT_EQ(Selection().CountPrimaryObjects(), 1);
    EXPECT_FALSE(DT_SelectionUtil::Group(Context(), Shared()));
    // A refused operation must not leave an empty undo step.
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

TEST_F(SelectionUtilTest, MergingIntoOneLayerGivesTheCommonKindOrDefault)
{
    Choose({1, 3});
    DT_SelectionUtil::MergeSelectionIntoOneLayer(Context(), Shared());
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_MERGE_X_1"));
    // Three layers are left: A, C and the merged one on top, whose two squares read as BD.
    EXPECT_EQ(Order(), "ACBD");
    EXPECT_EQ(TopLevelLayers().back()->GetLayerType(), GR_Layer::Default);
}

TEST_F(SelectionUtilTest, MergingIntoSeveralLayersSelectsWhatItPasted)
{
    Choose({0, 1});
    DT_SelectionUtil::MergeSelectionIntoNLayer(Context(), Shared());
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_MERGE_X_N"));
    // Side by side, the two squares need one layer only.
    EXPECT_EQ(Order(), "CDAB");
    // The selection must name the pasted layer, since the layers chosen before the merge have been
    // replaced.
    EXPECT_TRUE(Selection().FindLayer(*TopLevelLayers().back()));
}

TEST_F(SelectionUtilTest, AFlipAppliedTwiceGivesBackTheGeometryAboutTheSameCentre)
{
    Choose({0, 1});
    const GR_Box2d box = Selection().GetBoundingBox();
    const GR_Matrix2x3 flip = GR_Matrix2x3::CreateScale(GR_Vector2d(-1.0, 1.0));
    for (int i = 0; i < 2; ++i) {
        // The flip alone mirrors about the origin. This builds the same flip about the centre of
        // the selection: A and B span 10 to 85 in view columns with the centre at 47.5, so 10 goes
        // to 85 and back to 10 in the second pass. The matrix is built anew in each pass from the
        // current selection.
        const GR_Matrix2x3 about = DT_SelectionUtil::BuildSelectionTransformationMatrix(Shared(), flip);
        DT_SelectionUtil::TransformSelection(Context(), Shared(), about, true, UT_String("Flip"));
        // Gives the next pass, and the box read after the loop, the transformed strokes as the
        // selection.
        m_manager->RestoreSelection();
    }
    EXPECT_EQ(Order(), "ABCD");
    const GR_Box2d after = Selection().GetBoundingBox();
    EXPECT_NEAR(after.GetMin().x, box.GetMin().x, 1e-6);
    EXPECT_NEAR(after.GetMax().x, box.GetMax().x, 1e-6);
    EXPECT_NEAR(after.GetMax().y, box.GetMax().y, 1e-6);
}

} // namespace
