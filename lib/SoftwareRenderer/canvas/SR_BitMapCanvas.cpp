/*
 * Stores the window rectangle and component count, and allocates no pixels. SetWindowPos and
 * Create write the same width and height, so the later call wins.
 */
#include "SR_BitMapCanvas.h"

void SR_BitMapCanvas::SetWindowPos(int x, int y, unsigned width, unsigned height)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

void SR_BitMapCanvas::GetWindowPos(int& x, int& y, unsigned& width, unsigned& height) const
{
    x = m_x;
    y = m_y;
    width = m_width;
    height = m_height;
}

bool SR_BitMapCanvas::Create(unsigned width, unsigned height, unsigned depth)
{
    m_width = width;
    m_height = height;
    switch (depth) {
    case 24:
        m_components = 3;
        return true;
    case 32:
    case 64:
        m_components = 4;
        return true;
    default:
        // The new size is already stored when the depth is refused.
        m_components = 3;
        return false;
    }
}
