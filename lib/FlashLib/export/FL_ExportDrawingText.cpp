// The text layers of an exported drawing: one static text per run of one
// format, its glyphs added to the movie's font of that name and style, each
// glyph once per font.

#include "FL_ExportDrawing.h"

#include "CM_Color.h"
#include "CM_PaletteList.h"
#include "FL_SizeReporter.h"
#include "FM_const_StrokeIterator.h"
#include "FontManager.h"
#include "GR_Bezier2d.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_TextLayer.h"
#include "GR_TextLayerGlyphSink.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "UT_NodePosition.h"
#include "flaFont.h"
#include "flaMovie.h"
#include "flaTextGeometry.h"

#include <cmath>
#include <memory>

namespace {

// The em of a glyph in SWF font units.
constexpr double kTextSwfEmSize = 1024.0;
// Font manager advances (1/64 point at 72 points) to the font's advances.
constexpr double kTextAdvanceFactor = 0.0025130208;
// Runs of one layer read at most; a layout that stops advancing ends sooner.
constexpr int kTextMostRuns = 100000;

FontManager::FontStyle_ TextStyleOf(bool bold, bool italic)
{
    if (bold && italic)
        return FontManager::BoldItalic;
    if (bold)
        return FontManager::Bold;
    return italic ? FontManager::Italic : FontManager::Regular;
}

} // namespace

// Walks the text nodes from the bottom up and reads each layer run by run. The list is built anew
// at each call, but the characters come from m_texts, so a drawing shown in many frames makes its
// texts once.
std::vector<FL_ExportDrawing::TextPlacement>
FL_ExportDrawing::ExportTexts(GR_VectorDrawingObj& drawing, UT_String const& name, unsigned costParent)
{
    std::vector<TextPlacement> out;
    for (GR_TextNode* node = drawing.GetBottomTextNode(); node; node = node->GetNextTextNode()) {
        GR_TextLayer const* layer = node->GetTextLayer();
        if (!layer)
            continue;
        GR_Matrix2x3 const& t = layer->getTransform();
        GR_TextLayer::TextCursor cursor = layer->getTraversalCursor();
        UT_String text;
        GR_TextLayer::TextCursor::TextCursorState state;
        std::int32_t position = 0;
        for (int runs = 0; runs < kTextMostRuns && layer->getData(cursor, text, state, position); ++runs) {
            if (text.empty())
                break;
            // The layer alone would not do as a key: its runs differ in font, size or colour, and
            // each is a character of its own.
            auto key = std::make_pair(layer, position);
            auto found = m_texts.find(key);
            if (found == m_texts.end()) {
                flaTextGeometry* made = ExportTextRun(*layer, text, state.font, state.bold, state.italic,
                                                      state.size, state.kerning, state.manualKerning,
                                                      state.fillColor, position, name, costParent);
                found = m_texts.emplace(key, made).first;
            }
            flaTextGeometry* character = found->second;
            if (!character)
                continue;
            // The text's top in scene units, which the records count from.
            double const top = character->getBBox().IsEmpty() ? 0.0 : character->getBBox().yMax * 5000.0;
            // The translation is the layer's transform applied to the point (0, top), so a rotated
            // or slanted text moves along its own vertical axis. With an identity transform and a
            // yMax of 0.02, top is 100 and the text moves up by 100 units.
            flaMatrix const m(float(t.m00), float(t.m01), float(t.m10), float(t.m11),
                              float(t.tx + top * t.m10), float(t.ty + top * t.m11));
            out.emplace_back(character, m);
        }
    }
    return out;
}

