/*
 * Resolves a font name and style to a face id and builds glyphs, metrics and kerning for it
 * through the font service. loadSystemFonts must run first: it fills the face list, the lookup
 * table of lower-case names and the list shown to callers. Glyphs and metrics are then cached per
 * face in an FM_Font, while kerning is asked of the service on each call. Glyph calls that fail
 * fall back to one shared placeholder square and still report success.
 */
#include "FontManagerWrap.h"

#include "FM_Font.h"
#include "FM_QtFontService.h"
#include "FM_VectorGlyphSized.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>

namespace {

// Shared by all wraps and owned here, outside any glyph cache.
std::unique_ptr<FM_VectorGlyphSized> g_dullSquare;

UT_String lower(UT_String const& s)
{
    return UT_String(s.ToQString().toLower());
}

// Converts the service's points (y down) to the records' 1/64 point (y up).
class RecordSink : public FM_FontService::OutlineSink
{
public:
    explicit RecordSink(FM_VectorGlyphSized& glyph) : m_glyph(glyph) {}
    void moveTo(double x, double y) override { m_glyph.addMoveRec(X(x), Y(y)); }
    void lineTo(double x, double y) override { m_glyph.addLineRec(X(x), Y(y)); }
    void conicTo(double cx, double cy, double x, double y) override
    {
        m_glyph.addConicRec(X(cx), Y(cy), X(x), Y(y));
    }
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override
    {
        m_glyph.addCubicRec(X(c1x), Y(c1y), X(c2x), Y(c2y), X(x), Y(y));
    }

private:
    static std::int32_t X(double v) { return static_cast<std::int32_t>(std::trunc(64 * v)); }
    // The negative factor turns y upwards: a service y of -2.5 becomes 160. Like X, it cuts toward
    // zero, so 10.99 in x gives 703, not 704.
    static std::int32_t Y(double v) { return static_cast<std::int32_t>(std::trunc(-64 * v)); }
    FM_VectorGlyphSized& m_glyph;
};

std::atomic<bool> g_made{false};

constexpr FontManager::FontStyle_ kFallbackOrder[4] = {FontManager::Regular, FontManager::Italic,
                                                       FontManager::BoldItalic, FontManager::Bold};

} // namespace

// Lists no fonts; until loadSystemFonts has run, no name resolves.
FontManagerWrap::FontManagerWrap(std::unique_ptr<FM_FontService> service) : m_service(std::move(service))
{
    buildDullSquare();
}

FontManagerWrap::~FontManagerWrap() = default;

FontManagerWrap& FontManagerWrap::Instance()
{
    static FontManagerWrap instance(std::make_unique<FM_QtFontService>());
    instance.loadSystemFonts();
    // Set after the load, so Made turns true only once listing has been tried.
    g_made = true;
    return instance;
}

bool FontManagerWrap::Made()
{
    return g_made;
}

void FontManagerWrap::buildDullSquare()
{
    // An existing square is kept, so pointers already handed out survive the construction of
    // another wrap.
    if (g_dullSquare)
        return;
    // Has no parent glyph or face. The advance of 2112 is 33 points, and the same square serves
    // whatever size was asked for.
    g_dullSquare = std::make_unique<FM_VectorGlyphSized>(0.0f, nullptr, nullptr, 0, 2112);
    FM_VectorGlyphSized& g = *g_dullSquare;
    g.addMoveRec(64, 0);
    g.addLineRec(1848, 0);
    g.addLineRec(1848, 4032);
    g.addLineRec(64, 4032);
    g.addLineRec(64, 0);
    // The inner contour runs clockwise and the outer one counter-clockwise, so a nonzero winding
    // fill leaves a hole, as an even-odd fill does.
    g.addMoveRec(443, 387);
    g.addLineRec(443, 3645);
    g.addLineRec(1469, 3645);
    g.addLineRec(1469, 387);
    g.addLineRec(443, 387);
}

void FontManagerWrap::destroyDullSquare()
{
    // Pointers and iterators taken from the square dangle after this; the next getDullSquare
    // builds a new one.
    g_dullSquare.reset();
}

FM_VectorGlyphSized const* FontManagerWrap::getDullSquare()
{
    buildDullSquare();
    return g_dullSquare.get();
}

