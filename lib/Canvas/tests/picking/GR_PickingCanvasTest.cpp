/*
 * Exercises picking passes in which each open pickable is drawn in a colour that encodes its
 * number, and pixels are decoded back to pickables. The fixture shares one canvas, one graphics
 * context and one picking object, and draws single pixels as degenerate lines. A pass runs from
 * BeginDrawForPicking to EndDraw; PickAt reads the image afterwards, and EndPicking hands the
 * context's canvas back. The tests cover search order, image edges, nesting, unknown codes,
 * restored state and reuse of a finished image.
 */
#include "GR_PickingCanvas.h"
#include "CGraphicOps.h"
#include "GR_PickableObj.h"
#include "VS_PickingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class Target : public GR_PickableObj
{
public:
    explicit Target(std::string name) : m_name(std::move(name)) {}
    std::string const m_name;
};

// dynamic_cast passes a null pointer through, so an empty pick and a pickable of another class
// both read as "none".
std::string NameOf(GR_PickableObj* picked)
{
    auto* target = dynamic_cast<Target*>(picked);
    return target ? target->m_name : "none";
}

class FailingCanvas : public VS_PickingCanvas
{
public:
    FailingCanvas() : VS_PickingCanvas(8, 8, false) {}
    bool BeginDraw(bool, bool, bool) override { return false; }
};

constexpr int kSide = 32;

// A 32 x 32 picking image drawn through a context with identity matrices;
// pixels are given as their exact normalized device coordinates.
class PickingPass : public ::testing::Test
{
protected:
    PickingPass() { ops.m_pickingMode = 2; }

    // 16 is half of kSide, so both change together. Pixel (10, 10) becomes (-0.375, 0.375), and
    // division by a power of two keeps such values exact in a float.
    static VS_Vector Px(int x, int y) { return VS_Vector(x / 16.0f - 1.0f, 1.0f - y / 16.0f, 0.0f); }

    // One pixel in the code of the innermost open pickable.
    void Dot(int x, int y)
    {
        VS_CanvasObjBuilder& builder = *ops.GetVisualBuilder();
        builder.BeginLineList();
        // The green is irrelevant: during a pass ApplyColor answers with the code of the open
        // pickable.
        builder.AddColor(ops.ApplyColor(0x00FF00ul));
        builder.AddVertice(Px(x, y));
        builder.AddVertice(Px(x, y));
        builder.EndObject();
    }
    // Each named target drawn as one pixel, in order.
    void Pass(std::vector<std::pair<std::string, std::pair<int, int>>> const& targets)
    {
        // A failed ASSERT leaves only this helper, not the calling test, and it needs a function
        // that returns void.
        ASSERT_TRUE(picking.BeginDrawForPicking(&canvas, ops));
        for (auto const& [name, at] : targets) {
            auto context = picking.GetPickingTransform().BeginPickableObj(new Target(name));
            Dot(at.first, at.second);
            picking.GetPickingTransform().EndPickableObj(context);
        }
        picking.EndDraw();
    }

    VS_PickingCanvas canvas{kSide, kSide, false};
    CGraphicOps ops{nullptr};
    GR_PickingCanvas picking;
};

TEST_F(PickingPass, a_pixel_gives_its_pickable_and_rings_search_outward_column_by_column)
{
    int const x = 10;
    int const y = 10;
    Pass({{"right", {x + 3, y}}, {"up right", {x + 2, y - 2}}, {"down left", {x - 2, y + 2}}});
    EXPECT_EQ(NameOf(picking.PickAt(x + 3, y, 0)), "right");
    EXPECT_EQ(NameOf(picking.PickAt(x, y, 0)), "none");
    EXPECT_EQ(NameOf(picking.PickAt(x, y, 1)), "none");
    // Ring 2: column x - 2 comes first, its row y - 2, then its row y + 2.
    EXPECT_EQ(NameOf(picking.PickAt(x, y, 5)), "down left");
    // From (11, 10) both "up right" at (12, 8) and "right" at (13, 10) lie on ring 2; column 12 is
    // visited before column 13.
    EXPECT_EQ(NameOf(picking.PickAt(x + 1, y, 2)), "up right");
    picking.EndPicking();
}