// Works in three steps: adds the glyphs the movie's font lacks, makes the character with its
// colour, bounds and offset, then sets the spacing of each character. The caller caches the
// result.
flaTextGeometry* FL_ExportDrawing::ExportTextRun(GR_TextLayer const& layer, UT_String const& text,
                                                 unsigned font, bool bold, bool italic, unsigned size,
                                                 bool kerning, std::int32_t letterSpacing, long long colourId,
                                                 std::int32_t position, UT_String const& name,
                                                 unsigned costParent)
{
    UT_String fontName;
    FontManager::getFontName(font, fontName);
    // The movie's font is looked up by the bold and italic asked for; the font manager calls below
    // use font and style as fixFontStyle leaves them. createGlyph repeats that step for itself.
    flaFont* swfFont = m_movie.getFont(fontInfo{fontName, bold, italic});
    FontManager::FontStyle_ style = TextStyleOf(bold, italic);
    FontManager::fixFontStyle(font, style);

    for (char16_t const c : text) {
        // A negative index means the font has no glyph for this code yet, which keeps a repeated
        // letter from being added twice.
        auto const code = static_cast<unsigned short>(c);
        if (code == GR_TextLayer::usEol || swfFont->getIndex(code) >= 0)
            continue;
        FontManager::GlyphInfo info;
        float const advance = FontManager::getGlyphInfo(font, style, code, info) == 0
                                  ? static_cast<float>(info.advance * kTextAdvanceFactor)
                                  : 0.0f;
        // The glyph is handed over only when an outline was made. Otherwise it is discarded and
        // the code stays out of the font, so the next run that uses it tries again.
        auto glyph = std::make_unique<flaGlyphGeometry>();
        if (createGlyph(code, font, bold, italic, colourId, *glyph))
            swfFont->addCode(code, glyph.release(), advance);
    }

    // The text's colour: a gradient or texture shows its first stop, what
    // stands for no colour is black.
    flaRGBA colour{0, 0, 0, 255};
    if (m_palettes) {
        CM_StylizedColor const found = m_palettes->GetColor(m_scene, CM_ColorId_t::FromInt64(colourId));
        // The cast gives null for an id the palettes do not know, and the black set above stays.
        if (auto const* solid = dynamic_cast<CM_Color const*>(found.m_color)) {
            auto first = solid->Begin(found.m_style);
            if (first != solid->End(found.m_style)) {
                CM_Rgba const rgba = (*first).m_color;
                colour = flaRGBA{rgba.r, rgba.g, rgba.b, rgba.a};
            }
        }
    }

    auto character = std::make_unique<flaTextGeometry>(m_movie.GetNewCharacterId());
    character->setText(text);
    character->setFontId(swfFont->getId());
    character->setFontSize(size);
    character->setColor(colour.r, colour.g, colour.b, colour.a);
    m_costCode = m_sizeReporter ? m_sizeReporter->AddItem(name + UT_String("Text"), costParent) : 0;
    character->SetCostCode(m_costCode);

    // Bounds and the first character's place in the text's own frame: the
    // placement adds where the text stands.
    auto local = [this](GR_Point2d const& p) {
        return flaPoint{static_cast<float>(p.x * m_m12[0] + p.y * m_m12[4]),
                        static_cast<float>(p.x * m_m12[1] + p.y * m_m12[5])};
    };
    // The box covers the whole layer, so its runs share one top and differ by their record offset.
    GR_Box2d const box = layer.getPlainBox();
    if (!box.IsEmpty()) {
        // All four corners are mapped because, once m12 turns or slants, the extremes need not
        // come from the minimum and maximum corners.
        for (GR_Point2d const& corner :
             {box.GetMin(), box.GetMax(), GR_Point2d(box.GetMin().x, box.GetMax().y),
              GR_Point2d(box.GetMax().x, box.GetMin().y)}) {
            flaPoint const p = local(corner);
            // y is stored upwards: with a scale of -1/5000, scene y 100 maps to -0.02 and is kept
            // as 0.02, which ExportTexts multiplies by 5000 to get 100 back.
            character->UpdateBBox(p.x, -p.y);
        }
    }
    std::vector<GR_Point2d> places;
    // If the layer cannot give its character positions, or this run starts outside them, the
    // offset is left unset.
    if (layer.compCharPos(&places) && position >= 0 && static_cast<std::size_t>(position) < places.size())
        character->setRecordOffset(local(places[static_cast<std::size_t>(position)]), flaPoint{});

    // Letter spacing and the font's kerning, in scene units doubled.
    double const k = size * GR_TextLayer::dFontScaleFactor;
    FontManager::FontStyle_ const kerningStyle = style;
    unsigned short previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto const code = static_cast<unsigned short>(text[i]);
        double a = letterSpacing * GR_TextLayer::dWorldUnitsPerFontPoint;
        // The pair's kerning is stored with its second character. The first character has 0 as its
        // predecessor.
        std::int32_t dx = 0, dy = 0;
        if (kerning && FontManager::getKerning(font, kerningStyle, previous, code, static_cast<float>(size),
                                               dx, dy) == 0)
            a += dx * k;
        // The cast cuts towards zero: a sum of 12.3 is stored as 24, and -12.3 as -24.
        character->setKerning(static_cast<unsigned>(i), static_cast<int>(2.0 * a));
        previous = code;
    }

    // The movie gets the character; m_texts keeps a plain pointer to it.
    flaTextGeometry* kept = character.release();
    m_movie.AddNewCharacter(kept);
    m_costCode = 0;
    return kept;
}

