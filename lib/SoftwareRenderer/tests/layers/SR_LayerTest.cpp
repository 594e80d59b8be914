#include "SR_DitherMasks.h"
#include "SR_FlattenLayer.h"
#include "SR_Sampling.h"
#include "SR_StencilLayer.h"
#include "SR_TestRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

using namespace srtest;

namespace {

SR_Colour const kLayerRed(0, 0, 255, 1.0f);
SR_Colour const kLayerBlue(255, 0, 0, 1.0f);
VS_RGBA const kWhite(255, 255, 255, 255);

// A constant colour that counts the rows it shades, through the span path.
class CountingShader : public SR_Shader
{
public:
    explicit CountingShader(int& rows) : m_rows(rows) {}
    void Shade(GR_Point2d const&, SR_Colour& out) const override { out = SR_Colour(0, 255, 0, 1.0f); }
    void Lock() override { ++m_rows; }

private:
    int& m_rows;
};

} // namespace

TEST(SR_Layer, later_layers_cover_earlier_ones_and_fill_order_puts_the_first_in_front)
{
    //  +-----+          red square 0..6 in the first layer,
    //  | +---+--+       blue square 3..9 in a later layer: blue in front.
    //  +-+---+  |
    //    +------+
    SR_LayerContainer root;
    root.Add(LayerOf({MakeRect(0, 0, 6, 6, kLayerRed)}));
    root.Add(LayerOf({MakeRect(3, 3, 9, 9, kLayerBlue)}));
    Image image(10, 10, kWhite);
    Render(root, image);
    EXPECT_EQ(image.At(4, 4).blue, 255);
    EXPECT_EQ(image.At(4, 4).red, 0);
    EXPECT_EQ(image.At(1, 1).red, 255);

    SR_LayerContainer fills;
    fills.Add(LayerOf({MakeRect(0, 0, 6, 6, kLayerRed), MakeRect(3, 3, 9, 9, kLayerBlue)}));
    Image second(10, 10, kWhite);
    Render(fills, second);
    EXPECT_EQ(second.At(4, 4).red, 255);
}

TEST(SR_Layer, a_row_covered_opaquely_in_front_leaves_the_layers_behind_unshaded)
{
    int rows = 0;
    SR_LayerContainer root;
    auto* behind = new SR_Polygon(false, new CountingShader(rows));
    for (SR_Point p : {SR_Point(0, 0), SR_Point(10, 0), SR_Point(10, 10), SR_Point(0, 10)})
        behind->Add(p);
    behind->CloseOutline();
    root.Add(LayerOf({behind}));
    root.Add(LayerOf({MakeRect(-1, -1, 11, 5, kLayerRed)})); // covers rows 0 to 4 entirely
    Image image(10, 10, kWhite);
    Render(root, image);
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(image.At(5, 2).red, 255);
    EXPECT_EQ(image.At(5, 7).green, 255);
}

TEST(SR_Layer, each_fill_shades_the_rows_it_reaches_in_front_of_the_later_ones)
{
    // A fill below the canvas, one over parts of rows 2 to 4, and a red one
    // behind them over everything.
    int below = 0, middle = 0;
    auto const counted = [](int& rows, float y0, float y1) {
        auto* polygon = new SR_Polygon(false, new CountingShader(rows));
        for (SR_Point p : {SR_Point(1, y0), SR_Point(8, y0), SR_Point(8, y1), SR_Point(1, y1)})
            polygon->Add(p);
        polygon->CloseOutline();
        return polygon;
    };
    SR_LayerContainer root;
    root.Add(
        LayerOf({counted(below, 12, 14), counted(middle, 2.5f, 4.5f), MakeRect(0, 0, 10, 10, kLayerRed)}));
    Image image(10, 10, kWhite);
    Render(root, image);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(middle, 3);
    EXPECT_EQ(image.At(5, 3).green, 255);
    EXPECT_EQ(image.At(5, 3).red, 0);
    EXPECT_GT(image.At(5, 2).green, 0);
    EXPECT_GT(image.At(5, 4).green, 0);
    EXPECT_EQ(image.At(5, 7).red, 255);
    EXPECT_EQ(image.At(5, 7).green, 0);
}

