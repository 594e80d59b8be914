#pragma once
// The two-layer scene the back ends' layer-picture tests draw: a back drawing
// of a filled square, crossing see-through lines and a slanted thick line,
// and a front drawing of slanted lines over it, with the colour transform
// and the edits the tests apply between frames, and the onion skins the
// front drawing may show as.

#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "C3DFunction.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_GraphicOpsAplhaWashColorTransform.h"
#include "GR_GraphicOpsColorTransform.h"
#include "GR_GraphicOpsColorWashColorTransform.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "GR_ImageRenderer.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LayerRenderer.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_TestFonts.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "PaletteTestUtil.h"
#include "SP_PegDrawingObj.h"
#include "UT_Coordinate.h"
#include "UT_Link.h"
#include "UT_NodePosition.h"
#include "VS_CanvasObjManager.h"
#include "VS_Matrix.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>

namespace layerpicturetest {

inline CM_ColorId_t const kGreen(211);
inline CM_ColorId_t const kBlue(212);

// Halves red, adds to blue: a colour transform told by its channels alone,
// as an element's colour settings give.
class ChannelColours : public GR_GraphicOpsColorTransform
{
public:
    explicit ChannelColours(float red)
    {
        float const multipliers[4] = {red, 1.0f, 1.0f, 1.0f};
        float const offsets[4] = {0.0f, 0.0f, 60.0f, 0.0f};
        SetChannelTransform(multipliers, offsets);
    }
    bool IsChannelTransform() const override { return true; }
};

// One layer of one drawing.
struct OneLayerDrawing
{
    GR_VectorDrawingObj object;
    GR_Layer* layer = nullptr;

    OneLayerDrawing()
    {
        layer = new GR_Layer(&object, GR_Layer::Default);
        UT_NodePosition position(0);
        position.Append(0);
        object.InsertNodeAt(position, *new GR_LayerNode(layer));
    }
    ~OneLayerDrawing() { VS_CanvasObjManager::Instance().DestroyAllCanvasObj(layer->GetCanvasObjId()); }

