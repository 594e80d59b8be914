#pragma once
// Off-screen graphics worlds: pixel memory (a QImage) with bounds, an origin,
// colours and a lock count, one of which, or none, is the current port of
// the GUI thread. QT_PortSaver restores the current port; QT_GWorld owns a
// world; QT_DummyGWorld is a one-pixel world kept current.

#include <QImage>

#include <memory>

struct QT_Rect
{
    short top = 0;
    short left = 0;
    short bottom = 0;
    short right = 0;
};

struct QT_RGBColor
{
    unsigned short red = 0;
    unsigned short green = 0;
    unsigned short blue = 0;
};

// The pixel map of a world: its pixels and their layout.
struct QT_PixMap
{
    QImage image;
    // The four characters of the component order ('BGRA', 'RGBA', ...), or 24
    // for bytes red, green, blue.
    unsigned long pixelFormat = 0;
    short pixelSize = 0;
    int rowBytes = 0; // with the flag bits 0x8000 set, as the platform has them
};

struct QT_OffscreenWorld
{
    QT_PixMap pixMap;
    QT_Rect bounds;
    QT_Rect clip;
    QT_RGBColor background;
    QT_RGBColor foreground{65535, 65535, 65535};
    int pixelLocks = 0;
};

using QT_Port = QT_OffscreenWorld*;
using QT_Device = void*;

// The current port and device of the GUI thread.
void QT_GetGWorld(QT_Port* port, QT_Device* device);
void QT_SetGWorld(QT_Port port, QT_Device device);
// The result of the last drawing call: 0, -50, -108 or -157.
long QT_QDError();

class QT_PortSaver
{
public:
    explicit QT_PortSaver(QT_Port port = nullptr);
    ~QT_PortSaver();
    QT_PortSaver(const QT_PortSaver&) = delete;
    QT_PortSaver& operator=(const QT_PortSaver&) = delete;

private:
    QT_Port m_port = nullptr;
    QT_Device m_device = nullptr;
};

class QT_GWorld
{
public:
    // 24 (red, green, blue bytes), 32 (alpha, red, green, blue in the host's
    // order) or 0 (the deepest screen: 32).
    using GWorldPixelFormat = short;
    // Keep the pixels, clipped to the new size (Update).
    static constexpr unsigned long kClipPix = 0x10000000;
    // The host's byte order: always added.
    static constexpr unsigned long kNativeEndianPixMap = 0x100;

    // Throws QT_Exception; the world starts filled with the background (black
    // without one) and the current port is unchanged.
    QT_GWorld(const QT_Rect& bounds, GWorldPixelFormat format, unsigned long flags,
              const QT_RGBColor* background = nullptr);
    virtual ~QT_GWorld();
    QT_GWorld(const QT_GWorld&) = delete;
    QT_GWorld& operator=(const QT_GWorld&) = delete;

    void Update(const QT_Rect& bounds, GWorldPixelFormat format, unsigned long flags);
    // Makes the world current with locked pixels; EndDrawing undoes both.
    bool BeginDrawing();
    void EndDrawing();

    long GetPixDepth() const;
    unsigned char* GetPixelLine(unsigned int y);
    void GetPixelFormat(unsigned char& bytesPerPixel, unsigned char& red, unsigned char& green,
                        unsigned char& blue, unsigned char& alpha) const;
    void ClearImage(unsigned char r, unsigned char g, unsigned char b);

    const QT_Rect& GetBounds() const { return m_bounds; }
    QT_PixMap* GetPixMap() const { return m_world ? &m_world->pixMap : nullptr; }
    QT_Port GetPort() const { return m_world.get(); }

private:
    std::unique_ptr<QT_OffscreenWorld> m_world;
    QT_Rect m_bounds;
    QT_Port m_savedPort = nullptr;
    QT_Device m_savedDevice = nullptr;
};

class QT_DummyGWorld : private QT_GWorld
{
public:
    QT_DummyGWorld();
};