TEST(SR_Layer, a_fill_behind_opaque_pixels_paints_only_the_pixels_still_open)
{
    // An opaque square over pixels 2 to 7 of rows 2 to 7; behind it, fills
    // over rows 3 to 6 that reach no open pixel, or open pixels only at
    // their first or last, on both sides of the canvas edges.
    struct Case
    {
        char const* name;
        float x0, x1;
    };
    Case const cases[] = {
        {"inside", 3.0f, 7.0f},
        {"half an open last pixel", 3.0f, 8.5f},
        {"half an open first pixel", 1.5f, 7.0f},
        {"past the left edge", -4.0f, 2.5f},
        {"past the right edge", 7.5f, 14.0f},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        int rows = 0;
        auto* behind = new SR_Polygon(false, new CountingShader(rows));
        for (SR_Point p : {SR_Point(c.x0, 3), SR_Point(c.x1, 3), SR_Point(c.x1, 7), SR_Point(c.x0, 7)})
            behind->Add(p);
        behind->CloseOutline();
        SR_LayerContainer root;
        root.Add(LayerOf({behind}));
        root.Add(LayerOf({MakeRect(2, 2, 8, 8, kLayerRed)}));
        Image image(10, 10, kWhite);
        Render(root, image);
        // Locked in every row it reaches (3 to 7, the last holding only its
        // bottom edge), hidden or not: its texture counts as used.
        EXPECT_EQ(rows, 5);
        for (int y = 3; y < 7; ++y)
            for (int x = 0; x < 10; ++x) {
                BM_PixelRgba32 const p = image.At(x, y);
                float const covered =
                    std::clamp(std::min(float(x + 1), c.x1) - std::max(float(x), c.x0), 0.0f, 1.0f);
                if (x >= 2 && x < 8) {
                    EXPECT_EQ(p.red, 255) << x << ", " << y;
                    EXPECT_EQ(p.green, 0) << x << ", " << y;
                } else if (covered == 1.0f) {
                    EXPECT_EQ(p.red, 0) << x << ", " << y;
                    EXPECT_EQ(p.green, 255) << x << ", " << y;
                } else if (covered > 0.0f) {
                    EXPECT_TRUE(p.red > 0 && p.red < 255 && p.green == 255) << x << ", " << y;
                } else {
                    EXPECT_EQ(p.red + p.green + p.blue, 3 * 255) << x << ", " << y;
                }
            }
    }
}

TEST(SR_Layer, an_empty_stencil_mask_hides_its_whole_content)
{
    SR_LayerContainer root;
    auto* stencil = new SR_StencilLayer();
    stencil->EndStencil();
    stencil->Add(LayerOf({MakeRect(0, 0, 10, 10, kLayerRed)}));
    root.Add(stencil);
    Image image(10, 10, kWhite);
    Render(root, image);
    EXPECT_EQ(image.At(5, 5).green, 255);
}

TEST(SR_Layer, a_stencil_shows_its_content_only_where_its_fills_are)
{
    SR_LayerContainer root;
    auto* stencil = new SR_StencilLayer();
    stencil->Add(LayerOf({MakeRect(0, 0, 5, 10, kLayerBlue)})); // the mask: the left half
    stencil->EndStencil();
    stencil->Add(LayerOf({MakeRect(0, 0, 10, 10, kLayerRed)}));
    root.Add(stencil);
    Image image(10, 10, kWhite);
    Render(root, image);
    EXPECT_EQ(image.At(2, 5).red, 255);
    EXPECT_EQ(image.At(2, 5).green, 0);
    EXPECT_EQ(image.At(2, 5).blue, 0); // the mask itself is not painted
    EXPECT_EQ(image.At(7, 5).green, 255);
}

