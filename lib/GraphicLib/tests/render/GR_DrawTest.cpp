/*
 * Checks how a vector drawing and its text layers reach the screen: the order of layers, outline
 * mode, the layer renderer's scale, and the glyph caches, picking, merging and selection of a text
 * layer. Two recorders stand at different depths: RecordingAdaptor notes which layers the drawing
 * asks for and the context at that moment, while RecordingCanvas notes the primitives that come
 * out at the end. Tests that need real glyph primitives therefore go through the text layer or the
 * default renderer, not the recording adaptor. The Drawing fixture ties fonts, palettes, context,
 * canvas and drawing together, and many tests also check that the context is put back after
 * drawing.
 */
#include "CanvasTestUtil.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_LayerNode.h"
#include "GR_LayerRenderer.h"
#include "GR_LineStyle.h"
#include "GR_PickingColorTransform.h"
#include "GR_RendererAdaptor.h"
#include "GR_TestFonts.h"
#include "GR_TextLayer.h"
#include "GR_TextLayerData.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "PaletteTestUtil.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace palettetest;
using namespace vectortest;

namespace {

using canvastest::RecordingCanvas;

// Remembers which layers and text layers a drawing asks for, in order.
class RecordingAdaptor : public GR_RendererAdaptor
{
public:
    // Samples the context during the call, because the drawing code restores transform, flags and
    // matrix before the test can look. The fixed colour 10, 20, 30, 40 makes the effect of the
    // current transform visible as a plain value.
    void DrawVector(CGraphicOps& ops, GR_Layer const* layer) override
    {
        drawn.push_back(layer);
        seen.push_back({ops.GetColorTransform()->ApplyColorTransform(VS_RGBA(10, 20, 30, 40)),
                        ops.m_gradientsAndTextures, ops.GetModelMatrix()});
    }
    void DrawImage(CGraphicOps&, BM_ZQVBitmap*) override {}
    void DrawImageBoundingBox(CGraphicOps&, BM_ZQVBitmap*, VS_RGBA) override {}
    // Text adds to drawn but not to seen, so the two lists share indices only while no text layer
    // is requested.
    void DrawText(CGraphicOps&, GR_TextLayer const* text) override { drawn.push_back(text); }

    // What the context showed each layer drawn: a colour through its
    // transform, whether gradients are drawn, the model matrix.
    struct Seen
    {
        VS_RGBA colour;
        bool gradients;
        VS_Matrix model;
    };

    // Addresses only, untyped so that layers and text layers can stand in one sequence and be
    // compared by identity.
    std::vector<void const*> drawn;
    std::vector<Seen> seen;
};

// Adds a text layer above those already there, shifted by x, and returns it for further setup. The
// position is the current child count under the text root: {0, 0} for the first, when there is no
// root yet, then {0, 1}.
GR_TextLayer& AddText(GR_VectorDrawingObj& drawing, double x)
{
    auto* text = new GR_TextLayer;
    text->translate(GR_Vector2d(x, 0));
    auto* node = new GR_TextNode(text);
    unsigned const count =
        drawing.GetTextRootnode() ? drawing.GetTextRootnode()->CountImmediateChildren() : 0;
    drawing.InsertTextNodeAt(Position({0, count}), *node);
    return *text;
}

class Drawing : public testing::Test
{
protected:
    Drawing()
    {
        UT_Link<const GR_TextFontAccess>::Install(&m_fonts);
        m_palettes.ops.SetVisualCanvas(&m_canvas);
    }
    // The font link is static and outlives each test, so it must be cleared before m_fonts is
    // destroyed, or it would keep pointing at a dead object.
    ~Drawing() override { UT_Link<const GR_TextFontAccess>::Install(nullptr); }

