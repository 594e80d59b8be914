#pragma once
// Short texts (grid field numbers, labels) drawn with the builder's own
// primitives, whatever fonts the system has: each character is a small
// vector glyph drawn as polylines (stroke font), closed outlines (outline
// font) or triangle strips (filled font). One font of each type lives for
// the whole process; its scale is shared by every user, who sets it with
// ScaleForFixedSizeText before measuring or drawing. Angles are degrees,
// counter-clockwise.

#include "VS_Vector.h"

struct VS_GlyphRecord;
class CGraphicOps;
class VS_CanvasObjBuilder;

class VS_Font
{
public:
    enum FontType : int { Stroke = 0, Outline = 1, Filled = 2 };

    // The process-wide font of the type (2 filled, 1 outline, any other
    // value stroke); the three are built together on first use.
    static VS_Font& GetFont(FontType type);

    // Glyphs, advances and extent from the type's table; scale 0.
    explicit VS_Font(FontType type);
    virtual ~VS_Font() = default;
    VS_Font(VS_Font const&) = delete;
    VS_Font& operator=(VS_Font const&) = delete;

    // The text with its origin at position, turned by the angle; each byte is
    // one character, codes without a glyph draw nothing and do not advance.
    virtual void DrawText(VS_CanvasObjBuilder* builder, VS_Vector const& position, char const* text,
                          float angleDegrees);
    // Sets the scale so that the font's full height (top - bottom) measures
    // pixelSize pixels on screen at position; returns the world displacement
    // that the on-screen height converted to.
    virtual VS_Vector ScaleForFixedSizeText(CGraphicOps& ops, VS_Vector& position, float pixelSize,
                                            float angleDegrees);
    // (sum of the advances times the scale, scale times top, 0); zero for no
    // text.
    void GetStringWidth(char const* text, VS_Vector& size) const;

    FontType GetType() const { return m_type; }
    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    // In scaled font units (font units times the unit factor).
    float GetAdvance(unsigned char code) const { return m_advances[code]; }
    float GetTop() const { return m_top; }
    float GetBottom() const { return m_bottom; }
    float GetWidestAdvance() const { return m_widestAdvance; }
    bool HasGlyph(unsigned char code) const { return m_glyphs[code] != nullptr; }
    // World units per font unit before scaling.
    float GetUnitFactor() const;

private:
    void DrawGlyph(VS_CanvasObjBuilder& builder, VS_GlyphRecord const& glyph) const;

    float m_scale = 0.0f;
    VS_GlyphRecord const* m_glyphs[256] = {};
    float m_advances[256] = {};
    float m_top = 0.0f;
    float m_bottom = 0.0f;
    float m_widestAdvance = 0.0f;
    FontType m_type;
};