TEST(SR_Layer, overlapping_translucent_fills_of_a_flatten_group_blend_once_with_what_lies_behind)
{
    SR_Colour const halfRed(0, 0, 127.5f, 0.5f);
    SR_Colour const halfBlue(127.5f, 0, 0, 0.5f);
    for (bool exact : {false, true}) {
        SR_LayerContainer root;
        auto* group = new SR_FlattenLayer();
        group->Add(LayerOf({MakeRect(0, 0, 6, 10, halfRed)}));
        group->Add(LayerOf({MakeRect(4, 0, 10, 10, halfBlue)})); // in front
        root.Add(group);
        Image image(10, 10, kWhite);
        Render(root, image, SR_Options{}, exact);
        BM_PixelRgba32 const overlap = image.At(5, 5);
        EXPECT_NEAR(overlap.blue, 255, 1) << exact;
        EXPECT_NEAR(overlap.red, 127, 1) << exact;
        EXPECT_NEAR(overlap.green, 127, 1) << exact;
    }
}

TEST(SR_Layer, outlines_of_one_colour_are_painted_once_where_they_cross)
{
    SR_Colour const halfRed(0, 0, 127.5f, 0.5f);
    auto* layer = new SR_DrawingLayer();
    SR_PolyLineContainer& outlines = layer->GetOutlines(1, halfRed);
    for (auto [a, b] :
         {std::pair{SR_Point(0, 5), SR_Point(10, 5)}, std::pair{SR_Point(5, 0), SR_Point(5, 10)}}) {
        auto* line = new SR_PolyLine(2.0f);
        line->Add(a);
        line->Add(b);
        outlines.Add(line);
    }
    SR_LayerContainer root;
    root.Add(layer);
    Image image(10, 10, kWhite);
    Render(root, image, SR_Options{}, true);
    EXPECT_EQ(image.At(5, 5).green, image.At(1, 5).green);
    EXPECT_NEAR(image.At(5, 5).green, 127, 1);
}

TEST(SR_Layer, outlines_inside_a_stencil_show_only_where_its_fills_are)
{
    //  +----+            the mask: the left half;
    //  |====|======      a red line across the whole width, y = 5
    //  +----+
    SR_LayerContainer root;
    auto* stencil = new SR_StencilLayer();
    stencil->Add(LayerOf({MakeRect(0, 0, 5, 10, kLayerBlue)}));
    stencil->EndStencil();
    auto* content = new SR_DrawingLayer();
    auto* line = new SR_PolyLine(1.5f);
    line->Add({-2, 5});
    line->Add({12, 5});
    content->GetOutlines(1, kLayerRed).Add(line);
    stencil->Add(content);
    root.Add(stencil);
    Image image(10, 10, kWhite);
    Render(root, image);
    EXPECT_EQ(image.At(2, 5).red, 255);
    EXPECT_EQ(image.At(2, 5).green, 0);
    EXPECT_EQ(image.At(7, 5).green, 255);
    EXPECT_EQ(image.At(2, 1).green, 255); // the mask itself is not painted
}

