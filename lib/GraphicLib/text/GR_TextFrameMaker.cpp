// Laying a text stream out into lines and glyphs.

#include "GR_Bezier2d.h"
#include "GR_TextFontAccess.h"
#include "GR_TextGlyphSink.h"
#include "GR_TextLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using TextCursor = GR_TextLayer::TextCursor;
using Metrix = TextCursor::TextMetrix_;

namespace {

// Both tables are indexed by bold + 2 * italic, so bold italic is entry 3 and gives style code 8.
constexpr unsigned int pFontStyle[4] = {4, 1, 2, 8};
constexpr char const* ppcStyle[4] = {"PLAIN", "BOLD", "ITALIC", "BOLD_ITALIC"};

// A null matrix stands for no transform, so results stay in layout coordinates.
GR_Point2d mapped(GR_Matrix2x3 const* m, GR_Point2d const& p)
{
    return m ? m->Transform(p) : p;
}

// The character format of the record being laid out, with its font style and scale.
struct RunFormat
{
    unsigned int font = 0;
    unsigned int style = 4;
    std::uint32_t size = 36;
    double scale = 36 * GR_TextLayer::dFontScaleFactor;
};

void updateCurrentCharMetrix(Metrix& metrix, RunFormat const& f)
{
    GR_TextFontAccess const* fonts = UT_Link<const GR_TextFontAccess>::Get();
    std::int32_t ascender = 0;
    std::int32_t descender = 0;
    // Without font access, or on an error, the metrix keeps the ascent and descent it already had.
    if (!fonts || fonts->getFontInfo(f.font, f.style, ascender, descender) != 0)
        return;
    metrix.ascent = static_cast<float>(std::max(0.0, ascender * f.scale));
    // The descender is negative below the baseline, so its sign is turned: -500 at scale 0.04
    // gives a descent of 20. A descender above the baseline counts as 0.
    metrix.descent = static_cast<float>(std::max(0.0, -descender * f.scale));
}

// Turns one glyph outline into closed paths handed to the sink.
void drawGlyph(GR_Matrix2x3 const& charScale, GR_Matrix2x3 const& pen, GR_Matrix2x3 const* m,
               long long colour, std::int32_t const* begin, std::int32_t const* end, GR_TextGlyphSink& sink)
{
    if (begin == end)
        return;
    sink.BeginGlyph(colour);
    // The scale, the pen and the caller's matrix are combined once per glyph, so each outline
    // point needs a single transform.
    GR_Matrix2x3 t = charScale * pen;
    if (m)
        t *= *m;
    GR_BezierPath2d path;
    GR_Point2d current;
    // Runs at each move and once after the loop. A move with no segments before it hands nothing
    // to the sink.
    auto finish = [&]() {
        if (path.GetNumPoints() > 0)
            sink.AddGlyphStroke(path, colour);
        path.Clear();
    };
    static constexpr int pointsOfKind[4] = {1, 1, 2, 3};
    for (std::int32_t const* r = begin; r < end;) {
        std::int32_t const kind = *r;
        if (kind < 0 || kind > 3) {
            std::fputs("FM_const_StrokeIterator::operator ++: BAD StrokeType\n", stderr);
            break;
        }
        int const n = pointsOfKind[kind];
        // A record cut short by the end of the range stops the loop; a cubic, for example, needs 7
        // values. The segments gathered so far still reach the sink through the last finish.
        if (end - r < 1 + 2 * n)
            break;
        GR_Point2d pts[3];
        for (int i = 0; i < n; ++i)
            pts[i] = GR_Point2d(r[1 + 2 * i], r[2 + 2 * i]);
        r += 1 + 2 * n;
        // A move draws nothing itself. It closes off the contour before it and sets the point from
        // which the next segment starts.
        if (kind == 0) {
            finish();
            current = pts[0];
            continue;
        }
        // The number of points in the record is also the degree: a conic has n = 2 and three
        // control points, the first being the end of the previous segment.
        GR_Bezier2d bezier(static_cast<unsigned int>(n), GR_Constants::Closed, GR_Constants::Closed);
        bezier.SetPoint(0, t.Transform(current));
        for (int i = 0; i < n; ++i)
            bezier.SetPoint(static_cast<unsigned int>(i + 1), t.Transform(pts[i]));
        path.Append(bezier);
        current = pts[n - 1];
    }
    finish();
}

} // namespace

