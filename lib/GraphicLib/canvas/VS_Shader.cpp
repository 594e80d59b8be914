/*
 * Gives shaders a default answer: no wider region is needed.
 */
#include "VS_Shader.h"

bool VS_Shader::GetStencilRegion(VS_Vector const&, VS_Vector const&, VS_Vector&, VS_Vector&) const
{
    // The outputs stay unwritten, so callers must test the result first.
    return false;
}
