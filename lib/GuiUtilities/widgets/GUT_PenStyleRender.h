#pragma once
// The preview of a pen style in the pen lists: its tip shape drawn between
// the fractions its two sizes give. The pen style lives in the rendering
// library above this one and is reached through GUT_PenStyleRender::Source.

#include "UT_Rect.h"

class PL_DeviceContext;

class GUT_PenStyleRender
{
public:
    // What the preview needs of a pen style.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual int GetMinimumSize() const = 0;
        virtual int GetMaximumSize() const = 0;
        // The tip shape's preview (GR_BrushShape::drawPreview).
        virtual void DrawBrushPreview(const PL_DeviceContext& dc, UT_Rect& rect, unsigned long foreground,
                                      unsigned long background, float from, float to) const = 0;
    };

    struct Fractions
    {
        float from;
        float to;
    };

    explicit GUT_PenStyleRender(const Source* penStyle) : m_penStyle(penStyle) {}

    // Sizes above 100 are scaled to 100; sizes below 10 count as 0 and 10.
    static Fractions PreviewFractions(int smaller, int larger);
    void DrawInEditor(const PL_DeviceContext& dc, UT_Rect& rect, unsigned long foreground,
                      unsigned long background) const;

private:
    const Source* m_penStyle; // not owned
};
