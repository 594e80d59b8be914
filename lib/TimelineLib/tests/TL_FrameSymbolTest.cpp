// Frame and exposure symbols as drawn in a cell, the shared peg glyph
// catalog, and the cursors that walk a function's keys frame by frame.

#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "C3DFunctionPoint.h"
#include "CAnimationSetObj.h"
#include "CCatmullCurve.h"
#include "CDopeSheetObj.h"
#include "CInterpolation.h"
#include "TL_EffectLayer.h"
#include "TL_ElementLayer.h"
#include "TL_FrameTypeCursor.h"
#include "TL_PegLayer.h"
#include "TL_RowFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The lowest byte is red: 0xC0 there with the other two at 0 gives dark red, and 0x64 in all three
// gives grey.
constexpr unsigned long kDarkRed = 0x000000C0;
constexpr unsigned long kGrey = 0x00646464;

// One symbol drawn in a cell of the given width at (0, 0), on white.
QImage DrawSymbol(TL_VisualControl& symbol, int width, int height = 19)
{
    // The picture is two rows higher than the cell, so ink that falls just below the cell is still
    // caught by the counts.
    TL_Picture picture(width, height + 2);
    symbol.SetPosition(0, 0);
    symbol.SetSize(width, height);
    symbol.Draw(&picture.Toolbox(), 0, 0, 0, 0, width, height);
    return picture.Done();
}

// Any pixel that is not exactly white counts, whatever its colour. When this total equals the
// count of an expected shape, nothing else was drawn.
int Inked(const QImage& image)
{
    return image.width() * image.height() -
           TL_Picture::Count(image, 0, 0, image.width(), image.height(), kTestWhite);
}

TEST(PegCatalog, glyphs_sit_at_motion_plus_three_rotation_plus_nine_scale_plus_27_children)
{
    using T = TL_PegSymbol::FrameType;
    // Each part takes the values 0 to 2, which gives 3 * 3 * 3 * 3 = 81 glyphs. Motion 2 alone is
    // 2, children 2 alone is 27 * 2 = 54, and all four at 2 give 2 + 6 + 18 + 54 = 80, the last
    // index.
    EXPECT_EQ(TL_PegLayer::GetKeyFrameSymbol(T(2), T(0), T(0), T(0)), TL_PegLayer::GetCatalogSymbol(2));
    EXPECT_EQ(TL_PegLayer::GetKeyFrameSymbol(T(0), T(0), T(0), T(2)), TL_PegLayer::GetCatalogSymbol(54));
    EXPECT_EQ(TL_PegLayer::GetKeyFrameSymbol(T(2), T(2), T(2), T(2)), TL_PegLayer::GetCatalogSymbol(80));
    std::set<TL_PegSymbol*> distinct;
    for (int i = 0; i < TL_PegLayer::kSymbolCount; ++i) {
        TL_PegSymbol* symbol = TL_PegLayer::GetCatalogSymbol(i);
        ASSERT_NE(symbol, nullptr);
        // Pointers are collected so that one glyph standing at two indices would make the set
        // smaller than 81.
        distinct.insert(symbol);
        EXPECT_EQ(symbol->GetMotionType() + 3 * symbol->GetRotationType() + 9 * symbol->GetScaleType() +
                      27 * symbol->GetChildrenType(),
                  i);
    }
    EXPECT_EQ(distinct.size(), 81u);
    EXPECT_EQ(TL_PegLayer::GetCatalogSymbol(81), nullptr);
    // The parts must be checked one by one, not just their sum: motion 3 would add up to 3, a
    // valid index that belongs to rotation 1.
    EXPECT_EQ(TL_PegLayer::GetKeyFrameSymbol(T(3), T(0), T(0), T(0)), nullptr);
    // The other shared symbols.
    for (int type = 0; type <= 4; ++type)
        EXPECT_EQ(TL_ElementLayer::GetExposureSymbol(TL_ExposureSymbol::SymbolType(type))->GetType(), type);
    EXPECT_EQ(TL_ElementLayer::GetDrawingSymbol()->GetType(), 1);
    EXPECT_EQ(TL_ElementLayer::GetRepetitionDrawingSymbol()->GetType(), 2);
    // Two calls must give the same pointer, as the symbol is shared and not made anew.
    EXPECT_EQ(TL_EffectLayer::GetKeyFrameSymbol(), TL_EffectLayer::GetKeyFrameSymbol());
}