// Rebuilds the font's outline as a one-layer vector drawing and sends it through ExportLayer,
// contour by contour, so that glyphs get their strokes and fills the way drawings do.
bool FL_ExportDrawing::createGlyph(unsigned short character, unsigned font, bool bold, bool italic,
                                   long long colourId, flaGlyphGeometry& glyph)
{
    FontManager::FontStyle_ style = TextStyleOf(bold, italic);
    FontManager::fixFontStyle(font, style);
    FM_const_StrokeIterator begin;
    FM_const_StrokeIterator end;
    if (FontManager::getChar(font, style, character, begin, end) != 0 || begin == end)
        return false;

    // 1/64 point at 72 points to font units, then to the SWF em.
    double sx = 0.5;
    double sy = 0.5;
    FontManager::SizeMetrics const* size = nullptr;
    FontManager::GenMetrix const* gen = nullptr;
    if (FontManager::getFontInfo(font, style, size, gen) == 0) {
        // Dividing by the size's 16.16 scale undoes the 72 point sizing, and the em is then
        // brought to 1024. With 2048 units per em and a scale of 147456 the factor is 0.5 * 0.4444
        // * 0.5 = 0.1111, so a coordinate of 4608 becomes 512. Without usable metrics the factor
        // stays 0.5.
        if (size && size->horizontalScale > 0 && size->verticalScale > 0) {
            sx *= 65536.0 / size->horizontalScale;
            sy *= 65536.0 / size->verticalScale;
        }
        if (gen && gen->unitsPerEm > 0 && gen->unitsPerEm != kTextSwfEmSize) {
            sx *= kTextSwfEmSize / gen->unitsPerEm;
            sy *= kTextSwfEmSize / gen->unitsPerEm;
        }
    }

    GR_VectorDrawingObj outline;
    auto* layer = new GR_Layer(&outline, GR_Layer::Default);
    UT_NodePosition place;
    place.Append(0);
    place.Append(0);
    if (!outline.InsertNodeAt(place, *new GR_LayerNode(layer)))
        return false;
    GR_TextLayerGlyphSink sink(*layer);
    sink.BeginGlyph(colourId);
    GR_BezierPath2d path;
    GR_Point2d current;
    // Ends the current contour. One that never got past a single point is dropped, and the path is
    // emptied for the next.
    auto close = [&]() {
        if (path.GetNumPoints() > 1)
            sink.AddGlyphStroke(path, colourId);
        path.Clear();
    };
    for (; begin != end; ++begin) {
        int const type = begin.decode();
        int const count = begin.pointCount();
        if (type == FM_const_StrokeIterator::Undecoded || count == 0)
            break;
        // Holds the new points of one segment: one for a line, two for a quadratic, three for a
        // cubic. pointCount must not exceed three.
        GR_Point2d points[3];
        for (int i = 0; i < count; ++i)
            points[i] = GR_Point2d(begin.coordinate(2 * i) * sx, begin.coordinate(2 * i + 1) * sy);
        if (type == FM_const_StrokeIterator::Move) {
            close();
            current = points[0];
            continue;
        }
        // The count of new points is also the curve's degree, since point 0 is where the pen
        // already stands.
        GR_Bezier2d bezier(static_cast<unsigned>(count), GR_Constants::Closed, GR_Constants::Closed);
        bezier.SetPoint(0, current);
        for (int i = 0; i < count; ++i)
            bezier.SetPoint(static_cast<unsigned>(i + 1), points[i]);
        path.Append(bezier);
        current = points[count - 1];
    }
    // The last contour has no Move after it to end it.
    close();
    if (layer->GetStrokeCount() == 0)
        return false;

    // Glyphs sit at their own origin: the text record places them.
    float const tx = m_m12[12];
    float const ty = m_m12[13];
    m_m12[12] = 0.0f;
    m_m12[13] = 0.0f;
    m_glyphs = true;
    ExportLayer(glyph, layer, false);
    m_glyphs = false;
    m_m12[12] = tx;
    m_m12[13] = ty;
    return true;
}