bool FontManagerWrap::loadSystemFonts()
{
    if (m_loaded)
        return true;
    m_faces = m_service->listFaces();
    std::map<UT_String, int> masks;
    // The id is the position in m_faces and is also what the service is asked with later, so
    // skipped faces must keep their number.
    for (unsigned int id = 0; id < m_faces.size(); ++id) {
        UT_String const& family = m_faces[id].family;
        if (family.empty() || family.front() == u'.')
            continue;
        // Set only by a usable family; if there is none, the next call lists the faces again.
        m_loaded = true;
        // The set sorts the words and drops repeats, so "Light Condensed" and "Condensed Light"
        // end in the same name.
        std::set<UT_String> words;
        for (QString const& w :
             m_faces[id].style.ToQString().toLower().split(QChar(' '), Qt::SkipEmptyParts)) {
            QString const t = w.trimmed();
            if (!t.isEmpty())
                words.insert(UT_String(t));
        }
        // Faces of Linux name their regular weight "Book" or "Roman" and
        // their slanted face "Oblique".
        for (char const* plain : {"regular", "normal", "plain", "book", "roman"})
            words.erase(UT_String(plain));
        int style = FontManager::Regular;
        // Each word is erased in an expression that is sure to run; one left behind would become
        // part of the font's name.
        bool const oblique = words.erase(UT_String("oblique")) > 0;
        bool const italic = words.erase(UT_String("italic")) > 0 || oblique;
        if (words.erase(UT_String("bold")) > 0) {
            style = italic ? FontManager::BoldItalic : FontManager::Bold;
        } else if (italic) {
            style = FontManager::Italic;
        }
        // What remains of the style joins the name: family "Foo" with style "Light Bold Italic"
        // gets style 8, key "foo light" and listed name "Foo light".
        UT_String key = lower(family);
        UT_String listed = family;
        for (UT_String const& w : words) {
            key += u' ';
            key += w;
            listed += u' ';
            listed += w;
        }
        // If two faces share name and style, the later id wins.
        m_fontIds[{key, style}] = id;
        // Styles add up as bits: a family with Regular (4) and Bold (1) gets the mask 5.
        masks[listed] |= style;
    }
    // The map's order sorts the list by name, and the position in it is the index that callers
    // use.
    m_available.assign(masks.begin(), masks.end());
    m_availableKeys.clear();
    m_availableKeys.insert(m_available.begin(), m_available.end());
    return m_loaded;
}

int FontManagerWrap::getFontName(unsigned int index, UT_String& name) const
{
    if (index >= m_available.size())
        return FontManager::BadFontIndex;
    name = m_available[index].first;
    return FontManager::NoError;
}

// Only extends the list: no face id is recorded, so glyphs come from a real face only if a system
// font already answers to the name. The same name with another mask counts as a new entry, and
// appending leaves existing indexes unchanged.
bool FontManagerWrap::addFont(UT_String const& name, int styleMask)
{
    if (!m_availableKeys.insert({name, styleMask}).second)
        return false;
    m_available.emplace_back(name, styleMask);
    return true;
}

UT_String FontManagerWrap::GetATSUFontName(unsigned int fontId, int nameCode) const
{
    if (fontId >= m_faces.size())
        return UT_String();
    if (nameCode == 1)
        return m_faces[fontId].family;
    if (nameCode == 2)
        return m_faces[fontId].style;
    return UT_String();
}

bool FontManagerWrap::lookUp(UT_String const& name, int style, unsigned int& fontId) const
{
    // Names arrive in the few spellings the callers use; each is lower-cased once.
    auto spelled = m_lowerNames.find(name);
    if (spelled == m_lowerNames.end())
        spelled = m_lowerNames.emplace(name, lower(name)).first;
    // The style must match exactly; trying other styles is left to fixFontStyle.
    auto const found = m_fontIds.find({spelled->second, style});
    if (found == m_fontIds.end())
        return false;
    fontId = found->second;
    return true;
}

int FontManagerWrap::getStyledFont(UT_String const& name, FontManager::FontStyle_ style, unsigned int& fontId,
                                   FM_Font*& font)
{
    if (!lookUp(name, style, fontId))
        return FontManager::UnknownFace;
    // The first request for a face creates an empty slot, filled just below. The map owns the
    // FM_Font, so the pointer handed out must not be deleted.
    std::unique_ptr<FM_Font>& slot = m_fonts[fontId];
    if (!slot)
        slot = std::make_unique<FM_Font>(style);
    font = slot.get();
    return FontManager::NoError;
}

// Returns the cached glyph or builds and caches it. On an error glyph is left untouched, and on
// success it points to an object the cache owns.
int FontManagerWrap::getVectorGlyphSized(UT_String const& name, FontManager::FontStyle_ style,
                                         unsigned short ch, float size, FM_VectorGlyphSized const*& glyph)
{
    unsigned int fontId = 0;
    FM_Font* font = nullptr;
    if (int const error = getStyledFont(name, style, fontId, font))
        return error;
    FM_VectorGlyph& slot = (*font)[ch];
    if (FM_VectorGlyphSized const* built = slot[size]) {
        glyph = built;
        return FontManager::NoError;
    }
    double advance = 0.0;
    if (!m_service->getAdvance(fontId, ch, size, advance))
        return FontManager::UnknownFace;
    // The sized glyph stores the addresses of slot and font, so both have to stay in place while
    // it is cached. An advance of 40.3 points is kept as 2579.
    auto sized = std::make_unique<FM_VectorGlyphSized>(size, &slot, font, ch,
                                                       static_cast<std::int32_t>(std::trunc(64 * advance)));
    RecordSink sink(*sized);
    // A failed trace drops the half-built glyph on return; nothing is cached, so the next request
    // tries the service again.
    if (!m_service->traceGlyph(fontId, ch, size, sink))
        return FontManager::UnknownFace;
    // Taken before addSizedGlyph empties sized; the object itself doesn't move, so the pointer
    // stays good.
    glyph = sized.get();
    slot.addSizedGlyph(sized);
    return FontManager::NoError;
}

