/*
 * Looks up textures in the manager's cache, makes the missing ones and returns them with one
 * reference added for the caller to release. CreateFiltered first turns the step per pixel into a
 * target size, then chooses an interpolated texture when that equals the image's size and a
 * filtered one, built over the key's unfiltered texture, when it does not.
 */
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
    // Written as a negation so that NaN ends here too. A size of 0 must also leave early, because
    // clamp needs its lower bound of 1 not to exceed the upper.
    if (!(d > 0.0) || size == 0)
        return 1;
    double const n = std::trunc(1.0 / d);
    // For size 64, d = 0.03125 gives 32, d = 0.001 gives 1000 cut to 64, and d = 2 gives 0 raised
    // to 1. Clamping before the cast keeps huge quotients within the integer's range.
    return static_cast<std::uint32_t>(std::clamp(n, 1.0, double(size)));
}

SR_Texture* Reference(SR_Texture* texture)
{
    texture->AddReference();
    return texture;
}

// The first texture for which pred holds, given the new source, or the one
// make() creates, added to the manager.
template <class Pred, class Make>
SR_Texture* FindOrAdd(SR_TextureManager& manager, BM_Bitmap* bitmap, Pred pred, Make make)
{
    if (SR_Texture* found = manager.Find(pred)) {
        // A cached texture may still point to an earlier image object of the same key, so it is
        // given the current one.
        found->SetSource(bitmap);
        return found;
    }
    SR_Texture* texture = make();
    manager.Add(texture);
    return texture;
}

auto OfKind(SR_Texture::Kind kind, SR_TextureKey const& key)
{
    // The key is captured by reference, so the predicate must not outlive the caller's key.
    return [kind, &key](SR_Texture const& t) { return t.GetKind() == kind && t.GetKey() == key; };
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
    return Reference(FindOrAdd(manager, bitmap, OfKind(kUnfiltered, key),
                               [&] { return new SR_TextureUnfiltered(manager, key, bitmap, tiled); }));
}

SR_Texture* SR_Texture::CreateFiltered(SR_TextureKey const& key, BM_Bitmap* bitmap, double du, double dv,
                                       bool tiled, SR_TextureManager& manager)
{
    std::uint32_t const bw = bitmap ? bitmap->GetWidth() : 0;
    std::uint32_t const bh = bitmap ? bitmap->GetHeight() : 0;
    std::uint32_t const width = TargetSize(du, bw);
    std::uint32_t const height = TargetSize(dv, bh);
    // Enlarged images land here as well, since their target is cut to the image's own size and a
    // resized copy would gain nothing.
    if (width == bw && height == bh)
        return Reference(FindOrAdd(manager, bitmap, OfKind(kInterpolated, key),
                                   [&] { return new SR_TextureInterpolated(manager, key, bitmap, tiled); }));
    auto const sameTarget = [&](SR_Texture const& t) {
        if (!OfKind(kFiltered, key)(t))
            return false;
        // The cast relies on the kind check above.
        auto const& f = static_cast<SR_TextureFiltered const&>(t);
        return f.GetTargetWidth() == width && f.GetTargetHeight() == height;
    };
    return Reference(FindOrAdd(manager, bitmap, sameTarget, [&] {
        // The unfiltered texture gets no reference here; the filtered texture's constructor takes
        // one.
        auto* unfiltered =
            static_cast<SR_TextureUnfiltered*>(FindOrAdd(manager, bitmap, OfKind(kUnfiltered, key), [&] {
                return new SR_TextureUnfiltered(manager, key, bitmap, tiled);
            }));
        return new SR_TextureFiltered(manager, key, bitmap, tiled, unfiltered, width, height);
    }));
}
