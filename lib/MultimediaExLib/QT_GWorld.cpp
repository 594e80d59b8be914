/*
 * Offscreen images are wrapped as drawing worlds, with one current port and device shared through
 * static variables. MakePixMap builds the pixels for both construction and Update; its result is
 * kept for QT_QDError and thrown as well when it is not 0. Members that switch the port for a
 * moment do so under a QT_PortSaver, while BeginDrawing and EndDrawing hold the switch across
 * calls and must be paired.
 */
#include "QT_GWorld.h"

#include "QT_Exception.h"
#include "QT_FourCC.h"

#include <cstring>

namespace {

QT_Port s_port = nullptr;
QT_Device s_device = nullptr;
long s_qdError = 0;

// A new pixel map for the bounds: -50 for bad bounds, -157 for a format the
// worlds do not have, -108 without memory.
long MakePixMap(const QT_Rect& bounds, QT_GWorld::GWorldPixelFormat format, QT_PixMap& pixMap)
{
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0)
        return -50;
    if (format != 0 && format != 24 && format != 32)
        return -157;
    const bool rgb = format == 24;
    QImage image(width, height, rgb ? QImage::Format_RGB888 : QImage::Format_ARGB32);
    if (image.isNull())
        return -108;
    pixMap.image = std::move(image);
    // ARGB words in the host's order are blue, green, red, alpha bytes on a
    // little-endian host.
    pixMap.pixelFormat = rgb ? 24 : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? QT_FourCC("BGRA") : 32);
    pixMap.pixelSize = rgb ? 24 : 32;
    pixMap.rowBytes = static_cast<int>(pixMap.image.bytesPerLine()) | 0x8000;
    return 0;
}

void Erase(QT_OffscreenWorld& world)
{
    const QT_RGBColor& c = world.background;
    // Colours have 16 bits a channel and the image 8. ClearImage multiplies by 257, so 0x80
    // becomes 0x8080 and the shift gives back 0x80.
    QColor colour(c.red >> 8, c.green >> 8, c.blue >> 8, 255);
    world.pixMap.image.fill(colour);
}

} // namespace

void QT_GetGWorld(QT_Port* port, QT_Device* device)
{
    *port = s_port;
    *device = s_device;
}

void QT_SetGWorld(QT_Port port, QT_Device device)
{
    s_port = port;
    s_device = device;
}

long QT_QDError()
{
    return s_qdError;
}

QT_PortSaver::QT_PortSaver(QT_Port port)
{
    QT_GetGWorld(&m_port, &m_device);
    // Without a port the saver switches nothing and only restores at the end of the scope.
    if (port)
        QT_SetGWorld(port, nullptr);
}

QT_PortSaver::~QT_PortSaver()
{
    QT_SetGWorld(m_port, m_device);
}

QT_GWorld::QT_GWorld(const QT_Rect& bounds, GWorldPixelFormat format, unsigned long flags,
                     const QT_RGBColor* background)
    : m_bounds(bounds)
{
    // This brings the caller's port back at the end, after the new world was made current for the
    // erase.
    QT_PortSaver saver;
    (void)(flags | kNativeEndianPixMap);
    auto world = std::make_unique<QT_OffscreenWorld>();
    s_qdError = MakePixMap(bounds, format, world->pixMap);
    if (s_qdError)
        throw QT_Exception(s_qdError);
    QT_SetGWorld(world.get(), nullptr);
    world->bounds = bounds;
    world->clip = bounds;
    world->background = background ? *background : QT_RGBColor{};
    world->foreground = QT_RGBColor{65535, 65535, 65535};
    ++world->pixelLocks;
    Erase(*world);
    --world->pixelLocks;
    m_world = std::move(world);
}

QT_GWorld::~QT_GWorld()
{
    // A world is never left current once it is gone.
    if (s_port == m_world.get())
        QT_SetGWorld(nullptr, nullptr);
}

