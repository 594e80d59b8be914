/*
 * The first Set keeps the transform it replaces and later ones keep nothing, so the destructor
 * restores what was there before.
 */
#include "GR_ColorTransformAutoSetter.h"

#include "CGraphicOps.h"

GR_ColorTransformAutoSetter::~GR_ColorTransformAutoSetter()
{
    if (m_hasSaved)
        m_ops.SetColorTransform(m_saved);
}

void GR_ColorTransformAutoSetter::Set(GR_GraphicOpsColorTransform* transform)
{
    GR_GraphicOpsColorTransform* const previous = m_ops.SetColorTransform(transform);
    if (!m_hasSaved) {
        m_saved = previous;
        m_hasSaved = true;
    }
}