// The style is set to the asked code before the fonts are consulted, so it is usable even when the
// result is false. The layout relies on this, as it ignores the result.
bool TextCursor::fixFontStyle(unsigned int font, bool bold, bool italic, unsigned int& style)
{
    int const asked = (bold ? 1 : 0) + (italic ? 2 : 0);
    style = pFontStyle[asked];
    GR_TextFontAccess const* fonts = UT_Link<const GR_TextFontAccess>::Get();
    unsigned int fixed = style;
    if (!fonts || fonts->fixFontStyle(font, fixed) != 0)
        return false;
    if (fixed != style) {
        UT_String name;
        fonts->getFontName(font, name);
        std::fprintf(stderr, "Font %s, style %s not available\n", name.utf8().c_str(), ppcStyle[asked]);
        style = fixed;
    }
    return true;
}

// One layout pass over a copy of the cursor. Every operation but opLines
// first measures the lines (a pass of its own), then walks the characters:
// each is loaded, measured, kerned, placed on its line, and produces what the
// operation asks for before the pen advances.
class TextCursor::FrameWalk
{
public:
    // The cursor, frame and outputs are kept by reference and must outlive the walk. A negative
    // frame width means no fixed width; m_w0 turns it into 0 for the alignment sums.
    FrameWalk(TextCursor const& cursor, _FrameOps op, GR_Matrix2x3 const* m, std::int32_t rangeStart,
              std::int32_t rangeEnd, Frame const& frame, FrameOutputs const& out)
        : m_cursor(cursor), m_op(op), m_m(m), m_rangeStart(rangeStart), m_rangeEnd(rangeEnd), m_frame(frame),
          m_out(out), m_fonts(UT_Link<const GR_TextFontAccess>::Get()), m_width(frame.width),
          m_w0(std::max(m_width, 0.0)), m_align(frame.alignment)
    {
    }

    // Returns false when the output is absent, measuring fails or the stream cannot be walked.
    // Output written before a failure in the walk stays with the caller.
    bool Run()
    {
        if (!HasOutput() || !MeasureLines())
            return false;
        // The pen must be set before the alignment, which adds its shift to the indent.
        StartPen();
        AlignFirstLine();
        if (!StartWalk())
            return false;
        while (!m_walker.atEnd()) {
            if (!m_walker.atData()) {
                if (!m_walker.skipRecord())
                    return false;
                continue;
            }
            std::size_t recordBytes = 0;
            if (!m_walker.recordSize(m_walker.m_pos, recordBytes))
                return false;
            // The format is read once here, since all characters of a data record share it.
            TakeRecordFormat();
            int const count = m_walker.getCharCntInCurrentRecord();
            for (int i = 0; i < count; ++i) {
                // Characters follow a 5-byte record header, two bytes each, so character 3 starts
                // at offset 11.
                std::size_t it = m_walker.m_pos + 5 + 2 * static_cast<std::size_t>(i);
                std::uint16_t ch = 0;
                m_walker.readUShort(it, ch);
                if (PlaceCharacter(ch))
                    return true;
            }
            if (!m_walker.skipDataRecord())
                return false;
        }
        return Finish();
    }

private:
    struct Glyph
    {
        GR_Box2d box;
        std::int32_t const* outlineBegin = nullptr;
        std::int32_t const* outlineEnd = nullptr;
        bool found = false;
    };

    // The output the operation produces must be there.
    bool HasOutput() const
    {
        switch (m_op) {
        case opPlainBox:
            if (!m_out.box)
                return false;
            // The box starts at the origin with no width and a height of 100. Everything later is
            // added to it, so Finish has a minimum to read even for empty text.
            m_out.box->SetPoints(GR_Point2d(0, 0), GR_Point2d(0, 100));
            return true;
        case opBuildLayer:
        case opBuildSelectionLayer:
            return m_out.layer != nullptr;
        case opSelectionBoxes:
            return m_out.boxes != nullptr;
        case opLines:
            return m_out.lines != nullptr;
        case opCharPositions:
        case opHitPoints:
            return m_out.points != nullptr;
        case opCursor:
            return m_out.cursor != nullptr;
        }
        return true;
    }

