#pragma once
// A palette entry whose colours are those of another entry (its source) with
// each channel multiplied by a factor. It stores no colours of its own: every
// read goes to the source, so it follows every change of it. Its own values
// (inherited) stay as created and give none of its colours.

#include "CM_Color.h"

class CM_PaletteList;

class CM_CorrectedColor : public CM_Color
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCM_CorrectedColor;

    // No list, all-ones source id, unit factors: the record reader fills them.
    CM_CorrectedColor();
    // Named "Correction", solid, fresh id, an empty value for the style.
    CM_CorrectedColor(double red, double green, double blue, double alpha, const CM_StyleId& style,
                      CM_PaletteList* palettes, const CM_ColorId_t& source);

    // Source id, four factors, colour type, value table; the palette list
    // comes from the stream's colour context.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    int GetKindOfColor() const override;
    bool IsOpaque(const CM_StyleId& style) const override;
    bool IsCorrection() const override { return true; }

    int AddColorMarker(const CM_StyleId& style, const CM_GradientData& marker) override;
    iterator RemoveColorMarker(const CM_StyleId& style, int id) override;
    CM_GradientData GetColorMarker(const CM_StyleId& style, int id) const override;
    void ModifyColorMarker(const CM_StyleId& style, const CM_GradientData& marker, bool final) override;
    enColorType GetColorType() const override;
    void ChangeColorType(enColorType type) override;
    iterator Begin(const CM_StyleId& style) override;
    iterator End(const CM_StyleId& style) override;
    const_iterator Begin(const CM_StyleId& style) const override;
    const_iterator End(const CM_StyleId& style) const override;
    const_reverse_iterator RBegin(const CM_StyleId& style) const override;
    const_reverse_iterator REnd(const CM_StyleId& style) const override;
    void Clear(const CM_StyleId& style) override;
    std::size_t Size(const CM_StyleId& style) const override;

    // The source entry (null without a list, or when the source is a texture).
    // When no palette holds the source, "DefaultColor" stands in: viaScene
    // becomes true and style the style that lookup chose; otherwise style is
    // left as given.
    CM_Color* GetOriginalColor(bool& viaScene, CM_StyleId& style) const;

    CM_PaletteList* GetPaletteList() const { return m_palettes; }
    void SetPaletteList(CM_PaletteList* palettes) { m_palettes = palettes; }
    const CM_ColorId_t& GetSourceId() const { return m_sourceId; }
    double GetFactor(int channel) const { return m_factors[channel]; }

private:
    // The source and the style to read it in, for a caller's style.
    CM_Color* Resolve(CM_StyleId& style) const;
    template <class It> It WithFactors(It it) const
    {
        it.SetFactors(m_factors[0], m_factors[1], m_factors[2], m_factors[3]);
        return it;
    }

    CM_PaletteList* m_palettes = nullptr;
    CM_ColorId_t m_sourceId;
    double m_factors[4] = {1.0, 1.0, 1.0, 1.0};
};
