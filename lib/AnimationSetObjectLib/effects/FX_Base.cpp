/*
 * Neutral answers for effects that do not override them: a colour transform that changes nothing
 * and one identity matrix shared by all callers.
 */
#include "FX_Base.h"

void FX_Base::GetColorTransform(float* multipliers, float* offsets, int) const
{
    for (int k = 0; k < 4; ++k) {
        multipliers[k] = 1.0f;
        offsets[k] = 0.0f;
    }
}

const VS_Matrix& FX_Base::GetMatrix()
{
    static const VS_Matrix identity = VS_Matrix::CreateIdentity();
    return identity;
}
