#pragma once
// A bitmap canvas that renders into a caller's image (not owned). The channel
// layout comes from the image's exact pixel type; images of other types leave
// the canvas without a target, and then nothing is drawn.

#include "SR_BitMapCanvas.h"

class BM_UncompressedBitmap;

class SR_BitMapCanvasBitmap : public SR_BitMapCanvas
{
public:
    static constexpr int kNoAlpha = 255;

    SR_BitMapCanvasBitmap() = default;

    // The size comes from the target.
    bool Create(unsigned width, unsigned height, unsigned depth) override { return false; }
    using SR_BitMapCanvas::Create;
    void SetRenderTarget(BM_UncompressedBitmap& target);
    BM_UncompressedBitmap* GetRenderTarget() const { return m_target; }

    // Fills the target with the background when asked to clear; always true.
    bool BeginDraw(bool backBuffer, bool clear, bool keepPrevious) override;
    void Compose(SR_Options const& options, int row, SR_Sampling const& sampling) override;
    unsigned char* GetBlueGreenRedRow(SR_Options const& options, int row) override;

    // Kept and returned only.
    void SetDepthMode(bool depthMode, bool depthClipping) override;
    void SetDepthTestMode(int mode) { m_depthTest = mode; }
    bool GetDepthMode() const { return m_depthMode; }
    bool GetDepthClipping() const { return m_depthClipping; }
    int GetDepthTestMode() const { return m_depthTest; }

    int GetRedIndex() const { return m_red; }
    int GetGreenIndex() const { return m_green; }
    int GetBlueIndex() const { return m_blue; }
    int GetAlphaIndex() const { return m_alpha; }
    int GetBitsPerChannel() const { return m_bits; }

protected:
    // Nothing is drawn until a new target is set.
    void ClearRenderTarget() { m_target = nullptr; }

private:
    BM_UncompressedBitmap* m_target = nullptr;
    int m_red = 0;
    int m_green = 1;
    int m_blue = 2;
    int m_alpha = kNoAlpha;
    int m_bits = 8;
    bool m_depthMode = false;
    bool m_depthClipping = false;
    int m_depthTest = 0;
};
