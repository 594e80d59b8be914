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

constexpr unsigned int pFontStyle[4] = {4, 1, 2, 8};
constexpr char const* ppcStyle[4] = {"PLAIN", "BOLD", "ITALIC", "BOLD_ITALIC"};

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
    GR_TextFontAccess const* fonts = GR_TextFontAccess::Get();
    std::int32_t ascender = 0;
    std::int32_t descender = 0;
    if (!fonts || fonts->getFontInfo(f.font, f.style, ascender, descender) != 0)
        return;
    metrix.ascent = static_cast<float>(std::max(0.0, ascender * f.scale));
    metrix.descent = static_cast<float>(std::max(0.0, -descender * f.scale));
}

// Turns one glyph outline into closed paths handed to the sink.
void drawGlyph(GR_Matrix2x3 const& charScale, GR_Matrix2x3 const& pen, GR_Matrix2x3 const* m,
               long long colour, std::int32_t const* begin, std::int32_t const* end, GR_TextGlyphSink& sink)
{
    if (begin == end)
        return;
    sink.BeginGlyph(colour);
    GR_Matrix2x3 t = charScale * pen;
    if (m)
        t *= *m;
    GR_BezierPath2d path;
    GR_Point2d current;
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
        if (end - r < 1 + 2 * n)
            break;
        GR_Point2d pts[3];
        for (int i = 0; i < n; ++i)
            pts[i] = GR_Point2d(r[1 + 2 * i], r[2 + 2 * i]);
        r += 1 + 2 * n;
        if (kind == 0) {
            finish();
            current = pts[0];
            continue;
        }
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

bool TextCursor::fixFontStyle(unsigned int font, bool bold, bool italic, unsigned int& style)
{
    int const asked = (bold ? 1 : 0) + (italic ? 2 : 0);
    style = pFontStyle[asked];
    GR_TextFontAccess const* fonts = GR_TextFontAccess::Get();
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

bool TextCursor::frameMaker(_FrameOps op, GR_Matrix2x3 const* m, std::int32_t rangeStart,
                            std::int32_t rangeEnd, Frame const& frame, FrameOutputs const& out) const
{
    // 1. The output the operation produces must be there.
    switch (op) {
    case opPlainBox:
        if (!out.box)
            return false;
        out.box->SetPoints(GR_Point2d(0, 0), GR_Point2d(0, 100));
        break;
    case opBuildLayer:
    case opBuildSelectionLayer:
        if (!out.layer)
            return false;
        break;
    case opSelectionBoxes:
        if (!out.boxes)
            return false;
        break;
    case opLines:
        if (!out.lines)
            return false;
        break;
    case opCharPositions:
    case opHitPoints:
        if (!out.points)
            return false;
        break;
    case opCursor:
        if (!out.cursor)
            return false;
        break;
    }
    GR_TextFontAccess const* fonts = GR_TextFontAccess::Get();
    double const W = frame.width;
    double const w0 = std::max(W, 0.0);
    BlockFormatStyle_ const align = frame.alignment;

    // 2. Every placement needs the line metrics first.
    std::vector<Metrix> lineMetrics;
    if (op != opLines) {
        FrameOutputs linesOut;
        linesOut.lines = &lineMetrics;
        if (!frameMaker(opLines, m, rangeStart, rangeEnd, frame, linesOut))
            return false;
        if (out.boxes)
            out.boxes->clear();
    }
    auto lineAt = [&lineMetrics](std::size_t i) {
        return i < lineMetrics.size() ? lineMetrics[i] : Metrix();
    };

    // 3. The pen starts at the indent.
    double const indentU = std::trunc(frame.indent * GR_TextLayer::dWorldUnitsPerFontPoint);
    double const spacingU = std::trunc(frame.lineSpacing * GR_TextLayer::dWorldUnitsPerFontPoint);
    GR_Matrix2x3 pen = GR_Matrix2x3::CreateTranslate(GR_Vector2d(indentU, 0));
    Metrix line;
    line.width = static_cast<float>(indentU);
    Metrix word;
    Metrix character;
    double lastSpace = 0.0;
    double lastCharWidth = 0.0;

    // 4. Alignment of the first line.
    if (!lineMetrics.empty()) {
        double const l0 = lineMetrics[0].width;
        if (align == GR_TextLayer::alignCenter)
            pen.tx += (w0 - l0) / 2;
        else if (align == GR_TextLayer::alignRight)
            pen.tx += w0 - l0;
    }
    auto wrapLine = [&](Metrix const& finished, Metrix const& next) {
        if (align == GR_TextLayer::alignCenter)
            pen.tx = (w0 - next.width) / 2;
        else if (align == GR_TextLayer::alignRight)
            pen.tx = w0 - next.width;
        else
            pen.tx = 0;
        pen.ty -= finished.descent + next.ascent + spacingU;
    };
    auto closeLine = [&]() {
        out.lines->push_back(line);
        line = Metrix();
    };

    // 5. Walk a copy from the first character.
    TextCursor walker = *this;
    walker.validate();
    std::int32_t const cursorPosition = walker.m_charPos;
    if (!walker.goToFirstChar())
        return false;
    unsigned short previous = 0;
    std::size_t lineIndex = 0;
    std::uint32_t placedOnLine = 0;
    std::int32_t charIndex = 0;
    bool lastCompletedLine = false;
    RunFormat format;
    TextCursorState const* state = &walker.m_state;
    format.font = state->font;
    format.size = state->size;
    fixFontStyle(format.font, state->bold, state->italic, format.style);
    format.scale = format.size * GR_TextLayer::dFontScaleFactor;
    GR_Box2d lineBox;
    GR_Matrix2x3 charScale;

    // 6. Place every character.
    while (!walker.atEnd()) {
        if (!walker.atData()) {
            if (!walker.skipRecord())
                return false;
            continue;
        }
        std::size_t recordBytes = 0;
        if (!walker.recordSize(walker.m_pos, recordBytes))
            return false;
        fixFontStyle(state->font, state->bold, state->italic, format.style);
        format.font = state->font;
        format.size = state->size;
        format.scale = format.size * GR_TextLayer::dFontScaleFactor;
        charScale = GR_Matrix2x3::CreateScale(GR_Vector2d(format.scale, format.scale));
        double const k = format.scale;
        int const count = walker.getCharCntInCurrentRecord();
        for (int i = 0; i < count; ++i) {
            std::size_t it = walker.m_pos + 5 + 2 * static_cast<std::size_t>(i);
            std::uint16_t ch = 0;
            walker.readUShort(it, ch);

            // 6.1 The glyph.
            GR_Box2d glyphBox;
            std::int32_t const* outlineBegin = nullptr;
            std::int32_t const* outlineEnd = nullptr;
            bool glyph = false;
            if (ch != GR_TextLayer::usEol && fonts)
                glyph = fonts->getCharBox(format.font, format.style, ch, glyphBox) == 0 &&
                        fonts->getChar(format.font, format.style, ch, outlineBegin, outlineEnd) == 0;

            // 6.2 - 6.3 Character metrics.
            word.update(character);
            character = Metrix();
            character.count = 1;
            character.endsWithReturn = ch == GR_TextLayer::usEol;
            if (op == opLines || op == opCursor)
                updateCurrentCharMetrix(character, format);

            // 6.4 Kerning.
            if (state->kerning && previous != 0 && fonts) {
                std::int32_t dx = 0;
                std::int32_t dy = 0;
                if (fonts->getKerning(format.font, format.style, previous, ch,
                                      static_cast<float>(format.size), dx, dy) == 0) {
                    pen.Translate(GR_Vector2d(dx * k, dy * k));
                    word.width += static_cast<float>(dx * k);
                }
            }
            if (state->manualKerning != 0) {
                double const manual = state->manualKerning * GR_TextLayer::dWorldUnitsPerFontPoint;
                pen.Translate(GR_Vector2d(manual, 0));
                word.width += static_cast<float>(manual);
            }

            // 6.5 Justification and line wrap.
            if (op != opLines) {
                ++placedOnLine;
                Metrix const current = lineAt(lineIndex);
                if (align == GR_TextLayer::alignJustify && W >= 1 && placedOnLine >= 2 &&
                    !current.endsWithReturn && lineIndex + 1 < lineMetrics.size()) {
                    int const gaps = static_cast<int>(current.count) - (current.noTrailingSpace ? 1 : 2);
                    if (gaps >= 1)
                        pen.tx += std::max(0.0, (W - current.width) / gaps);
                }
                if (placedOnLine > current.count) {
                    if (out.boxes && !lineBox.IsEmpty())
                        out.boxes->push_back(lineBox);
                    lineBox = GR_Box2d();
                    ++lineIndex;
                    wrapLine(current, lineAt(lineIndex));
                    word = Metrix();
                    placedOnLine = 1;
                }
            }

            // 6.6 The cursor stands before this character.
            if (op == opCursor && charIndex == cursorPosition) {
                out.cursor[0] = mapped(m, GR_Point2d(pen.tx, pen.ty - character.descent));
                out.cursor[1] = mapped(m, GR_Point2d(pen.tx, pen.ty + character.ascent));
                return true;
            }

            bool const inRange = charIndex >= rangeStart && charIndex < rangeEnd;
            bool const visible = ch != GR_TextLayer::usEol && ch != 32;
            // 6.7 Selection boxes.
            if (out.boxes && visible && inRange && glyph) {
                updateCurrentCharMetrix(character, format);
                double const x0 = glyphBox.GetMin().x * k;
                double const x1 = glyphBox.GetMax().x * k;
                double const y0 = std::min(glyphBox.GetMin().y * k, -static_cast<double>(character.descent));
                double const y1 = std::max(glyphBox.GetMax().y * k, static_cast<double>(character.ascent));
                lineBox.AddClosed(pen.Transform(GR_Point2d(x0, y0)));
                lineBox.AddClosed(pen.Transform(GR_Point2d(x1, y1)));
            }
            // 6.8 What the operation produces at this character.
            if (op == opPlainBox && glyph && visible && glyphBox.GetPerimeter() != 0) {
                out.box->AddClosed(pen.Transform(charScale.Transform(glyphBox.GetMin())));
                out.box->AddClosed(pen.Transform(charScale.Transform(glyphBox.GetMax())));
            } else if ((op == opBuildLayer || (op == opBuildSelectionLayer && inRange)) && glyph &&
                       ch != GR_TextLayer::usEol) {
                drawGlyph(charScale, pen, m, state->fillColor, outlineBegin, outlineEnd, *out.layer);
            } else if (op == opCharPositions) {
                out.points->push_back(mapped(m, GR_Point2d(pen.tx, pen.ty)));
            }

            // 6.9 Advance.
            if (ch != GR_TextLayer::usEol) {
                std::int32_t advance = 0;
                double a = 0.0;
                if (fonts && fonts->getGlyphInfo(format.font, format.style, ch, advance) == 0)
                    a = advance;
                else if (glyphBox.GetPerimeter() > 0)
                    a = std::max(0.0, std::trunc(glyphBox.GetMax().x));
                if (op == opHitPoints)
                    out.points->push_back(mapped(m, GR_Point2d(pen.tx + a * k / 2, pen.ty)));
                pen.tx += a * k;
                character.width = static_cast<float>(a * k);
            } else if (op == opHitPoints) {
                out.points->push_back(mapped(m, GR_Point2d(pen.tx + 100, pen.ty)));
            }
            lastCharWidth = character.width;

            // 6.10 Line breaking.
            if (op == opLines) {
                if (ch == 32) {
                    if (!(W > 0 && line.width + word.width >= W)) {
                        line.update(word);
                        line.update(character);
                        lastSpace = character.width;
                        word = Metrix();
                        character = Metrix();
                    }
                } else if (ch == GR_TextLayer::usEol) {
                    line.update(word);
                    character.width = 0;
                    line.update(character);
                    line.endsWithReturn = true;
                    closeLine();
                    word = Metrix();
                    character = Metrix();
                } else if (W >= 1 && line.width + word.width + character.width > W) {
                    if (line.count > 0) {
                        line.width -= static_cast<float>(lastSpace);
                        closeLine();
                    } else {
                        line.update(word);
                        line.noTrailingSpace = true;
                        closeLine();
                        word = Metrix();
                    }
                }
            } else {
                lastCompletedLine = placedOnLine == lineAt(lineIndex).count;
            }
            previous = ch;
            ++charIndex;
        }
        if (!walker.skipDataRecord())
            return false;
    }

    // 7. The metrics of the last format.
    if (op == opPlainBox || op == opLines || op == opCursor)
        updateCurrentCharMetrix(character, format);

    if (op != opPlainBox && op != opCursor) {
        // 8. Close the last line.
        if (op == opLines) {
            line.update(word);
            line.update(character);
            double const s = previous == 32 ? lastCharWidth : 0.0;
            line.width -= static_cast<float>(s);
            if (s == 0)
                line.noTrailingSpace = true;
            closeLine();
        }
        if (out.boxes && !lineBox.IsEmpty())
            out.boxes->push_back(lineBox);
        return true;
    }

    // 9. The end of the text.
    if (previous == GR_TextLayer::usEol && lastCompletedLine) {
        Metrix const current = lineAt(lineIndex);
        ++lineIndex;
        wrapLine(current, lineAt(lineIndex));
    }
    GR_Point2d const bottom(pen.tx, pen.ty - character.descent);
    GR_Point2d const top(pen.tx, pen.ty + character.ascent);
    if (op == opPlainBox) {
        out.box->AddClosed(GR_Point2d(out.box->GetMin().x, bottom.y));
        if (W < 0)
            out.box->AddClosed(GR_Point2d(pen.tx, out.box->GetMin().y));
        return true;
    }
    out.cursor[0] = mapped(m, bottom);
    out.cursor[1] = mapped(m, top);
    return true;
}

GR_Box2d TextCursor::getPlainBox(Frame const& frame) const
{
    GR_Box2d box;
    FrameOutputs out;
    out.box = &box;
    if (!frameMaker(opPlainBox, nullptr, 0, 0, frame, out))
        return GR_Box2d();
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

bool TextCursor::compCursor(GR_Point2d* two, GR_Matrix2x3 const* m, Frame const& frame) const
{
    FrameOutputs out;
    out.cursor = two;
    return frameMaker(opCursor, m, 0, 0, frame, out);
}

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