    // Every placement needs the line metrics first.
    bool MeasureLines()
    {
        // This return ends the recursion: the nested pass below runs opLines, which needs no
        // earlier measurement.
        if (m_op == opLines)
            return true;
        FrameOutputs linesOut;
        linesOut.lines = &m_lineMetrics;
        if (!m_cursor.frameMaker(opLines, m_m, m_rangeStart, m_rangeEnd, m_frame, linesOut))
            return false;
        // Old boxes are cleared only after the measurement succeeds, so when it fails they are
        // left as they were.
        if (m_out.boxes)
            m_out.boxes->clear();
        return true;
    }

    // Past the last measured line a default metrix is returned, so callers may ask for the next
    // line without checking that it exists.
    Metrix LineAt(std::size_t i) const { return i < m_lineMetrics.size() ? m_lineMetrics[i] : Metrix(); }

    // The pen starts at the indent.
    void StartPen()
    {
        // Points become world units, cut to a whole number: an indent of 72 gives 416.67, hence
        // 416.
        double const indentU = std::trunc(m_frame.indent * GR_TextLayer::dWorldUnitsPerFontPoint);
        m_spacing = std::trunc(m_frame.lineSpacing * GR_TextLayer::dWorldUnitsPerFontPoint);
        m_pen = GR_Matrix2x3::CreateTranslate(GR_Vector2d(indentU, 0));
        // The indent counts as part of the first line's width, so that line wraps earlier and its
        // alignment takes the indent into account.
        m_line.width = static_cast<float>(indentU);
    }

    // The measured width includes the indent. With a frame of 1000, an indent of 100 and a
    // measured 600, centring puts the pen at 100 + 200 = 300 and the text ends at 800. During
    // opLines no lines are known yet and nothing moves.
    void AlignFirstLine()
    {
        if (m_lineMetrics.empty())
            return;
        double const l0 = m_lineMetrics[0].width;
        if (m_align == GR_TextLayer::alignCenter)
            m_pen.tx += (m_w0 - l0) / 2;
        else if (m_align == GR_TextLayer::alignRight)
            m_pen.tx += m_w0 - l0;
    }

    // The horizontal position is set outright, so later lines have no indent. Without a fixed
    // width m_w0 is 0: centred lines then start at minus half their width and right-aligned ones
    // at minus their full width.
    void WrapLine(Metrix const& finished, Metrix const& next)
    {
        if (m_align == GR_TextLayer::alignCenter)
            m_pen.tx = (m_w0 - next.width) / 2;
        else if (m_align == GR_TextLayer::alignRight)
            m_pen.tx = m_w0 - next.width;
        else
            m_pen.tx = 0;
        // With y up, a new line lies lower: a descent of 20, a next ascent of 80 and a spacing of
        // 10 move the baseline down by 110.
        m_pen.ty -= finished.descent + next.ascent + m_spacing;
    }

    // Reached only in opLines, where m_out.lines is known to be present. The line is appended to
    // whatever the caller's vector already holds.
    void CloseLine()
    {
        m_out.lines->push_back(m_line);
        m_line = Metrix();
    }

    // A copy of the cursor from the first character, in its format.
    bool StartWalk()
    {
        m_walker = m_cursor;
        m_walker.validate();
        // The position has to be read before goToFirstChar moves the copy away from it.
        m_cursorPosition = m_walker.m_charPos;
        if (!m_walker.goToFirstChar())
            return false;
        // Text without any characters never reaches TakeRecordFormat, so this first format is the
        // one Finish measures the cursor and the last line with.
        TextCursorState const& state = m_walker.m_state;
        m_format.font = state.font;
        m_format.size = state.size;
        fixFontStyle(m_format.font, state.bold, state.italic, m_format.style);
        m_format.scale = m_format.size * GR_TextLayer::dFontScaleFactor;
        return true;
    }