TEST(PegSymbol, a_key_of_the_children_alone_is_a_dark_red_key)
{
    using T = TL_PegSymbol::FrameType;
    TL_PegSymbol childOnly(nullptr, T(0), T(0), T(0), T(2));
    TL_PegSymbol own(nullptr, T(2), T(0), T(0), T(2));
    const QImage red = DrawSymbol(childOnly, 12);
    const QImage black = DrawSymbol(own, 12);
    // A rectangle from (2, 6), 8 wide and 7 high.
    EXPECT_EQ(TL_Picture::Count(red, 2, 6, 8, 7, kDarkRed), 56);
    // 8 * 7 = 56 is also the total ink, so the key's rectangle is the only thing drawn.
    EXPECT_EQ(Inked(red), 56);
    EXPECT_EQ(TL_Picture::Count(black, 2, 6, 8, 7, kTestBlack), 56);
    childOnly.SetSelectMode(true);
    EXPECT_EQ(TL_Picture::Count(DrawSymbol(childOnly, 12), 2, 6, 8, 7, kDarkRed), 56)
        << "red even when selected";
    own.SetSelectMode(true);
    EXPECT_EQ(TL_Picture::Count(DrawSymbol(own, 12), 2, 6, 8, 7, kTestWhite), 56);
    // A symbol whose four parts are all 0 leaves the cell empty.
    TL_PegSymbol nothing(nullptr, T(0), T(0), T(0), T(0));
    EXPECT_EQ(Inked(DrawSymbol(nothing, 12)), 0);
}

TEST(PegSymbol, interpolated_parts_are_grey_bands_and_narrow_cells_lose_the_short_lines)
{
    using T = TL_PegSymbol::FrameType;
    TL_PegSymbol between(nullptr, T(1), T(1), T(1), T(0));
    const QImage image = DrawSymbol(between, 10);
    // With the cell at the top and h = 19, the band is 19 - 15 = 4 rows high and spans the full
    // width of 10: 40 pixels.
    EXPECT_EQ(TL_Picture::Count(image, 0, 7, 10, 4, kGrey), 40) << "motion band from T + 7, h - 15 high";
    EXPECT_EQ(TL_Picture::Count(image, 0, 3, 10, 1, kGrey), 10) << "rotation line";
    EXPECT_EQ(TL_Picture::Count(image, 0, 14, 10, 1, kGrey), 10) << "scale line";
    // 40 + 10 + 10 = 60, so there is nothing besides the band and the two lines.
    EXPECT_EQ(Inked(image), 60);

    struct Case
    {
        int width, rotationLines, scaleLines;
    };
    // Widths 5 and 6 lie on either side of the limit. Below it only the inner lines at rows 3 and
    // 15 remain; from 6 on, the outer ones at rows 2 and 16 join them.
    for (const Case& c : {Case{5, 1, 1}, Case{6, 2, 2}, Case{12, 2, 2}}) {
        TL_PegSymbol keys(nullptr, T(0), T(2), T(2), T(0));
        const QImage drawn = DrawSymbol(keys, c.width);
        EXPECT_EQ(TL_Picture::Count(drawn, 0, 2, c.width, 1, kTestBlack) > 0, c.rotationLines == 2)
            << c.width;
        EXPECT_GT(TL_Picture::Count(drawn, 0, 3, c.width, 1, kTestBlack), 0) << c.width;
        EXPECT_GT(TL_Picture::Count(drawn, 0, 15, c.width, 1, kTestBlack), 0) << c.width;
        EXPECT_EQ(TL_Picture::Count(drawn, 0, 16, c.width, 1, kTestBlack) > 0, c.scaleLines == 2) << c.width;
    }
}

