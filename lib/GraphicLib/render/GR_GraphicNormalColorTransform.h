#pragma once
// The identity transform: colours are drawn as they are. Every drawing
// context starts with the one process-wide instance
// (CGraphicOps::DefaultColorTransform).

#include "GR_GraphicOpsColorTransform.h"

class GR_GraphicNormalColorTransform : public GR_GraphicOpsColorTransform
{
public:
    GR_GraphicNormalColorTransform() = default;

    bool IsNormalColorTransform() const override { return true; }
};