    void TakeRecordFormat()
    {
        TextCursorState const& state = m_walker.m_state;
        fixFontStyle(state.font, state.bold, state.italic, m_format.style);
        m_format.font = state.font;
        m_format.size = state.size;
        m_format.scale = m_format.size * GR_TextLayer::dFontScaleFactor;
        m_charScale = GR_Matrix2x3::CreateScale(GR_Vector2d(m_format.scale, m_format.scale));
    }

    // True when the operation is done (the cursor was found).
    bool PlaceCharacter(std::uint16_t ch)
    {
        // The order of the steps matters: kerning and wrapping settle where the character stands,
        // the outputs read that position, and only then does the pen advance.
        Glyph const glyph = LoadGlyph(ch);
        StartCharacter(ch);
        Kern(ch);
        // Skipped while measuring, because the lines it would follow are the ones being worked
        // out.
        if (m_op != opLines)
            JustifyAndWrap();
        // The cursor stands in front of the character at its position, so it is taken after a
        // possible wrap and before the advance.
        if (m_op == opCursor && m_charIndex == m_cursorPosition) {
            m_out.cursor[0] = mapped(m_m, GR_Point2d(m_pen.tx, m_pen.ty - m_character.descent));
            m_out.cursor[1] = mapped(m_m, GR_Point2d(m_pen.tx, m_pen.ty + m_character.ascent));
            return true;
        }
        // The end of the range is exclusive, so a range of 0 to 0 selects nothing.
        bool const inRange = m_charIndex >= m_rangeStart && m_charIndex < m_rangeEnd;
        bool const visible = ch != GR_TextLayer::usEol && ch != 32;
        if (m_out.boxes && visible && inRange && glyph.found)
            AddToSelectionBox(glyph);
        Produce(ch, glyph, inRange, visible);
        Advance(ch, glyph);
        if (m_op == opLines)
            BreakLine(ch);
        else
            m_lastCompletedLine = m_placedOnLine == LineAt(m_lineIndex).count;
        m_previous = ch;
        ++m_charIndex;
        return false;
    }

    // A glyph counts as found only when both its box and its outline were obtained. If just the
    // outline fails, the box may still be filled, and Advance can use it as a fallback.
    Glyph LoadGlyph(std::uint16_t ch) const
    {
        Glyph glyph;
        if (ch != GR_TextLayer::usEol && m_fonts)
            glyph.found = m_fonts->getCharBox(m_format.font, m_format.style, ch, glyph.box) == 0 &&
                          m_fonts->getChar(m_format.font, m_format.style, ch, glyph.outlineBegin,
                                           glyph.outlineEnd) == 0;
        return glyph;
    }

    // The previous character joins its word; this one starts afresh.
    void StartCharacter(std::uint16_t ch)
    {
        // Joining is delayed by one character, so that BreakLine still sees the current character
        // apart from its word and can test their widths separately.
        m_word.update(m_character);
        m_character = Metrix();
        m_character.count = 1;
        m_character.endsWithReturn = ch == GR_TextLayer::usEol;
        if (m_op == opLines || m_op == opCursor)
            updateCurrentCharMetrix(m_character, m_format);
    }

    void Kern(std::uint16_t ch)
    {
        TextCursorState const& state = m_walker.m_state;
        double const k = m_format.scale;
        // A previous character of 0 means that none has been placed yet, so the first one has no
        // pair to kern.
        if (state.kerning && m_previous != 0 && m_fonts) {
            std::int32_t dx = 0;
            std::int32_t dy = 0;
            if (m_fonts->getKerning(m_format.font, m_format.style, m_previous, ch,
                                    static_cast<float>(m_format.size), dx, dy) == 0) {
                m_pen.Translate(GR_Vector2d(dx * k, dy * k));
                // The shift goes into the word width as well as the pen, so that measured lines
                // and drawn lines agree.
                m_word.width += static_cast<float>(dx * k);
            }
        }
        // Manual kerning needs no pair and so also moves the first character.
        if (state.manualKerning != 0) {
            double const manual = state.manualKerning * GR_TextLayer::dWorldUnitsPerFontPoint;
            m_pen.Translate(GR_Vector2d(manual, 0));
            m_word.width += static_cast<float>(manual);
        }
    }

