#pragma once
// What is decoded or parsed from a resource file is kept for the whole run,
// keyed by the file's content (and by what else shapes the result: ink,
// accent, size), so that an icon is parsed once however often it is drawn,
// and the same file in another folder (a copy of the resources) is not parsed
// again. The files themselves are read each time they are loaded: a file
// written again under the same name gives its new picture. Safe from any
// thread.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// The number of the content of the file at `path`, the same for every file of
// that content; 0 when the file is unreadable or empty.
int RM_ResourceContentId(const QString& path);

// The image in the file at `path`, decoded once for each content; null when
// unreadable.
QImage RM_CachedImage(const QString& path);

// Draws the SVG of content `id` into `bounds`, its ink ("currentColor") and
// its accent in the colours given; parsed once for each ink and accent.
// False, drawing nothing, for no content or no valid drawing.
bool RM_DrawCachedSvg(int id, const QColor& ink, const QColor& accent, QPainter& painter,
                      const QRectF& bounds);

// The SVG of content `id` drawn with `ink` and `accent` into an image of
// `size` (the drawing's own size when empty), drawn once for each; null for
// no content or no valid drawing.
QImage RM_CachedSvgImage(int id, const QColor& ink, const QColor& accent, QSize size);

// How much work the cache has done since the run started: images decoded,
// SVG drawings parsed, SVG images drawn. Only misses count.
struct RM_ResourceCacheWork
{
    int imagesDecoded = 0;
    int svgParsed = 0;
    int svgImagesDrawn = 0;
};
RM_ResourceCacheWork RM_ResourceCacheWorkDone();
