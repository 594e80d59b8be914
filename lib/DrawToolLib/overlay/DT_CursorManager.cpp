/*
 * Remembers the cursor last drawn, and where, apart from the current one, so that after a change
 * of cursor the old one is still erased by its own EraseCursor at its own point before the new one
 * is drawn.
 */
#include "DT_CursorManager.h"

RM_CursorManager::Cursor DT_CursorManager::GetWindowsCursor() const
{
    return m_current ? m_current->GetWindowsCursor() : 0;
}

void DT_CursorManager::DrawCursor(DT_OverlayWindow& overlay, UT_Point const& point)
{
    if (!m_current)
        return;
    m_current->DrawCursor(overlay, point);
    m_drawn = m_current;
    m_lastPosition = point;
}

void DT_CursorManager::EraseCursor(DT_OverlayWindow& overlay)
{
    if (!m_drawn)
        return;
    // Taken first: a cursor that draws may drop the last reference to itself.
    UT_SharedPtr<DT_Cursor> drawn = std::move(m_drawn);
    drawn->EraseCursor(overlay, m_lastPosition);
}

void DT_CursorManager::UpdateCursor(DT_OverlayWindow& overlay, UT_Point const& point)
{
    if (!m_current)
        return;
    EraseCursor(overlay);
    DrawCursor(overlay, point);
}
