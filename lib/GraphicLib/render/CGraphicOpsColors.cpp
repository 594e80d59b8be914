// The colour side of the drawing context: it lives with the colour transforms
// it calls.

#include "CGraphicOps.h"
#include "GR_GraphicNormalColorTransform.h"
#include "GR_PickingColorTransform.h"

GR_GraphicOpsColorTransform* CGraphicOps::DefaultColorTransform()
{
    // Lives until the program ends: contexts may outlive any owner.
    static GR_GraphicNormalColorTransform* const s_default = new GR_GraphicNormalColorTransform;
    return s_default;
}

GR_GraphicOpsColorTransform* CGraphicOps::SetColorTransform(GR_GraphicOpsColorTransform* transform)
{
    GR_GraphicOpsColorTransform* const previous = m_colorTransform;
    m_colorTransform = transform;
    return previous;
}

bool CGraphicOps::IsDefaultColorTransform() const
{
    return m_colorTransform == DefaultColorTransform();
}

GR_PickingColorTransform* CGraphicOps::GetPickingTransform() const
{
    return dynamic_cast<GR_PickingColorTransform*>(m_colorTransform);
}

VS_RGBA CGraphicOps::ApplyColor(CM_ColorId_t const& id) const
{
    return m_colorTransform->GetColor(GetColor(id));
}

VS_RGBA CGraphicOps::ApplyColor(unsigned long packed) const
{
    // While picking, what is drawn takes the code of its pickable; a picking
    // mode without a picking transform draws colours as they are.
    if (m_pickingMode != kNoPicking)
        if (GR_PickingColorTransform* picking = GetPickingTransform())
            return picking->GetColor(GetColor(CM_ColorId_t(0)));
    return m_colorTransform->GetColor(static_cast<int>(packed & 0xFFFFFFul));
}
