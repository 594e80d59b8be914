/*
 * Turns a cell's vector drawing into SWF characters and places them in a frame. ExportDrawing has
 * the optimizer simplify a copy, makes each layer a group of one shape, and caches that shape by
 * drawing object so that later calls only place it, followed by the drawing's texts.
 * ExportOrderOptimizedStrokes cuts the pen's path into strokes of one style and asks GetLineColor
 * and GetContourColor for the colours. The lower steps read the colour context, m_costCode,
 * m_glyphs and m_m12 from members, so these must be set before a layer is exported.
 */
#include "FL_ExportDrawing.h"

#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "BM_Bitmap.h"
#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CM_Texture.h"
#include "DB_CopyObject.h"
#include "FL_DrawingScale.h"
#include "FL_ExportBitmap.h"
#include "FL_SizeReporter.h"
#include "GR_BezierDiscretizer.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_Matrix2x3.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "flaCharacterInfo.h"
#include "flaColor.h"
#include "flaFrame.h"
#include "flaGeometry.h"
#include "flaMovie.h"
#include "flaPalette.h"
#include "flaStroke.h"
#include "flaTextGeometry.h"

#include <cmath>
#include <memory>

namespace {

// Callers pass the transform that acts first as a and the one that acts on its result as b;
// swapping them would change where offsets end up.
flaMatrix Followed(flaMatrix const& a, flaMatrix const& b)
{
    flaMatrix out;
    out.Multiply(a, b);
    return out;
}

// Keeps the x and y axes and the translation in elements 12 and 13. Element 15 is not divided out
// here, unlike in ExportDrawing's size correction.
flaMatrix TwoD(VS_Matrix const& m)
{
    return flaMatrix(m[0], m[1], m[4], m[5], m[12], m[13]);
}

flaRGBA ToRgba(CM_Rgba const& c)
{
    return flaRGBA{c.r, c.g, c.b, c.a};
}

} // namespace

// palettes is kept as a pointer, movie and bitmaps as references, so all three must outlive this
// object.
FL_ExportDrawing::FL_ExportDrawing(flaMovie& movie, FL_ExportBitmap& bitmaps, CM_PaletteList const& palettes,
                                   VS_Matrix const& m12, FL_SizeReporter* sizeReporter,
                                   AS_DopeSheetId const& scene)
    : m_bitmaps(bitmaps), m_palettes(&palettes), m_movie(movie), m_optimizer(palettes, scene), m_m12(m12),
      m_sizeReporter(sizeReporter), m_scene(scene)
{
}

// The optimizer holds its own copy of the context, so both are switched together. Shapes and texts
// already cached keep the colours they were made with.
void FL_ExportDrawing::SetColorContext(CM_PaletteList const& palettes, AS_DopeSheetId const& scene)
{
    m_palettes = &palettes;
    m_scene = scene;
    m_optimizer.SetPaletteList(palettes, scene);
}

void FL_ExportDrawing::MergeDrawings(GR_VectorDrawingObj* source, GR_VectorDrawingObj* target,
                                     VS_Matrix const& matrix)
{
    m_optimizer.MergeDrawings(source, target, matrix);
}

