#pragma once
// The timeline's track area: one 19-pixel band per row with its bar, symbols,
// selected cells and the current frame's red line. Mouse gestures become
// selections and edits of the row list; the control never edits the project
// itself. Coordinates: x from the left edge of frame 0, y from the top of
// row 0.

#include "TL_VisualControl.h"

class TL_LayerList;
class TL_TimelineMapper;

class TL_TracksControl : public TL_GenericVisualControl, public TL_Listener
{
public:
    TL_TracksControl(TL_VisualControl* parent, int cellWidth);

    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;
    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnRightButtonDown(int x, int y, Flags flags) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnLeftDoubleClick(int x, int y, Flags flags) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnPauseMouseOperation(TL_VisualControl* capture) override;
    void FillMenu(TL_Menu& menu, int x, int y) override;
    void ExecuteMenuCommand(int id) override;
    void OnExternalDrop(unsigned long effect) override;
    using TL_Listener::OnNotified;
    void OnNotified(TL_Notifier*) override;

    // Not owned; the control listens to its selection.
    void SetLayerList(TL_LayerList* layers);
    TL_LayerList* GetLayerList() const { return m_layers; }
    // Not owned.
    void SetMapper(TL_TimelineMapper* mapper) { m_mapper = mapper; }
    void SetCellWidth(int cellWidth);
    int GetCellWidth() const { return m_cellWidth; }
    int GetMinimalHeight() const;
    int GetMinimalWidth() const;
    void SetCurrentFrame(int frame, bool redraw);
    int GetCurrentFrame() const { return m_currentFrame; }
    void InvalidateTrack(int row, int firstFrame, int lastFrame);

    bool IsStretching() const { return m_stretching; }
    bool IsSelectingCells() const { return m_selectingCells; }

private:
    struct Edges
    {
        int barStart = -1;
        int barEnd = -1;
        int childStart = -1;
        int childEnd = -1;
        int handle = -1;
    };
    enum class Hit { kNone, kBarEnd, kBarStart, kChildEnd, kChildStart, kHandle };

    int RowCount() const;
    int CellOf(int frame) const;
    int FrameOf(int cell) const;
    Edges EdgesOf(int row) const;
    // The usable edge or handle under x, in the order end, start, child end,
    // child start (and the handle when asked).
    Hit HitTest(int row, int x, bool withHandle) const;
    bool IsRowMode(int row, int frame, Flags flags) const;
    bool CanPrepareBarDrag(int row) const;
    void PrepareBarDrag(int row, int cell, int frame);
    // The selected or unselected look on every row of the selection.
    void SetSelectionLooks(bool selected);
    void SelectRowAlone(int row);
    void EmptySelection();
    void SelectCells(int row, int cell);
    void SetIteratorFrame(int frame);
    void MoveCellSelection(int x, int y);
    void ExternalMove(int x, int y, Flags flags);
    void ExternalDrop(int x, int y, Flags flags);
    void Release(int x, int y, Flags flags);
    void InvalidateColumn(int frame);
    void InvalidateClipped(const UT_Rect& rect);

    int m_currentFrame = 0;
    int m_cellWidth;
    TL_LayerList* m_layers = nullptr;
    TL_TimelineMapper* m_mapper = nullptr;
    int m_anchorRow = -1;
    int m_anchorCell = -1;
    int m_lastRow = -1;
    int m_lastCell = -1;
    int m_frameOffset = 0;
    int m_rowOffset = 0;
    int m_barDragRow = -1;
    bool m_selectingCells = false;
    bool m_stretching = false;
    bool m_fromStart = false;
    bool m_childBar = false;
    bool m_handle = false;
    bool m_externalDragOver = false;
    bool m_pressChangedSelection = false;
    bool m_barDragPrepared = false;
    // The drag-and-drop of the selection started here is running.
    bool m_internalDrag = false;
    Flags m_savedFlags{false};
};
