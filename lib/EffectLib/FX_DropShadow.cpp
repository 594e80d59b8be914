/*
 * Streams a drop shadow's settings and derives its projection matrix and colour terms from them on
 * request.
 */
#include "FX_DropShadow.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "FX_Strings.h"
#include "GR_Matrix2x3.h"

namespace {
CPersistentType<FX_DropShadow> s_dropShadowType("FX_DropShadow");
}

void FX_DropShadow::Load(CPersistentStore& store)
{
    // Must read in the order Store writes, since the values carry no tags: two flags, six doubles,
    // a float and a 32-bit colour.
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
    m_matrix = VS_Matrix::CreateFrom2x3(GR_Matrix2x3(m_xAxis, m_yAxis, m_origin));
}

void FX_DropShadow::GetColorTransform(float* multipliers, float* offsets, int) const
{
    // Zero multipliers drop the source colour and alpha, so only the offsets below reach the
    // result.
    for (int channel = 0; channel < 4; ++channel)
        multipliers[channel] = 0.0f;
    offsets[0] = static_cast<float>(m_color & 0xFF);
    offsets[1] = static_cast<float>((m_color >> 8) & 0xFF);
    offsets[2] = static_cast<float>((m_color >> 16) & 0xFF);
    // Offsets are on the 0 to 255 scale: an opacity of 0.5 gives 127.5.
    offsets[3] = 255.0f * m_alpha;
}