    void Line(std::initializer_list<GR_Point2d> points, GR_LineStyle const& style)
    {
        GR_StrokeData data;
        for (GR_Point2d const& p : points)
            data.m_path.Append(p, true);
        data.m_lineStyle = style;
        auto* stroke = new GR_VectorStroke(data, layer);
        if (!layer->Insert(stroke))
            delete stroke;
    }
};

// The colours and both drawings, drawn in a scene view's mode.
inline void BuildScene(palettetest::Palettes& palettes, OneLayerDrawing& back, OneLayerDrawing& front)
{
    palettes.Add(kGreen, CM_Color::kSolid, {CM_Rgba(0, 200, 0, 120)});
    palettes.Add(kBlue, CM_Color::kSolid, {CM_Rgba(0, 0, 255, 255)});
    back.Line({{8, 8}, {40, 8}, {40, 40}, {8, 40}, {8, 8}}, GR_LineStyle());
    if (GR_Contour* square = back.layer->FindContainingContour({20, 20}))
        square->SetContourColor(GR_Color::CreateWith(palettetest::kRed));
    back.Line({{4, 60}, {90, 70}}, GR_LineStyle(GR_LineStyle::ThickLine, kGreen, 5.0f));
    back.Line({{30, 90}, {60, 20}}, GR_LineStyle(GR_LineStyle::ThickLine, kGreen, 4.3f));
    back.Line({{50, 10}, {88, 47.5}}, GR_LineStyle(GR_LineStyle::ThickLine, kBlue, 2.7f));
    front.Line({{10, 85}, {85, 15}}, GR_LineStyle(GR_LineStyle::ThickLine, kBlue, 1.6f));
    front.Line({{12.3, 50.2}, {70.7, 92.1}}, GR_LineStyle(GR_LineStyle::ThickLine, kGreen, 3.1f));
    palettes.ops.SetRenderMode(false);
}

// The edits between frames: a line more on the front layer, on the back one.
inline void ChangeFront(OneLayerDrawing& front)
{
    front.Line({{5, 20}, {91, 33}}, GR_LineStyle(GR_LineStyle::ThickLine, kBlue, 3.3f));
}
inline void ChangeBack(OneLayerDrawing& back)
{
    back.Line({{20, 5}, {33, 91}}, GR_LineStyle(GR_LineStyle::ThickLine, kGreen, 2.2f));
}

// Frames while the back layer changes frame after frame, then stands still:
// frame(name, layers from pictures, pictures kept) draws and checks each.
template <class Frame> void PlayChangingBackLayer(OneLayerDrawing& back, Frame frame)
{
    struct Step
    {
        char const* name;
        bool changeBack;
        long fromPictures;
        std::size_t kept;
    };
    Step const steps[] = {
        {"first frame", false, 0, 2},
        {"from pictures", false, 2, 2},
        {"the back layer changed: pictures taken", true, 0, 2},
        {"changed again: its picture went unused, none taken", true, 0, 0},
        {"and again", true, 0, 0},
        {"standing still: pictures taken", false, 0, 2},
        {"from pictures again", false, 2, 2},
    };
    for (Step const& step : steps) {
        if (step.changeBack)
            ChangeBack(back);
        frame(step.name, step.fromPictures, step.kept);
    }
}

// The 96 x 96 view over the drawings, moved right by shift pixels, at that
// depth.
inline void SetView(CGraphicOps& ops, float shift, float depth = 0.0f)
{
    VS_Matrix view = VS_Matrix::CreateIdentity();
    view.Scale(1.0f / 48.0f, 1.0f / 48.0f, 1.0f);
    view.Translate(-1.0f + shift / 48.0f, -1.0f, depth);
    ops.SetViewMatrix(view);
}

// The frames both back ends draw as the layers, their colours and the view
// change: frame(name, the back layer's colours, how many layers come from
// pictures) draws and checks one frame, moveView(pixels) moves the view.
template <class Frame, class MoveView>
void PlayLayerChanges(OneLayerDrawing& back, OneLayerDrawing& front, Frame&& frame, MoveView&& moveView)
{
    ChannelColours colours(0.5f);
    ChannelColours otherColours(0.25f);
    GR_GraphicOpsColorTransform* identity = CGraphicOps::DefaultColorTransform();
    frame("first frame: both layers drawn", identity, 0);
    frame("second frame: both from pictures", identity, 2);
    frame("third frame: both from pictures", identity, 2);

    ChangeFront(front);
    frame("the front layer changed: the back one still from its picture", identity, 1);
    frame("both from pictures again", identity, 2);

    ChangeBack(back);
    frame("the back layer changed: both drawn, the front one lies over it", identity, 0);
    frame("both from pictures again after the back layer changed", identity, 2);

    frame("the back layer's colours changed", &colours, 0);
    frame("from pictures with the colours", &colours, 2);
    frame("other colours", &otherColours, 0);
    frame("from pictures with the other colours", &otherColours, 2);

    moveView(0.37f);
    frame("the view moved by part of a pixel: both drawn again", &otherColours, 0);
    frame("from pictures at the new place", &otherColours, 2);
}

// The frames both back ends draw with the front drawing shown as an onion
// skin is, tinted, see-through or pale: frame(name, the front layer's
// transform, how many layers come from pictures) draws and checks one frame.
// Each change of the onion skin's colour, opacity or paleness draws it
// again; a frame alike the one before comes whole from pictures.
template <class Frame> void PlayOnionSkinChanges(Frame&& frame)
{
    GR_GraphicOpsColorWashColorTransform tinted(0.6f, 0xF05030ul, 0.75f);
    GR_GraphicOpsColorWashColorTransform otherTint(0.6f, 0x3050F0ul, 0.75f);
    GR_GraphicOpsColorWashColorTransform moreSeeThrough(0.6f, 0xF05030ul, 0.5f);
    GR_GraphicOpsColorWashColorTransform paler(0.725f, 0xF05030ul, 0.5f);
    GR_GraphicOpsAplhaWashColorTransform seeThrough(0.5f);
    GR_GraphicOpsAplhaWashColorTransform lessSeeThrough(0.75f);
    GR_GraphicOpsWashColorTransform pale(0.725f);
    GR_GraphicOpsWashColorTransform palest(0.85f);
    struct Step
    {
        char const* name;
        GR_GraphicOpsColorTransform* onionSkin;
        long fromPictures;
    };
    Step const steps[] = {
        {"first frame with the onion skin", &tinted, 0},
        {"both from pictures", &tinted, 2},
        {"the onion skin's colour changed", &otherTint, 1},
        {"from pictures with the other colour", &otherTint, 2},
        {"the first colour again, from the pictures kept of it", &tinted, 2},
        {"from pictures with the first colour", &tinted, 2},
        {"more see-through", &moreSeeThrough, 1},
        {"from pictures more see-through", &moreSeeThrough, 2},
        {"paler", &paler, 1},
        {"from pictures paler", &paler, 2},
        {"see-through alone, as opaque", &seeThrough, 1},
        {"from pictures see-through", &seeThrough, 2},
        {"less see-through", &lessSeeThrough, 1},
        {"from pictures less see-through", &lessSeeThrough, 2},
        {"pale and opaque", &pale, 1},
        {"from pictures pale", &pale, 2},
        {"palest", &palest, 1},
        {"from pictures palest", &palest, 2},
        {"no onion skin", CGraphicOps::DefaultColorTransform(), 1},
        {"from pictures without it", CGraphicOps::DefaultColorTransform(), 2},
    };
    for (Step const& step : steps)
        frame(step.name, step.onionSkin, step.fromPictures);
}

// A frame of a loop parting at the front layer: the front layer's
// transform, how many layers come from pictures and how many pictures are
// kept after it.
struct PartingStep
{
    char const* name;
    GR_GraphicOpsColorTransform* front;
    long fromPictures;
    std::size_t kept;
};

// A loop of frames parting at the front layer, as the first and the last
// frames of a loop show one onion skin fewer: frame(name, the front layer's
// transform, how many layers come from pictures, how many pictures the frame
// runs through). Each way of parting keeps its pictures, so from the second
// time round every frame comes whole from pictures.
template <class Frame> void PlayPartingFrames(Frame&& frame)
{
    GR_GraphicOpsColorWashColorTransform before(0.6f, 0xF05030ul, 0.75f);
    GR_GraphicOpsColorWashColorTransform after(0.6f, 0x3050F0ul, 0.75f);
    GR_GraphicOpsColorTransform* const plain = CGraphicOps::DefaultColorTransform();
    PartingStep const steps[] = {
        {"first frame", plain, 0, 2},
        {"alike", plain, 2, 2},
        {"parting with the first wash", &before, 1, 2},
        // Changed where the frame before changed: no picture yet.
        {"parting with the other wash", &after, 1, 1},
        {"back to the plain front", plain, 2, 2},
        {"the first wash again", &before, 2, 2},
        {"the other wash again, kept now", &after, 1, 2},
        {"plain again", plain, 2, 2},
        {"plain alike", plain, 2, 2},
    };
    for (int loop = 0; loop < 2; ++loop)
        for (PartingStep const& step : steps)
            frame(step.name, step.front, loop == 0 ? step.fromPictures : 2L,
                  loop == 0 ? step.kept : std::size_t(2));
}

// A bitmap's outline drawn between the layers, as a selected bitmap
// element's is: the box of a 4 pixels wide bitmap, 70 pixels wide on the
// view and as high as the bitmap's height says.
struct BitmapOutline
{
    BM_ZQVBitmap bitmap;
    GR_ImageRenderer renderer;