flaPoint FL_ExportDrawing::Map(GR_Point2d const& p) const
{
    double x = 0.0, y = 0.0;
    m_m12.TransformVector2D(p.x, p.y, &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool FL_ExportDrawing::ExportLevel(flaFrame& frame, unsigned& depth, unsigned cellFrame,
                                   flaMatrix const& placement, AS_DrawingLevelObj& level, unsigned costParent,
                                   flaColorXForm const& colourTransform, int maskCount, float maxScale,
                                   bool merge)
{
    AS_DopeSheetDrawingObj* drawing = level.GetDrawing(cellFrame);
    if (!drawing)
        return false;
    return ExportDrawing(frame, depth, drawing->GetName(), drawing, placement, costParent, colourTransform,
                         maskCount, maxScale, merge);
}

// The first call for a drawing fixes its shape: maxScale, merge and the colour context are not
// part of the cache key, so a later call with other values places the same shape. Returns false
// with depth untouched when there is neither a shape nor a text.
bool FL_ExportDrawing::ExportDrawing(flaFrame& frame, unsigned& depth, UT_String const& name,
                                     AS_DopeSheetDrawingObj* drawing, flaMatrix const& placement,
                                     unsigned costParent, flaColorXForm const& colourTransform, int maskCount,
                                     float maxScale, bool merge)
{
    auto* vector = drawing ? dynamic_cast<GR_VectorDrawingObj*>(drawing->GetDrawingObj()) : nullptr;
    // A drawing of texts alone still shows them.
    if (!vector || (vector->GetLayerCount() == 0 && !vector->GetBottomTextNode()))
        return false;
    double factor = 1.0;
    auto found = m_shapes.find(drawing);
    if (found != m_shapes.end()) {
        // A shape shrunk when it was made needs the same enlargement at each later placement.
        if (auto scale = m_scaleFactors.find(vector); scale != m_scaleFactors.end())
            factor = scale->second;
    } else {
        flaGeometry* kept = nullptr;
        if (vector->GetBottomLayerNode()) {
            // The id is taken before it is known whether a stroke will be written, so a drawing
            // that turns out empty leaves its id unused.
            auto shape = std::make_unique<flaGeometry>(m_movie.GetNewCharacterId());
            m_costCode = m_sizeReporter ? m_sizeReporter->AddItem(name, costParent) : 0;
            shape->SetCostCode(m_costCode);
            GR_VectorDrawingObj* copy = nullptr;
            DB_CopyObject(vector, copy, const_cast<CM_PaletteList*>(m_palettes), m_scene);
            std::unique_ptr<GR_VectorDrawingObj> owned(copy);
            if (copy) {
                int width = 0, height = 0;
                m_movie.GetFrameSize(width, height);
                m_optimizer.SetFrameSize(width, height);
                m_optimizer.SetCurrentDrawing(copy, maxScale);
                m_optimizer.CleanUpInvisibleStrokes();
                m_optimizer.ReduceDegreeAndCopyToSimplifiedMap(2, false);
                // The sign is ignored and 0 counts as 1: a maxScale of 2 or -2 gives a unit scale
                // of 2 / 5000 = 0.0004.
                double const scale = std::fabs(maxScale) > 0.0f ? std::fabs(maxScale) : 1.0;
                m_optimizer.SetUnitScale(scale / 5000.0, scale / 5000.0);
                m_optimizer.FilterLinearBeziers();
                m_optimizer.FilterColinearities();
                // An oversized drawing is stored smaller and enlarged when placed: a shrink of 0.5
                // records a factor of 2. The scaling acts on the simplified strokes, ahead of
                // Merge.
                double const shrink = FL_OversizeScale(width, vector->GetBox());
                if (shrink != 1.0) {
                    FL_ScaleSimplifiedStrokes(m_optimizer.GetSimplifiedMap(), shrink);
                    m_scaleFactors[vector] = 1.0 / shrink;
                    factor = 1.0 / shrink;
                }
                m_optimizer.Merge(merge);
                bool any = false;
                unsigned const count = copy->GetLayerCount();
                // ExportLayer stands left of the || so that it runs for each layer; the other way
                // round, the export would stop at the first layer with strokes.
                for (unsigned i = 0; i < count; ++i)
                    any = ExportLayer(*shape, copy->GetLayerAt(i)) || any;
                // Detach the optimizer before owned deletes the copy at the end of this block, or
                // it would be left with a dangling pointer.
                m_optimizer.SetCurrentDrawing(nullptr, maxScale);
                if (any && !shape->GetGroups().empty()) {
                    // The shape is handed to the movie and the cache holds a plain pointer.
                    // Without strokes, kept stays null and the unique_ptr discards the shape.
                    kept = shape.release();
                    m_movie.AddNewCharacter(kept);
                }
            }
            // ConvertBitmapColor charges bitmaps to this code, so it is dropped once the shape is
            // done.
            m_costCode = 0;
        }
        // A null is stored too, so a drawing without visible strokes is not copied and optimised
        // again in its next frame.
        found = m_shapes.emplace(drawing, kept).first;
    }
    std::vector<TextPlacement> const texts = ExportTexts(*vector, name, costParent);
    if (!found->second && texts.empty())
        return false;
    flaMatrix p = placement;
    if (factor != 1.0) {
        // The shrinking was done in scene units but the shape's points are in movie units, so the
        // factor goes between m12's inverse and m12. If m12 maps x to x / 5000 + 0.5, scene 10000
        // shrunk by 0.5 is stored as 1.5; going back to 5000, doubling and mapping again gives the
        // right 2.5. Scaling 1.5 directly would give 3.
        VS_Matrix scale;
        scale.ScaleMatrix(static_cast<float>(factor), static_cast<float>(factor), 1.0f);
        VS_Matrix inverse;
        inverse.MatrixInverse(m_m12);
        VS_Matrix const c = inverse * scale * m_m12;
        float const w = c[15] != 0.0f ? c[15] : 1.0f;
        p = Followed(flaMatrix(c[0] / w, c[1] / w, c[4] / w, c[5] / w, c[12] / w, c[13] / w), placement);
    }
    // depth goes up by one per character placed, the shape first, so the texts lie above it.
    auto place = [&](flaCharacter* character, flaMatrix const& matrix) {
        flaCharacterInfo info(character, static_cast<int>(depth), matrix, -1);
        info.SetColorTransform(colourTransform);
        // Every character of a mask clips up to the same group's end.
        if (maskCount > 0)
            info.SetClipDepth(static_cast<int>(depth) + maskCount - 1);
        frame.PlaceNewCharacterInFrame(info);
        ++depth;
    };
    if (found->second)
        place(found->second, p);
    int width = 0, height = 0;
    m_movie.GetFrameSize(width, height);
    // The frame is 1 wide and 1 / aspect high, with the scene's origin at its centre. At 1920 x
    // 1080 half the height is 0.28125, so a text at scene (-2500, 1406.25) lands on (0, 0), the
    // top left corner.
    double const aspect = height > 0 ? double(width) / double(height) : 1.0;
    // The off-diagonal terms change sign because y is flipped on both sides of the text's matrix;
    // sx and sy are flipped twice or not at all. They are not divided by 5000, since the text's
    // bounds and offsets have already been through m12's scale.
    for (auto const& [text, matrix] : texts) {
        // Scene units to the movie's, y turned downward.
        flaMatrix const inFrame(matrix.sx, -matrix.r0, -matrix.r1, matrix.sy,
                                static_cast<float>(matrix.tx / 5000.0 + 0.5),
                                static_cast<float>(matrix.ty / -5000.0 + 0.5 / aspect));
        // Texts are never shrunk with an oversized shape: no correction.
        place(text, Followed(inFrame, placement));
    }
    return true;
}

// Gives the layer its own group, even if nothing gets drawn into it, and tells whether a stroke
// arrived there.
bool FL_ExportDrawing::ExportLayer(flaGeometry& shape, GR_Layer* layer, bool optimised)
{
    if (!layer)
        return false;
    flaSubGeometry* group = shape.AddChildGeometry();
    if (optimised) {
        std::vector<GR_StrokeAccess> order;
        m_optimizer.FindOptimalTraversalOrder(layer, order);
        ExportOrderOptimizedStrokes(*group, order);
    } else {
        // The set spans all contours of the layer: a stroke that borders two fills lies on two
        // contours but is written once, with both of its colours.
        std::set<GR_VectorStroke const*> exported;
        for (auto contour = layer->GetContourBegin(); contour != layer->GetContourEnd(); ++contour)
            if (*contour)
                ExportContour(*group, exported, **contour);
    }
    // The cached colours were created by this group, and the fills are keyed by the address of a
    // GR_Color that may die with its drawing. Kept longer, an entry could give the next layer
    // another group's colour or match a new GR_Color at a reused address.
    m_lineColours.clear();
    m_fillColours.clear();
    return !group->GetStrokes().empty();
}

void FL_ExportDrawing::ExportContour(flaSubGeometry& group, std::set<GR_VectorStroke const*>& exported,
                                     GR_Contour const& contour)
{
    std::vector<GR_StrokeAccess> ring;
    contour.ForEachEnd([&](GR_StrokeAccess const& end) { ring.push_back(end); });
    if (ring.empty())
        return;
    // Start after the first stroke already written, so that each run of new
    // strokes is one piece.
    std::size_t start = 0;
    // In a ring A B C D where B is already written, start becomes 2 and the order C D A B: one run
    // of three. From A it would be two runs, A and C D. A start equal to the ring's size wraps to
    // 0.
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (exported.count(ring[i].GetStroke())) {
            start = i + 1;
            break;
        }
    std::vector<GR_StrokeAccess> run;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        GR_StrokeAccess const& end = ring[(start + k) % ring.size()];
        if (!exported.insert(end.GetStroke()).second) {
            // A stroke already written breaks the pen's path.
            ExportOrderOptimizedStrokes(group, run);
            run.clear();
            continue;
        }
        // The pen leaves this end and arrives at the stroke's other one.
        run.push_back(end.GetOtherEnd());
    }
    ExportOrderOptimizedStrokes(group, run);
}

void FL_ExportDrawing::ExportOrderOptimizedStrokes(flaSubGeometry& group,
                                                   std::vector<GR_StrokeAccess> const& order)
{
    int width = 0, height = 0;
    m_movie.GetFrameSize(width, height);
    // The tolerance is the geometric mean of the frame's sides times that of m12's scales: 1920 x
    // 1080 with scales of 1/5000 gives 1440 / 5000 = 0.288.
    double const tolerance = std::sqrt(double(width) * height * std::fabs(double(m_m12[0]) * m_m12[5]));
    GR_BezierDiscretizer discretizer(tolerance);
    std::unique_ptr<flaStroke> stroke;
    flaStyle style;
    flaPoint last;
    // Hands the finished stroke and a copy of its style to the group. A stroke of fewer than two
    // points draws nothing and is dropped.
    auto flush = [&]() {
        if (stroke && stroke->size() > 1)
            group.AddStroke(stroke.release(), new flaStyle(style));
        stroke.reset();
    };
    for (GR_StrokeAccess const& access : order) {
        GR_VectorStroke* source = access.GetStroke();
        GR_BezierPath2d path = source->GetPath();
        // The access names the end where the pen arrives. A path runs from head to tail, so
        // arriving at the head means walking it backwards.
        if (access.GetExtremity() == GR_StrokeAccess::Head)
            path.Reverse();
        if (path.GetNumPointsOnCurve() < 2)
            continue;
        flaColor* line = GetLineColor(source->GetLineStyle(), group);
        flaColor* right = GetContourColor(access.GetInsideColor(), group);
        flaColor* left = GetContourColor(access.GetOutsideColor(), group);
        flaPoint const start = Map(path.GetFromPoint());
        // Exact comparison works here: equal scene points pass through the same Map and give equal
        // floats.
        bool const disjoint = !stroke || start.x != last.x || start.y != last.y;
        unsigned const segments = path.GetNumSegments();
        for (unsigned s = 0; s < segments; ++s) {
            GR_Bezier2d b;
            path.GetBezier(static_cast<int>(s), b);
            unsigned const degree = b.GetDegree();
            flaStyle const wanted{degree == 2 ? 0 : 1, left, right, line};
            // Colours are compared by address, which is enough because the layer's caches return
            // the same flaColor for the same source colour.
            bool const restyle = !stroke || wanted.straight != style.straight ||
                                 wanted.fill0 != style.fill0 || wanted.fill1 != style.fill1 ||
                                 wanted.line != style.line;
            if (restyle || (s == 0 && disjoint)) {
                // flush writes with the current style, so it must come before style is replaced.
                flush();
                stroke = std::make_unique<flaStroke>();
                style = wanted;
                // A straight stroke holds its start once and then one point per line, so two lines
                // make 3 points. A curved stroke repeats the joints, so two quadratics make 6.
                if (style.straight)
                    stroke->push_back(Map(b.GetPoint(0)));
            }
            if (degree == 2) {
                for (unsigned i = 0; i < 3; ++i)
                    stroke->push_back(Map(b.GetPoint(i)));
            } else if (degree == 3) {
                std::vector<GR_Point2d> points;
                // Cubics are flattened and join straight strokes; the first point is skipped
                // because the stroke already ends there.
                discretizer.Discretize(b, points);
                for (std::size_t i = 1; i < points.size(); ++i)
                    stroke->push_back(Map(points[i]));
            } else {
                stroke->push_back(Map(b.GetPoint(degree)));
            }
            last = stroke->back();
        }
    }
    flush();
}

flaColor* FL_ExportDrawing::GetContourColor(UT_SharedPtr<GR_Color> const& colour, flaSubGeometry& group)
{
    GR_Color const* grColour = colour.get();
    if (!grColour)
        return nullptr;
    if (auto found = m_fillColours.find(grColour); found != m_fillColours.end())
        return found->second;
    flaColor* converted = ConvertColor(grColour->GetColorID(), grColour, 0.0f, group);
    // The glyph's own colour is not what shows, but its outline still needs a fill.
    if (!converted && m_glyphs)
        converted = group.CreateSolidColour(flaRGBA{0, 0, 0, 255}, 0);
    // Failures are cached as null as well, so an unknown colour is looked up once per layer.
    m_fillColours[grColour] = converted;
    if (converted)
        AddColourToPaletteInformation(*converted, false);
    return converted;
}

flaColor* FL_ExportDrawing::GetLineColor(GR_LineStyle const& style, flaSubGeometry& group)
{
    int const type = style.GetLineType();
    if (type < 3)
        return nullptr;
    float width = 0.0f;
    // Twice the thickness at m12's mean scale: thickness 10 at a scale of 1/5000 gives 2 * 10 /
    // 5000 = 0.004. Type 3 keeps width 0.
    if (type == 4)
        width = static_cast<float>(2.0 * std::sqrt(std::fabs(double(m_m12[0]) * m_m12[5])) *
                                   style.GetThickness());
    // The width is part of the key because one colour drawn at two widths needs two line styles.
    auto const key = std::make_pair(style.GetColorID().AsInt64(), width);
    if (auto found = m_lineColours.find(key); found != m_lineColours.end())
        return found->second;
    flaColor* converted = ConvertColor(style.GetColorID(), nullptr, width, group);
    m_lineColours[key] = converted;
    if (converted && converted->type == flaColor::eLine)
        AddColourToPaletteInformation(*converted, true);
    return converted;
}

// Applies base, then the colour's own matrix in the scene, then m12 into movie units.
flaMatrix FL_ExportDrawing::GetMatrix(flaMatrix const& base, GR_Color const* colour) const
{
    flaMatrix own;
    if (colour) {
        GR_Matrix2x3 const& m = colour->GetMatrix();
        own = flaMatrix(float(m.m00), float(m.m01), float(m.m10), float(m.m11), float(m.tx), float(m.ty));
    }
    return Followed(Followed(base, own), TwoD(m_m12));
}

// A null colour asks for a line, otherwise for a fill. Lines take plain colours only: a texture
// gives opaque black, a gradient its first stop.
flaColor* FL_ExportDrawing::ConvertColor(CM_ColorId_t const& id, GR_Color const* colour, float width,
                                         flaSubGeometry& group)
{
    if (!m_palettes)
        return nullptr;
    CM_StylizedColor const found = m_palettes->GetColor(m_scene, id);
    if (!found.m_color)
        return nullptr;
    long long const colourId = id.AsInt64();
    if (found.m_color->GetKindOfColor() == CM_BaseColorObj::kTexture) {
        auto const* texture = dynamic_cast<CM_Texture const*>(found.m_color);
        if (!colour)
            return group.CreateLineColour(width, flaRGBA{0, 0, 0, 255}, colourId);
        return ConvertBitmapColor(id, texture ? texture->GetBitmap(found.m_style) : nullptr, colour, group);
    }
    auto const* solid = dynamic_cast<CM_Color const*>(found.m_color);
    if (!solid)
        return nullptr;
    auto first = solid->Begin(found.m_style);
    // A colour without stops counts as opaque black.
    CM_Rgba const rgba = first != solid->End(found.m_style) ? (*first).m_color : CM_Rgba(0, 0, 0, 255);
    if (!colour)
        return group.CreateLineColour(width, ToRgba(rgba), colourId);
    CM_Color::enColorType const type = solid->GetColorType();
    if (type == CM_Color::kSolid)
        return group.CreateSolidColour(ToRgba(rgba), colourId);
    int frameWidth = 0, frameHeight = 0;
    m_movie.GetFrameSize(frameWidth, frameHeight);
    float const w = static_cast<float>(frameWidth);
    flaMatrix base;
    flaColor::ColorType kind = flaColor::eLinearGradient;
    // The radial base has twice the linear one's scale and is centred on 0 instead of 0.5: for a
    // width of 1920, 2.34375 against 1.171875. Both turn y over.
    if (type == CM_Color::kLinearGradient) {
        base = flaMatrix(w / 1638.4f, 0.0f, 0.0f, -w / 1638.4f, 0.5f, 0.5f);
    } else if (type == CM_Color::kCircularGradient) {
        base = flaMatrix(w / 819.2f, 0.0f, 0.0f, -w / 819.2f, 0.0f, 0.0f);
        kind = flaColor::eRadialGradient;
    } else {
        return nullptr;
    }
    flaGradientSteps steps;
    // Stops beyond kMaxSteps are left out.
    for (auto it = solid->Begin(found.m_style);
         it != solid->End(found.m_style) && steps.count < flaGradientSteps::kMaxSteps; ++it) {
        CM_GradientData const marker = *it;
        steps.colors[steps.count] = ToRgba(marker.m_color);
        // The factor stays just under 256 so that position 1.0 gives 255 and not 256, which does
        // not fit the byte; 0.5 gives 127.
        steps.ratios[steps.count] =
            static_cast<unsigned char>(255.9999 * std::clamp(marker.m_position, 0.0, 1.0));
        ++steps.count;
    }
    return group.CreateGradientColour(kind, GetMatrix(base, colour), steps, colourId);
}

flaColor* FL_ExportDrawing::ConvertBitmapColor(CM_ColorId_t const& id, BM_Bitmap const* bitmap,
                                               GR_Color const* colour, flaSubGeometry& group)
{
    // An empty picture is not stored: it could show nothing.
    bool const usable = bitmap && bitmap->GetWidth() > 0 && bitmap->GetHeight() > 0;
    int const bitmapId = usable ? m_bitmaps.AddBitmapToMovie(*bitmap, m_costCode) : -1;
    // A picture that is missing, empty or cannot be encoded shows as half-transparent black, so
    // the area stays visible.
    if (bitmapId < 0)
        return group.CreateSolidColour(flaRGBA{0, 0, 0, 128}, id.AsInt64());
    int width = 0, height = 0;
    m_movie.GetFrameSize(width, height);
    float const w = static_cast<float>(width);
    // Fits the bitmap to a unit square whatever its size; since its rows run downwards, y is
    // negated and starts from 1. Both axes use the frame's width, and the colour's matrix sets the
    // real proportions.
    flaMatrix const base(20.0f * w / float(bitmap->GetWidth()), 0.0f, 0.0f,
                         -20.0f * w / float(bitmap->GetHeight()), 0.0f, 1.0f);
    return group.CreateBitmapColour(true, bitmapId, GetMatrix(base, colour), id.AsInt64());
}

void FL_ExportDrawing::AddColourToPaletteInformation(flaColor const& colour, bool isLine)
{
    (void)isLine;
    // An id of 0 stands for no palette colour, as with the black given to glyphs.
    if (colour.colorId == 0 || !m_palettes || !m_movie.GetPaletteTag())
        return;
    flaPalette* information = m_movie.GetPaletteInformation();
    if (!information || information->IsColourPresent(colour.key))
        return;
    CM_ColorId_t const id = CM_ColorId_t::FromInt64(colour.colorId);
    // The first palette in the list that holds the id gives the names; later ones with the same id
    // are not looked at.
    for (std::size_t i = 0; i < m_palettes->GetPaletteCount(); ++i) {
        CM_Palette const* palette = m_palettes->GetPalette(static_cast<unsigned>(i));
        if (!palette)
            continue;
        if (CM_BaseColorObj const* entry = palette->GetColor(id)) {
            information->AddColourIndex(colour.key, colour.colorId, entry->m_name, palette->GetName());
            return;
        }
    }
}
