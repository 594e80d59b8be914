#pragma once
// The image of a texture, shared by every value (of any style, entry or undo
// record) that shows it and written once per stream. It registers its texture
// shader with the canvas (through CM_TextureCanvasLink) and builds its two
// swatch images on first use.

#include "BM_ZQVBitmap.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "PL_Bitmap.h"
#include "UT_ShareBase.h"

#include <cstdint>
#include <memory>

class BM_Bitmap;
class PL_FileSpec;

class CM_ShareTextureData : public CPersistentObjBase, public UT_ShareBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCM_ShareTextureData;
    using CanvasObjId = std::uint64_t;

    // No image; no shader until loaded.
    CM_ShareTextureData();
    // Takes the bitmap (null shows the placeholder).
    explicit CM_ShareTextureData(BM_Bitmap* image);
    // Reads the file; one that cannot be read gives the placeholder instead.
    explicit CM_ShareTextureData(const PL_FileSpec& file);
    ~CM_ShareTextureData() override;

    // The persistent bitmap record alone; loading registers the shader. An
    // image larger than the texture memory preference allows raises DB_Exception.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    // Kept for a shader registered later, and passed to the registered one.
    void SetTile(bool tile);
    bool IsTile() const { return m_tile; }
    // Never null: an empty image (nothing read, or an empty record) shows the
    // placeholder, which is drawn but never written.
    BM_Bitmap* GetBitmap() const;
    const BM_ZQVBitmap& GetImage() const { return m_image; }
    CanvasObjId GetCanvasId() const { return m_canvasObjId; }

    // The image stretched to the size and laid over white.
    PL_Bitmap GetThumbnail(unsigned width, unsigned height) const;
    // Builds the 32 by 32 and 64 by 64 swatches once.
    void InitDisplayBmp();
    // Built on first use; later calls share them.
    PL_Bitmap GetDisplayBmp64x64();
    PL_Bitmap GetDisplayBmp16x16();

    // The 32 by 32 red and transparent checkerboard shown for an image that
    // cannot be read, as a new bitmap owned by the caller.
    static BM_Bitmap* MakePlaceholder();
    // The checkerboard image that values without an image show; it has no
    // shader, so such values draw nothing on the canvas.
    static CM_ShareTextureData& GetPlaceholder();

private:
    void RegisterShader();

    BM_ZQVBitmap m_image;
    mutable std::unique_ptr<BM_Bitmap> m_placeholder; // shown while m_image is empty
    PL_Bitmap m_smallDisplay;
    PL_Bitmap m_largeDisplay;
    CanvasObjId m_canvasObjId;
    bool m_tile = false;
    bool m_registered = false;
};
