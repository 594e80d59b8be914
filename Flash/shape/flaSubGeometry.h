#pragma once
// One style group of a shape: its fill and line lists and the strokes that
// use them, in drawing order. Colours are found or created in the group
// before the strokes that use them are added.

#include "flaColorList.h"
#include "flaStroke.h"
#include "flaStyle.h"

#include <memory>
#include <vector>

class flaDump;
class flaGeometry;
class flaRead;

class flaSubGeometry
{
public:
    struct StrokeStyle
    {
        StrokeStyle(flaStroke* stroke, flaStyle* style) : stroke(stroke), style(style) {}
        StrokeStyle(StrokeStyle const& other);
        StrokeStyle& operator=(StrokeStyle const& other);
        StrokeStyle(StrokeStyle&&) = default;
        StrokeStyle& operator=(StrokeStyle&&) = default;

        std::unique_ptr<flaStroke> stroke;
        std::unique_ptr<flaStyle> style;
        int fill0Index = 0;
        int fill1Index = 0;
        int lineIndex = 0;
    };

    flaSubGeometry(flaGeometry* owner, int fillIndexBase, int lineIndexBase);
    flaSubGeometry(flaSubGeometry const&) = delete;
    flaSubGeometry& operator=(flaSubGeometry const&) = delete;

    flaColor* CreateSolidColour(flaRGBA const& rgba, long long colorId);
    flaColor* CreateLineColour(float width, flaRGBA const& rgba, long long colorId);
    flaColor* CreateGradientColour(flaColor::ColorType type, flaMatrix const& matrix,
                                   flaGradientSteps const& steps, long long colorId);
    flaColor* CreateBitmapColour(bool tiled, int bitmapId, flaMatrix const& matrix, long long colorId);

    // Takes ownership of both; the owner's box grows by every point.
    void AddStroke(flaStroke* stroke, flaStyle* style);
    // One solid colour (opaque black when none) as every stroke's fill 1.
    void resetColor(flaRGBA const* rgba);
    // Appends copies of the other group's strokes (styles keep their colours).
    void copyStrokeData(flaSubGeometry const& other);
    void Transform(flaMatrix const& m);
    // The widest line, at least the given width.
    float GetMaxLineWidth(float width) const;

    // Writing: the style arrays and their index bit counts, the strokes.
    void DumpFillStyleArray(flaDump& writer, int& fillBits, int& lineBits) const;
    void DumpStyleBits(flaDump& writer, int& fillBits, int& lineBits, bool withArrays) const;
    void DumpStrokeList(flaDump& writer, int fillBits, int lineBits) const;
    // A further group: the style change with new styles, then as the first.
    void Dump(flaDump& writer, int& fillBits, int& lineBits) const;

    // Reading: the fill and line style arrays of a shape record.
    void ParseShapeStyle(bool hasAlpha, flaRead& reader, int characterId);

    std::vector<StrokeStyle> const& GetStrokes() const { return m_strokes; }
    flaColorList const& GetFills() const { return m_fills; }
    flaColorList const& GetLines() const { return m_lines; }
    int GetFillIndexBase() const { return m_fillIndexBase; }
    int GetLineIndexBase() const { return m_lineIndexBase; }
    flaGeometry* GetOwner() const { return m_owner; }

private:
    struct Pen;
    void DumpStyleChange(flaDump& writer, Pen& pen, StrokeStyle const& entry, int fillBits,
                         int lineBits) const;
    void DumpStroke(flaDump& writer, Pen& pen, flaStroke const& stroke, bool straight) const;
    void DumpLineEdge(flaDump& writer, Pen& pen, flaStroke const& stroke) const;
    void DumpCurveEdge(flaDump& writer, Pen& pen, flaStroke const& stroke) const;
    int CharacterId() const;

    std::vector<StrokeStyle> m_strokes;
    flaGeometry* m_owner;
    flaColorList m_fills;
    flaColorList m_lines;
    int m_fillIndexBase;
    int m_lineIndexBase;
};

// The 1-based place of the colour in the list (by identity), 0 for none.
int GetColourIndex(flaColor const* color, flaColorList const& list);
// One style array; answers the bit count of its indexes.
int DumpColorList(flaColorList const& list, flaDump& writer);
// The straight-edge header; answers the bit count of the deltas.
int WriteGeneralEdgeHeader(flaDump& writer, int dx, int dy);
