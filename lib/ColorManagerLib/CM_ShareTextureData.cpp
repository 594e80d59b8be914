#include "CM_ShareTextureData.h"

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_System.h"
#include "CPersistentType.h"
#include "VS_CanvasObjId.h"

namespace {

CPersistentType<CM_ShareTextureData> s_type("CM_ShareTextureData");

// The id of the texture's cached shader, from the counter shared with
// layers and colours.
CM_ShareTextureData::CanvasObjId NewCanvasObjId()
{
    return static_cast<CM_ShareTextureData::CanvasObjId>(VS_CanvasObjIdCounter::Shared().Next());
}

} // namespace

CM_ShareTextureData::CM_ShareTextureData() : m_canvasObjId(NewCanvasObjId()) {}

CM_ShareTextureData::CM_ShareTextureData(BM_Bitmap* image) : m_image(image), m_canvasObjId(NewCanvasObjId())
{
}

CM_ShareTextureData::CM_ShareTextureData(const PL_FileSpec& file) : m_canvasObjId(NewCanvasObjId())
{
    BM_Bitmap* image = BM_System::Load(file, 0);
    m_image.Assign(image ? image : MakePlaceholder());
}

CM_ShareTextureData::~CM_ShareTextureData() = default;

BM_Bitmap* CM_ShareTextureData::MakePlaceholder()
{
    auto* image = new BM_PixelMap<BM_PixelRgba32>(32, 32);
    for (std::uint32_t y = 0; y < 32; ++y)
        for (std::uint32_t x = 0; x < 32; ++x) {
            const bool red = (x < 16) == (y < 16);
            image->SetPixelAt(x, y, red ? BM_PixelRgba32{255, 0, 0, 255} : BM_PixelRgba32{255, 255, 255, 0});
        }
    return image;
}

void CM_ShareTextureData::Load(CPersistentStore& store)
{
    m_image.Load(store);
}

void CM_ShareTextureData::Store(CPersistentStore& store) const
{
    m_image.Store(store);
}