    // Every glyph is a 900 x 1400 box advancing 1000, outlined clockwise as
    // the outer outlines of real fonts are.
    GR_TestFonts m_fonts{GR_TestFonts::Options{.clockwise = true}};
    RecordingAdaptor m_adaptor;
    // Takes the address of m_adaptor, which is therefore declared first; m_ops below refers into
    // this member and must come after it.
    Palettes m_palettes{&m_adaptor};
    CGraphicOps& m_ops = m_palettes.ops;
    RecordingCanvas m_canvas;
    GR_VectorDrawingObj m_drawing;
};

} // namespace

TEST_F(Drawing, layers_then_text_layers_go_up_and_a_flatten_group_reverses_both)
{
    GR_Layer& bottom = AddLayer(m_drawing);
    GR_Layer& middle = AddLayer(m_drawing);
    GR_Layer& top = AddLayer(m_drawing);
    GR_TextLayer& lowText = AddText(m_drawing, 0);
    GR_TextLayer& highText = AddText(m_drawing, 10);

    m_drawing.Draw(m_ops);
    std::vector<void const*> const upwards = {&bottom, &middle, &top, &lowText, &highText};
    EXPECT_EQ(m_adaptor.drawn, upwards);

    m_adaptor.drawn.clear();
    // Flattening reverses the order inside each group, but text layers still follow the vector
    // layers: the list is top to bottom, then high text to low text.
    m_adaptor.BeginFlatten(m_ops, false);
    EXPECT_TRUE(m_ops.m_flattening);
    m_drawing.Draw(m_ops);
    m_adaptor.EndFlatten(m_ops, false, VS_RGBA());
    EXPECT_FALSE(m_ops.m_flattening);
    std::vector<void const*> const downwards = {&top, &middle, &bottom, &highText, &lowText};
    EXPECT_EQ(m_adaptor.drawn, downwards);
    EXPECT_EQ(m_canvas.brackets, (std::vector<std::string>{"begin", "end", "clear"}));

    // Without a renderer nothing is asked for.
    CGraphicOps bare(nullptr);
    // Passes simply by returning: the null renderer must be tolerated although the drawing has
    // layers and text.
    m_drawing.Draw(bare);
}

TEST_F(Drawing, the_outline_shows_every_centre_line_from_the_bottom_then_every_text_frame)
{
    GR_Layer& bottom = AddLayer(m_drawing);
    GR_Layer& top = AddLayer(m_drawing);
    ASSERT_NE(AddStroke(bottom, Polyline({{0, 0}, {10, 0}})), nullptr);
    ASSERT_NE(AddStroke(bottom, Polyline({{0, 5}, {10, 5}})), nullptr);
    ASSERT_NE(AddStroke(top, Polyline({{0, 9}, {10, 9}})), nullptr);
    GR_TextLayer& text = AddText(m_drawing, 100);
    text.insertCharacter('a');

    VS_RGBA const colour(1, 2, 3, 255);
    m_drawing.DrawOutline(m_ops, colour);

    auto const& drawn = m_canvas.primitives;
    ASSERT_EQ(drawn.size(), 5u); // three lines, the glyph, the frame
    // The strokes differ in their y, so the first vertex tells which line was drawn: 0 and 5
    // belong to the bottom layer, 9 to the top one.
    float const starts[] = {0, 5, 9};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[i].kind, "polyline");
        EXPECT_EQ(drawn[i].colour, colour);
        EXPECT_EQ(drawn[i].lineWidth, 1.0f);
        ASSERT_FALSE(drawn[i].vertices.empty());
        EXPECT_EQ(drawn[i].vertices.front().y, starts[i]);
        EXPECT_EQ(drawn[i].vertices.back().x, 10.0f);
    }
    EXPECT_EQ(drawn[3].colour, colour);
    GR_Point2d corners[4];
    text.getTransfoBox(corners);
    std::vector<VS_Vector> const& frame = drawn[4].vertices;
    // The frame is a closed polyline: four corners and then the first one again, hence the i % 4
    // below.
    ASSERT_EQ(frame.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(frame[i].x, static_cast<float>(corners[i % 4].x)) << i;
        EXPECT_FLOAT_EQ(frame[i].y, static_cast<float>(corners[i % 4].y)) << i;
    }
    // The glyph is drawn under the text layer's placement, then the model is put back.
    ASSERT_GE(m_canvas.models.size(), 2u);
    // Element 12 of the matrix is the x translation. The next to last model set must carry the
    // text's shift of 100, and the last must be the identity again.
    EXPECT_FLOAT_EQ(m_canvas.models[m_canvas.models.size() - 2][12], 100.0f);
    EXPECT_EQ(m_canvas.models.back(), VS_Matrix::CreateIdentity());
}

