#pragma once
// A tool's cursor: the pointer shape from the program's cursor table, and
// two hooks through which a cursor could paint an outline of its own on the
// view's overlay. Here they draw nothing, so the user sees the pointer shape
// alone. Shared through UT_SharedPtr.

#include "RM_CursorManager.h"
#include "UT_ShareBase.h"

class DT_OverlayWindow;
class UT_Point;

class DT_Cursor : public UT_ShareBase
{
public:
    explicit DT_Cursor(RM_CursorManager::Cursor cursor) : m_cursor(cursor) {}

    virtual void EraseCursor(DT_OverlayWindow& overlay, UT_Point const& point) {}
    virtual void DrawCursor(DT_OverlayWindow& overlay, UT_Point const& point) {}

    RM_CursorManager::Cursor GetWindowsCursor() const { return m_cursor; }
    void SetWindowsCursor(RM_CursorManager::Cursor cursor) { m_cursor = cursor; }

private:
    RM_CursorManager::Cursor m_cursor;
};