    // Spreads a justified line's gaps, and moves to the next measured line
    // once this one holds all its characters.
    void JustifyAndWrap()
    {
        ++m_placedOnLine;
        Metrix const current = LineAt(m_lineIndex);
        // The last line and lines ended by a return keep their natural spacing. From the second
        // character on, each one is pushed right by one share of the free width.
        if (m_align == GR_TextLayer::alignJustify && m_width >= 1 && m_placedOnLine >= 2 &&
            !current.endsWithReturn && m_lineIndex + 1 < m_lineMetrics.size()) {
            // The space is spread between all characters, not just between words. A line of 11
            // with a trailing space has 9 gaps between its 10 other characters; with a width of
            // 1000 and a line of 910, each gap grows by 10.
            int const gaps = static_cast<int>(current.count) - (current.noTrailingSpace ? 1 : 2);
            if (gaps >= 1)
                m_pen.tx += std::max(0.0, (m_width - current.width) / gaps);
        }
        // The character after the last one counted opens the next line. WrapLine overwrites the
        // pen's horizontal position, dropping kerning against the previous line, and the count
        // restarts at 1 because this character is already on the new line.
        if (m_placedOnLine > current.count) {
            if (m_out.boxes && !m_lineBox.IsEmpty())
                m_out.boxes->push_back(m_lineBox);
            m_lineBox = GR_Box2d();
            ++m_lineIndex;
            WrapLine(current, LineAt(m_lineIndex));
            m_word = Metrix();
            m_placedOnLine = 1;
        }
    }

    void AddToSelectionBox(Glyph const& glyph)
    {
        double const k = m_format.scale;
        // StartCharacter fetches ascent and descent only for opLines and opCursor, so a selection
        // box has to ask for them here.
        updateCurrentCharMetrix(m_character, m_format);
        double const x0 = glyph.box.GetMin().x * k;
        double const x1 = glyph.box.GetMax().x * k;
        // The box reaches at least from descent to ascent, so low letters such as "x" still give a
        // selection of full line height.
        double const y0 = std::min(glyph.box.GetMin().y * k, -static_cast<double>(m_character.descent));
        double const y1 = std::max(glyph.box.GetMax().y * k, static_cast<double>(m_character.ascent));
        m_lineBox.AddClosed(m_pen.Transform(GR_Point2d(x0, y0)));
        m_lineBox.AddClosed(m_pen.Transform(GR_Point2d(x1, y1)));
    }

    // What the operation produces at this character.
    void Produce(std::uint16_t ch, Glyph const& glyph, bool inRange, bool visible)
    {
        // Spaces, returns and glyphs with an empty box do not enlarge the text box.
        if (m_op == opPlainBox && glyph.found && visible && glyph.box.GetPerimeter() != 0) {
            m_out.box->AddClosed(m_pen.Transform(m_charScale.Transform(glyph.box.GetMin())));
            m_out.box->AddClosed(m_pen.Transform(m_charScale.Transform(glyph.box.GetMax())));
        } else if ((m_op == opBuildLayer || (m_op == opBuildSelectionLayer && inRange)) && glyph.found &&
                   ch != GR_TextLayer::usEol) {
            drawGlyph(m_charScale, m_pen, m_m, m_walker.m_state.fillColor, glyph.outlineBegin,
                      glyph.outlineEnd, *m_out.layer);
        } else if (m_op == opCharPositions) {
            // One point per character, returns included, taken at the baseline before the pen
            // advances.
            m_out.points->push_back(mapped(m_m, GR_Point2d(m_pen.tx, m_pen.ty)));
        }
    }