// Turns every error, an unknown name included, into the square and so never returns null. That is
// why the three callers below dereference the result unchecked and return NoError.
FM_VectorGlyphSized const* FontManagerWrap::glyphOrPlaceholder(UT_String const& name,
                                                               FontManager::FontStyle_ style,
                                                               unsigned short ch, float size)
{
    FM_VectorGlyphSized const* glyph = nullptr;
    if (getVectorGlyphSized(name, style, ch, size, glyph) != FontManager::NoError)
        glyph = getDullSquare();
    return glyph;
}

int FontManagerWrap::getGlyphInfo(UT_String const& name, FontManager::FontStyle_ style, unsigned short ch,
                                  float size, FontManager::GlyphInfo& info)
{
    info = glyphOrPlaceholder(name, style, ch, size)->getGlyphInfo();
    return FontManager::NoError;
}

int FontManagerWrap::getCharBox(UT_String const& name, FontManager::FontStyle_ style, unsigned short ch,
                                float size, GR_Box2d& box)
{
    box = glyphOrPlaceholder(name, style, ch, size)->getBox();
    return FontManager::NoError;
}

int FontManagerWrap::getChar(UT_String const& name, FontManager::FontStyle_ style, unsigned short ch,
                             float size, FM_const_StrokeIterator& begin, FM_const_StrokeIterator& end)
{
    FM_VectorGlyphSized const* glyph = glyphOrPlaceholder(name, style, ch, size);
    begin = glyph->strokeBegin();
    end = glyph->strokeEnd();
    return FontManager::NoError;
}

int FontManagerWrap::fixFontStyle(UT_String const& name, FontManager::FontStyle_& style) const
{
    // This test compares the spelling exactly, case included, although lookUp ignores case.
    bool const listed = std::any_of(m_available.begin(), m_available.end(),
                                    [&name](auto const& entry) { return entry.first == name; });
    if (!listed)
        return FontManager::NoUsableStyle;
    auto const place = std::find(std::begin(kFallbackOrder), std::end(kFallbackOrder), style);
    // The order is walked as a ring from the wanted style: Italic tries Italic, BoldItalic, Bold,
    // then Regular. A value not in the table, such as the mask 5, starts at Regular. The caller's
    // style changes only when a face is found.
    std::size_t const start = place == std::end(kFallbackOrder) ? 0 : place - std::begin(kFallbackOrder);
    for (std::size_t i = 0; i < 4; ++i) {
        FontManager::FontStyle_ const candidate = kFallbackOrder[(start + i) % 4];
        unsigned int fontId = 0;
        if (lookUp(name, candidate, fontId)) {
            style = candidate;
            return FontManager::NoError;
        }
    }
    return FontManager::NoUsableStyle;
}

int FontManagerWrap::getFontInfo(UT_String const& name, FontManager::FontStyle_ style, float size,
                                 FontManager::SizeMetrics const*& metrics, FontManager::GenMetrix const*& gen)
{
    unsigned int fontId = 0;
    FM_Font* font = nullptr;
    if (int const error = getStyledFont(name, style, fontId, font))
        return error;
    // Set before the size metrics are known, so gen is valid even when NoMetrics is returned.
    gen = &font->getMetrics();
    // The assignment is intended: a size already cached ends the call here.
    if ((metrics = font->getSizeMetrics(size)))
        return FontManager::NoError;
    double ascent = 0.0;
    double descent = 0.0;
    if (!m_service->getMetrics(fontId, ascent, descent))
        return FontManager::NoMetrics;
    // For 72 points this is 72 * 64 / 2048 = 2.25, or 147456 in 16.16.
    auto const scale = static_cast<std::int32_t>(std::trunc(size * 64.0 / 2048.0 * 65536.0));
    // Ascent and descent are multiplied by the size, so the service gives them per unit of size:
    // 0.9 at 72 points becomes 4147. The sign of descent is kept.
    font->addMetrics(size, scale, scale, static_cast<std::int32_t>(std::trunc(size * ascent * 64)),
                     static_cast<std::int32_t>(std::trunc(size * descent * 64)));
    // Read back so that the caller gets the stored entry, not a local.
    metrics = font->getSizeMetrics(size);
    return metrics ? FontManager::NoError : FontManager::NoMetrics;
}

int FontManagerWrap::getKerning(UT_String const& name, FontManager::FontStyle_ style, unsigned short first,
                                unsigned short second, float size, std::int32_t& dx, std::int32_t& dy)
{
    unsigned int fontId = 0;
    if (!lookUp(name, style, fontId))
        return FontManager::UnknownFace;
    double x = 0.0;
    double y = 0.0;
    // A pair without kerning is no error: both offsets become zero, whatever the service wrote.
    // Only an unknown face fails.
    if (!m_service->getKerning(fontId, first, second, size, x, y))
        x = y = 0.0;
    // Cuts toward zero on both sides: -1.3 points becomes -83, not -84.
    dx = static_cast<std::int32_t>(std::trunc(x * 64));
    dy = static_cast<std::int32_t>(std::trunc(y * 64));
    return FontManager::NoError;
}