void QT_GWorld::Update(const QT_Rect& bounds, GWorldPixelFormat format, unsigned long flags)
{
    // The new map is complete before the world is changed, so a throw for bad bounds or format
    // leaves the old image and bounds in place.
    QT_PixMap pixMap;
    s_qdError = MakePixMap(bounds, format, pixMap);
    if (s_qdError)
        throw QT_Exception(s_qdError);
    if (flags & kClipPix) {
        const QImage& old = m_world->pixMap.image;
        const QImage kept = old.convertToFormat(pixMap.image.format());
        const int rows = std::min(kept.height(), pixMap.image.height());
        // The shorter row length limits the copy, so neither image is overrun when the widths
        // differ. The two images line up at the top left.
        const auto bytes =
            static_cast<std::size_t>(std::min(kept.bytesPerLine(), pixMap.image.bytesPerLine()));
        for (int y = 0; y < rows; ++y)
            std::memcpy(pixMap.image.scanLine(y), kept.constScanLine(y), bytes);
    } else {
        pixMap.image.fill(Qt::black);
    }
    m_world->pixMap = std::move(pixMap);
    m_bounds = bounds;
    QT_PortSaver saver(m_world.get());
    m_world->bounds = bounds;
    m_world->clip = bounds;
}

bool QT_GWorld::BeginDrawing()
{
    // One port is remembered: a second call without EndDrawing would save this world as the port
    // to return to and lose the caller's.
    QT_GetGWorld(&m_savedPort, &m_savedDevice);
    QT_SetGWorld(m_world.get(), nullptr);
    ++m_world->pixelLocks;
    return true;
}

void QT_GWorld::EndDrawing()
{
    if (m_world->pixelLocks > 0)
        --m_world->pixelLocks;
    QT_SetGWorld(m_savedPort, m_savedDevice);
}

long QT_GWorld::GetPixDepth() const
{
    return m_world->pixMap.pixelSize;
}

unsigned char* QT_GWorld::GetPixelLine(unsigned int y)
{
    QT_PixMap& pixMap = m_world->pixMap;
    // rowBytes also holds the 0x8000 set in MakePixMap, which the mask takes off: a row of 100
    // pixels at 24 bits is stored as 0x812C and gives 300.
    return pixMap.image.bits() +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(pixMap.rowBytes & 0x3FFF);
}

void QT_GWorld::GetPixelFormat(unsigned char& bytesPerPixel, unsigned char& red, unsigned char& green,
                               unsigned char& blue, unsigned char& alpha) const
{
    // The offsets are byte positions within a pixel as it lies in memory. A format not in the
    // table reports 4 bytes and leaves the offsets as the caller set them. For format 24 alpha is
    // 3, past the pixel's 3 bytes, so look at bytesPerPixel before using it.
    bytesPerPixel = 4;
    const QT_PixMap& pixMap = m_world->pixMap;
    const unsigned long format =
        pixMap.pixelFormat ? pixMap.pixelFormat : static_cast<unsigned long>(pixMap.pixelSize);
    struct Layout
    {
        unsigned long format;
        unsigned char bytes, r, g, b, a;
    };
    static constexpr Layout kLayouts[] = {
        {24, 3, 0, 1, 2, 3},
        {QT_FourCC("RGBA"), 4, 0, 1, 2, 3},
        {QT_FourCC("24BG"), 3, 2, 1, 0, 3},
        {QT_FourCC("BGRA"), 4, 2, 1, 0, 3},
        {32, 4, 1, 2, 3, 0},
        {QT_FourCC("ABGR"), 4, 3, 2, 1, 0},
    };
    for (const Layout& layout : kLayouts) {
        if (layout.format == format) {
            bytesPerPixel = layout.bytes;
            red = layout.r;
            green = layout.g;
            blue = layout.b;
            alpha = layout.a;
        }
    }
}

void QT_GWorld::ClearImage(unsigned char r, unsigned char g, unsigned char b)
{
    QT_PortSaver saver(m_world.get());
    m_world->background =
        QT_RGBColor{static_cast<unsigned short>(r * 257), static_cast<unsigned short>(g * 257),
                    static_cast<unsigned short>(b * 257)};
    m_world->foreground = m_world->background;
    ++m_world->pixelLocks;
    Erase(*m_world);
    --m_world->pixelLocks;
}

QT_DummyGWorld::QT_DummyGWorld() : QT_GWorld(QT_Rect{0, 0, 1, 1}, 0, 0, nullptr)
{
    // The world is left current after construction, so there is a port to draw to until EndDrawing
    // puts the earlier one back.
    BeginDrawing();
}
