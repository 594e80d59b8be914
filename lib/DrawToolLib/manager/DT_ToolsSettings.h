#pragma once
// The settings the drawing tools share. Snapping, merging with the top layer
// and the gap size are kept in the user preferences, section "DrawingTools";
// show strokes and draw on top last only as long as the program runs.
//
// The merge setting is stored under the entry "DrawOnTop", which is not the
// draw-on-top field: that one is never stored.

#include "DT_ToolEnum.h"

class DT_ToolsSettings
{
public:
    enum enGapValues { kGapDisabled = 0, kGapSmall = 1, kGapMedium = 2, kGapLarge = 3 };

    // Defaults, then the stored values.
    DT_ToolsSettings();

    bool GetSnapToContour() const { return m_snapToContour; }
    bool GetMergeWithTopLayer() const { return m_mergeWithTopLayer; }
    bool GetShowStrokes() const { return m_showStrokes; }
    enGapValues GetGapValue() const { return m_gapValue; }
    DT_ToolEnum GetInitialTool() const { return m_initialTool; }

    // Written to the preferences at once.
    void SetSnapToContour(bool snap);
    void SetMergeWithTopLayer(bool merge);
    // A value outside 0 to 3 counts as large, as a stored one does.
    void SetGapValue(enGapValues gap);

    void SetShowStrokes(bool show) { m_showStrokes = show; }
    void SetDrawOnTop(bool onTop) { m_drawOnTop = onTop; }
    bool GetDrawOnTop() const { return m_drawOnTop; }

    // The gap search of the paint tools knows only 0 to 3; anything else
    // would leave it working with the values of an earlier search.
    static enGapValues ValidGap(int value);

private:
    bool m_snapToContour = false;
    bool m_mergeWithTopLayer = false;
    bool m_showStrokes = false;
    enGapValues m_gapValue = kGapLarge;
    DT_ToolEnum m_initialTool = DT_ToolEnum::kBrush;
    bool m_drawOnTop = true;
};