TEST_F(Drawing, the_layer_scale_is_a_power_of_two_and_lower_outside_drawing_mode)
{
    GR_LayerRenderer renderer;
    struct Case
    {
        double pixelsPerUnit;
        float drawing, scene;
    };
    // Context scale 1.25 x pixels per unit, at most 4; scenes take 0.8 of it.
    Case const cases[] = {{2.4, 2.0f, 2.0f}, {1.0, 1.0f, 1.0f}, {0.24, 0.25f, 0.125f}, {100.0, 4.0f, 2.0f}};
    for (Case const& c : cases) {
        VS_Matrix scale = VS_Matrix::CreateIdentity();
        // The view scale is the wanted pixels per unit divided by 100, the ratio that these tests
        // rely on for their canvas.
        scale.Scale(static_cast<float>(c.pixelsPerUnit / 100.0), static_cast<float>(c.pixelsPerUnit / 100.0),
                    1.0f);
        m_ops.SetViewMatrix(scale);
        m_ops.SetRenderMode(true);
        EXPECT_EQ(renderer.GetDiscretizationScale(m_ops), c.drawing) << c.pixelsPerUnit;
        m_ops.SetRenderMode(false);
        EXPECT_EQ(renderer.GetDiscretizationScale(m_ops), c.scene) << c.pixelsPerUnit;
    }
}

namespace {

// A back end that fills paths itself, as the QPainter canvas does.
class TextPathCanvas : public RecordingCanvas
{
public:
    // Makes the text layer hand over whole paths, which FillPathImpl then logs, instead of the
    // primitives recorded by the base canvas.
    bool SupportHighLevelContour() const override { return true; }
    void FillPathImpl() override { calls.push_back("fill path"); }
};

} // namespace

