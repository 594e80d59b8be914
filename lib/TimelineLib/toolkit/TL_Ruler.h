/*
 * Keeps the cell width and a borrowed cell-to-frame mapper for drawing. The setters only store, so
 * a change needs a refresh by the caller, and the mapper, null until set, must outlive its use
 * here.
 */
#pragma once
// A ruler of frame labels, one tick a cell.

#include "TL_VisualControl.h"

class TL_IndexMapper;

class TL_Ruler : public TL_GenericVisualControl
{
public:
    static constexpr int kHeight = 23;

    explicit TL_Ruler(TL_VisualControl* parent);

    void SetCellWidth(int width) { m_cellWidth = width; }
    int GetCellWidth() const { return m_cellWidth; }
    // Not owned.
    void SetCellMapper(TL_IndexMapper* mapper) { m_mapper = mapper; }
    TL_IndexMapper* GetCellMapper() const { return m_mapper; }

    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;

private:
    int m_cellWidth = 8;
    TL_IndexMapper* m_mapper = nullptr;
};
