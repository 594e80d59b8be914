/*
 * Renders drawings into small pixmaps and keeps them until the drawing changes. CThumbnail paints
 * a drawing at three times the wanted size and reduces the result. CThumbnailDrawingMgr keeps one
 * thumbnail per scene, level and drawing together with the modification stamp it was made from,
 * and renders again when the stamps differ. Its thumbnails share one canvas and one renderer, so
 * each rendering sets the canvas up afresh.
 */
#include "CThumbnail.h"

#include "AS_DopeSheetDrawingObj.h"
#include "BM_PixelMap.h"
#include "BM_Util.h"
#include "CDopeSheetObj.h"
#include "DS_SoundThumbnailMgr.h"
#include "GR_DrawingObj.h"
#include "GR_DrawingObjModif.h"
#include "MMX_RenderUtil.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "VS_RGBA.h"

#include <QPalette>
#include <QWidget>

#include <cstring>

QImage DS_ReduceThumbnail(const QImage& image, int width, int height)
{
    // 32-bit QImages hold blue, green, red, alpha bytes in memory.
    QImage source = image.convertToFormat(QImage::Format_RGB32);
    // The map is laid over the bytes of source, with the row length passed along, so source must
    // live until the resize is done. Asking a non-const image for bits() detaches it, which keeps
    // the caller's image untouched.
    const BM_PixelMap<BM_PixelBgra32> big(source.bits(), static_cast<std::uint32_t>(source.width()),
                                          static_cast<std::uint32_t>(source.height()),
                                          static_cast<std::uint32_t>(source.bytesPerLine()), false);
    BM_PixelMap<BM_PixelBgra32> small;
    BM_Util::FastResize(big, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), small);
    QImage reduced(width, height, QImage::Format_RGB32);
    // When the fast resize did not give the size asked for, Qt's smooth scaling does the work, so
    // the result has the requested size either way.
    if (small.GetWidth() != static_cast<std::uint32_t>(width) ||
        small.GetHeight() != static_cast<std::uint32_t>(height))
        return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Copied row by row, as the two images may pad their rows differently. A row 50 pixels wide is
    // 200 bytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(reduced.scanLine(y), small.GetRow(static_cast<std::uint32_t>(y)),
                    static_cast<std::size_t>(width) * 4);
    return reduced;
}

void CThumbnail::CreateThumbnail(SR_BitMapCanvasQImage* canvas, SR_BitMapRenderer* renderer,
                                 AS_DopeSheetDrawingObj* drawing, CDopeSheetObj* scene,
                                 unsigned long background, int width, int height, const CM_PaletteList*)
{
    const QColor colour = DS_ColorFromPacked(background);
    QImage reduced(width, height, QImage::Format_RGB32);
    // This plain background is the result when canvas or renderer is missing, a side is not
    // positive, or the canvas gives no image.
    reduced.fill(colour);
    if (canvas && renderer && width > 0 && height > 0) {
        // A 50 by 50 thumbnail is painted at 150 by 150 and then reduced, which smooths its lines.
        const auto w = static_cast<unsigned>(3 * width);
        const auto h = static_cast<unsigned>(3 * height);
        canvas->Create(w, h, 32);
        canvas->SetWindowPos(0, 0, w, h);
        renderer->FreeTextureMemory();
        const VS_RGBA rgba(static_cast<unsigned char>(colour.red()),
                           static_cast<unsigned char>(colour.green()),
                           static_cast<unsigned char>(colour.blue()), 255);
        MMX_RenderUtil::RenderDrawing(drawing, scene, canvas, rgba, renderer);
        if (const QImage* image = canvas->GetImage())
            reduced = DS_ReduceThumbnail(*image, width, height);
    }
    // Replaces only the pixmap part of this object, so a pointer to the thumbnail shows the new
    // picture.
    static_cast<QPixmap&>(*this) = QPixmap::fromImage(reduced);
}

CThumbnailDrawingMgr::ModifiedDrawing::ModifiedDrawing() : stamp(GR_DrawingObjModif().GetValue()) {}