    explicit BitmapOutline(std::uint32_t height) { SetHeight(height); }
    void SetHeight(std::uint32_t height) { bitmap.Assign(new BM_PixelMap<BM_PixelGray8>(4, height)); }
    void Draw(CGraphicOps& ops)
    {
        VS_Matrix const model = ops.GetModelMatrix();
        float const scale = 70.0f / static_cast<float>(UT_COORDINATE_WORLD_SIZE);
        VS_Matrix fit = VS_Matrix::CreateIdentity();
        fit.Scale(scale, scale, 1.0f);
        fit.Translate(48.3f, 47.6f, 0.0f);
        ops.SetModelMatrix(fit * model);
        renderer.DrawBoundingDox(ops, &bitmap, VS_RGBA(250, 0, 250, 255));
        ops.SetModelMatrix(model);
    }
};

// A peg's motion path with its frame ticks drawn between the layers, as the
// camera view draws a peg: from (10, 20) to (80, 70) in nine frames, its
// current-frame mark at frame (at the start, clear of the front layer).
struct PegPath
{
    std::unique_ptr<AS_PegLevelObj> peg{AS_PegLevelObj::BuildPeg(UT_String("Peg"), 2001, 10)};
    int frame = 0;

    PegPath() { Key(*peg); }
    static void Key(AS_PegLevelObj& peg)
    {
        short number = 0;
        peg.GetPegMotionPath()->MakeKeyPoint(C3DPoint(10.0f, 20.0f, 0.0f), 0.0, number, false, false, 0.0);
        peg.GetPegMotionPath()->MakeKeyPoint(C3DPoint(80.0f, 70.0f, 0.0f), 9.0, number, false, false, 0.0);
        peg.GetPegMotionPath()->MakeDirty();
    }
    // The path's end moves.
    void Move()
    {
        short number = 0;
        peg->GetPegMotionPath()->MakeKeyPoint(C3DPoint(60.0f, 85.0f, 0.0f), 9.0, number, false, false, 0.0);
        peg->GetPegMotionPath()->MakeDirty();
    }
    void Draw(CGraphicOps& ops)
    {
        ops.SetWindowCoord(0, 0, 96, 96);
        SP_PegDrawingObj drawing(peg.get());
        drawing.DrawCatmullCurve(ops, false, false, true, frame, false, false);
    }
};

// The same path of a peg in a scene, the current level, showing the ghost
// of its child element's path: its own path moved by where the element
// stands off the peg (offset, moved by the tests from frame to frame), and
// a ring on it at frame.
struct PegGhosts
{
    CDopeSheetObj scene;
    AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), 2001, 10);
    AS_VectorGraphicLevelObj* element = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), 2002);
    int frame = 0;
    GR_Point2d offset;
    bool ticks = true;

    PegGhosts()
    {
        scene.Initialize(AS_DopeSheetId(1), UT_String("Scene"), nullptr);
        scene.AddLevel(peg);
        scene.AddLevel(element);
        AS_SPCompositionOrder& order = *scene.GetSPCompositionOrder();
        int const pegNode = order.GetIdxFromLevelId(peg->GetLevelId());
        int const elementNode = order.GetIdxFromLevelId(element->GetLevelId());
        order.ChangeParent(elementNode, pegNode);
        order.SetSceneVisible(pegNode, true);
        order.SetSceneVisible(elementNode, true);
        PegPath::Key(*peg);
        AS_GlobalCellIteratorObservable.Initialize(&scene, &order);
        AS_GlobalCellIteratorObservable.SetCurrentPos(
            0, order.GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, peg->GetLevelId()));
    }
    ~PegGhosts() { AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr); }
    PegGhosts(PegGhosts const&) = delete;
    PegGhosts& operator=(PegGhosts const&) = delete;

    void Draw(CGraphicOps& ops)
    {
        element->SetElementOffsetEW(offset.x);
        element->SetElementOffsetNS(offset.y);
        ops.SetWindowCoord(0, 0, 96, 96);
        SP_PegDrawingObj drawing(peg);
        drawing.DrawCatmullCurve(ops, false, true, ticks, frame, false, false);
    }
};