TEST_F(Drawing, a_text_layer_draws_its_glyphs_building_them_once_per_zoom_and_not_for_a_move)
{
    GR_TextLayer& text = AddText(m_drawing, 0);
    text.setFillColor(kRed.AsInt64());
    text.insertCharacter('a');
    auto zoom = [&](double pixelsPerUnit) {
        VS_Matrix m = VS_Matrix::CreateIdentity();
        m.Scale(static_cast<float>(pixelsPerUnit / 100.0), static_cast<float>(pixelsPerUnit / 100.0), 1.0f);
        m_ops.SetViewMatrix(m);
    };
    zoom(0.06); // the 900 by 1400 glyph within the window, away from a power of two
    // The fixture's adaptor only notes the request for text, so the default renderer is used to
    // get the glyphs drawn.
    GR_RendererAdaptor* renderer = CGraphicOps::DefaultRenderer();
    renderer->DrawText(m_ops, &text);
    ASSERT_FALSE(m_canvas.primitives.empty()) << "the adaptor's text goes through the text layer";
    // Kept as a bare address, to show later that the same drawing is still cached and was not
    // rebuilt.
    GR_VectorDrawingObj const* glyphs = text.getDrawingCache().get();
    ASSERT_NE(glyphs, nullptr);
    ASSERT_EQ(text.canvasObjectCache().size(), 1u);
    void const* object = text.canvasObjectCache().begin()->second.get();

    std::size_t const once = m_canvas.primitives.size();
    // A move changes only the model matrix: the second draw repeats the same number of primitives
    // with the new shift in element 12, from the same cached objects.
    text.translate(GR_Vector2d(500, 0));
    renderer->DrawText(m_ops, &text);
    EXPECT_EQ(m_canvas.primitives.size(), 2 * once);
    EXPECT_EQ(text.getDrawingCache().get(), glyphs);
    EXPECT_EQ(text.canvasObjectCache().begin()->second.get(), object) << "moving rebuilds nothing";
    EXPECT_FLOAT_EQ(m_canvas.primitives.back().model[12], 500.0f);
    EXPECT_EQ(m_canvas.Model(), VS_Matrix::CreateIdentity()) << "the model matrix is put back";

    zoom(0.2);
    renderer->DrawText(m_ops, &text);
    // The object for the earlier zoom stays cached beside the new one, so going back to it needs
    // no rebuild.
    EXPECT_EQ(text.canvasObjectCache().size(), 2u);
    // A back end of paths at the same zoom records its own; each replays its own.
    TextPathCanvas paths;
    m_ops.SetVisualCanvas(&paths);
    renderer->DrawText(m_ops, &text);
    m_ops.SetVisualCanvas(&m_canvas);
    EXPECT_EQ(text.canvasObjectCache().size(), 3u);
    EXPECT_GT(std::count(paths.calls.begin(), paths.calls.end(), "fill path"), 0);
    // Emptied so that any primitive found afterwards comes from this draw. With the count still at
    // 3, it shows the first canvas replaying its own object and not the one recorded for paths.
    m_canvas.primitives.clear();
    renderer->DrawText(m_ops, &text);
    EXPECT_FALSE(m_canvas.primitives.empty());
    EXPECT_EQ(text.canvasObjectCache().size(), 3u);
    // An edit makes every cached shape stale, so both the canvas objects and the glyph drawing
    // must go, whatever their zoom.
    text.insertCharacter('b');
    EXPECT_TRUE(text.canvasObjectCache().empty());
    EXPECT_EQ(text.getDrawingCache(), nullptr);
}

TEST_F(Drawing, a_text_layer_registers_itself_as_the_pickable_of_its_glyphs)
{
    GR_TextLayer& text = AddText(m_drawing, 0);
    text.insertCharacter('a');
    VS_Matrix m = VS_Matrix::CreateIdentity();
    // Brings the 900 by 1400 glyph down to 0.45 by 0.7, small enough to lie within the view.
    m.Scale(0.0005f, 0.0005f, 1.0f);
    m_ops.SetViewMatrix(m);
    GR_PickingColorTransform picking;
    m_ops.SetColorTransform(&picking);
    m_ops.m_pickingMode = 2;
    text.Draw(m_ops);
    m_ops.m_pickingMode = 0;
    // The picking transform is local to this test while the context belongs to the fixture, so the
    // default goes back before the local ends.
    m_ops.SetColorTransform(CGraphicOps::DefaultColorTransform());
    ASSERT_FALSE(m_canvas.primitives.empty());
    // The colour of a drawn primitive is its picking code. At returns the general pickable, and
    // the cast proves that the text layer's own data was registered.
    auto* picked = dynamic_cast<GR_TextLayerData*>(picking.At(m_canvas.primitives.back().colour));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->GetTextLayer(), &text);
}