TEST(FrameSymbols, key_drawing_and_exposure_symbols_in_a_cell)
{
    TL_KeyFrameSymbol key(nullptr);
    const QImage keyImage = DrawSymbol(key, 10);
    // In a cell 10 wide, two columns stay free on each side, which leaves a square of 6 * 6 = 36
    // pixels.
    EXPECT_EQ(TL_Picture::Count(keyImage, 2, 6, 6, 6, kTestBlack), 36);
    EXPECT_EQ(Inked(keyImage), 36);

    TL_DrawingSymbol repeated(nullptr, TL_DrawingSymbol::eRepeatedDrawing);
    const QImage line = DrawSymbol(repeated, 10);
    // The line leaves one pixel free at each end: 10 - 2 = 8.
    EXPECT_EQ(TL_Picture::Count(line, 1, 9, 8, 1, kTestBlack), 8);
    EXPECT_EQ(Inked(line), 8);
    TL_DrawingSymbol drawing(nullptr, TL_DrawingSymbol::eNewDrawing);
    const QImage mark = DrawSymbol(drawing, 10);
    // m = 5, xm = 4: bars at x 3 and 2 from y 5 to 13, a line from 4 to 9 at y 9.
    EXPECT_EQ(TL_Picture::Count(mark, 3, 5, 1, 9, kTestBlack), 9);
    EXPECT_EQ(TL_Picture::Count(mark, 2, 5, 1, 9, kTestBlack), 9);
    EXPECT_EQ(TL_Picture::Count(mark, 4, 9, 6, 1, kTestBlack), 6);
    // The whole cell is counted: one bar of 9 pixels and a line of 4. A second bar would add
    // another 9.
    EXPECT_EQ(TL_Picture::Count(DrawSymbol(drawing, 6), 0, 0, 6, 19, kTestBlack), 9 + 4)
        << "one bar when narrow";

    for (int type = 0; type <= 4; ++type) {
        TL_ExposureSymbol exposure(nullptr, TL_ExposureSymbol::SymbolType(type));
        // Drawn on black as on selected cells.
        TL_Picture picture(10, 21);
        // A selected exposure symbol is drawn in white, which would not show on the white ground
        // DrawSymbol uses.
        picture.Toolbox().DrawSolidRectangle(0, 0, 10, 21, kTestBlack);
        exposure.SetSize(10, 19);
        exposure.Draw(&picture.Toolbox(), 0, 0, 0, 0, 10, 19);
        EXPECT_EQ(TL_Picture::Count(picture.Done(), 0, 0, 10, 21, kTestWhite), 0)
            << "unselected draws nothing";
        exposure.SetSelectMode(true);
        TL_Picture selected(10, 21);
        selected.Toolbox().DrawSolidRectangle(0, 0, 10, 21, kTestBlack);
        exposure.Draw(&selected.Toolbox(), 0, 0, 0, 0, 10, 19);
        const QImage& image = selected.Done();
        // Type 0 draws nothing, even when selected. The others have a line at the top and bottom;
        // 2 adds the left edge, 3 the right one and 4 both.
        const bool left = type == 2 || type == 4;
        const bool right = type == 3 || type == 4;
        EXPECT_EQ(TL_Picture::Count(image, 0, 0, 10, 1, kTestWhite), type ? 10 : 0) << type;
        // The bottom line is at row 19, one past the last row of a cell 19 high, which is why
        // these pictures are 21 high.
        EXPECT_EQ(TL_Picture::Count(image, 0, 19, 10, 1, kTestWhite), type ? 10 : 0) << type;
        EXPECT_EQ(TL_Picture::Count(image, 0, 1, 1, 18, kTestWhite), left ? 18 : 0) << type;
        // Rows 1 to 18 leave out the top and bottom lines, so their end pixels are not taken for a
        // part of the edge. Types 1 and 2 have no full right edge but still show 3 pixels there.
        const int rightEdge = TL_Picture::Count(image, 9, 1, 1, 18, kTestWhite);
        EXPECT_EQ(rightEdge, right ? 18 : (type == 1 || type == 2) ? 3 : 0) << type;
    }
}

// Takes pairs of a frame and a constant flag. A constant key holds until the next one, so nothing
// is interpolated between the two.
std::unique_ptr<CInterpolation> Function(const std::vector<std::pair<int, bool>>& keys)
{
    auto function = std::make_unique<CInterpolation>();
    for (const auto& [frame, constant] : keys)
        function->AddPoint(false, constant, frame, frame, false);
    return function;
}

// Each NextSymbol call gives the type of the current frame and moves on by one, so entry i belongs
// to the start frame plus i. The types are 0 for nothing, 1 for interpolated and 2 for a key.
std::vector<int> WalkCursor(TL_FrameTypeCursor2D cursor, int frames)
{
    std::vector<int> types;
    for (int i = 0; i < frames; ++i)
        types.push_back(cursor.NextSymbol());
    return types;
}

