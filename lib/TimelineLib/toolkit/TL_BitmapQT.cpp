/*
 * Constructing an image object makes sure the pixmap of its id is in a cache shared by the whole
 * program; after that the object holds just the id, and size or pixmap requests read the cache.
 * The ids and their resource files stand in one constant table, where an entry may name a second
 * file as its mask. An id that is out of range or absent from the table ends up with a null
 * pixmap, so its width and height are 0.
 */
#include "TL_BitmapQT.h"

#include "RM_Image.h"
#include "RM_ResourcePath.h"

#include <QBitmap>
#include <QImage>

#include <array>

namespace {

struct PredefinedImage
{
    int id;
    const char* image;
    const char* mask; // null without one
};

// The ids have gaps, so the table is searched by id and not indexed by it. An id added here must
// stay below kImageCount, the size of the cache arrays, or the constructor returns before the
// search.
constexpr PredefinedImage kPredefinedImages[] = {
    {0, "icons/element/image_element.png", nullptr},
    {2, "icons/element/anim_image_element.png", nullptr},
    {3, "icons/element/peg_element.png", nullptr},
    {5, "icons/element/camera_element.png", nullptr},
    {7, "icons/TimelineLib/eye.png", nullptr},
    {9, "icons/magnifier.png", nullptr},
    {11, "icons/TimelineLib/separate_view.png", nullptr},
    {13, "icons/TimelineLib/eye_right.png", nullptr},
    {15, "icons/element/sound_element.png", nullptr},
    {17, "icons/cell_annot.png", nullptr},
    {19, "icons/element/vector_element.png", nullptr},
    {21, "icons/element/anim_vector_element.png", nullptr},
    {22, "icons/element/media_element.png", nullptr},
    {24, "timeline/radio_down.bmp", "timeline/radio_down_mask.bmp"},
    {26, "timeline/radio_up.bmp", "timeline/radio_up_mask.bmp"},
    {28, "icons/add.png", nullptr},
    {30, "icons/delete.png", nullptr},
    {32, "icons/TimelineLib/add_peg.png", nullptr},
    {34, "timeline/radio_semi_down.bmp", "timeline/radio_semi_down_mask.bmp"},
    {36, "icons/context.png", nullptr},
    {38, "icons/TimelineLib/solo_off.png", nullptr},
    {40, "icons/TimelineLib/solo_on.png", nullptr},
    {42, "icons/scene.png", nullptr},
    {44, "icons/TimelineLib/solo_off.png", nullptr},
    {45, "icons/delete.png", nullptr},
    {47, "icons/element/effect_element.png", nullptr},
    {49, "icons/element/effectparam_element.png", nullptr},
    {51, "timeline/addfx.bmp", "timeline/addfx_mask.bmp"},
    {53, "icons/TimelineLib/add_peg_reparent.png", nullptr},
    {55, "icons/TimelineLib/add_drawing.png", nullptr},
};

struct PixmapCache
{
    std::array<QPixmap, TL_BitmapQT::kImageCount> pixmaps;
    // Kept apart from the pixmaps because a null pixmap may also mean that loading was tried and
    // gave nothing.
    std::array<bool, TL_BitmapQT::kImageCount> loaded{};
};

// Kept to the end of the program.
PixmapCache& Cache()
{
    // Never deleted, so no pixmap is destroyed during static destruction, when the Qt application
    // object may already be gone.
    static PixmapCache* cache = new PixmapCache;
    return *cache;
}

} // namespace

TL_BitmapQT::TL_BitmapQT(Predefined id) : m_id(id)
{
    if (id < 0 || id >= kImageCount)
        return;
    PixmapCache& cache = Cache();
    if (cache.loaded[std::size_t(id)])
        return;
    // Marked before the search, so a missing file or an unlisted id is tried once and not again
    // for each new object.
    cache.loaded[std::size_t(id)] = true;
    for (const PredefinedImage& entry : kPredefinedImages) {
        if (entry.id != id)
            continue;
        QPixmap pixmap = QPixmap::fromImage(RM_LoadImage(UT_String(entry.image)));
        if (entry.mask && !pixmap.isNull()) {
            const QBitmap mask = LoadMask(UT_String(entry.mask));
            // A mask must have the pixmap's exact size; otherwise the image is cached without one.
            if (!mask.isNull() && mask.size() == pixmap.size())
                pixmap.setMask(mask);
        }
        cache.pixmaps[std::size_t(id)] = pixmap;
        break;
    }
}

QPixmap TL_BitmapQT::GetPixmap() const
{
    if (m_id < 0 || m_id >= kImageCount)
        return QPixmap();
    return Cache().pixmaps[std::size_t(m_id)];
}

QBitmap TL_BitmapQT::LoadMask(const UT_String& file)
{
    const UT_String path = RM_GetResourcePath(file);
    if (path.empty())
        return QBitmap();
    // An unreadable file gives a null image and so a null bitmap, which the constructor takes as
    // no mask.
    return QBitmap::fromImage(QImage(path.ToQString()).convertToFormat(QImage::Format_Mono));
}