CThumbnailDrawingMgr::CThumbnailDrawingMgr()
    : m_canvas(std::make_unique<SR_BitMapCanvasQImage>()),
      m_renderer(std::make_unique<SR_BitMapRenderer>(false, false, false, false, true, true, false))
{
    m_canvas->SetBackground(VS_RGBA(255, 255, 255, 255));
}

CThumbnailDrawingMgr::~CThumbnailDrawingMgr() = default;

// Taken from the grid's palette at each rendering, or from the default palette when no grid is
// set.
unsigned long CThumbnailDrawingMgr::Background() const
{
    const QPalette palette = m_grid ? m_grid->palette() : QPalette();
    return DS_PackColor(palette.color(QPalette::Current, QPalette::Base));
}

// Gives back a pointer into the map, valid only until the entry is erased, as
// DestroyThumbnailsForLevel does.
CThumbnail* CThumbnailDrawingMgr::UpdateThumbnail(CDopeSheetObj* scene, const AS_CommonLevelId& level,
                                                  AS_DopeSheetDrawingObj* drawing,
                                                  const CM_PaletteList* palettes)
{
    if (!scene || !drawing)
        return nullptr;
    const Key key(scene->GetDopeSheetId(), level.GetValue(), drawing->GetDrawingId().GetValue());
    auto it = m_thumbnails.find(key);
    if (it != m_thumbnails.end()) {
        GR_DrawingObj* object = drawing->GetDrawingObj();
        if (!object) {
            // Without an object there is no stamp to compare, so a known entry is painted again on
            // each call.
            ++m_renders;
            it->second.thumbnail.CreateThumbnail(m_canvas.get(), m_renderer.get(), drawing, scene,
                                                 Background(), 50, 50, palettes);
            return &it->second.thumbnail;
        }
        if (it->second.stamp == object->GetModificationStamp().GetValue())
            return &it->second.thumbnail;
    } else {
        it = m_thumbnails.emplace(key, ModifiedDrawing()).first;
    }
    GR_DrawingObj* object = drawing->GetDrawingObj();
    if (!object)
        return nullptr;
    ++m_renders;
    it->second.thumbnail.CreateThumbnail(m_canvas.get(), m_renderer.get(), drawing, scene, Background(), 50,
                                         50, palettes);
    // Recorded after rendering; the next call with the same stamp returns the kept picture and
    // does not raise m_renders.
    it->second.stamp = object->GetModificationStamp().GetValue();
    return &it->second.thumbnail;
}

// True also when there is no drawing or no thumbnail yet, since nothing kept can be out of date.
bool CThumbnailDrawingMgr::IsSynchronizedThumbnail(const AS_DopeSheetId& scene, const AS_CommonLevelId& level,
                                                   AS_DopeSheetDrawingObj* drawing) const
{
    if (!drawing)
        return true;
    const auto it = m_thumbnails.find(Key(scene, level.GetValue(), drawing->GetDrawingId().GetValue()));
    if (it == m_thumbnails.end())
        return true;
    GR_DrawingObj* object = drawing->GetDrawingObj();
    if (!object)
        return false;
    return it->second.stamp == object->GetModificationStamp().GetValue();
}

void CThumbnailDrawingMgr::UnSynchronizeThumbnail(const AS_DopeSheetId& scene, const AS_CommonLevelId& level,
                                                  AS_DopeSheetDrawingObj* drawing)
{
    if (!drawing)
        return;
    const auto it = m_thumbnails.find(Key(scene, level.GetValue(), drawing->GetDrawingId().GetValue()));
    if (it != m_thumbnails.end())
        it->second.stamp = GR_DrawingObjModif().GetValue();
}

void CThumbnailDrawingMgr::DestroyThumbnailsForLevel(const AS_DopeSheetId& scene,
                                                     const AS_CommonLevelId& level)
{
    // The key is scene, level, drawing; comparing the first two parts erases the thumbnails of
    // every drawing in the level.
    std::erase_if(m_thumbnails, [&](const auto& entry) {
        return std::get<0>(entry.first) == scene && std::get<1>(entry.first) == level.GetValue();
    });
}
