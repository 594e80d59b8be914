// The selection over the text cursor and format changes over a selected range.

#include "GR_TextLayer.h"

#include <algorithm>
#include <cstdlib>

using TextSelection = GR_TextLayer::TextSelection;

// The moving end is m_charPos plus the signed count, and it stops at the character count. With
// five characters and the cursor at 3, repeated calls give counts 1, 2, 2; from -2 a call shrinks
// the selection to -1. The cursor itself stays put.
void TextSelection::incrementSelection()
{
    m_anchor = m_charPos;
    if (m_charPos + m_selCount < m_charCount)
        ++m_selCount;
}

// A negative count selects towards the start, and the moving end stops at 0: with the cursor at 2
// the count goes no lower than -2.
void TextSelection::decrementSelection()
{
    m_anchor = m_charPos;
    if (m_charPos + m_selCount > 0)
        --m_selCount;
}

void TextSelection::selectToLastChar()
{
    m_anchor = m_charPos;
    m_selCount = m_charCount - m_charPos;
}

// The count is the negated position, so the range runs from 0 up to the cursor; at position 0
// nothing is selected.
void TextSelection::selectToFirstChar()
{
    m_anchor = m_charPos;
    m_selCount = -m_charPos;
}

void TextSelection::selectAll()
{
    m_anchor = 0;
    m_selCount = m_charCount;
}

void TextSelection::setSelection(std::int32_t anchor, std::int32_t count)
{
    m_anchor = anchor;
    m_selCount = count;
}

// A selection is collapsed to its right end, not stepped past: anchor 5 with count -3 and anchor 2
// with count 3 both give target 5. The target depends on the count, so it is worked out before the
// count is cleared.
bool TextSelection::goToNextChar()
{
    if (m_selCount == 0)
        return TextCursor::goToNextChar();
    validate();
    std::int32_t const target = m_anchor + std::max(m_selCount, 0);
    m_selCount = 0;
    return setCursor(target);
}

// Collapses to the left end instead; anchor 5 with count -3 gives 2.
bool TextSelection::goToPrevChar()
{
    if (m_selCount == 0)
        return TextCursor::goToPrevChar();
    validate();
    std::int32_t const target = m_anchor + std::min(m_selCount, 0);
    m_selCount = 0;
    return setCursor(target);
}

bool TextSelection::goToFirstChar()
{
    m_selCount = 0;
    return TextCursor::goToFirstChar();
}

bool TextSelection::goToLastChar()
{
    m_selCount = 0;
    return TextCursor::goToLastChar();
}

// Reads by absolute position from the low end, so the text comes out in stream order whichever way
// the selection was made. A position that cannot be read is left out, which makes the result
// shorter than the selection.
UT_String TextSelection::getSelectedText() const
{
    UT_String text;
    std::int32_t const lo = selectionLow();
    for (std::int32_t p = lo; p < lo + selectionLength(); ++p) {
        unsigned short ch = 0;
        if (getCharacter(p, ch))
            text.push_back(static_cast<char16_t>(ch));
    }
    return text;
}

// Removes a selection by deleting forwards from its low end: each deletion brings the next
// character to the cursor, so one call is repeated len times. A failure midway leaves the text
// partly deleted and the selection already cleared.
bool TextSelection::backSpace()
{
    if (m_selCount == 0)
        return TextCursor::backSpace();
    std::int32_t const lo = selectionLow();
    std::int32_t const len = selectionLength();
    if (lo < 0)
        return false;
    validate();
    m_selCount = 0;
    setCursor(lo);
    for (std::int32_t i = 0; i < len; ++i)
        if (!TextCursor::deleteChar())
            return false;
    return true;
}

bool TextSelection::deleteChar()
{
    return m_selCount != 0 ? backSpace() : TextCursor::deleteChar();
}

// The character replaces the selection; if the selection cannot be removed in full, nothing is
// inserted.
bool TextSelection::insertCharacter(unsigned short ch)
{
    if (m_selCount != 0 && !backSpace())
        return false;
    return TextCursor::insertCharacter(ch);
}

bool TextSelection::insertString(UT_String const& s)
{
    if (m_selCount != 0 && !backSpace())
        return false;
    return TextCursor::insertString(s);
}

