#include "RM_ResourceCache.h"

#include "RM_SvgIcon.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>
#include <mutex>

namespace {

struct Cache
{
    std::mutex mutex;
    QHash<QString, QByteArray> texts;
    QHash<QString, QImage> images;
    // Null for a drawing that is not valid, so that it is not parsed again.
    QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    QHash<QString, QImage> svgImages;
    RM_ResourceCacheWork work;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

QString InkKey(const QString& path, const QColor& ink, const QColor& accent)
{
    return QStringLiteral("%1|%2|%3").arg(path).arg(ink.rgba()).arg(accent.rgba());
}

QByteArray TextLocked(Cache& cache, const QString& path)
{
    if (auto found = cache.texts.constFind(path); found != cache.texts.cend())
        return *found;
    QFile file(path);
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    ++cache.work.filesRead;
    cache.texts.insert(path, text);
    return text;
}

QSvgRenderer* RendererLocked(Cache& cache, const QString& path, const QColor& ink, const QColor& accent)
{
    const QString key = InkKey(path, ink, accent);
    if (auto found = cache.renderers.constFind(key); found != cache.renderers.cend())
        return found->get();
    std::shared_ptr<QSvgRenderer> renderer;
    if (const QByteArray text = TextLocked(cache, path); !text.isEmpty()) {
        renderer = std::make_shared<QSvgRenderer>(RM_InkedSvg(text, ink, accent));
        ++cache.work.svgParsed;
        if (!renderer->isValid())
            renderer.reset();
    }
    cache.renderers.insert(key, renderer);
    return renderer.get();
}

} // namespace

QByteArray RM_CachedFileText(const QString& path)
{
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    return TextLocked(cache, path);
}

QImage RM_CachedImage(const QString& path)
{
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    if (auto found = cache.images.constFind(path); found != cache.images.cend())
        return *found;
    const QImage image(path);
    ++cache.work.imagesDecoded;
    cache.images.insert(path, image);
    return image;
}

bool RM_DrawCachedSvg(const QString& path, const QColor& ink, const QColor& accent, QPainter& painter,
                      const QRectF& bounds)
{
    Cache& cache = TheCache();
    // Held while drawing: a renderer is not to be used by two threads at once.
    const std::lock_guard lock(cache.mutex);
    QSvgRenderer* renderer = RendererLocked(cache, path, ink, accent);
    if (!renderer)
        return false;
    renderer->render(&painter, bounds);
    return true;
}

QImage RM_CachedSvgImage(const QString& path, const QColor& ink, const QColor& accent, QSize size)
{
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    const QString key =
        InkKey(path, ink, accent) + QStringLiteral("|%1x%2").arg(size.width()).arg(size.height());
    if (auto found = cache.svgImages.constFind(key); found != cache.svgImages.cend())
        return *found;
    QImage image;
    if (QSvgRenderer* renderer = RendererLocked(cache, path, ink, accent)) {
        const QSize drawn = size.isEmpty() ? renderer->defaultSize() : size;
        if (!drawn.isEmpty()) {
            image = QImage(drawn, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer->render(&painter);
            ++cache.work.svgImagesDrawn;
        }
    }
    cache.svgImages.insert(key, image);
    return image;
}

RM_ResourceCacheWork RM_ResourceCacheWorkDone()
{
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    return cache.work;
}
