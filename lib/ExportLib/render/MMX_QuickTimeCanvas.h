#pragma once
// A bitmap canvas of the software renderer whose pixels live in an
// off-screen graphics world, so that a rendered frame goes to movie export
// without a copy. It keeps no depth buffer: the depth settings are only
// stored and reported back.

#include "QT_GWorld.h"
#include "SR_BitMapCanvas.h"
#include "VS_CanvasObjBuilder.h"

#include <memory>

class MMX_QuickTimeCanvas : public SR_BitMapCanvas
{
public:
    MMX_QuickTimeCanvas() = default;
    ~MMX_QuickTimeCanvas() override;

    void SetDepthMode(bool depthMode, bool depthClipping) override;
    void SetDepthTestImpl(VS_CanvasObjBuilder::DepthMode mode) override { m_depthTest = mode; }
    bool IsDepthModeEnabled() const { return m_depthMode; }
    bool IsDepthClippingEnabled() const { return m_depthClipping; }
    VS_CanvasObjBuilder::DepthMode GetDepthTest() const { return m_depthTest; }

    // 24 bits give a 24-bit world, 32 or 64 a 32-bit one in the host's order;
    // a later call keeps the world and its pixels, clipped. False for another
    // pixel size; a world that cannot be made throws QT_Exception.
    bool Create(unsigned width, unsigned height, unsigned depth) override;
    using SR_BitMapCanvas::Create;
    // Clears the whole world to the background when asked; false without a
    // world.
    bool BeginDraw(bool backBuffer, bool clear, bool keepPrevious) override;
    void EndDraw(bool) override {}
    void ClearDepthBuffer() override {}
    void Compose(SR_Options const& options, int row, SR_Sampling const& sampling) override;
    // A 32-bit world in the host's order holds blue, green, red and alpha
    // bytes: opaque pixels go straight there when no alpha is written.
    unsigned char* GetBlueGreenRedRow(SR_Options const& options, int row) override;

    void GetBounds(QT_Rect& bounds) const;
    QT_PixMap* GetPixMap() const;
    long GetPixDepth() const;
    QT_GWorld* GetWorld() const { return m_world.get(); }

private:
    std::unique_ptr<QT_GWorld> m_world;
    bool m_depthMode = false;
    bool m_depthClipping = false;
    VS_CanvasObjBuilder::DepthMode m_depthTest = VS_CanvasObjBuilder::NearerOrEqual;
};
