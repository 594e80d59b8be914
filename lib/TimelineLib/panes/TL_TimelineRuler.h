#pragma once
// The 23-pixel band above the tracks: the playback range bar at the back, the
// frame ruler, and the current-frame cursor in front. It keeps the current
// frame, the playback range and the end of the scene in frames and gives its
// children cells through the shared mapper. Its listeners hear 0 when the
// range moved, 2 when the current frame moved, 9898 and 9899 around a drag
// of the current frame.

#include "TL_DragSelector.h"
#include "TL_Ruler.h"

class TL_TimelineMapper;

// The playback range as a raised box; while free its two edges are dragged.
class TL_RangeBar : public TL_GenericVisualControl
{
public:
    static constexpr int kRangeMoved = 0;

    explicit TL_RangeBar(TL_VisualControl* parent) : TL_GenericVisualControl(parent) {}

    void SetCellWidth(int width) { m_cellWidth = width; }
    void SetMinCellIndex(int cell) { m_minCell = cell; }
    void SetMaxCellIndex(int cell) { m_maxCell = cell; }
    int GetMinCellIndex() const { return m_minCell; }
    int GetMaxCellIndex() const { return m_maxCell; }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    // The cell of the first frame after the scene: shaded from there on.
    void SetLastCell(int cell) { m_lastCell = cell; }
    bool TestIfOverSelector(int x, int y) const;

    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;

private:
    int HalfZone() const;
    bool OverEnd(int x, int y) const;
    bool OverStart(int x, int y) const;
    void MoveDragged(int x);
    void MoveStart(int cell);
    void MoveEnd(int cell);
    void ShowStretchCursor();

    int m_cellWidth = 8;
    int m_minCell = 0;
    int m_maxCell = 0;
    bool m_draggingEnd = false;
    bool m_locked = true;
    int m_lastCell = 0;
};

// The red marker of the current frame.
class TL_CurrentFrameSelector : public TL_DragSelector
{
public:
    explicit TL_CurrentFrameSelector(TL_VisualControl* parent) : TL_DragSelector(parent) {}

    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;
};

class TL_TimelineRuler : public TL_GenericVisualControl, public TL_Listener
{
public:
    static constexpr int kHeight = TL_Ruler::kHeight;
    static constexpr int kWidthInCells = 100;

    explicit TL_TimelineRuler(TL_VisualControl* parent);

    void SetMapper(TL_TimelineMapper* mapper);
    void SetBasicWindow(TL_BasicWindow* window) override;
    void SetSize(int width, int height) override;
    void SetCellWidth(int cellWidth);
    int GetCellWidth() const { return m_ruler.GetCellWidth(); }
    void SetCurrentFrame(int frame, bool redraw);
    int GetCurrentFrame() const { return m_currentFrame; }
    void SetStartFrameRange(int frame);
    int GetStartFrameRange() const { return m_rangeStart; }
    void SetEndFrameRange(int frame);
    int GetEndFrameRange() const { return m_rangeEnd; }
    void SetLastFrame(int frame);
    int GetLastFrame() const { return m_lastFrame; }
    bool IsPlaybackRangeFree() const { return !m_rangeBar.IsLocked(); }
    void SetPlaybackRangeFree(bool free) { m_rangeBar.SetLocked(!free); }
    int GetMinimalWidth() const;

    TL_CurrentFrameSelector& GetCursor() { return m_cursor; }
    TL_RangeBar& GetRangeBar() { return m_rangeBar; }

    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseTimer(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;
    using TL_Listener::OnNotified;
    void OnNotified(TL_Notifier* sender, int id) override;

private:
    int CellOf(int frame) const;
    int FrameOf(int cell) const;

    TL_RangeBar m_rangeBar{this};
    TL_Ruler m_ruler{this};
    TL_CurrentFrameSelector m_cursor{this};
    TL_TimelineMapper* m_mapper = nullptr;
    int m_currentFrame = 0;
    int m_rangeStart = 0;
    int m_rangeEnd = 0;
    int m_lastFrame = 0;
};