namespace {

// A small deterministic generator for the scenes below.
struct SceneRandom
{
    std::uint32_t state = 12345u;
    float In(float lo, float hi)
    {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(state >> 8) / float(1u << 24);
    }
};

SR_Colour SceneColour(SceneRandom& random, float alpha)
{
    return SR_Colour(random.In(0, 255) * alpha, random.In(0, 255) * alpha, random.In(0, 255) * alpha, alpha);
}

// What a drawing layer of a scene holds, front-most first within each kind:
// outline containers (one polyline each) and fills, some of them reaching
// past the canvas's first and last rows.
struct SceneItems
{
    std::vector<std::pair<SR_Colour, std::vector<SR_Point>>> outlines;
    std::vector<std::pair<SR_Colour, std::vector<SR_Point>>> fills;
    float halfWidth = 1.5f;
};

SceneItems MakeSceneItems(int outlines, int fills, float translucentShare, int width, int height)
{
    SceneRandom random;
    SceneItems items;
    for (int i = 0; i < outlines; ++i) {
        float const alpha = random.In(0, 1) < translucentShare ? 0.5f : 1.0f;
        std::vector<SR_Point> points;
        float x = random.In(0, float(width)), y = random.In(-4, float(height) + 4);
        for (int k = 0; k < 4; ++k) {
            points.emplace_back(x, y);
            x += random.In(-8, 8);
            y += random.In(-8, 8);
        }
        items.outlines.push_back({SceneColour(random, alpha), points});
    }
    for (int i = 0; i < fills; ++i) {
        float const alpha = random.In(0, 1) < translucentShare ? 0.5f : 1.0f;
        float const x = random.In(-3, float(width)), y = random.In(-6, float(height));
        float const w = random.In(1, 12), h = random.In(1, 14);
        items.fills.push_back(
            {SceneColour(random, alpha), {{x, y}, {x + w, y + 0.3f * h}, {x + 0.6f * w, y + h}}});
    }
    return items;
}

// All the items in one drawing layer, or each in a layer of its own, the
// layers in the order that puts the same items in front.
SR_LayerContainer* MakeScene(SceneItems const& items, bool layerEach)
{
    auto* root = new SR_LayerContainer();
    auto* shared = new SR_DrawingLayer();
    std::vector<SR_DrawingLayer*> order; // front-most first
    auto const layerFor = [&]() {
        if (!layerEach)
            return shared;
        order.push_back(new SR_DrawingLayer());
        return order.back();
    };
    std::uint32_t key = 0;
    for (auto const& [colour, points] : items.outlines) {
        auto* line = new SR_PolyLine(items.halfWidth);
        for (SR_Point const& p : points)
            line->Add(p);
        layerFor()->GetOutlines(key++, colour).Add(line);
    }
    for (auto const& [colour, points] : items.fills) {
        auto* polygon = new SR_Polygon(false, new SR_ConstantShader(colour));
        for (SR_Point const& p : points)
            polygon->Add(p);
        polygon->CloseOutline();
        layerFor()->GetFills().Add(polygon);
    }
    if (!layerEach) {
        root->Add(shared);
        return root;
    }
    delete shared;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        root->Add(*it);
    return root;
}

struct SceneCase
{
    char const* name;
    int outlines;
    int fills;
    float translucentShare;
};

// Fewer and more items than a row word holds, opaque and partly translucent.
SceneCase const kSceneCases[] = {
    {"a few opaque items", 3, 5, 0.0f},
    {"more items than a word holds", 30, 70, 0.0f},
    {"more items than two words hold, some translucent", 60, 90, 0.3f},
};

struct SceneMode
{
    bool antialias;
    bool exact;
};

SceneMode const kSceneModes[] = {{false, false}, {true, false}, {false, true}, {true, true}};

VS_RGBA const kSceneBackground(250, 240, 230, 255);

// The scene in a blue-green-red-alpha target, dithered from the first
// pattern order.
void RenderBlueGreenRed(SR_LayerContainer& root, BM_PixelMap<BM_PixelBgra32>& target, SceneMode mode)
{
    SR_Options options;
    options.antialiasEdges = mode.antialias;
    SR_BitMapCanvasBitmap canvas;
    canvas.SetRenderTarget(target);
    canvas.SetBackground(kSceneBackground);
    canvas.BeginDraw(false, true, false);
    SR_DitherMasks::ResetOrder();
    SR_BitMapRenderer::Rasterise(root, canvas, options, mode.exact, mode.antialias);
}

int const kSceneWidth = 40, kSceneHeight = 30;

// test(items, mode) for every case in every mode.
template <class Test> void ForEachScene(Test&& test)
{
    for (SceneCase const& c : kSceneCases)
        for (SceneMode const mode : kSceneModes) {
            SCOPED_TRACE(testing::Message()
                         << c.name << " antialias " << mode.antialias << " exact " << mode.exact);
            test(MakeSceneItems(c.outlines, c.fills, c.translucentShare, kSceneWidth, kSceneHeight), mode);
        }
}

// Two images' pixels, a(x, y) and b(x, y), have the same colour channels.
template <class A, class B> void ExpectSameChannels(A&& a, B&& b)
{
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) {
            auto const p = a(x, y);
            auto const q = b(x, y);
            ASSERT_TRUE(p.red == q.red && p.green == q.green && p.blue == q.blue) << x << ", " << y;
        }
}

} // namespace