TEST_F(PickingPass, rows_and_columns_of_the_edge_pick_and_the_pixel_past_them_does_not)
{
    Pass({{"corner", {0, 0}}, {"far", {kSide - 1, kSide - 1}}});
    EXPECT_EQ(NameOf(picking.PickAt(0, 0, 0)), "corner");
    EXPECT_EQ(NameOf(picking.PickAt(kSide - 1, kSide - 1, 0)), "far");
    // The centre itself must lie inside the image. Radius 3 would reach "far" at (31, 31), yet a
    // centre in column 32 gives nothing.
    EXPECT_EQ(NameOf(picking.PickAt(kSide, kSide - 1, 3)), "none");
    EXPECT_EQ(NameOf(picking.PickAt(kSide - 1, kSide, 3)), "none");
    EXPECT_EQ(NameOf(picking.PickAt(-1, 0, 3)), "none");
    // Rings reaching past the edges skip what lies outside.
    EXPECT_EQ(NameOf(picking.PickAt(2, 2, 2)), "corner");
}

TEST_F(PickingPass, pixels_drawn_after_an_inner_pickable_take_the_outer_code_again)
{
    ASSERT_TRUE(picking.BeginDrawForPicking(&canvas, ops));
    GR_PickingColorTransform& codes = picking.GetPickingTransform();
    auto outer = codes.BeginPickableObj(new Target("outer"));
    Dot(1, 1);
    auto inner = codes.BeginPickableObj(new Target("inner"));
    Dot(2, 1);
    // Ending a pickable with the context its Begin returned brings back the code that was active
    // before, so contexts are closed innermost first.
    codes.EndPickableObj(inner);
    Dot(3, 1);
    codes.EndPickableObj(outer);
    Dot(4, 1);
    picking.EndDraw();
    std::vector<std::string> picked;
    for (int x = 1; x <= 4; ++x)
        picked.push_back(NameOf(picking.PickAt(x, 1, 0)));
    EXPECT_EQ(picked, (std::vector<std::string>{"outer", "inner", "outer", "none"}));
}

TEST_F(PickingPass, a_code_above_the_pickables_gives_none_and_stops_the_search)
{
    Pass({{"only", {6, 5}}});
    // A second pass over the same canvas replaces the image and pickables of the first: pixel (6,
    // 5) now answers "one", not "only".
    ASSERT_TRUE(picking.BeginDrawForPicking(&canvas, ops));
    picking.GetPickingTransform().BeginPickableObj(new Target("one"));
    Dot(6, 5);
    VS_CanvasObjBuilder& builder = *ops.GetVisualBuilder();
    builder.BeginLineList();
    // Only one pickable is registered in this pass, so code 7 belongs to none of them.
    builder.AddColor(GR_PickingColorTransform::CodeOf(7));
    builder.AddVertice(Px(5, 5));
    builder.AddVertice(Px(5, 5));
    builder.EndObject();
    picking.EndDraw();
    // The centre pixel holds the unknown code, which ends the search although "one" is a single
    // column away and the radius is 4.
    EXPECT_EQ(NameOf(picking.PickAt(5, 5, 4)), "none");
    // On the rings an unknown code is passed over.
    EXPECT_EQ(NameOf(picking.PickAt(4, 5, 1)), "none");
    EXPECT_EQ(NameOf(picking.PickAt(4, 5, 2)), "one");
}

TEST_F(PickingPass, a_pass_installs_its_codes_and_gives_the_context_and_canvas_back)
{
    VS_PickingCanvas previous(4, 4, false);
    ops.SetVisualCanvas(&previous);
    GR_GraphicOpsColorTransform* const transform = ops.GetColorTransform();
    canvas.SetBackground(VS_RGBA(9, 9, 9, 255));
    canvas.SetSmoothing(true);

    ASSERT_TRUE(picking.BeginDrawForPicking(&canvas, ops));
    EXPECT_TRUE(picking.IsDrawing());
    EXPECT_EQ(ops.GetVisualCanvas(), &canvas);
    EXPECT_EQ(ops.GetPickingTransform(), &picking.GetPickingTransform());
    // Smoothing would blend neighbouring codes into colours that decode to some other pickable.
    EXPECT_FALSE(canvas.GetSmoothing());
    EXPECT_FALSE(canvas.GetTransparency());
    picking.EndDraw();
    EXPECT_TRUE(picking.IsReady());
    EXPECT_EQ(ops.GetColorTransform(), transform);
    EXPECT_TRUE(canvas.GetSmoothing());
    EXPECT_TRUE(canvas.GetTransparency());
    // EndDraw returns the colour transform and the canvas settings but keeps the picking canvas
    // installed; the previous canvas comes back only with EndPicking.
    EXPECT_EQ(ops.GetVisualCanvas(), &canvas);
    picking.EndPicking();
    EXPECT_FALSE(picking.IsReady());
    EXPECT_EQ(ops.GetVisualCanvas(), &previous);
}

