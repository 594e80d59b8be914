#pragma once
// A bitmap the renderer's bitmap shader samples, cached by its manager under
// a key and shared between shaders. Shaders (and filtered textures) hold
// references; the manager deletes a texture once it is unreferenced and holds
// no memory. Derived bitmaps (converted or resized copies) can be freed
// whenever the texture is unlocked and are rebuilt on the next sample.

#include "SR_Colour.h"
#include "SR_ColourNonPreMul.h"
#include "SR_TextureKey.h"
#include "SR_TextureList.h"

#include <cstddef>
#include <cstdint>

class BM_Bitmap;
class SR_TextureManager;

class SR_Texture : public SR_TextureNode
{
public:
    enum Kind : int { kUnfiltered, kInterpolated, kFiltered };

    SR_Texture(SR_Texture const&) = delete;
    SR_Texture& operator=(SR_Texture const&) = delete;
    virtual ~SR_Texture();

    virtual Kind GetKind() const = 0;
    // Frees what can be rebuilt; the bytes freed.
    virtual std::size_t FreeMemory() { return 0; }
    virtual std::size_t UsedMemory() const { return 0; }
    // Straight colours at count points, u and v interleaved in uv, both in
    // [0, 1] (the shader wraps or clamps first). One call per span keeps the
    // sampling loop free of virtual calls.
    virtual void SampleSpan(float const* uv, int count, SR_ColourNonPreMul* out) = 0;
    // Whether the texture keeps a table of its texels' premultiplied
    // colours and of the words composition writes for them in this image
    // (made when missing), for SampleSpanWords.
    virtual bool HasTexelWords() { return false; }
    // The colours of SampleSpan premultiplied, and their words
    // (kSR_NotOpaqueWord for alpha below 1); only when HasTexelWords().
    virtual void SampleSpanWords(float const* uv, int count, SR_Colour* colours, std::uint32_t* words) {}
    void Sample(float u, float v, SR_ColourNonPreMul& out)
    {
        float const uv[2] = {u, v};
        SampleSpan(uv, 1, &out);
    }
    virtual bool MayContainsAlpha() const = 0;
    // A new source for the same key (the image object was reused).
    virtual void SetSource(BM_Bitmap* source) { m_source = source; }

    // Marks the texture most recently used and in use: the manager keeps its
    // memory while locked.
    void Lock();
    void Unlock() { --m_locks; }
    int GetLockCount() const { return m_locks; }
    void AddReference() { ++m_references; }
    void Release() { --m_references; }
    int GetReferenceCount() const { return m_references; }

    SR_TextureKey const& GetKey() const { return m_key; }
    BM_Bitmap* GetSource() const { return m_source; }
    bool IsTiled() const { return m_tiled; }
    SR_TextureManager& GetManager() const { return m_manager; }

    // The nearest-neighbour texture of the key, reused or made; referenced.
    static SR_Texture* CreateUnfiltered(SR_TextureKey const& key, BM_Bitmap* bitmap, bool tiled,
                                        SR_TextureManager& manager);
    // A texture of about one texel per screen pixel, du and dv being the
    // texture-coordinate change per pixel; reused or made; referenced.
    static SR_Texture* CreateFiltered(SR_TextureKey const& key, BM_Bitmap* bitmap, double du, double dv,
                                      bool tiled, SR_TextureManager& manager);

protected:
    SR_Texture(SR_TextureManager& manager, SR_TextureKey const& key, BM_Bitmap* source, bool tiled);

    SR_TextureManager& m_manager;
    int m_locks = 0;
    int m_references = 0;
    BM_Bitmap* m_source; // not owned
    bool m_tiled;
    bool m_ownsConverted = false;
    SR_TextureKey m_key;
};
