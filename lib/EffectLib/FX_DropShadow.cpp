#include "FX_DropShadow.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "FX_Strings.h"
#include "GR_Matrix2x3.h"

namespace {
CPersistentType<FX_DropShadow> s_type("FX_DropShadow");
}

void FX_DropShadow::Load(CPersistentStore& store)
{
    store >> m_enabled >> m_hideElements >> m_xAxis.x >> m_xAxis.y >> m_yAxis.x >> m_yAxis.y >> m_origin.x >>
        m_origin.y >> m_alpha >> m_color;
}

void FX_DropShadow::Store(CPersistentStore& store) const
{
    store << m_enabled << m_hideElements << m_xAxis.x << m_xAxis.y << m_yAxis.x << m_yAxis.y << m_origin.x
          << m_origin.y << m_alpha << m_color;
}

UT_String FX_DropShadow::GetEffectName() const
{
    return FX_LoadString("IDS_FX_DROP_SHADOW");
}

const VS_Matrix& FX_DropShadow::GetMatrix()
{
    buildMatrix();
    return m_matrix;
}

void FX_DropShadow::buildMatrix()
{
    const GR_Matrix2x3 projection(m_xAxis, m_yAxis, m_origin);
    m_matrix.IdentityMatrix();
    m_matrix[0] = static_cast<float>(projection.m00);
    m_matrix[1] = static_cast<float>(projection.m01);
    m_matrix[4] = static_cast<float>(projection.m10);
    m_matrix[5] = static_cast<float>(projection.m11);
    m_matrix[12] = static_cast<float>(projection.tx);
    m_matrix[13] = static_cast<float>(projection.ty);
}

void FX_DropShadow::GetColorTransform(float* multipliers, float* offsets, int) const
{
    for (int channel = 0; channel < 4; ++channel)
        multipliers[channel] = 0.0f;
    offsets[0] = static_cast<float>(m_color & 0xFF);
    offsets[1] = static_cast<float>((m_color >> 8) & 0xFF);
    offsets[2] = static_cast<float>((m_color >> 16) & 0xFF);
    offsets[3] = 255.0f * m_alpha;
}