TEST_F(PickingPass, a_canvas_that_cannot_begin_a_frame_leaves_everything_as_it_was)
{
    FailingCanvas failing;
    failing.SetSmoothing(true);
    GR_GraphicOpsColorTransform* const transform = ops.GetColorTransform();
    // BeginDraw of this canvas returns false, so the settings and context fields checked below
    // must be untouched or already put back.
    EXPECT_FALSE(picking.BeginDrawForPicking(&failing, ops));
    EXPECT_FALSE(picking.IsDrawing());
    EXPECT_EQ(ops.GetColorTransform(), transform);
    EXPECT_EQ(ops.GetVisualCanvas(), nullptr);
    EXPECT_TRUE(failing.GetSmoothing());
    EXPECT_TRUE(failing.GetTransparency());
    EXPECT_EQ(NameOf(picking.PickAt(0, 0, 3)), "none");
}

TEST_F(PickingPass, the_1st_256th_and_65536th_pickables_get_one_in_each_channel)
{
    ASSERT_TRUE(picking.BeginDrawForPicking(&canvas, ops));
    GR_PickingColorTransform& codes = picking.GetPickingTransform();
    std::vector<VS_RGBA> colours;
    // The code is the pickable's number with red as the lowest byte: 256 is (0, 1, 0) and 65536 is
    // (0, 0, 1).
    for (int k = 1; k <= 65'536; ++k) {
        auto context = codes.BeginPickableObj(new Target(std::to_string(k)));
        if (k == 1 || k == 256 || k == 65'536)
            colours.push_back(ops.ApplyColor(0xFFFFFFul));
        codes.EndPickableObj(context);
    }
    picking.EndDraw();
    EXPECT_EQ(colours, (std::vector<VS_RGBA>{{1, 0, 0, 255}, {0, 1, 0, 255}, {0, 0, 1, 255}}));
    // Alpha plays no part in decoding, so 0 finds the same pickable as 255. The next line asks for
    // 65537, one past the last.
    EXPECT_EQ(NameOf(codes.At(VS_RGBA(0, 0, 1, 0))), "65536");
    EXPECT_EQ(NameOf(codes.At(VS_RGBA(1, 0, 1, 255))), "none");
}

// A scene view keeps the image while its visible canvas shows the same frame.
TEST_F(PickingPass, the_image_stays_valid_until_the_visible_canvas_draws_again)
{
    VS_PickingCanvas visible(kSide, kSide, false);
    visible.BeginDraw(true, true, false);
    EXPECT_FALSE(picking.IsValid(&visible));
    ASSERT_TRUE(picking.BeginDrawForPicking(&canvas, ops));
    picking.GetPickingTransform().BeginPickableObj(new Target("drawn"));
    Dot(3, 3);
    // This count ties the picking image to the visible canvas's current frame, and it is set
    // before EndDraw.
    canvas.SetDrawCount(visible.GetDrawCount());
    picking.EndDraw();
    picking.EndPicking();
    EXPECT_TRUE(picking.IsValid(&visible));
    EXPECT_FALSE(picking.IsValid(nullptr));

    // BeginPicking reopens the kept image without drawing anything, so the earlier pickable must
    // still be found.
    ASSERT_TRUE(picking.BeginPicking(&canvas, ops));
    EXPECT_EQ(NameOf(picking.PickAt(3, 3, 0)), "drawn");
    picking.EndPicking();

    visible.BeginDraw(true, true, false);
    EXPECT_FALSE(picking.IsValid(&visible));

    // An image drawn for a pick window alone is never reused.
    ops.m_drawWindow.SetPoints(GR_Point2d(2, 2), GR_Point2d(4, 4));
    ASSERT_TRUE(picking.BeginDrawForPicking(&canvas, ops));
    Dot(3, 3);
    // The counts match here as well, so the refusal below is due to the pick window alone.
    canvas.SetDrawCount(visible.GetDrawCount());
    picking.EndDraw();
    picking.EndPicking();
    EXPECT_FALSE(picking.IsValid(&visible));
}

} // namespace
