/*
 * Picks an icon in order of preference, the desktop theme first and the base class provider
 * second, and renders it into the one shared pixmap that both public methods return.
 */
#include "UI_FileIconProvider.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

struct UI_FileIconProvider::Private
{
    QSize size{16, 16};
    QPixmap pixmap;
};

UI_FileIconProvider::UI_FileIconProvider(QObject*, const char*) : d(std::make_unique<Private>()) {}

UI_FileIconProvider::~UI_FileIconProvider() = default;

const QPixmap& UI_FileIconProvider::pixmap(const QFileInfo& info)
{
    if (info.isSymLink() && !info.symLinkTarget().isEmpty())
        return pixmap(QFileInfo(info.symLinkTarget()));
    // The desktop theme's icon for the file's type, when the theme has one.
    if (info.isFile()) {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
        // The icon of the exact type is preferred, and the one of its broader family is the
        // fallback.
        const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        if (!themed.isNull()) {
            d->pixmap = themed.pixmap(d->size, QIcon::Normal, QIcon::Off);
            if (!d->pixmap.isNull())
                return d->pixmap;
        }
    }
    // Folders, missing files and files without a usable theme icon end up here.
    d->pixmap = icon(info).pixmap(d->size, QIcon::Normal, QIcon::Off);
    return d->pixmap;
}

const QPixmap& UI_FileIconProvider::webPagePixmap()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("text-html"));
    if (!themed.isNull()) {
        d->pixmap = themed.pixmap(d->size, QIcon::Normal, QIcon::Off);
        if (!d->pixmap.isNull())
            return d->pixmap;
    }
    // An empty QFileInfo is neither link nor file, so this goes straight to the base class icon.
    return pixmap(QFileInfo());
}