TEST(SR_Layer, a_layer_of_many_items_paints_what_a_layer_for_each_item_paints)
{
    ForEachScene([](SceneItems const& items, SceneMode mode) {
        std::unique_ptr<SR_LayerContainer> one(MakeScene(items, false));
        std::unique_ptr<SR_LayerContainer> each(MakeScene(items, true));
        BM_PixelMap<BM_PixelBgra32> a(kSceneWidth, kSceneHeight), b(kSceneWidth, kSceneHeight);
        RenderBlueGreenRed(*one, a, mode);
        RenderBlueGreenRed(*each, b, mode);
        ExpectSameChannels([&a](int x, int y) { return a.GetPixelAt(x, y); },
                           [&b](int x, int y) { return b.GetPixelAt(x, y); });
    });
}

TEST(SR_Layer, a_blue_green_red_target_gets_the_channels_other_layouts_get)
{
    // The blue-green-red target takes opaque pixels as they are shaded; the
    // other layout is written from the row's pixels afterwards.
    ForEachScene([](SceneItems const& items, SceneMode mode) {
        std::unique_ptr<SR_LayerContainer> root(MakeScene(items, false));
        BM_PixelMap<BM_PixelBgra32> bgra(kSceneWidth, kSceneHeight);
        RenderBlueGreenRed(*root, bgra, mode);
        Image rgba(kSceneWidth, kSceneHeight, kSceneBackground);
        SR_Options options;
        options.antialiasEdges = mode.antialias;
        SR_DitherMasks::ResetOrder();
        Render(*root, rgba, options, mode.exact, mode.antialias);
        ExpectSameChannels([&bgra](int x, int y) { return bgra.GetPixelAt(x, y); },
                           [&rgba](int x, int y) { return rgba.At(x, y); });
    });
}

namespace {

// The tree prepared and shaded row by row as Rasterise does, but with every
// fill and outline keeping its crossings: the general scan-line paths.
void RasteriseWithCrossings(SR_Layer& root, BM_PixelMap<BM_PixelBgra32>& target, bool exact)
{
    SR_BitMapCanvasBitmap canvas;
    canvas.SetRenderTarget(target);
    canvas.SetBackground(kSceneBackground);
    canvas.BeginDraw(false, true, false);
    SR_DitherMasks::ResetOrder();
    SR_RasterBuffers buffers;
    SR_Options options;
    options.antialiasEdges = false;
    options.polyLineStore = &buffers.GetPolyLineStore();
    options.spansOnly = false;
    root.Prepare(&canvas, options);
    SR_Sampling& sampling = buffers.GetSampling(canvas.GetWidth(), exact, false);
    for (int y = 0; y < canvas.GetHeight(); ++y) {
        sampling.Reset(y);
        sampling.SetDirectRow(canvas.GetBlueGreenRedRow(options, y));
        root.Shade(sampling);
        canvas.Compose(options, y, sampling);
    }
}

// The scene's items with outlines sharing colours (three colours), or each
// of its own, and with a stencil around the first half of the layers when
// asked: what it clips keeps its crossings.
SR_LayerContainer* MakeSharedScene(SceneItems const& items, bool shareColours, bool stencil)
{
    auto* root = new SR_LayerContainer();
    auto* layer = new SR_DrawingLayer();
    std::uint32_t key = 0;
    for (auto const& [colour, points] : items.outlines) {
        auto* line = new SR_PolyLine(items.halfWidth);
        for (SR_Point const& p : points)
            line->Add(p);
        std::uint32_t const k = shareColours ? key++ % 3 : key++;
        layer->GetOutlines(k, shareColours ? SR_Colour(0, 80.0f * float(k), 255, 1.0f) : colour).Add(line);
    }
    for (auto const& [colour, points] : items.fills) {
        auto* polygon = new SR_Polygon(false, new SR_ConstantShader(colour));
        for (SR_Point const& p : points)
            polygon->Add(p);
        polygon->CloseOutline();
        layer->GetFills().Add(polygon);
    }
    root->Add(layer);
    if (stencil) {
        auto* clip = new SR_StencilLayer();
        clip->Add(LayerOf({MakeRect(3, 2, 30, 25, kLayerRed)}));
        clip->EndStencil();
        clip->Add(MakeScene(items, true));
        root->Add(clip);
    }
    return root;
}

} // namespace