TEST_F(Drawing, overlapping_glyphs_merge_into_filled_regions_only_with_a_context)
{
    // Glyphs apart are coherent as laid out: nothing outside them takes a colour.
    GR_TextLayer& apart = AddText(m_drawing, 0);
    apart.insertString(UT_String("ab"));
    EXPECT_TRUE(apart.createDrawing(nullptr)->IsColorCoherent());

    // Boxes 900 wide advancing 500: neighbouring glyphs overlap.
    GR_TestFonts overlapping{GR_TestFonts::Options{.advance = 500, .clockwise = true}};
    // Puts the overlapping fonts in place for the rest of the test. It is declared after them, so
    // it ends before they are destroyed.
    UT_Link<const GR_TextFontAccess>::Scope const fonts(&overlapping);
    GR_TextLayer& text = AddText(m_drawing, 0);
    text.setFillColor(kRed.AsInt64());
    text.insertString(UT_String("ab"));

    // Without a context the glyphs are only laid out: boxes 900 wide at an advance of 500 overlap
    // by 400, yet each keeps its own outline, hence two strokes.
    std::unique_ptr<GR_VectorDrawingObj> const raw = text.createDrawing(nullptr);
    ASSERT_NE(raw, nullptr);
    GR_LayerNode* rawTop = raw->GetTopLayerNode();
    ASSERT_NE(rawTop, nullptr);
    EXPECT_EQ(rawTop, raw->GetBottomLayerNode()) << "one layer";
    EXPECT_EQ(rawTop->GetLayer()->GetLayerType(), GR_Layer::Default);
    EXPECT_EQ(rawTop->GetLayer()->GetStrokeCount(), 2u) << "the two outlines as laid out";

    // With a context the crossing outlines are split at their intersections, which raises the
    // stroke count above two and leaves regions that can each carry a fill.
    std::unique_ptr<GR_VectorDrawingObj> const merged = text.createDrawing(&m_ops);
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->IsColorCoherent());
    GR_Layer const* layer = merged->GetTopLayerNode()->GetLayer();
    EXPECT_GT(layer->GetStrokeCount(), 2u) << "the outlines are cut where they cross";
    int filled = 0;
    for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it)
        if (GR_Color const* inside = (*it)->GetInsideColor().get()) {
            EXPECT_EQ(inside->GetColorID(), kRed);
            ++filled;
        }
    EXPECT_GT(filled, 0);
}

TEST_F(Drawing, the_placed_glyph_drawing_keeps_text_coordinates_and_the_cache_is_built_once)
{
    GR_TextLayer& text = AddText(m_drawing, 0);
    text.insertCharacter('a');
    text.setTransform(GR_Matrix2x3::CreateTranslate(GR_Vector2d(300, 40)));
    std::unique_ptr<GR_VectorDrawingObj> const placed = text.getTransfoDrawing();
    std::unique_ptr<GR_VectorDrawingObj> const plain = text.createDrawing(nullptr);
    ASSERT_NE(placed, nullptr);
    // The placement of 300, 40 must not show in the bounds: the glyphs stay in the text's own
    // coordinates, as in the plain drawing.
    EXPECT_EQ(placed->GetBox().GetMin(), plain->GetBox().GetMin());
    EXPECT_EQ(placed->GetBox().GetMax(), plain->GetBox().GetMax());
    EXPECT_EQ(text.getDrawingCache(), nullptr) << "neither touches the cache";

    GR_VectorDrawingObj* cached = text.getDrawing(&m_ops);
    ASSERT_NE(cached, nullptr);
    // The second call has to return the same object, which stays owned by the text layer's cache.
    EXPECT_EQ(text.getDrawing(&m_ops), cached);
    EXPECT_EQ(text.getDrawingCache().get(), cached);
}

TEST_F(Drawing, the_image_path_draws_the_glyph_layer_placed_and_flat_only_in_a_shadow_pass)
{
    GR_TextLayer& text = AddText(m_drawing, 250);
    text.insertCharacter('a');
    // The normal pass comes first and finds no cache, so DrawImage has to build the glyph drawing
    // itself. The recorders are emptied each time so that index 0 belongs to the current pass.
    for (bool shadow : {false, true}) {
        m_adaptor.drawn.clear();
        m_adaptor.seen.clear();
        m_ops.m_shadowPass = shadow;
        text.DrawImage(m_ops);
        ASSERT_EQ(m_adaptor.drawn.size(), 1u);
        ASSERT_NE(text.getDrawingCache(), nullptr) << "built on the way";
        EXPECT_EQ(m_adaptor.drawn[0], text.getDrawingCache()->GetTopLayerNode()->GetLayer());
        // Gradients and textures are off only while a shadow pass draws. The recorded flag shows
        // the state during the call, the check on m_ops the state after it.
        EXPECT_EQ(m_adaptor.seen[0].gradients, !shadow);
        EXPECT_FLOAT_EQ(m_adaptor.seen[0].model[12], 250.0f);
        EXPECT_TRUE(m_ops.m_gradientsAndTextures) << "put back";
        EXPECT_EQ(m_ops.GetModelMatrix(), VS_Matrix::CreateIdentity());
    }
    m_ops.m_shadowPass = false;
}

