// The text engine's own rules: the inside test of a block's box, the end of
// editing, and text laid out by the program's font service.

#include "DT_TextAccess.h"
#include "DT_TextToolFixture.h"
#include "FM_TextFontAccess.h"
#include "FontManager.h"

#include <gtest/gtest.h>

namespace {

TEST(TextAccessBoxTest, APointIsInsideWhenAnUpwardSegmentCrossesExactlyOneSide)
{
    // Corner 0 and 1 along one edge, 2 opposite 0: an upright box and one
    // sheared by 100 to the right at the top.
    const GR_Point2d upright[4] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    const GR_Point2d sheared[4] = {{0, 0}, {200, 0}, {300, 100}, {100, 100}};
    struct Case
    {
        GR_Point2d const* box;
        GR_Point2d point;
        bool inside;
    };
    const Case cases[] = {
        {upright, {100, 50}, true},
        {upright, {250, 50}, false},
        {upright, {100, 150}, false},
        {sheared, {150, 50}, true},
        {sheared, {20, 80}, false},  // in the notch left of the slanted side,
                                     // inside the bounding box
        {sheared, {280, 20}, false}, // in the notch right of the other one
        {sheared, {250, 90}, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(DT_TextAccess::PointIsInsideBox(c.point, c.box), c.inside);
    }
}

class TextAccessTest : public DT_TextToolFixture
{
};

TEST_F(TextAccessTest, EndingTheEditingKeepsABlockWithText)
{
    Write(QPoint(30, 60), "kept");
    const std::size_t steps = Undo().GetUndoCount();
    Engine().StopEditing();
    EXPECT_EQ(Engine().GetCurrentTextLayer(), nullptr);
    ASSERT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Content(*Blocks()[0]), "kept");
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_FALSE(Engine().IsTypingStepOpen());
}

TEST_F(TextAccessTest, TheProgramsFontServiceLaysTheTypedTextOut)
{
    FM_TextFontAccess fonts;
    UT_Link<const GR_TextFontAccess>::Scope const installed(&fonts);
    // DejaVu Sans, which the test machines install.
    unsigned int index = 0;
    UT_String name;
    while (FontManager::getFontName(index, name) == 0 && name != UT_String("DejaVu Sans"))
        ++index;
    ASSERT_EQ(name, UT_String("DejaVu Sans"));
    FUI_GlobalFontPropObservable.m_font = static_cast<int>(index);
    GR_TextLayer& block = Write(QPoint(30, 60), "H");
    const double narrow = Box(block).GetWidth();
    Type("ello");
    const double wide = Box(*Blocks().back()).GetWidth();
    EXPECT_GT(narrow, 0.0);
    EXPECT_GT(wide, 3.0 * narrow);
    GR_Point2d top;
    GR_Point2d bottom;
    Engine().GetTextCursorWPos(top, bottom);
    EXPECT_GT(std::abs(top.y - bottom.y), 0.5 * Box(*Blocks().back()).GetHeight()) << "a line's height";
    EXPECT_NEAR(top.x, Box(*Blocks().back()).GetMax().x, 0.25 * narrow) << "after the last letter";
}

} // namespace