TEST(FrameTypeCursor, two_keys_walked_from_inside_their_segment)
{
    auto function = Function({{0, false}, {20, false}});
    ASSERT_EQ(function->GetPointList().size(), 2u);
    const std::vector<int> types = WalkCursor(TL_FrameTypeCursor2D(function.get(), 10), 15);
    // From frame 10, the frames 10 to 19 lie between the keys and give ten 1s, frame 20 is the
    // key, and 21 to 24 are past the last key: 10 + 1 + 4 = 15.
    std::vector<int> expected(10, 1);
    expected.push_back(2);
    expected.insert(expected.end(), 4, 0);
    EXPECT_EQ(types, expected);
    EXPECT_EQ(WalkCursor(TL_FrameTypeCursor2D(function.get(), 0), 3), (std::vector<int>{2, 1, 1}));
    // With no function at all, the cursor must still answer, giving 0 for each frame.
    EXPECT_EQ(WalkCursor(TL_FrameTypeCursor2D(nullptr, 0), 2), (std::vector<int>{0, 0}));
}

TEST(FrameTypeCursor, a_constant_key_leaves_its_segment_empty)
{
    auto function = Function({{2, true}, {5, false}, {7, false}});
    // Frames 0 and 1 come before the first key. The constant key at 2 leaves 3 and 4 empty, 5 is a
    // key with 6 interpolated after it, 7 is the last key, and 8 is past it.
    EXPECT_EQ(WalkCursor(TL_FrameTypeCursor2D(function.get(), 0), 9),
              (std::vector<int>{0, 0, 2, 0, 0, 2, 1, 2, 0}));
}

TEST(FrameTypeCursor, only_points_locked_in_time_are_keys_of_a_path)
{
    CCatmullCurve path(C3DPoint(), nullptr);
    // The point at 3 is not locked, so it reads as one more interpolated frame: 1 to 5 all give 1
    // between the keys at 0 and 6.
    for (const auto& [frame, locked] : std::vector<std::pair<int, bool>>{{0, true}, {3, false}, {6, true}}) {
        auto* point = new C3DFunctionPoint(true, locked);
        point->SetFrame(frame);
        path.GetPointList().push_back(point);
    }
    TL_FrameTypeCursor3D cursor(&path, 0);
    std::vector<int> types;
    for (int i = 0; i < 8; ++i)
        types.push_back(cursor.NextSymbol());
    EXPECT_EQ(types, (std::vector<int>{2, 1, 1, 1, 1, 1, 2, 0}));
    TL_FrameTypeCursor3D none(nullptr, 0);
    EXPECT_EQ(none.NextSymbol(), 0);
}

} // namespace

namespace {

// A peg with two pegs below it, one of them two levels down, in a scene.
class ChildPegCursor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_project.InitializeEmptyAnim(UT_String("P"));
        m_scene = m_project.GetCurrentDopeSheet();
        m_parent = AddPeg("Parent");
        m_child = AddPeg("Child");
        m_grandChild = AddPeg("Grand child");
        m_other = AddPeg("Other");
        AS_SPCompositionOrder& order = Order();
        // Puts Child under Parent and Grand child under Child, while Other stays outside that
        // branch. Indices are looked up afresh for each call and not kept, so a change in the
        // order cannot leave a stale one in use.
        ASSERT_TRUE(order.ChangeParent(Node(m_child), Node(m_parent)));
        ASSERT_TRUE(order.ChangeParent(Node(m_grandChild), Node(m_child)));
    }
    AS_PegLevelObj* AddPeg(const char* name)
    {
        AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String(name), m_scene->GetNextLevelId(), 30);
        EXPECT_TRUE(m_scene->AddLevel(peg));
        // Points that a new peg may bring along are removed, so only the keys a test adds can show
        // up in the results.
        for (CFunctionBase* function : {peg->GetPegRotationAngle(), peg->GetPegSkewingAngle(),
                                        peg->GetPegScaleEW(), peg->GetPegScaleNS()})
            if (function)
                function->clearAllPoints();
        if (C3DFunction* path = peg->GetPegMotionPath())
            path->clearAllPoints();
        return peg;
    }
    int Node(AS_PegLevelObj* peg) { return Order().GetIdxFromLevelId(peg->GetLevelId()); }
    AS_SPCompositionOrder& Order() { return *m_scene->GetSPCompositionOrder(); }
    std::vector<int> Walked(AS_PegLevelObj* peg, int frames)
    {
        TL_FrameTypeChildPegCursor cursor(&Order(), peg);
        std::vector<int> types;
        for (int i = 0; i < frames; ++i)
            types.push_back(cursor.NextSymbol());
        return types;
    }

    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    AS_PegLevelObj* m_parent = nullptr;
    AS_PegLevelObj* m_child = nullptr;
    AS_PegLevelObj* m_grandChild = nullptr;
    AS_PegLevelObj* m_other = nullptr;
};

