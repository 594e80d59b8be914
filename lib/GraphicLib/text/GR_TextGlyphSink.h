#pragma once
// Receives the closed outlines of laid-out glyphs. The vector drawing adapts a
// layer to it: each path becomes a stroke with no colour on its first side and
// the fill colour on its second side.

#include "GR_BezierPath2d.h"

class GR_TextGlyphSink
{
public:
    virtual ~GR_TextGlyphSink() = default;
    // Once before the strokes of each glyph.
    virtual void BeginGlyph(long long fillColorId) {}
    virtual void AddGlyphStroke(GR_BezierPath2d const& path, long long fillColorId) = 0;
};
