#include "SR_Texture.h"

#include "BM_Bitmap.h"
#include "SR_TextureFiltered.h"
#include "SR_TextureInterpolated.h"
#include "SR_TextureManager.h"

#include <algorithm>
#include <cmath>

namespace {

// trunc(1 / d) limited to [1, size]; 1 when d is not positive.
std::uint32_t TargetSize(double d, std::uint32_t size)
{
    if (!(d > 0.0) || size == 0)
        return 1;
    double const n = std::trunc(1.0 / d);
    return static_cast<std::uint32_t>(std::clamp(n, 1.0, double(size)));
}

SR_Texture* Reference(SR_Texture* texture)
{
    texture->AddReference();
    return texture;
}

} // namespace

SR_Texture::SR_Texture(SR_TextureManager& manager, SR_TextureKey const& key, BM_Bitmap* source, bool tiled)
    : m_manager(manager), m_source(source), m_tiled(tiled), m_key(key)
{
}

SR_Texture::~SR_Texture() = default;

void SR_Texture::Lock()
{
    m_manager.Use(this);
    ++m_locks;
}

SR_Texture* SR_Texture::CreateUnfiltered(SR_TextureKey const& key, BM_Bitmap* bitmap, bool tiled,
                                         SR_TextureManager& manager)
{
    SR_Texture* found =
        manager.Find([&](SR_Texture const& t) { return t.GetKind() == kUnfiltered && t.GetKey() == key; });
    if (found) {
        found->SetSource(bitmap);
        return Reference(found);
    }
    auto* texture = new SR_TextureUnfiltered(manager, key, bitmap, tiled);
    manager.Add(texture);
    return Reference(texture);
}

SR_Texture* SR_Texture::CreateFiltered(SR_TextureKey const& key, BM_Bitmap* bitmap, double du, double dv,
                                       bool tiled, SR_TextureManager& manager)
{
    std::uint32_t const bw = bitmap ? bitmap->GetWidth() : 0;
    std::uint32_t const bh = bitmap ? bitmap->GetHeight() : 0;
    std::uint32_t const width = TargetSize(du, bw);
    std::uint32_t const height = TargetSize(dv, bh);
    if (width == bw && height == bh) {
        SR_Texture* found = manager.Find(
            [&](SR_Texture const& t) { return t.GetKind() == kInterpolated && t.GetKey() == key; });
        if (found) {
            found->SetSource(bitmap);
            return Reference(found);
        }
        auto* texture = new SR_TextureInterpolated(manager, key, bitmap, tiled);
        manager.Add(texture);
        return Reference(texture);
    }
    SR_Texture* found = manager.Find([&](SR_Texture const& t) {
        if (t.GetKind() != kFiltered || !(t.GetKey() == key))
            return false;
        auto const& f = static_cast<SR_TextureFiltered const&>(t);
        return f.GetTargetWidth() == width && f.GetTargetHeight() == height;
    });
    if (found) {
        found->SetSource(bitmap);
        return Reference(found);
    }
    auto* unfiltered = static_cast<SR_TextureUnfiltered*>(
        manager.Find([&](SR_Texture const& t) { return t.GetKind() == kUnfiltered && t.GetKey() == key; }));
    if (!unfiltered) {
        unfiltered = new SR_TextureUnfiltered(manager, key, bitmap, tiled);
        manager.Add(unfiltered);
    } else {
        unfiltered->SetSource(bitmap);
    }
    auto* texture = new SR_TextureFiltered(manager, key, bitmap, tiled, unfiltered, width, height);
    manager.Add(texture);
    return Reference(texture);
}
