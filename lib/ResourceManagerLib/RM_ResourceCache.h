#pragma once
// Resources are read-only files beside the binary: what is read, decoded or
// parsed from one is kept for the whole run, keyed by its path (and by what
// else shapes the result: ink, accent, size), so that an icon is parsed once
// however often it is drawn. Safe from any thread.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// The text of the file at `path`, read once; empty when unreadable.
QByteArray RM_CachedFileText(const QString& path);

// The image in the file at `path`, decoded once; null when unreadable.
QImage RM_CachedImage(const QString& path);

// Draws the SVG file at `path` into `bounds`, its ink ("currentColor") and its
// accent in the colours given; parsed once for each ink and accent. False,
// drawing nothing, when the file is missing or not a valid drawing.
bool RM_DrawCachedSvg(const QString& path, const QColor& ink, const QColor& accent, QPainter& painter,
                      const QRectF& bounds);

// The SVG file at `path` drawn with `ink` and `accent` into an image of `size`
// (the drawing's own size when empty), drawn once for each; null when the
// file is missing or not a valid drawing.
QImage RM_CachedSvgImage(const QString& path, const QColor& ink, const QColor& accent, QSize size);

// How much work the cache has done since the run started: files read, images
// decoded, SVG drawings parsed, SVG images drawn. Only misses count.
struct RM_ResourceCacheWork
{
    int filesRead = 0;
    int imagesDecoded = 0;
    int svgParsed = 0;
    int svgImagesDrawn = 0;
};
RM_ResourceCacheWork RM_ResourceCacheWorkDone();