TEST_F(ChildPegCursor, keys_of_every_peg_below_count_on_the_pegs_own_frames)
{
    ASSERT_NE(m_child->GetPegRotationAngle(), nullptr);
    m_child->GetPegRotationAngle()->AddPoint(false, false, 2, 1, false);
    m_child->GetPegRotationAngle()->AddPoint(false, false, 5, 2, false);
    m_grandChild->GetPegScaleNS()->AddPoint(false, false, 3, 1, false);
    m_other->GetPegRotationAngle()->AddPoint(false, false, 1, 1, false);
    // Child has keys at 2 and 5 and Grand child at 3, so Parent shows 2 at those three frames.
    // Frame 4 lies between two keys of Child and still gives 0, and the key of Other at 1 does not
    // count.
    EXPECT_EQ(Walked(m_parent, 7), (std::vector<int>{0, 0, 2, 2, 0, 2, 0})) << "keys in between give nothing";
    EXPECT_EQ(Walked(m_child, 7), (std::vector<int>{0, 0, 0, 2, 0, 0, 0})) << "its own keys do not count";
    EXPECT_EQ(Walked(m_grandChild, 3), (std::vector<int>{0, 0, 0})) << "no peg below";
    // A child starting later is counted from the parent's start.
    m_child->SetStartFrame(3);
    // The keys of Child move by its start: 2 + 3 = 5 and 5 + 3 = 8. Grand child's own start was
    // not changed, so its key stays at 3.
    EXPECT_EQ(Walked(m_parent, 10), (std::vector<int>{0, 0, 0, 2, 0, 2, 0, 0, 2, 0}));
}

} // namespace

namespace {

TEST_F(ChildPegCursor, a_peg_tracks_glyphs_combine_its_own_functions_and_its_children)
{
    // Skew and rotation share the rotation part of the glyph, and the higher type wins. At frame 1
    // the rotation is interpolated, 1, but the skew key gives 2; at frame 2 no skew key is left to
    // count, so the part is 1 beside the scale key. The child's key at 4 fills only the children
    // part.
    m_parent->GetPegSkewingAngle()->AddPoint(false, false, 1, 1, false);
    m_parent->GetPegRotationAngle()->AddPoint(false, false, 0, 1, false);
    m_parent->GetPegRotationAngle()->AddPoint(false, false, 3, 1, false);
    m_parent->GetPegScaleNS()->AddPoint(false, false, 2, 1, false);
    m_child->GetPegScaleEW()->AddPoint(false, false, 4, 1, false);
    TL_Track track(0, 6, 0, false, 0);
    TL_PallixLayerList::FillPegFrameSymbols(track, &Order(), m_parent);
    struct Expected
    {
        int motion, rotation, scale, children;
    };
    // Rotation keys at 0 and 3 with a skew key at 1 between them; the larger
    // of the two rules.
    const Expected expected[] = {{0, 2, 0, 0}, {0, 2, 0, 0}, {0, 1, 2, 0},
                                 {0, 2, 0, 0}, {0, 0, 0, 2}, {0, 0, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        const auto* symbol = dynamic_cast<TL_PegSymbol*>(track.GetFrameSymbol(i));
        ASSERT_NE(symbol, nullptr) << i;
        // Pointers are compared, not looks: the track must hold the shared catalog glyphs
        // themselves.
        EXPECT_EQ(symbol, TL_PegLayer::GetKeyFrameSymbol(TL_PegSymbol::FrameType(expected[i].motion),
                                                         TL_PegSymbol::FrameType(expected[i].rotation),
                                                         TL_PegSymbol::FrameType(expected[i].scale),
                                                         TL_PegSymbol::FrameType(expected[i].children)))
            << i;
    }
}

} // namespace
