#pragma once
// Makes the effects by kind, for the command that creates an effect element
// and for the Flash importer. Effects read from a stream come from the type
// registry instead.

#include <memory>

class FX_Base;

class FX_Factory
{
public:
    enum FXType : int { kColorTransform = 6, kClipEffect = 7, kDropShadow = 8 };

    static FX_Factory& GetInstance();

    // A new effect owned by the caller; null for a kind that names none.
    FX_Base* BuildEffect(FXType type) const;

private:
    FX_Factory() = default;

    static std::unique_ptr<FX_Factory> m_pInstance;
};
