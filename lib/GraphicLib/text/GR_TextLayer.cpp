/*
 * Holds a text stream with its paragraph format and transform, and passes edits and layout
 * requests on to the selection cursor, which works on that stream. Edits and format changes drop
 * the drawing and canvas objects through SetDirty. For layout, getFrame packs the paragraph fields
 * into a Frame that goes to the cursor along with an optional matrix. Changing the alignment or
 * the fixed width may also shift the transform, by an amount taken from the longest measured line.
 */
#include "GR_TextLayer.h"

#include <cmath>
#include <cstdio>

double const GR_TextLayer::dWorldUnitsPerFontPoint = 5000.0 / 864.0;
// Font values are in 1/64 point at 72 points, and 72 * 64 = 4608. Multiplied by the character size
// this gives the glyph scale: at size 36 an advance of 2304 becomes 104.17 world units, or 18
// points. It must stay below the constant it is computed from, which has to be initialised first.
double const GR_TextLayer::dFontScaleFactor = GR_TextLayer::dWorldUnitsPerFontPoint / 4608.0;

GR_TextLayer::TextStream& GR_TextLayer::TextStream::operator=(TextStream const& other)
{
    m_bytes = other.m_bytes;
    // Reserved again after the copy, as assigning the contents does not promise any spare
    // capacity.
    m_bytes.reserve(16);
    return *this;
}

void GR_TextLayer::TextStream::reset()
{
    m_bytes.clear();
    m_bytes.reserve(16);
}

// The selection points at this layer's own stream, so copying a layer has to redirect it.
GR_TextLayer::GR_TextLayer() : m_selection(&m_stream) {}

GR_TextLayer& GR_TextLayer::operator=(GR_TextLayer const& other)
{
    if (this == &other)
        return *this;
    m_stream = other.m_stream;
    m_selection = other.m_selection;
    m_selection.setStream(&m_stream); // same byte offset, in this layer's stream
    m_fixedWidth = other.m_fixedWidth;
    m_textWidth = other.m_textWidth;
    m_alignment = other.m_alignment;
    m_leftMargin = other.m_leftMargin;
    m_rightMargin = other.m_rightMargin;
    m_indent = other.m_indent;
    m_lineSpacing = other.m_lineSpacing;
    m_transform = other.m_transform;
    // The drawing is not copied; the one held for the old text is dropped.
    SetDirty();
    return *this;
}

GR_TextLayer::~GR_TextLayer() = default;

void GR_TextLayer::SetDirty()
{
    m_drawing.reset();
    m_canvasObjects.clear();
}

// ---- paragraph format ----

void GR_TextLayer::moveByLongestLine(double factor)
{
    double longest = 0.0;
    // If nothing can be measured, the length is 0 and the layer stays where it is.
    if (!getMaxLineWidth(longest))
        longest = 0.0;
    // Subtracting the transformed origin keeps scale and rotation but removes the translation. At
    // scale 2 a line of 300 gives (600, 0), and a factor of -0.5 then moves the layer by (-300,
    // 0).
    GR_Vector2d const v =
        m_transform.Transform(GR_Point2d(longest, 0)) - m_transform.Transform(GR_Point2d(0, 0));
    m_transform.Translate(v * factor);
}

void GR_TextLayer::setFixedWidth(bool b)
{
    if (b == m_fixedWidth)
        return;
    // Without a fixed width, centred and right-aligned lines start left of the origin, and the
    // shift makes up for that. Switching it off for a centred line of 400 makes the line start at
    // -200, so the layer moves 200 forward; switching it on moves it back.
    double const direction = m_fixedWidth ? 1.0 : -1.0;
    if (m_alignment == alignCenter)
        moveByLongestLine(direction / 2);
    else if (m_alignment == alignRight)
        moveByLongestLine(direction);
    // Set only after the move, so that the longest line is measured with the old wrapping.
    m_fixedWidth = b;
    SetDirty();
}

void GR_TextLayer::setAlignment(BlockFormatStyle_ a)
{
    // With a fixed width the lines are aligned inside the frame, so the layer need not move.
    if (!m_fixedWidth) {
        auto reference = [](BlockFormatStyle_ s) {
            return s == alignCenter ? -0.5 : s == alignRight ? -1.0 : 0.0;
        };
        // From left to centre the factor is 0 - (-0.5) = 0.5, which moves the layer forward by
        // half the longest line. Justified text counts as left-aligned here.
        moveByLongestLine(reference(m_alignment) - reference(a));
    }
    m_alignment = a;
    SetDirty();
}

