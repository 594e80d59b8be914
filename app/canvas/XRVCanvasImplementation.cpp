/*
 * Passes paints and delegate queries to the current canvas view, which may be null.
 */
#include "XRVCanvasImplementation.h"

#include "CCanvasView.h"

void XRVCanvasImplementation::PaintThroughDelegate()
{
    if (m_delegate)
        m_delegate->HandlePaintEvent();
}

void XRVCanvasImplementation::StoreDelegate(QObject** delegate) const
{
    if (delegate)
        *delegate = m_delegate;
}
