#include "RM_ResourceCache.h"

#include "RM_SvgIcon.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>
#include <mutex>
#include <vector>

namespace {

struct Cache
{
    std::mutex mutex;
    // Content ids are given in the order contents are first read.
    QHash<QByteArray, int> ids;
    std::vector<QByteArray> contents;
    QHash<int, QImage> images;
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

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int IdLocked(Cache& cache, const QByteArray& content)
{
    if (content.isEmpty())
        return 0;
    if (auto found = cache.ids.constFind(content); found != cache.ids.cend())
        return *found;
    cache.contents.push_back(content);
    const int id = int(cache.contents.size());
    cache.ids.insert(content, id);
    return id;
}

QString InkKey(int id, const QColor& ink, const QColor& accent)
{
    return QStringLiteral("%1|%2|%3").arg(id).arg(ink.rgba()).arg(accent.rgba());
}

QSvgRenderer* RendererLocked(Cache& cache, int id, const QColor& ink, const QColor& accent)
{
    if (id <= 0 || id > int(cache.contents.size()))
        return nullptr;
    const QString key = InkKey(id, ink, accent);
    if (auto found = cache.renderers.constFind(key); found != cache.renderers.cend())
        return found->get();
    auto renderer =
        std::make_shared<QSvgRenderer>(RM_InkedSvg(cache.contents[std::size_t(id - 1)], ink, accent));
    ++cache.work.svgParsed;
    if (!renderer->isValid())
        renderer.reset();
    cache.renderers.insert(key, renderer);
    return renderer.get();
}

} // namespace

int RM_ResourceContentId(const QString& path)
{
    const QByteArray content = ReadFile(path);
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    return IdLocked(cache, content);
}

QImage RM_CachedImage(const QString& path)
{
    const QByteArray content = ReadFile(path);
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    const int id = IdLocked(cache, content);
    if (id == 0)
        return QImage();
    if (auto found = cache.images.constFind(id); found != cache.images.cend())
        return *found;
    // Read as the file would be: its suffix names the format first. Only
    // when that fails are the contents recognised: the toolkit's recognising
    // loads every image format plug-in (and their libraries) to ask each,
    // even for a format of its own such as PNG.
    QBuffer buffer(&cache.contents[std::size_t(id - 1)]);
    const QByteArray suffix = QFileInfo(path).suffix().toLatin1();
    QImage image;
    if (!suffix.isEmpty()) {
        QImageReader named(&buffer, suffix);
        named.setAutoDetectImageFormat(false);
        image = named.read();
        buffer.close();
    }
    if (image.isNull()) {
        QImageReader reader(&buffer, suffix);
        image = reader.read();
    }
    ++cache.work.imagesDecoded;
    cache.images.insert(id, image);
    return image;
}

bool RM_DrawCachedSvg(int id, const QColor& ink, const QColor& accent, QPainter& painter,
                      const QRectF& bounds)
{
    Cache& cache = TheCache();
    // Held while drawing: a renderer is not to be used by two threads at once.
    const std::lock_guard lock(cache.mutex);
    QSvgRenderer* renderer = RendererLocked(cache, id, ink, accent);
    if (!renderer)
        return false;
    renderer->render(&painter, bounds);
    return true;
}

QImage RM_CachedSvgImage(int id, const QColor& ink, const QColor& accent, QSize size)
{
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    const QString key =
        InkKey(id, ink, accent) + QStringLiteral("|%1x%2").arg(size.width()).arg(size.height());
    if (auto found = cache.svgImages.constFind(key); found != cache.svgImages.cend())
        return *found;
    QImage image;
    if (QSvgRenderer* renderer = RendererLocked(cache, id, ink, accent)) {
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
