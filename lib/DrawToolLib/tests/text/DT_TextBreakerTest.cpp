// Break Text Apart on selected text blocks: one block per character in its
// place with its own format, a one-character block turned into strokes, and
// the whole as one undo step.

#include "DT_TextBreaker.h"
#include "DT_TextToolFixture.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "OB_FontPropUpdateData.h"
#include "UT_UndoRedoManager.h"

#include <gtest/gtest.h>

namespace {

// Builds text blocks whose characters differ in boldness, the way a user would through clicks,
// panel changes and keys, and reads the format back from finished blocks.
class TextBreakerTest : public DT_TextToolFixture
{
protected:
    // The data names only which property changed, not its value, so the new value must already be
    // in FUI_GlobalFontPropObservable when this is called.
    void Announce(OB_FontPropUpdateData::Property property)
    {
        OB_FontPropUpdateData data;
        data.property = property;
        data.fromPanel = true;
        m_manager->OnUpdateFontProperties(data);
    }
    // The block, typed at the view point, then selected in the drawing.
    GR_TextLayer& SelectedBlock(QPoint at, std::vector<std::pair<char const*, bool>> const& boldRuns)
    {
        Click(at);
        // Boldness is set before each run is typed, so {"a", false}, {"b", true}, {" c", false}
        // gives "ab c" with only the b bold.
        for (auto const& [text, bold] : boldRuns) {
            FUI_GlobalFontPropObservable.m_bold = bold;
            Announce(OB_FontPropUpdateData::Bold);
            Type(text);
        }
        Key(Qt::Key_Escape);
        // The block just typed is expected at the top of the text order, hence the last entry.
        GR_TextLayer& block = *Blocks().back();
        Context().GetSelection().GetPaintedZoneSelection().AddToSelection(block);
        return block;
    }
    static bool LastCharacterBold(GR_TextLayer const& layer)
    {
        // Works on a copy because moving to the last character changes the layer's own cursor, and
        // the format is read at that cursor.
        GR_TextLayer copy;
        copy = layer;
        copy.goToLastChar();
        return copy.getState().bold;
    }
};

TEST_F(TextBreakerTest, ABlockBecomesOneBlockPerCharacterInItsPlaceWithItsOwnFormatInOneStep)
{
    GR_TextLayer& source = SelectedBlock(QPoint(30, 60), {{"a", false}, {"b", true}, {" c", false}});
    EXPECT_EQ(Content(source), "ab c");
    // Positions and transform are taken before the break, since the source block is gone from the
    // drawing afterwards.
    std::vector<GR_Point2d> positions;
    ASSERT_TRUE(source.compCharPos(&positions));
    // Index 3 is read below for the "c", so at least four entries are needed.
    ASSERT_GE(positions.size(), 4u);
    const GR_Matrix2x3 transform = source.getTransform();
    const std::vector<unsigned char> before = Bytes();
    const std::size_t steps = Undo().GetUndoCount();

    DT_TextBreaker::BreakTextApart(Context());

    const std::vector<GR_TextLayer*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 3u) << "the source goes, the blank makes nothing";
    struct Expected
    {
        char const* text;
        std::size_t position;
        bool bold;
    };
    // The position is the index in "ab c": the blank at 2 makes no block, so the third block takes
    // position 3, not 2.
    const Expected expected[] = {{"a", 0, false}, {"b", 1, true}, {"c", 3, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(Content(*blocks[i]), expected[i].text);
        const GR_Matrix2x3 placed =
            GR_Matrix2x3::CreateTranslate(
                GR_Vector2d(positions[expected[i].position].x, positions[expected[i].position].y)) *
            transform;
        EXPECT_EQ(blocks[i]->getTransform(), placed);
        EXPECT_EQ(LastCharacterBold(*blocks[i]), expected[i].bold);
        EXPECT_FALSE(blocks[i]->isFixedWidth());
        EXPECT_TRUE(Context().GetSelection().GetPaintedZoneSelection().FindTextLayer(*blocks[i]));
    }
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(UndoLabel(), "Break Text Apart");
    ExpectUndoAndRedoGiveBack(before);
}

TEST_F(TextBreakerTest, AOneCharacterBlockBecomesAStrokeLayerPlacedAsTheTextWas)
{
    GR_TextLayer& source = SelectedBlock(QPoint(60, 80), {{"a", false}});
    // The glyphs in text coordinates, placed by the block's transform (a translation here).
    const GR_Box2d outlines = source.getTransfoDrawing()->GetBox();
    ASSERT_FALSE(outlines.IsEmpty());
    // Two opposite corners are enough only while the transform is a translation; a rotated block
    // would need all four.
    GR_Box2d glyphs;
    glyphs.AddClosed(source.getTransform().Transform(outlines.GetMin()));
    glyphs.AddClosed(source.getTransform().Transform(outlines.GetMax()));
    const std::vector<unsigned char> before = Bytes();
    const std::size_t steps = Undo().GetUndoCount();

    m_manager->OnBreakTextApart(); // the menu command

    EXPECT_TRUE(Blocks().empty());
    GR_Layer* layer = Drawing().GetTopLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(layer->GetStrokeCount(), 0u);
    const GR_Box2d box = layer->GetBox();
    // Compared within a hundredth of a model unit rather than exactly, as the box is now measured
    // from strokes instead of the text's outlines.
    EXPECT_NEAR(box.GetMin().x, glyphs.GetMin().x, 0.01);
    EXPECT_NEAR(box.GetMin().y, glyphs.GetMin().y, 0.01);
    EXPECT_NEAR(box.GetMax().x, glyphs.GetMax().x, 0.01);
    EXPECT_NEAR(box.GetMax().y, glyphs.GetMax().y, 0.01);
    EXPECT_TRUE(Context().GetSelection().GetPaintedZoneSelection().FindLayer(*layer));
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    ExpectUndoAndRedoGiveBack(before);
}

TEST_F(TextBreakerTest, WithoutTextInTheSelectionNothingChanges)
{
    Write(QPoint(30, 60), "ab");
    // Escape ends the typing, but unlike SelectedBlock nothing adds the block to the selection, so
    // the break finds no text to work on.
    Key(Qt::Key_Escape);
    const std::vector<unsigned char> before = Bytes();
    DT_TextBreaker::BreakTextApart(Context());
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Blocks().size(), 1u);
}

} // namespace
