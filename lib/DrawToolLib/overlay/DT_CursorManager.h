#pragma once
// Keeps the cursor of the current tool and what of it is drawn on an
// overlay: a drawn cursor is erased at its last position before it is drawn
// again. One per drawing tool manager.

#include "DT_Cursor.h"
#include "UT_Point.h"
#include "UT_SharedPtr.h"

class DT_CursorManager
{
public:
    void SetCursor(UT_SharedPtr<DT_Cursor> const& cursor) { m_current = cursor; }
    UT_SharedPtr<DT_Cursor> const& GetCursor() const { return m_current; }
    // The pointer shape of the current cursor; 0 without one.
    RM_CursorManager::Cursor GetWindowsCursor() const;

    void DrawCursor(DT_OverlayWindow& overlay, UT_Point const& point);
    void EraseCursor(DT_OverlayWindow& overlay);
    // Erase then draw at the point; nothing without a current cursor.
    void UpdateCursor(DT_OverlayWindow& overlay, UT_Point const& point);
    // The overlay's content is known to be gone: nothing is left to erase.
    void FlushNextErase() { m_drawn = nullptr; }

private:
    UT_SharedPtr<DT_Cursor> m_current;
    UT_Point m_lastPosition;
    UT_SharedPtr<DT_Cursor> m_drawn;
};