void GR_TextLayer::setLeftMargin(std::int32_t v)
{
    m_leftMargin = v;
    SetDirty();
}

void GR_TextLayer::setRightMargin(std::int32_t v)
{
    m_rightMargin = v;
    SetDirty();
}

void GR_TextLayer::setIndent(std::int32_t v)
{
    m_indent = v;
    SetDirty();
}

void GR_TextLayer::setLineSpacing(std::int32_t v)
{
    m_lineSpacing = v;
    SetDirty();
}

void GR_TextLayer::setTextWidth(double w)
{
    // The given width is in transformed units. The length of a transformed unit step converts it:
    // at scale 2, a width of 1000 is stored as 500.
    GR_Point2d const a = m_transform.Transform(GR_Point2d(0, 0));
    GR_Point2d const b = m_transform.Transform(GR_Point2d(1, 0));
    auto const d = static_cast<float>(a.GetDistance(b));
    // A transform that shrinks the text to almost nothing keeps the old width, which avoids
    // dividing by a value near 0.
    if (d > 0.001f) {
        m_textWidth = w / d;
        SetDirty();
    }
}

// ---- editing ----

bool GR_TextLayer::insertCharacter(unsigned short ch)
{
    // As in the other edits below, the drawing is dropped before the edit, whether or not the edit
    // then succeeds.
    SetDirty();
    return m_selection.insertCharacter(ch);
}

bool GR_TextLayer::insertString(UT_String const& s)
{
    SetDirty();
    return m_selection.insertString(s);
}

bool GR_TextLayer::deleteChar()
{
    SetDirty();
    return m_selection.deleteChar();
}

bool GR_TextLayer::backSpace()
{
    SetDirty();
    return m_selection.backSpace();
}

bool GR_TextLayer::setBold(bool b)
{
    SetDirty();
    return m_selection.setBold(b);
}

bool GR_TextLayer::setItalic(bool b)
{
    SetDirty();
    return m_selection.setItalic(b);
}

bool GR_TextLayer::setSubscript(bool b)
{
    SetDirty();
    return m_selection.setSubscript(b);
}

bool GR_TextLayer::setSuperscript(bool b)
{
    SetDirty();
    return m_selection.setSuperscript(b);
}

bool GR_TextLayer::setKerning(bool b)
{
    SetDirty();
    return m_selection.setKerning(b);
}

bool GR_TextLayer::setKerning(std::int32_t manual)
{
    SetDirty();
    return m_selection.setKerning(manual);
}

bool GR_TextLayer::setSize(std::uint32_t size)
{
    SetDirty();
    return m_selection.setSize(size);
}

bool GR_TextLayer::setFont(std::uint32_t font)
{
    SetDirty();
    return m_selection.setFont(font);
}

bool GR_TextLayer::setFillColor(long long color)
{
    SetDirty();
    return m_selection.setFillColor(color);
}

bool GR_TextLayer::cleanUp()
{
    return m_selection.cleanUp();
}

// ---- walks ----

GR_TextLayer::TextCursor GR_TextLayer::getTraversalCursor() const
{
    // Works on a copy, so the selection itself does not move.
    TextCursor cursor = m_selection;
    cursor.goToFirstChar();
    return cursor;
}

void GR_TextLayer::getUsedFonts(std::set<unsigned int>& fonts) const
{
    m_selection.getUsedFonts(fonts);
}

void GR_TextLayer::swapFonts(std::map<unsigned int, unsigned int> const& conversion,
                             std::map<unsigned int, unsigned int>* missing)
{
    SetDirty();
    m_selection.validate();
    // Saved as a character position, because the tag inserted below shifts the byte offsets.
    std::int32_t const position = m_selection.getCharPosition();
    // Text in the default font gets an explicit index that can be remapped.
    TextCursor walker(&m_stream);
    walker.insertTag(tokFont, TextCursor::TextCursorState::uiDefaultFontID);
    walker.setStreamOffset(0);
    while (walker.getStreamOffset() < m_stream.size()) {
        std::size_t const at = walker.getStreamOffset();
        // A font record needs 5 bytes: the tag and a four-byte index.
        if (m_stream[at] == tokFont && walker.bufferByteLeft(at) >= 5) {
            std::size_t it = at + 1;
            std::uint32_t font = 0;
            walker.readUInt(it, font);
            auto const found = conversion.find(font);
            // A font absent from the conversion map becomes font 0. With a missing map it is
            // reported once and noted there; without one, at each occurrence.
            std::uint32_t replacement = 0;
            if (found != conversion.end()) {
                replacement = found->second;
            } else if (!missing || missing->find(font) == missing->end()) {
                std::fprintf(stderr, "Font %d in textLayer not found in font conversion map\n",
                             static_cast<int>(font));
                if (missing)
                    (*missing)[font] = 0;
            }
            // The new index takes the same four bytes, so the records after it stay in place.
            walker.overwriteUInt(at + 1, replacement);
        }
        if (!walker.skipRecord())
            break;
    }
    m_selection.setCursor(position);
}

