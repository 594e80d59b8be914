/*
 * Presents a drawing element as a row that refers to its level object and draws its track from
 * exposure and drawing symbols. The symbols come from static functions, so rows share them instead
 * of each holding a set. It also overrides the background track and the tool tip.
 */
#pragma once
// The row of a vector or bitmap drawing element: its bar shows the spans of
// its exposures, its cells the drawing and exposure symbols.

#include "TL_FrameSymbol.h"
#include "TL_Layer.h"

// Used only as a pointer, so a declaration will do. TL_ExposureSymbol needs its full definition,
// because a nested type of it appears in a signature below.
class AS_DrawingLevelObj;

class TL_ElementLayer : public TL_Layer
{
public:
    // The level is not owned.
    TL_ElementLayer(AS_DrawingLevelObj* level, TL_VisualControl* parent, const UT_String& name, int depth,
                    bool visible, bool hasChildren, bool collapsed, bool childrenShown, int trackStart,
                    int trackFrames, int unused, unsigned long barColor, bool hasBackground,
                    unsigned long backgroundColor, bool excluded, bool bitmap, bool locked,
                    const UT_String& annotation);

    TL_Bitmap* GetLayerImage() const override;
    bool CanBeParent() const override { return true; }
    bool CanBeChild() const override { return true; }
    // The text comes back through the reference, while the return value is separate from it, so
    // check the result before using the text.
    bool GetToolTip(int frame, UT_String& text) const override;
    bool CanShowImplicitPeg() const override { return true; }
    void DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y, int cellWidth,
                   bool selected, TL_CellsSelection cells, bool dragging, int firstCell, int cellCount,
                   const TL_TimelineMapper& mapper) override;
    void DrawBackgroundTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y,
                             int cellWidth, bool selected, TL_CellsSelection cells, int firstCell,
                             int cellCount, const TL_TimelineMapper& mapper, int childStart,
                             int childFrames) override;

    bool IsBitmapLayer() const { return m_bitmap; }
    AS_DrawingLevelObj* GetLevel() const { return m_level; }

    // The shared symbols, made on first use.
    static TL_ExposureSymbol* GetExposureSymbol(TL_ExposureSymbol::SymbolType type);
    static void BuildSymbolCatalog();
    static TL_DrawingSymbol* GetDrawingSymbol();
    // A symbol separate from the one above, so that repeated drawings can be told apart from
    // others.
    static TL_DrawingSymbol* GetRepetitionDrawingSymbol();

private:
    bool m_bitmap;
    // Must stay valid as long as the row uses it, since the row does not keep it alive.
    AS_DrawingLevelObj* m_level;
};
