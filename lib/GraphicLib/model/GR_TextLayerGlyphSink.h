#pragma once
// Puts laid-out glyph outlines into a drawing layer as strokes: no colour on
// the first side (outside a glyph there is none, and a colour object there
// would vote against the fill when overlapping glyphs merge), the glyph's fill
// colour on the second, the default line style.
// The strokes go straight into the layer, with no intersection processing.

#include "GR_Color.h"
#include "GR_TextGlyphSink.h"
#include "UT_SharedPtr.h"

class GR_Layer;

class GR_TextLayerGlyphSink : public GR_TextGlyphSink
{
public:
    explicit GR_TextLayerGlyphSink(GR_Layer& layer) : m_layer(layer) {}

    void BeginGlyph(long long fillColorId) override;
    void AddGlyphStroke(GR_BezierPath2d const& path, long long fillColorId) override;

private:
    GR_Layer& m_layer;
    UT_SharedPtr<GR_Color> m_glyphColor; // shared by the strokes of one glyph
};