// A text element's outline drawn between the layers, as a selected text
// layer's is: its glyphs' outlines and its box, in the test fonts.
struct TextOutline
{
    GR_TestFonts fonts;
    UT_Link<const GR_TextFontAccess>::Scope installed{&fonts};
    GR_VectorDrawingObj drawing;
    GR_TextLayer* text = new GR_TextLayer;
    VS_RGBA colour{250, 0, 250, 255};

    // Where the text lies on the view: its first box 46 pixels wide.
    VS_Matrix fit = VS_Matrix::CreateIdentity();

    TextOutline()
    {
        text->insertString(UT_String("Ab"));
        UT_NodePosition position;
        position.Append(0);
        position.Append(0);
        drawing.InsertTextNodeAt(position, *new GR_TextNode(text));
        GR_Point2d corners[4];
        text->getTransfoBox(corners);
        GR_Box2d box;
        for (GR_Point2d const& corner : corners)
            box.AddClosed(corner);
        float const scale = 46.0f / static_cast<float>(box.GetMax().x - box.GetMin().x);
        fit.Translate(static_cast<float>(-box.GetMin().x), static_cast<float>(-box.GetMin().y), 0.0f);
        fit.Scale(scale, scale, 1.0f);
        fit.Translate(12.3f, 20.6f, 0.0f);
    }
    void Draw(CGraphicOps& ops)
    {
        VS_Matrix const model = ops.GetModelMatrix();
        ops.SetModelMatrix(fit * model);
        GR_LayerRenderer().DrawTextLayerOutline(ops, text, colour);
        ops.SetModelMatrix(model);
    }
};