    void Advance(std::uint16_t ch, Glyph const& glyph)
    {
        double const k = m_format.scale;
        if (ch != GR_TextLayer::usEol) {
            std::int32_t advance = 0;
            double a = 0.0;
            // If the font gives no advance, the right edge of the glyph box replaces it, cut to a
            // whole number and not below 0.
            if (m_fonts && m_fonts->getGlyphInfo(m_format.font, m_format.style, ch, advance) == 0)
                a = advance;
            else if (glyph.box.GetPerimeter() > 0)
                a = std::max(0.0, std::trunc(glyph.box.GetMax().x));
            // The hit point is the middle of the advance: with the pen at 200 and a scaled advance
            // of 50 it lies at 225. It must be computed before the pen moves.
            if (m_op == opHitPoints)
                m_out.points->push_back(mapped(m_m, GR_Point2d(m_pen.tx + a * k / 2, m_pen.ty)));
            m_pen.tx += a * k;
            m_character.width = static_cast<float>(a * k);
        } else if (m_op == opHitPoints) {
            // A return has no width, so its hit point is placed a fixed 100 units to the right of
            // the pen.
            m_out.points->push_back(mapped(m_m, GR_Point2d(m_pen.tx + 100, m_pen.ty)));
        }
        // Kept separately because BreakLine may clear m_character after a space, while
        // CloseLastLine still needs that width.
        m_lastCharWidth = m_character.width;
    }

    // Measuring: a space ends a word, a return ends the line, and a word
    // past the width moves to the next line.
    void BreakLine(std::uint16_t ch)
    {
        if (ch == 32) {
            // If line and word already reach the width, the word is not committed. It stays
            // pending together with its space, and the characters that follow decide where the
            // line ends.
            if (!(m_width > 0 && m_line.width + m_word.width >= m_width)) {
                m_line.update(m_word);
                m_line.update(m_character);
                m_lastSpace = m_character.width;
                m_word = Metrix();
                m_character = Metrix();
            }
        } else if (ch == GR_TextLayer::usEol) {
            m_line.update(m_word);
            // The return is counted as a character of the line it ends, but adds no width.
            m_character.width = 0;
            m_line.update(m_character);
            m_line.endsWithReturn = true;
            CloseLine();
            m_word = Metrix();
            m_character = Metrix();
        } else if (m_width >= 1 && m_line.width + m_word.width + m_character.width > m_width) {
            if (m_line.count > 0) {
                // The space before the moved word leaves the width but stays in the count: 900
                // with a space of 30 closes at 870. The pending word is not cleared and so begins
                // the next line.
                m_line.width -= static_cast<float>(m_lastSpace);
                CloseLine();
            } else {
                // A word too long for a whole line is split: the part gathered so far fills this
                // line and the current character begins the next.
                m_line.update(m_word);
                m_line.noTrailingSpace = true;
                CloseLine();
                m_word = Metrix();
            }
        }
    }

    bool Finish()
    {
        // The metrics of the last format.
        if (m_op == opPlainBox || m_op == opLines || m_op == opCursor)
            updateCurrentCharMetrix(m_character, m_format);
        // For opLines, the metrics fetched just above give an empty last line its height.
        if (m_op != opPlainBox && m_op != opCursor) {
            if (m_op == opLines)
                CloseLastLine();
            // JustifyAndWrap stores a box only when another line begins, so the last line's box is
            // stored here.
            if (m_out.boxes && !m_lineBox.IsEmpty())
                m_out.boxes->push_back(m_lineBox);
            return true;
        }
        // The end of the text: after a closing return, the next line.
        if (m_previous == GR_TextLayer::usEol && m_lastCompletedLine) {
            // "A" and a return measure as two lines, the second one empty. The first is complete
            // with its 2 characters, so the pen drops to the second.
            Metrix const current = LineAt(m_lineIndex);
            ++m_lineIndex;
            WrapLine(current, LineAt(m_lineIndex));
        }
        GR_Point2d const bottom(m_pen.tx, m_pen.ty - m_character.descent);
        GR_Point2d const top(m_pen.tx, m_pen.ty + m_character.ascent);
        if (m_op == opPlainBox) {
            m_out.box->AddClosed(GR_Point2d(m_out.box->GetMin().x, bottom.y));
            // Without a fixed width the box also reaches the pen, so trailing spaces, which add no
            // glyph box, still widen it.
            if (m_width < 0)
                m_out.box->AddClosed(GR_Point2d(m_pen.tx, m_out.box->GetMin().y));
            return true;
        }
        m_out.cursor[0] = mapped(m_m, bottom);
        m_out.cursor[1] = mapped(m_m, top);
        return true;
    }

    void CloseLastLine()
    {
        m_line.update(m_word);
        m_line.update(m_character);
        // A trailing space does not count towards the width of the last line; a line measured at
        // 500 with a final space of 30 ends up as 470.
        double const s = m_previous == 32 ? m_lastCharWidth : 0.0;
        m_line.width -= static_cast<float>(s);
        if (s == 0)
            m_line.noTrailingSpace = true;
        CloseLine();
    }

