/*
 * Builds an effect from its kind number through one shared factory, created on first use.
 */
#include "FX_Factory.h"

#include "FX_ClipEffect.h"
#include "FX_ColorTransform.h"
#include "FX_DropShadow.h"

std::unique_ptr<FX_Factory> FX_Factory::m_pInstance;

FX_Factory& FX_Factory::GetInstance()
{
    if (!m_pInstance)
        m_pInstance.reset(new FX_Factory);
    return *m_pInstance;
}

FX_Base* FX_Factory::BuildEffect(FXType type) const
{
    switch (type) {
    case kColorTransform:
        return new FX_ColorTransform;
    case kClipEffect:
        return new FX_ClipEffect;
    case kDropShadow:
        return new FX_DropShadow;
    }
    // Reached when a number cast to FXType matches no case, such as 5.
    return nullptr;
}
