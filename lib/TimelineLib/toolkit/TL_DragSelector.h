#pragma once
// A cursor dragged along a row of cells, held between a least and a greatest
// cell. It draws nothing itself; subclasses draw the cursor.
//
// A drag notifies 9898 at the press, 2 for every cell change and 9899 at the
// release.

#include "TL_VisualControl.h"

class TL_DragSelector : public TL_GenericVisualControl
{
public:
    static constexpr int kDragStarted = 9898;
    static constexpr int kDragEnded = 9899;
    static constexpr int kPositionChanged = 2;

    explicit TL_DragSelector(TL_VisualControl* parent) : TL_GenericVisualControl(parent) {}

    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void Draw(TL_GraphicToolbox*, int, int, int, int, int, int) override {}

    virtual bool toSelect(int x, int y);
    virtual int GetCursorPosition() const { return m_cursor; }
    virtual void SetCursorPosition(int cell, bool refresh);
    virtual void SetCellWidth(int width) { m_cellWidth = width; }
    virtual void SetMinCellIndex(int cell) { m_minCell = cell; }
    virtual void SetMaxCellIndex(int cell) { m_maxCell = cell; }
    virtual int GetMinCellIndex() const { return m_minCell; }
    virtual int GetMaxCellIndex() const { return m_maxCell; }

    int GetCellWidth() const { return m_cellWidth; }
    bool TestIfOverSelector(int x, int y) const;
    // Moves the cursor to the cell under x; false when it stays.
    bool SetNewVisualPos(int x);

private:
    void InvalidateCell(int cell);

    int m_cursor = 0;
    int m_cellWidth = 8;
    int m_minCell = 0;
    int m_maxCell = 0;
};
