/*
 * Keeps one off-screen image per top-level window and copies parts of it into widgets. For finds
 * the image holder among the window's direct children, or makes it, and brings the image to the
 * window's size. PaintWidget only looks the holder up, so painting neither creates nor resizes
 * anything.
 */
#include "VS_CGWindowSurface.h"

#include <QPainter>
#include <QWidget>

VS_CGWindowSurface::VS_CGWindowSurface(QWidget* window) : QObject(window)
{
    setObjectName(QStringLiteral("VS_CGWindowSurface"));
}

VS_CGWindowSurface* VS_CGWindowSurface::For(QWidget const* widget)
{
    if (!widget)
        return nullptr;
    QWidget* window = widget->window();
    QSize const size = window->size();
    if (size.isEmpty())
        return nullptr;
    auto* surface = window->findChild<VS_CGWindowSurface*>(QString(), Qt::FindDirectChildrenOnly);
    if (!surface)
        surface = new VS_CGWindowSurface(window);
    if (surface->m_image.size() != size) {
        // A new QImage has undefined pixels, so it is cleared before the old picture is copied in;
        // otherwise a grown window would show noise along its new edges.
        QImage resized(size, QImage::Format_ARGB32_Premultiplied);
        resized.fill(Qt::transparent);
        if (!surface->m_image.isNull()) {
            // The window grows or shrinks around its top left corner.
            QPainter copy(&resized);
            copy.setCompositionMode(QPainter::CompositionMode_Source);
            copy.drawImage(0, 0, surface->m_image);
        }
        surface->m_image = resized;
    }
    return surface;
}

void VS_CGWindowSurface::PaintWidget(QWidget const* widget, QPainter& painter)
{
    if (!widget)
        return;
    auto const* surface =
        widget->window()->findChild<VS_CGWindowSurface*>(QString(), Qt::FindDirectChildrenOnly);
    if (!surface || surface->m_image.isNull())
        return;
    QPoint const offset = widget->mapTo(widget->window(), QPoint(0, 0));
    painter.drawImage(QPoint(0, 0), surface->m_image, QRect(offset, widget->size()));
}