bool GR_TextLayer::getData(TextCursor& cursor, UT_String& text, TextCursor::TextCursorState& state,
                           std::int32_t& position) const
{
    std::vector<TextCursor::TextMetrix_> lines;
    if (!compLines(lines)) {
        std::fputs("Could not compute line lenghts\n", stderr);
        return false;
    }
    return cursor.getData(lines, m_alignment == alignJustify ? 1 : -1, text, state, position);
}

// ---- layout ----

GR_TextLayer::TextCursor::Frame GR_TextLayer::getFrame() const
{
    TextCursor::Frame frame;
    // A width of -1 tells the layout not to wrap.
    frame.width = m_fixedWidth ? std::trunc(m_textWidth) : -1.0;
    frame.alignment = m_alignment;
    frame.leftMargin = m_leftMargin;
    frame.rightMargin = m_rightMargin;
    frame.indent = m_indent;
    frame.lineSpacing = m_lineSpacing;
    return frame;
}

GR_Box2d GR_TextLayer::getPlainBox() const
{
    GR_Box2d box = m_selection.getPlainBox(getFrame());
    // Failed layouts and boxes without any extent are replaced by an upright segment 100 high, so
    // callers always get a usable height.
    if (box.IsEmpty() || (box.GetWidth() == 0 && box.GetHeight() == 0)) {
        box = GR_Box2d();
        box.SetPoints(GR_Point2d(0, 0), GR_Point2d(0, 100));
    }
    return box;
}

void GR_TextLayer::getTransfoBox(GR_Point2d* corners) const
{
    GR_Box2d const box = getPlainBox();
    GR_Point2d const& lo = box.GetMin();
    GR_Point2d const& hi = box.GetMax();
    // Counter-clockwise from the lower left, before the transform. Four corners are needed because
    // a rotated box no longer has upright sides.
    corners[0] = m_transform.Transform(lo);
    corners[1] = m_transform.Transform(GR_Point2d(hi.x, lo.y));
    corners[2] = m_transform.Transform(hi);
    corners[3] = m_transform.Transform(GR_Point2d(lo.x, hi.y));
}

bool GR_TextLayer::compCursor(GR_Point2d* two) const
{
    return m_selection.compCursor(two, &m_transform, getFrame());
}

bool GR_TextLayer::compCharPos(std::vector<GR_Point2d>* points) const
{
    // No matrix is passed, so the points are in the layer's own coordinates, whereas compCursor
    // applies m_transform.
    return points && m_selection.compCharPos(*points, nullptr, getFrame());
}

bool GR_TextLayer::compLines(std::vector<TextCursor::TextMetrix_>& lines) const
{
    return m_selection.compLines(lines, nullptr, getFrame());
}

bool GR_TextLayer::getMaxLineWidth(double& width) const
{
    return m_selection.getMaxLineWidth(width, nullptr, getFrame());
}

bool GR_TextLayer::buildLayer(GR_TextGlyphSink& layer, GR_Matrix2x3 const* m) const
{
    return m_selection.buildLayer(layer, m, getFrame());
}

bool GR_TextLayer::buildSelectionLayer(GR_TextGlyphSink& layer, std::vector<GR_Box2d>* boxes) const
{
    // The null matrix keeps the selected outlines in the layer's own coordinates; buildLayer
    // instead uses the matrix its caller gives.
    return m_selection.buildSelectionLayer(layer, nullptr, boxes, getFrame());
}

bool GR_TextLayer::setCursorUnderMouse(GR_Point2d const& p, bool start)
{
    return m_selection.setCursorUnderMouse(&m_transform, getFrame(), p, start);
}
