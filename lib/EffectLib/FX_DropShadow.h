#pragma once
// Draws a flat, coloured copy of the elements under its effect element,
// projected by two axes and an origin: a point (x, y) goes to
// x * xAxis + y * yAxis + origin. The defaults shear the shadow (x' = x + y).

#include "DB_PersistentTypeIds.h"
#include "FX_Base.h"
#include "GR_Point2d.h"
#include "GR_Vector2d.h"
#include "VS_Matrix.h"

class FX_DropShadow : public FX_Base
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kFX_DropShadow;

    // 58 bytes, the same in every file version; the matrix is not stored.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    std::vector<UT_String> GetParamList() const override { return {}; }
    void Draw(CGraphicOps&, int) override {}
    void Apply(CGraphicOps&, int) override {}
    bool IsComposite() const override { return false; }
    UT_String GetEffectName() const override;
    bool IsEffectDynamic() const override { return false; }
    int GetEffectType() const override { return kDropShadowType; }
    bool IsClonable() const override { return true; }

    // The projection, rebuilt from the axes and origin on every call.
    const VS_Matrix& GetMatrix() override;
    // Every colour becomes the shadow colour at the shadow's opacity; the
    // frame does not matter.
    void GetColorTransform(float* multipliers, float* offsets, int frame) const override;

    bool IsEnabled() const override { return m_enabled; }
    bool GetHideElements() const override { return m_hideElements; }
    void SetHideElements(bool hide) { m_hideElements = hide; }
    float GetAlpha() const override { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    // Red in the low byte, then green, then blue.
    unsigned int GetColor() const override { return m_color; }
    void SetColor(unsigned int color) { m_color = color; }
    const GR_Vector2d& GetXAxis() const { return m_xAxis; }
    void SetXAxis(const GR_Vector2d& axis) { m_xAxis = axis; }
    const GR_Vector2d& GetYAxis() const { return m_yAxis; }
    void SetYAxis(const GR_Vector2d& axis) { m_yAxis = axis; }
    const GR_Point2d& GetOrigin() const { return m_origin; }
    void SetOrigin(const GR_Point2d& origin) { m_origin = origin; }

private:
    void buildMatrix();

    bool m_enabled = true;
    bool m_hideElements = false;
    VS_Matrix m_matrix;
    float m_alpha = 0.5f;
    unsigned int m_color = 0;
    GR_Vector2d m_xAxis{1.0, 0.0};
    GR_Vector2d m_yAxis{1.0, 1.0};
    GR_Point2d m_origin{0.0, 0.0};
};