// Works from the end of the range back to its start, then walks forward through it. With size 36
// throughout and characters 2 to 4 set to 48, a size 36 tag goes in at position 5 and a size 48
// tag at position 2. The end must come first: once the start tag is in, the old value could no
// longer be read at the end.
bool TextSelection::toggleOverSelection(CharFormatToken_ token, CharFormatToken_ on, CharFormatToken_ off,
                                        std::int64_t value)
{
    std::int32_t const lo = selectionLow();
    std::int32_t const len = selectionLength();
    if (lo < 0)
        return false;
    validate();
    // tokData is no format tag, so it can mark the on/off case; for a value format, on and off are
    // just copies of token.
    bool const isPair = token == tokData;
    // Reads the state at the cursor, so the answer depends on the last setCursor(). The default
    // case is the fill colour, the one other token that toggleMarkerPair() lets through.
    auto valueInForce = [this, token]() -> std::int64_t {
        switch (token) {
        case tokSize:
            return m_state.size;
        case tokFont:
            return m_state.font;
        case tokManualKerning:
            return m_state.manualKerning;
        default:
            return m_state.fillColor;
        }
    };
    auto alreadySet = [&](bool& result) {
        if (isPair)
            m_state.isState(on, result);
        else
            result = valueInForce() == value;
    };

    // Restore the format in force after the selection.
    setCursor(lo + len);
    bool same = false;
    alreadySet(same);
    if (!same) {
        // A flag that differs from what on sets must have the value off sets, so only value
        // formats need the old value saved.
        std::int64_t const after = isPair ? 0 : valueInForce();
        // A tag can only stand between records, so a data record that spans the cursor is split
        // first.
        if (!breakUpDataRecord())
            return false;
        if (isPair)
            insertTag(off);
        else
            insertTag(token, after);
    }
    // Switch the format on at its start.
    setCursor(lo);
    alreadySet(same);
    if (!same) {
        if (!breakUpDataRecord())
            return false;
        if (isPair)
            insertTag(on);
        else
            insertTag(token, value);
    }
    // Tags of the same member inside the selection now change nothing.
    std::int32_t remaining = len;
    // Counts characters down, not records, and stops as soon as the range is used up, so the
    // restoring tag behind it is not deleted.
    while (remaining > 0) {
        if (atEnd())
            return false;
        if (atData()) {
            // The cursor may stand inside a record: with 5 characters and index 2, only 3 still
            // count. This is taken before the skip, which moves the cursor.
            std::int32_t const here = getCharCntInCurrentRecord() - m_index;
            if (!skipDataRecord())
                return false;
            remaining -= here;
            continue;
        }
        unsigned char const t = buf()[m_pos];
        bool const sameMember = isPair ? (t == on || t == off) : t == token;
        if (!(sameMember ? deleteRecord(false) : skipRecord()))
            return false;
    }
    return true;
}

// Accepts a pair in either order, because the first tag is the one applied to the range and the
// second the one restored after it. Tags from two different pairs are refused before the stream is
// touched.
bool TextSelection::toggleMarkerPair(CharFormatToken_ on, CharFormatToken_ off)
{
    static constexpr CharFormatToken_ pairs[5][2] = {{tokBoldOn, tokBoldOff},
                                                     {tokItalicOn, tokItalicOff},
                                                     {tokSubscriptOn, tokSubscriptOff},
                                                     {tokSuperscriptOn, tokSuperscriptOff},
                                                     {tokKerningOn, tokKerningOff}};
    bool const known = std::any_of(std::begin(pairs), std::end(pairs), [on, off](auto const& p) {
        return (p[0] == on && p[1] == off) || (p[0] == off && p[1] == on);
    });
    return known && toggleOverSelection(tokData, on, off, 0);
}

bool TextSelection::toggleMarkerPair(CharFormatToken_ token, std::int64_t value)
{
    if (token != tokSize && token != tokFont && token != tokManualKerning && token != tokFillColor)
        return false;
    return toggleOverSelection(token, token, token, value);
}

// Switching off swaps the tags: setBold(false) puts tokBoldOff at the start and, where bold was in
// force after the range, tokBoldOn at the end. The state is written only on success, so getState()
// then reports the new flag.
bool TextSelection::setFlagOverSelection(bool TextCursorState::*member, bool b, CharFormatToken_ on,
                                         CharFormatToken_ off)
{
    bool const ok = toggleMarkerPair(b ? on : off, b ? off : on);
    if (ok)
        m_state.*member = b;
    return ok;
}

template <class T>
bool TextSelection::setValueOverSelection(T TextCursorState::*member, CharFormatToken_ token, T value)
{
    // Widening to 64 bits keeps every unsigned size or font and the sign of a manual kerning, so
    // the comparison with the value in force is exact.
    bool const ok = toggleMarkerPair(token, static_cast<std::int64_t>(value));
    if (ok)
        m_state.*member = value;
    return ok;
}

bool TextSelection::setBold(bool b)
{
    return m_selCount == 0 ? TextCursor::setBold(b)
                           : setFlagOverSelection(&TextCursorState::bold, b, tokBoldOn, tokBoldOff);
}

bool TextSelection::setItalic(bool b)
{
    return m_selCount == 0 ? TextCursor::setItalic(b)
                           : setFlagOverSelection(&TextCursorState::italic, b, tokItalicOn, tokItalicOff);
}

bool TextSelection::setKerning(bool b)
{
    return m_selCount == 0 ? TextCursor::setKerning(b)
                           : setFlagOverSelection(&TextCursorState::kerning, b, tokKerningOn, tokKerningOff);
}

bool TextSelection::setSubscript(bool b)
{
    return m_selCount == 0
               ? TextCursor::setSubscript(b)
               : setFlagOverSelection(&TextCursorState::subscript, b, tokSubscriptOn, tokSubscriptOff);
}