TEST(SR_Layer, aliased_fills_and_outlines_shaded_from_their_spans_paint_what_their_crossings_paint)
{
    // Rasterise keeps only the rows' spans of aliased, thresholded items, and
    // passes over rows of outlines behind opaque pixels; every case in each
    // aliased mode, outlines of a colour alone or shared, with and without a
    // stencil in front.
    for (SceneCase const& c : kSceneCases)
        for (bool const exact : {false, true})
            for (bool const shared : {false, true})
                for (bool const stencil : {false, true}) {
                    SCOPED_TRACE(testing::Message() << c.name << " exact " << exact << " shared colours "
                                                    << shared << " stencil " << stencil);
                    SceneItems const items =
                        MakeSceneItems(c.outlines, c.fills, c.translucentShare, kSceneWidth, kSceneHeight);
                    std::unique_ptr<SR_LayerContainer> a(MakeSharedScene(items, shared, stencil));
                    std::unique_ptr<SR_LayerContainer> b(MakeSharedScene(items, shared, stencil));
                    BM_PixelMap<BM_PixelBgra32> spans(kSceneWidth, kSceneHeight),
                        crossings(kSceneWidth, kSceneHeight);
                    RenderBlueGreenRed(*a, spans, SceneMode{false, exact});
                    RasteriseWithCrossings(*b, crossings, exact);
                    ExpectSameChannels([&spans](int x, int y) { return spans.GetPixelAt(x, y); },
                                       [&crossings](int x, int y) { return crossings.GetPixelAt(x, y); });
                }
}

TEST(SR_Layer, an_item_keeping_only_its_spans_still_covers_a_mask_line)
{
    // A fill and an outline prepared for their spans alone, asked for sample
    // coverage all the same (a stencil would ask the fill): each pixel gets
    // the columns of its spans, as their crossings give them.
    SR_Options spansOnly;
    SR_PolyLineStore store;
    spansOnly.antialiasEdges = false;
    spansOnly.polyLineStore = &store;
    spansOnly.spansOnly = true;
    SR_Options crossings = spansOnly;
    crossings.spansOnly = false;
    std::unique_ptr<SR_Polygon> fill(MakePolygon({{2.3f, 1.2f}, {17.6f, 4.1f}, {9.2f, 11.7f}}, kLayerRed));
    SR_PolyLine line(1.7f);
    for (SR_Point const& p : {SR_Point{1.4f, 3.2f}, SR_Point{12.3f, 9.6f}, SR_Point{18.1f, 2.2f}})
        line.Add(p);
    for (int row = 0; row < 14; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        SR_Sampling sampling(20, row, false, true, nullptr);
        SR_MaskLine fromSpans(20), fromCrossings(20);
        fromSpans.Reset(row);
        fromCrossings.Reset(row);
        store.Clear();
        ASSERT_TRUE(fill->Prepare(14, 20, spansOnly));
        ASSERT_TRUE(fill->GetSpans().store);
        fill->Shade(fromSpans, &sampling);
        ASSERT_TRUE(line.Prepare(14, 20, spansOnly));
        ASSERT_TRUE(line.HasSpansOnly());
        line.CalcCoverage(fromSpans, sampling);
        store.Clear();
        ASSERT_TRUE(fill->Prepare(14, 20, crossings));
        fill->Shade(fromCrossings, &sampling);
        ASSERT_TRUE(line.Prepare(14, 20, crossings));
        line.CalcCoverage(fromCrossings, sampling);
        for (int x = 0; x < 20; ++x) {
            SR_SamplingMask a = fromSpans.IsTouched() && x >= fromSpans.GetLeft() && x <= fromSpans.GetRight()
                                    ? fromSpans[x]
                                    : SR_SamplingMask();
            SR_SamplingMask b =
                fromCrossings.IsTouched() && x >= fromCrossings.GetLeft() && x <= fromCrossings.GetRight()
                    ? fromCrossings[x]
                    : SR_SamplingMask();
            EXPECT_EQ(a.Area(), b.Area()) << "pixel " << x;
            a.ClipWith(b);
            EXPECT_EQ(a.Area(), 0) << "pixel " << x;
        }
    }
}
