#pragma once
// Drawing thumbnails of the exposure sheet: the rendering routine, and the
// cache keyed by scene, shared level and drawing, kept in step with the
// drawings through their modification stamps.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"

#include <QPixmap>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

class AS_DopeSheetDrawingObj;
class CDopeSheetObj;
class CM_PaletteList;
class QWidget;
class SR_BitMapCanvasQImage;
class SR_BitMapRenderer;

class QImage;

// The box average of an image into width by height pixels, opaque 32-bit;
// each channel's sum divided with truncation.
QImage DS_ReduceThumbnail(const QImage& image, int width, int height);

class CThumbnail : public QPixmap
{
public:
    CThumbnail() = default;
    virtual ~CThumbnail() = default;
    // Renders the drawing at three times the size and reduces it; the
    // scene's palettes colour it (the palette list is not used). Without a
    // drawing object the picture shows the background only.
    void CreateThumbnail(SR_BitMapCanvasQImage* canvas, SR_BitMapRenderer* renderer,
                         AS_DopeSheetDrawingObj* drawing, CDopeSheetObj* scene, unsigned long background,
                         int width, int height, const CM_PaletteList* palettes);
};

class CThumbnailDrawingMgr
{
public:
    struct ModifiedDrawing
    {
        ModifiedDrawing();
        ModifiedDrawing(const ModifiedDrawing& other) : stamp(other.stamp) {}
        std::uint64_t stamp;
        CThumbnail thumbnail;
    };
    using Key = std::tuple<AS_DopeSheetId, int, int>; // scene, shared level, drawing

    CThumbnailDrawingMgr();
    ~CThumbnailDrawingMgr();
    CThumbnailDrawingMgr(const CThumbnailDrawingMgr&) = delete;
    CThumbnailDrawingMgr& operator=(const CThumbnailDrawingMgr&) = delete;

    // The grid whose base colour is the thumbnails' background.
    void Initialize(QWidget* grid) { m_grid = grid; }
    // The drawing's 50 x 50 thumbnail, rendered when missing or stale; none
    // for a new entry whose drawing object cannot be had.
    CThumbnail* UpdateThumbnail(CDopeSheetObj* scene, const AS_CommonLevelId& level,
                                AS_DopeSheetDrawingObj* drawing, const CM_PaletteList* palettes);
    bool IsSynchronizedThumbnail(const AS_DopeSheetId& scene, const AS_CommonLevelId& level,
                                 AS_DopeSheetDrawingObj* drawing) const;
    void UnSynchronizeThumbnail(const AS_DopeSheetId& scene, const AS_CommonLevelId& level,
                                AS_DopeSheetDrawingObj* drawing);
    void DestroyThumbnailsForLevel(const AS_DopeSheetId& scene, const AS_CommonLevelId& level);
    void DestroyAllThumbnails() { m_thumbnails.clear(); }

    std::size_t GetCount() const { return m_thumbnails.size(); }
    // How many renderings the manager has made.
    std::size_t GetRenderCount() const { return m_renders; }

private:
    unsigned long Background() const;

    std::map<Key, ModifiedDrawing> m_thumbnails;
    QWidget* m_grid = nullptr;
    std::unique_ptr<SR_BitMapCanvasQImage> m_canvas;
    std::unique_ptr<SR_BitMapRenderer> m_renderer;
    std::size_t m_renders = 0;
};
