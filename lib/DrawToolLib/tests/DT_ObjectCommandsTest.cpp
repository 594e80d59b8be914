// The manager's object commands with the program's select tool: a flip or a
// quarter turn of strokes and text blocks is one undo step, and grouping is
// offered only for two objects or more of one kind.

#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GUT_CmdUI.h"
#include "selection/DT_SelectToolFixture.h"

namespace {

class ObjectCommandsTest : public DT_SelectToolFixture
{
protected:
    // Adds two separate squares, each filled and drawn, as the strokes that the tests flip, turn
    // or group.
    void SetUp() override
    {
        DT_SelectToolFixture::SetUp();
        m_a = AddLayer({Rectangle({20, 20}, {60, 60}, true)});
        m_b = AddLayer({Rectangle({120, 60}, {170, 120}, true)});
    }
    // The layer is created between BeginOperations and EndOperations, and its text is inserted
    // after they close. The null node means no neighbour is given to place it above.
    GR_TextLayer* AddText(char const* text)
    {
        GR_DrawingAccess& access = SafeCurrentDrawingAccess(Context());
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        GR_TextLayer* layer = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
        access.EndOperations(true);
        layer->insertString(UT_String(text));
        m_manager->FlushSelection();
        return layer;
    }
    // Replaces the former selection, then calls Backup on the context's selection once strokes and
    // texts are both in, so the commands start from the complete choice.
    void Choose(std::vector<GR_Layer*> const& layers, std::vector<GR_TextLayer*> const& texts = {})
    {
        Selection().Clear();
        for (GR_Layer* layer : layers)
            Selection().AddToSelection(*layer);
        for (GR_TextLayer* text : texts)
            Selection().AddToSelection(*text);
        Context().GetSelection().Backup(Context());
    }
    // The text blocks in the text order; undo puts back nodes of its own.
    std::vector<GR_TextLayer*> Texts() const
    {
        std::vector<GR_TextLayer*> texts;
        // Walks the children of the text root in order; the cast skips nodes that are not text
        // nodes.
        for (UT_Node* node = Drawing().GetTextRootnode()->GetFirstChild(); node; node = node->GetNext())
            if (auto* text = dynamic_cast<GR_TextNode*>(node))
                texts.push_back(text->GetTextLayer());
        return texts;
    }
    bool GroupOffered()
    {
        GUT_CmdUI cmd;
        m_manager->OnUpdateGroupSelection(&cmd);
        return cmd.IsEnabled();
    }

    GR_Layer* m_a = nullptr;
    GR_Layer* m_b = nullptr;
};

TEST_F(ObjectCommandsTest, EachFlipAndQuarterTurnOfStrokesAndTextIsOneUndoStep)
{
    struct Case
    {
        void (DT_DrawingToolManager::*command)();
        char const* label;
    };
    Case const cases[] = {
        {&DT_DrawingToolManager::OnFlipHorizontal, "IDS_DT_FLIP_HORIZONTAL"},
        {&DT_DrawingToolManager::OnFlipVertical, "IDS_DT_FLIP_VERTICAL"},
        {&DT_DrawingToolManager::OnRotate90CounterClockwise, "IDS_DT_ROT_90_CCW"},
        {&DT_DrawingToolManager::OnRotate180, "IDS_DT_ROT_180"},
        {&DT_DrawingToolManager::OnRotate90Clockwise, "IDS_DT_ROT_90_CW"},
    };
    AddText("one");
    AddText("two");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // Fetches the layer and the texts again in each round, because the undo of the previous
        // round may have replaced the objects, so m_a or the pointers from AddText could be stale.
        Choose({TopLevelLayers().front()}, Texts());
        GUT_CmdUI cmd;
        m_manager->OnUpdateFlipHorizontal(&cmd);
        EXPECT_TRUE(cmd.IsEnabled());
        std::vector<unsigned char> const before = Bytes();
        std::size_t const steps = Undo().GetUndoCount();
        (m_manager.get()->*c.command)();
        // Exactly one more step although strokes and two texts change together: a separate step
        // for the texts would give steps + 2.
        EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
        EXPECT_EQ(UndoLabel(), Label(c.label));
        EXPECT_NE(Bytes(), before);
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Bytes(), before);
        // Redo followed by undo checks that the step can be replayed, and leaves the drawing as it
        // was for the next command.
        ASSERT_TRUE(Undo().Redo());
        ASSERT_TRUE(Undo().Undo());
    }
}

TEST_F(ObjectCommandsTest, GroupIsOfferedForTwoObjectsOfOneKindOnly)
{
    GR_TextLayer* text = AddText("t");
    GR_TextLayer* other = AddText("u");
    // One line alone; a filled and drawn square counts its zone and its line.
    GR_Layer* line = AddLayer({Rectangle({80, 100}, {100, 120}, true, false)});
    Choose({line});
    EXPECT_FALSE(GroupOffered());
    // A single layer is enough here: its zone and its line make two objects, whereas the line
    // above counts as one.
    Choose({m_a});
    EXPECT_TRUE(GroupOffered());
    Choose({m_a, m_b});
    EXPECT_TRUE(GroupOffered());
    // The strokes alone would qualify, but one text block among them makes the kinds mixed and
    // withdraws the offer.
    Choose({m_a, m_b}, {text});
    EXPECT_FALSE(GroupOffered());
    Choose({}, {text, other});
    EXPECT_TRUE(GroupOffered());
    Choose({m_a, m_b});
    m_manager->OnGroupSelection();
    // Three stroke layers stood at the top level: m_a, m_b and the line. Grouping the first two
    // leaves 3 - 2 + 1 = 2; the text blocks are not counted.
    EXPECT_EQ(TopLevelLayers().size(), 2u); // the line and the group
    GUT_CmdUI cmd;
    // No new choice is made after grouping, so an enabled ungroup item shows that the new group is
    // what is now selected.
    m_manager->OnUpdateUnGroupSelection(&cmd);
    EXPECT_TRUE(cmd.IsEnabled());
}

} // namespace