    TextCursor const& m_cursor;
    _FrameOps const m_op;
    GR_Matrix2x3 const* const m_m;
    std::int32_t const m_rangeStart;
    std::int32_t const m_rangeEnd;
    Frame const& m_frame;
    FrameOutputs const& m_out;
    GR_TextFontAccess const* const m_fonts;
    double const m_width;
    double const m_w0;
    BlockFormatStyle_ const m_align;

    // Filled by the nested opLines pass and empty during that pass itself.
    std::vector<Metrix> m_lineMetrics;
    double m_spacing = 0.0;
    GR_Matrix2x3 m_pen;
    Metrix m_line;
    // Widths flow from character to word to line; a word joins its line only when a space, a
    // return, a split or the end of the text settles it.
    Metrix m_word;
    Metrix m_character;
    double m_lastSpace = 0.0;
    double m_lastCharWidth = 0.0;

    TextCursor m_walker;
    std::int32_t m_cursorPosition = 0;
    unsigned short m_previous = 0;
    std::size_t m_lineIndex = 0;
    std::uint32_t m_placedOnLine = 0;
    std::int32_t m_charIndex = 0;
    bool m_lastCompletedLine = false;
    RunFormat m_format;
    GR_Box2d m_lineBox;
    GR_Matrix2x3 m_charScale;
};

// Each call makes its own walk and leaves the cursor unchanged, which lets the measuring pass run
// inside another one.
bool TextCursor::frameMaker(_FrameOps op, GR_Matrix2x3 const* m, std::int32_t rangeStart,
                            std::int32_t rangeEnd, Frame const& frame, FrameOutputs const& out) const
{
    return FrameWalk(*this, op, m, rangeStart, rangeEnd, frame, out).Run();
}

GR_Box2d TextCursor::getPlainBox(Frame const& frame) const
{
    GR_Box2d box;
    FrameOutputs out;
    out.box = &box;
    if (!frameMaker(opPlainBox, nullptr, 0, 0, frame, out))
        return GR_Box2d();
    // A fixed frame wider than the text sets the box width: at 1000, a box 640 wide is extended to
    // the right by 360. A negative width never does this.
    if (frame.width > box.GetWidth())
        box.SetPoints(box.GetMin(), GR_Point2d(box.GetMin().x + frame.width, box.GetMax().y));
    return box;
}

bool TextCursor::buildLayer(GR_TextGlyphSink& layer, GR_Matrix2x3 const* m, Frame const& frame) const
{
    FrameOutputs out;
    out.layer = &layer;
    return frameMaker(opBuildLayer, m, 0, 0, frame, out);
}

// Measured lines are appended; the vector is not emptied first.
bool TextCursor::compLines(std::vector<TextMetrix_>& lines, GR_Matrix2x3 const* m, Frame const& frame) const
{
    FrameOutputs out;
    out.lines = &lines;
    return frameMaker(opLines, m, 0, 0, frame, out);
}

bool TextCursor::compCharPos(std::vector<GR_Point2d>& points, GR_Matrix2x3 const* m, Frame const& frame) const
{
    FrameOutputs out;
    out.points = &points;
    return frameMaker(opCharPositions, m, 0, 0, frame, out);
}

// The array must have room for two points: the bottom of the cursor first, then its top.
bool TextCursor::compCursor(GR_Point2d* two, GR_Matrix2x3 const* m, Frame const& frame) const
{
    FrameOutputs out;
    out.cursor = two;
    return frameMaker(opCursor, m, 0, 0, frame, out);
}

// The result includes the first line's indent. On failure the caller's width is left untouched.
bool TextCursor::getMaxLineWidth(double& width, GR_Matrix2x3 const* m, Frame const& frame) const
{
    std::vector<TextMetrix_> lines;
    if (!compLines(lines, m, frame) || lines.empty())
        return false;
    width = 0.0;
    for (TextMetrix_ const& line : lines)
        width = std::max(width, static_cast<double>(line.width));
    return true;
}