// What the tests draw on the fly between the layers, each with its change.
struct DrawingsBetweenLayers
{
    struct Case
    {
        char const* name;
        std::function<void(CGraphicOps&)> draw;
        std::function<void()> change;
    };
    BitmapOutline outline{3};
    PegPath peg;
    TextOutline text;
    Case const cases[4] = {
        {"a bitmap's outline", [this](CGraphicOps& ops) { outline.Draw(ops); },
         [this] { outline.SetHeight(4); }},
        {"a peg's path", [this](CGraphicOps& ops) { peg.Draw(ops); }, [this] { peg.Move(); }},
        {"a text layer's outline, its text changed", [this](CGraphicOps& ops) { text.Draw(ops); },
         [this] { text.text->insertString(UT_String("c")); }},
        {"a text layer's outline, its colour changed", [this](CGraphicOps& ops) { text.Draw(ops); },
         [this] { text.colour = VS_RGBA(0, 160, 250, 255); }},
    };
};

// Frames with something drawn on the fly between the two layers (a
// bitmap's outline, a peg, a text layer's outline): frame(name, how many of
// the three come from pictures) draws and checks one; change() changes what
// it draws. It no longer ends the run: the front layer over it comes from
// its picture too.
template <class Frame, class Change> void PlayDrawingBetweenLayers(Frame&& frame, Change&& change)
{
    frame("first frame", 0);
    frame("all three from pictures", 3);
    frame("all three again", 3);
    change();
    frame("what lies between changed: it and the front layer drawn", 1);
    frame("all three from pictures after the change", 3);
}

// How many of the three layers (the back layer, the path, the front layer)
// a frame of a peg between them takes from pictures and how many pictures
// are kept after it: on a back end that draws a layer crossing a mark over
// it, and on one that lays the layer's picture over the mark where it can.
struct MarkCounts
{
    long fromPictures;
    std::size_t kept;
    long fromPicturesLaidOver;
    std::size_t keptLaidOver;
};

// Frames of a peg's path between the layers while its current-frame mark
// moves, as in playback: with the peg at each frame, frame(name, how many
// of the three layers come from pictures, pictures kept) draws and checks
// one. The path and the front layer over it come from their pictures while
// the front layer misses the mark; where the front layer crosses the mark
// (frames 5 and 6) it is drawn over it and keeps its picture, or its
// picture is laid over the mark.
template <class Frame> void PlayMovingMark(PegPath& peg, Frame&& frame, bool laysOver)
{
    struct Step
    {
        char const* name;
        int pegFrame;
        MarkCounts counts;
    };
    // Pictures of the back layer, the path and the front layer; the mark
    // stands in the run by its kind and keeps none.
    Step const steps[] = {
        {"first frame", 0, {0, 3, 0, 3}},
        {"the mark moved: all three from pictures", 1, {3, 3, 3, 3}},
        {"moved back", 0, {3, 3, 3, 3}},
        {"moved on", 1, {3, 3, 3, 3}},
        {"the front layer crosses the mark", 5, {2, 3, 3, 3}},
        {"crosses it again", 6, {2, 3, 3, 3}},
        {"clear of the mark: all three from pictures", 1, {3, 3, 3, 3}},
        {"and still", 0, {3, 3, 3, 3}},
        {"all three from pictures again", 1, {3, 3, 3, 3}},
    };
    for (Step const& step : steps) {
        peg.frame = step.pegFrame;
        frame(step.name, laysOver ? step.counts.fromPicturesLaidOver : step.counts.fromPictures,
              laysOver ? step.counts.keptLaidOver : step.counts.kept);
    }
}

