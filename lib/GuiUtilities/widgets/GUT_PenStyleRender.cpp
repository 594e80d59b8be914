/*
 * Turns the two sizes of a pen style into fractions and has the style draw its own preview with
 * them.
 */
#include "GUT_PenStyleRender.h"

#include "PL_DeviceContext.h"

#include <QPainter>

GUT_PenStyleRender::Fractions GUT_PenStyleRender::PreviewFractions(int smaller, int larger)
{
    int a = smaller;
    int b = larger;
    // Sizes 50 and 200 become 25 and 100, hence the fractions 0.75 and 0. The smaller size is
    // scaled first because it needs the old value of b.
    if ((a > 100 || b > 100) && b != 0) {
        a = a * 100 / b;
        b = 100;
    }
    if (a < 10)
        a = 0;
    if (b < 10)
        b = 10;
    return {(100 - a) / 100.0f, (100 - b) / 100.0f};
}

void GUT_PenStyleRender::DrawInEditor(const PL_DeviceContext& dc, UT_Rect& rect, unsigned long foreground,
                                      unsigned long background) const
{
    if (!m_penStyle)
        return;
    const Fractions fractions = PreviewFractions(m_penStyle->GetMinimumSize(), m_penStyle->GetMaximumSize());
    QPainter* painter = dc.GetPainter();
    const bool antialiased = painter && painter->testRenderHint(QPainter::Antialiasing);
    // The painter belongs to the caller, so its antialiasing hint is put back after drawing.
    if (painter)
        painter->setRenderHint(QPainter::Antialiasing, true);
    m_penStyle->DrawBrushPreview(dc, rect, foreground, background, fractions.from, fractions.to);
    if (painter)
        painter->setRenderHint(QPainter::Antialiasing, antialiased);
}
