/*
 * Keeps the pixels of a software-rendered image in a QT_GWorld and writes them there row by row.
 * Create makes or resizes the world, BeginDraw clears it, and Compose or a pointer from
 * GetBlueGreenRedRow fills the rows. The byte order is asked from the world each time pixels are
 * written, so no fixed channel layout is assumed.
 */
#include "MMX_QuickTimeCanvas.h"

#include "SR_Sampling.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

MMX_QuickTimeCanvas::~MMX_QuickTimeCanvas() = default;

void MMX_QuickTimeCanvas::SetDepthMode(bool depthMode, bool depthClipping)
{
    m_depthMode = depthMode;
    m_depthClipping = depthClipping;
}

bool MMX_QuickTimeCanvas::Create(unsigned width, unsigned height, unsigned depth)
{
    if (!SR_BitMapCanvas::Create(width, height, depth))
        return false;
    // The height goes into bottom and the width into right. Both are stored as short, so neither
    // may exceed 32767.
    const QT_Rect bounds{0, 0, static_cast<short>(height), static_cast<short>(width)};
    const QT_GWorld::GWorldPixelFormat format = GetComponents() == 3 ? 24 : 32;
    if (!m_world)
        m_world = std::make_unique<QT_GWorld>(bounds, format, 0);
    else
        m_world->Update(bounds, format, QT_GWorld::kClipPix);
    return m_world != nullptr;
}

bool MMX_QuickTimeCanvas::BeginDraw(bool, bool clear, bool)
{
    if (!m_world)
        return false;
    if (!clear)
        return true;
    const VS_RGBA background = GetBackground();
    unsigned char bytes = 0, red = 0, green = 1, blue = 2, alpha = 3;
    m_world->GetPixelFormat(bytes, red, green, blue, alpha);
    if (bytes == 3) {
        m_world->ClearImage(background.r, background.g, background.b);
        return true;
    }
    // A frame's clear costs what a memory fill does: one word a pixel.
    unsigned char bytesOfPixel[4] = {};
    // With blue, green, red, alpha at offsets 0 to 3, a background of red 10, green 20, blue 30,
    // alpha 0 becomes the bytes 30, 20, 10, 0. Copying them through memcpy keeps that order on any
    // host.
    bytesOfPixel[red] = background.r;
    bytesOfPixel[green] = background.g;
    bytesOfPixel[blue] = background.b;
    bytesOfPixel[alpha] = background.a;
    std::uint32_t word = 0;
    std::memcpy(&word, bytesOfPixel, sizeof word);
    const QT_Rect& bounds = m_world->GetBounds();
    const auto width = static_cast<std::size_t>(std::max(bounds.right - bounds.left, 0));
    // The first row is filled pixel by pixel and then copied to the others. Rows are located one
    // by one, so they need not be adjacent in memory.
    for (int y = 0; y < bounds.bottom - bounds.top; ++y) {
        unsigned char* row = m_world->GetPixelLine(static_cast<unsigned>(y));
        if (y == 0)
            for (std::size_t x = 0; x < width; ++x)
                std::memcpy(row + 4 * x, &word, sizeof word);
        else
            std::memcpy(row, m_world->GetPixelLine(0), 4 * width);
    }
    return true;
}

void MMX_QuickTimeCanvas::Compose(SR_Options const& options, int row, SR_Sampling const& sampling)
{
    // EndDrawing is owed only after BeginDrawing has succeeded, so that test stands last.
    if (!m_world || row < 0 || row >= GetHeight() || !m_world->BeginDrawing())
        return;
    unsigned char bytes = 0, red = 0, green = 1, blue = 2, alpha = 3;
    m_world->GetPixelFormat(bytes, red, green, blue, alpha);
    // A pixel of three bytes has no place for alpha; 255, which is no offset within it, is passed
    // instead.
    sampling.Compose<unsigned char>(options, m_world->GetPixelLine(static_cast<unsigned>(row)), bytes, red,
                                    green, blue, bytes == 4 ? alpha : 255);
    m_world->EndDrawing();
}

// Null means the row cannot be written directly: alpha is wanted, the row is out of range, or the
// pixels are not four bytes starting blue, green, red.
unsigned char* MMX_QuickTimeCanvas::GetBlueGreenRedRow(SR_Options const& options, int row)
{
    if (!m_world || options.writeAlpha || row < 0 || row >= GetHeight())
        return nullptr;
    unsigned char bytes = 0, red = 0, green = 1, blue = 2, alpha = 3;
    m_world->GetPixelFormat(bytes, red, green, blue, alpha);
    if (bytes != 4 || blue != 0 || green != 1 || red != 2)
        return nullptr;
    return m_world->GetPixelLine(static_cast<unsigned>(row));
}

// Without a world the caller's rectangle is left untouched, so it should be initialised first.
void MMX_QuickTimeCanvas::GetBounds(QT_Rect& bounds) const
{
    if (m_world)
        bounds = m_world->GetBounds();
}

QT_PixMap* MMX_QuickTimeCanvas::GetPixMap() const
{
    return m_world ? m_world->GetPixMap() : nullptr;
}

long MMX_QuickTimeCanvas::GetPixDepth() const
{
    return m_world ? m_world->GetPixDepth() : 0;
}