// A frame of a current peg's ghosts between the layers: the peg's frame,
// where its child stands off it, and the counts.
struct GhostStep
{
    char const* name;
    int pegFrame;
    GR_Point2d offset;
    MarkCounts counts;
};
template <class Frame, std::size_t N>
void PlayGhostSteps(PegGhosts& peg, Frame&& frame, bool laysOver, GhostStep const (&steps)[N])
{
    for (GhostStep const& step : steps) {
        peg.frame = step.pegFrame;
        peg.offset = step.offset;
        frame(step.name, laysOver ? step.counts.fromPicturesLaidOver : step.counts.fromPictures,
              laysOver ? step.counts.keptLaidOver : step.counts.kept);
    }
}

// Frames of a current peg's path between the layers while it shows the ghost
// of its child's path, which moves from frame to frame as its mark does:
// with the peg at each frame and offset, frame(name, how many of the
// three layers come from pictures, pictures kept) draws and checks one.
// The path and the front layer come from their pictures while neither
// reaches the ghost or the mark; one that does is drawn over it, or its
// picture laid over it, and the layers over it still come from theirs.
template <class Frame> void PlayMovingGhosts(PegGhosts& peg, Frame&& frame, bool laysOver)
{
    // Off to the left the ghost misses the path and the front layer, its
    // ring by the view's edge; moved right it crosses the front layer's
    // blue line, moved onto the peg's path it crosses the path too.
    GhostStep const steps[] = {
        {"first frame", 0, {-70, 0}, {0, 3, 0, 3}},
        {"the ghost and the mark moved: all three from pictures", 1, {-72, 2}, {3, 3, 3, 3}},
        {"moved on", 8, {-74, 4}, {3, 3, 3, 3}},
        {"moved back", 0, {-76, 6}, {3, 3, 3, 3}},
        {"the front layer crosses the ghost where its lines cross", 1, {-30, 0}, {2, 3, 2, 3}},
        {"crosses it elsewhere", 0, {-32, 2}, {2, 3, 2, 3}},
        {"the ghost crosses the path: the path drawn over it", 8, {-4, 4}, {1, 3, 2, 3}},
        {"clear of both: all three from pictures", 1, {-70, 0}, {3, 3, 3, 3}},
        {"all three from pictures again", 0, {-72, 2}, {3, 3, 3, 3}},
        {"and on", 8, {-74, 4}, {3, 3, 3, 3}},
    };
    PlayGhostSteps(peg, frame, laysOver, steps);
}

// Frames while the ghost lies along the peg's path and crosses the front
// layer, moving a little every frame as in playback, the path and the front
// layer standing still: the path, whose thin line joins (and frame ticks,
// when shown) every few pixels cannot be laid over the ghost, is drawn over
// it in its place; the front layer over them comes from its picture, laid
// over the ghost where the back end can, else drawn over it too.
// With the frame ticks and without, each from a first frame of its own
// after restart().
template <class Frame, class Restart>
void PlayGhostCrossingPath(PegGhosts& peg, Frame&& frame, bool laysOver, Restart&& restart)
{
    GhostStep const steps[] = {
        {"first frame, the ghost clear of both", 0, {-70, 0}, {0, 3, 0, 3}},
        {"from pictures", 1, {-72, 2}, {3, 3, 3, 3}},
        {"the ghost comes onto the path, across the front layer", 8, {-4, 4}, {1, 3, 2, 3}},
        {"moves along them", 0, {-5, 5}, {1, 3, 2, 3}},
        {"and on", 1, {-3, 3}, {1, 3, 2, 3}},
        {"and on", 8, {-6, 6}, {1, 3, 2, 3}},
        {"and back", 0, {-4, 4}, {1, 3, 2, 3}},
        {"clear of both again: all three from pictures", 1, {-70, 0}, {3, 3, 3, 3}},
    };
    for (bool ticks : {true, false}) {
        SCOPED_TRACE(ticks ? "with frame ticks" : "without frame ticks");
        peg.ticks = ticks;
        restart();
        PlayGhostSteps(peg, frame, laysOver, steps);
    }
}

} // namespace layerpicturetest