bool TextSelection::setSuperscript(bool b)
{
    return m_selCount == 0
               ? TextCursor::setSuperscript(b)
               : setFlagOverSelection(&TextCursorState::superscript, b, tokSuperscriptOn, tokSuperscriptOff);
}

bool TextSelection::setSize(std::uint32_t size)
{
    return m_selCount == 0 ? TextCursor::setSize(size)
                           : setValueOverSelection(&TextCursorState::size, tokSize, size);
}

bool TextSelection::setFont(std::uint32_t font)
{
    return m_selCount == 0 ? TextCursor::setFont(font)
                           : setValueOverSelection(&TextCursorState::font, tokFont, font);
}

// Sets the kerning amount, a state member separate from the on/off flag. The argument type picks
// the overload: setKerning(0) lands here, setKerning(false) does not.
bool TextSelection::setKerning(std::int32_t manual)
{
    return m_selCount == 0 ? TextCursor::setKerning(manual)
                           : setValueOverSelection(&TextCursorState::manualKerning, tokManualKerning, manual);
}

bool TextSelection::setFillColor(long long color)
{
    return m_selCount == 0 ? TextCursor::setFillColor(color)
                           : setValueOverSelection(&TextCursorState::fillColor, tokFillColor,
                                                   static_cast<std::int64_t>(color));
}

bool TextSelection::buildSelectionLayer(GR_TextGlyphSink& layer, GR_Matrix2x3 const* m,
                                        std::vector<GR_Box2d>* boxes, Frame const& frame) const
{
    if (m_selCount == 0)
        return true;
    FrameOutputs out;
    out.layer = &layer;
    out.boxes = boxes;
    // The range is passed in ascending order whatever the sign of the count: anchor 5 with count
    // -3 gives 2 and 5.
    std::int32_t const lo = selectionLow();
    return frameMaker(opBuildSelectionLayer, m, lo, lo + selectionLength(), frame, out);
}

bool TextSelection::compSelectionBoxes(std::vector<GR_Box2d>& boxes, Frame const& frame) const
{
    FrameOutputs out;
    out.boxes = &boxes;
    std::int32_t const lo = selectionLow();
    return frameMaker(opSelectionBoxes, nullptr, lo, lo + selectionLength(), frame, out);
}

// Maps the mouse back through the inverse transform and compares it with untransformed hit points,
// whose indices serve as character positions. A transform without an inverse fails before the
// selection changes.
bool TextSelection::setCursorUnderMouse(GR_Matrix2x3 const* m, Frame const& frame, GR_Point2d const& point,
                                        bool start)
{
    GR_Point2d mouse = point;
    if (m) {
        GR_Matrix2x3 inverse;
        if (!inverse.MatrixInverse(*m))
            return false;
        mouse = inverse.Transform(point);
    }
    std::vector<GR_Point2d> points;
    FrameOutputs out;
    out.points = &points;
    if (!frameMaker(opHitPoints, nullptr, 0, 0, frame, out))
        return false;

    // Finds the first point whose baseline is not above the mouse, then follows x along that line.
    // With points at x 0, 10, 20 and 30, a mouse at 12 passes 10, stops at 20 and yields index 2;
    // a mouse at -3 yields 0.
    bool found = false;
    std::int32_t bestIndex = 0;
    double bestX = 0.0;
    std::int32_t result = -1;
    for (std::size_t i = 0; i < points.size() && result < 0; ++i) {
        GR_Point2d const& p = points[i];
        if (p.y > mouse.y)
            continue; // the baseline lies above the mouse
        auto const index = static_cast<std::int32_t>(i);
        if (!found) {
            found = true;
            bestIndex = index;
            bestX = p.x;
            continue;
        }
        // An x that does not grow means another line has begun, so the search ends there even if
        // the mouse lies further right.
        if (p.x <= bestX || mouse.x < p.x) {
            if (bestX <= mouse.x && mouse.x <= p.x)
                result = index;
            else if (bestIndex == index - 1)
                result = mouse.x > bestX ? index : index - 1;
            else
                result = bestIndex; // the mouse lies left of the line's first character
            break;
        }
        bestIndex = index;
        bestX = p.x;
    }
    // The points ran out on the last line: right of its last point gives n, the position after the
    // last character. With no baseline at or below the mouse, or no points at all, there is no
    // hit.
    if (result < 0) {
        if (!found)
            return false;
        auto const n = static_cast<std::int32_t>(points.size());
        result = mouse.x > bestX ? n : n - 1;
    }
    validate();
    if (start) {
        m_anchor = result;
        m_selCount = 0;
        return setCursor(result);
    }
    // Extends from the anchor without moving the cursor: a start at 4 followed by a hit at 1 gives
    // count -3. A hit back on the anchor empties the selection.
    if (result != m_anchor) {
        m_selCount = result - m_anchor;
        return true;
    }
    m_selCount = 0;
    return setCursor(result);
}