TEST_F(Drawing, the_selection_shows_white_glyphs_on_black_boxes_a_pixel_larger)
{
    GR_TextLayer& text = AddText(m_drawing, 100);
    text.insertString(UT_String("ab"));
    // The cursor goes behind the "a", so one step of selection covers just the "b".
    text.setCursor(1);
    text.incrementSelection(); // "b"
    std::vector<GR_Box2d> boxes;
    ASSERT_NE(text.createSelectionDrawing(&boxes, nullptr), nullptr);
    ASSERT_EQ(boxes.size(), 1u);

    text.DrawSelection(m_ops);
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    RecordingCanvas::Primitive const& box = m_canvas.primitives[0];
    EXPECT_EQ(box.kind, "fan");
    EXPECT_EQ(box.colour, VS_RGBA(0, 0, 0, 255));
    // The size of one device pixel in world units, by which the black box must extend past the
    // selection on each side at the current zoom.
    double const pixel = m_ops.DeviceToWorld(1.0);
    ASSERT_EQ(box.vertices.size(), 4u);
    // The selection boxes are in text coordinates, so the layer's shift of 100 is added to x.
    // Vertices 0 and 2 of the fan are opposite corners, the minimum and the maximum.
    EXPECT_FLOAT_EQ(box.vertices[0].x, static_cast<float>(100 + boxes[0].GetMin().x - pixel));
    EXPECT_FLOAT_EQ(box.vertices[0].y, static_cast<float>(boxes[0].GetMin().y - pixel));
    EXPECT_FLOAT_EQ(box.vertices[2].x, static_cast<float>(100 + boxes[0].GetMax().x + pixel));
    EXPECT_FLOAT_EQ(box.vertices[2].y, static_cast<float>(boxes[0].GetMax().y + pixel));
    ASSERT_EQ(m_adaptor.seen.size(), 1u) << "the selected glyphs, drawn once";
    // The sampled colour was 10, 20, 30, 40, so opaque white shows that the selection transform
    // ignores both the input colour and its alpha.
    EXPECT_EQ(m_adaptor.seen[0].colour, VS_RGBA(255, 255, 255, 255));
    EXPECT_FLOAT_EQ(m_adaptor.seen[0].model[12], 100.0f);
    EXPECT_EQ(m_ops.GetColorTransform(), CGraphicOps::DefaultColorTransform());
    EXPECT_EQ(m_ops.GetModelMatrix(), VS_Matrix::CreateIdentity());
}

TEST_F(Drawing, a_selection_of_nothing_or_of_blanks_draws_nothing)
{
    GR_TestFonts blanks{GR_TestFonts::Options{.blankSpace = true, .clockwise = true}};
    UT_Link<const GR_TextFontAccess>::Scope const fonts(&blanks);
    GR_TextLayer& text = AddText(m_drawing, 0);
    text.insertString(UT_String("a  "));
    // The return and the "b" after it let the selection cover a line end without reaching the end
    // of the text.
    text.insertCharacter(GR_TextLayer::usEol);
    text.insertCharacter('b');
    text.DrawSelection(m_ops); // no selection
    text.setCursor(1);
    // Starting behind the "a", three steps take in only characters without a visible shape, so
    // neither black boxes nor glyph layers may appear.
    for (int i = 0; i < 3; ++i)
        text.incrementSelection(); // two spaces and the return
    text.DrawSelection(m_ops);
    EXPECT_TRUE(m_canvas.primitives.empty());
    EXPECT_TRUE(m_adaptor.drawn.empty());
}
