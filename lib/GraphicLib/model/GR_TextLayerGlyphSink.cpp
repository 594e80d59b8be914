/*
 * Turns each glyph outline into a stroke of the layer, sharing one colour object per glyph.
 */
#include "GR_TextLayerGlyphSink.h"

#include "GR_Layer.h"
#include "GR_StrokeData.h"

void GR_TextLayerGlyphSink::BeginGlyph(long long fillColorId)
{
    m_glyphColor = GR_Color::CreateWith(CM_ColorId_t::FromInt64(fillColorId),
                                        GR_Matrix2x3::CreateScale(GR_Vector2d(5000, 3500)));
}

void GR_TextLayerGlyphSink::AddGlyphStroke(GR_BezierPath2d const& path, long long fillColorId)
{
    // Only a stroke without a preceding BeginGlyph uses its own colour id; otherwise the current
    // glyph's colour stands.
    if (!m_glyphColor)
        BeginGlyph(fillColorId);
    GR_StrokeData data;
    data.m_path = path;
    data.m_colors[1] = m_glyphColor;
    m_layer.Insert(data);
}
