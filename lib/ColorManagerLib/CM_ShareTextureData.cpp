#include "CM_ShareTextureData.h"

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_System.h"
#include "BM_Util.h"
#include "CM_TextureCanvasLink.h"
#include "CPersistentType.h"
#include "PR_Preferences.h"
#include "UT_ColorMath.h"
#include "UT_SharedPtr.h"
#include "VS_CanvasObjId.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdint>

namespace {

CPersistentType<CM_ShareTextureData> s_shareTextureDataType("CM_ShareTextureData");

// The id of the texture's cached shader, from the counter shared with
// layers and colours.
CM_ShareTextureData::CanvasObjId NewTextureCanvasObjId()
{
    return static_cast<CM_ShareTextureData::CanvasObjId>(VS_CanvasObjIdCounter::Shared().Next());
}

constexpr unsigned long kWhite = 0xFFFFFF;

// The most pixels a texture may have: the texture memory the user allows, at
// 4 bytes a pixel on the canvas; 0 for no bound.
std::uint64_t TexturePixelLimit()
{
    const int textureMemory = PR_Preferences::GetInstance().GetTextureMemoryBufferSize();
    return textureMemory > 0 ? static_cast<std::uint64_t>(textureMemory) / 4 : 0;
}

} // namespace

CM_ShareTextureData::CM_ShareTextureData() : m_canvasObjId(NewTextureCanvasObjId()) {}

CM_ShareTextureData::CM_ShareTextureData(BM_Bitmap* image)
    : m_image(image), m_canvasObjId(NewTextureCanvasObjId())
{
    RegisterShader();
}

CM_ShareTextureData::CM_ShareTextureData(const PL_FileSpec& file) : m_canvasObjId(NewTextureCanvasObjId())
{
    BM_Bitmap* image = BM_System::Load(file, 0);
    // An image past the texture memory is shown as a missing one, as when
    // read from a palette.
    const std::uint64_t limit = TexturePixelLimit();
    if (image && limit != 0 && std::uint64_t(image->GetWidth()) * image->GetHeight() > limit) {
        delete image;
        image = nullptr;
    }
    m_image.Assign(image ? image : MakePlaceholder());
    RegisterShader();
}

CM_ShareTextureData::~CM_ShareTextureData()
{
    CM_TextureCanvasLink* link = UT_Link<CM_TextureCanvasLink>::Get();
    if (link && m_registered)
        link->DestroyAllCanvasObj(m_canvasObjId);
}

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

CM_ShareTextureData& CM_ShareTextureData::GetPlaceholder()
{
    // Lives until the process ends: values without an image may be alive then.
    // Made empty, it shows its own checkerboard and registers no shader.
    static const UT_SharedPtr<CM_ShareTextureData> s_placeholder(new CM_ShareTextureData());
    return *s_placeholder;
}

BM_Bitmap* CM_ShareTextureData::GetBitmap() const
{
    if (BM_Bitmap* image = m_image.GetBitmap(); image && image->GetWidth() > 0 && image->GetHeight() > 0)
        return image;
    if (!m_placeholder)
        m_placeholder.reset(MakePlaceholder());
    return m_placeholder.get();
}

void CM_ShareTextureData::RegisterShader()
{
    CM_TextureCanvasLink* link = UT_Link<CM_TextureCanvasLink>::Get();
    if (!link)
        return;
    if (m_registered)
        link->DestroyAllCanvasObj(m_canvasObjId);
    link->AddTextureShader(m_canvasObjId, *GetBitmap());
    link->SetTile(m_canvasObjId, m_tile);
    m_registered = true;
}

void CM_ShareTextureData::Load(CPersistentStore& store)
{
    // An image that would not fit in the texture memory the user allows is
    // damage, refused before its pixels are read (4 bytes a pixel on the canvas).
    m_image.SetPixelLimit(TexturePixelLimit());
    m_image.Load(store);
    m_smallDisplay = PL_Bitmap();
    m_largeDisplay = PL_Bitmap();
    RegisterShader();
}

void CM_ShareTextureData::Store(CPersistentStore& store) const
{
    m_image.Store(store);
}

void CM_ShareTextureData::SetTile(bool tile)
{
    m_tile = tile;
    if (CM_TextureCanvasLink* link = UT_Link<CM_TextureCanvasLink>::Get(); link && m_registered)
        link->SetTile(m_canvasObjId, tile);
}

PL_Bitmap CM_ShareTextureData::GetThumbnail(unsigned width, unsigned height) const
{
    PL_Bitmap thumbnail = PL_Bitmap::CreateDisplayBitmap(width, height, PL_Bitmap::kDisplayDepth);
    if (!thumbnail.IsValid())
        return thumbnail;
    BM_PixelMap<BM_PixelBgra32> scaled;
    BM_Util::Resize(*GetBitmap(), width, height, scaled);
    QImage swatch(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    swatch.fill(Qt::white);
    const std::uint32_t rows = std::min<std::uint32_t>(height, scaled.GetHeight());
    const std::uint32_t columns = std::min<std::uint32_t>(width, scaled.GetWidth());
    for (std::uint32_t y = 0; y < rows; ++y) {
        const BM_PixelBgra32* row = scaled.GetRowPixels(y);
        for (std::uint32_t x = 0; x < columns; ++x) {
            unsigned long blended = 0;
            BlendColor(kWhite, CM_Rgba(row[x].red, row[x].green, row[x].blue, row[x].alpha), blended);
            swatch.setPixel(
                static_cast<int>(x), static_cast<int>(y),
                qRgb(int(blended & 0xFF), int((blended >> 8) & 0xFF), int((blended >> 16) & 0xFF)));
        }
    }
    QPainter painter(thumbnail.GetQPixmap());
    painter.drawImage(0, 0, swatch);
    return thumbnail;
}

void CM_ShareTextureData::InitDisplayBmp()
{
    if (m_smallDisplay.IsValid() || m_largeDisplay.IsValid())
        return;
    m_smallDisplay = GetThumbnail(32, 32);
    m_largeDisplay = GetThumbnail(64, 64);
}

PL_Bitmap CM_ShareTextureData::GetDisplayBmp64x64()
{
    InitDisplayBmp();
    return m_largeDisplay;
}

PL_Bitmap CM_ShareTextureData::GetDisplayBmp16x16()
{
    InitDisplayBmp();
    return m_smallDisplay;
}
