/*
 * Declares a timeline row that can sit under another row but cannot take children, and that
 * replaces the drawing of the band behind the bar while leaving DrawTrack as TL_Layer has it.
 */
#pragma once
// The row of a media link: the spans of its exposure, always shown selected
// when the row is.

#include "TL_Layer.h"

class TL_MediaLayer : public TL_Layer
{
public:
    TL_MediaLayer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible, bool hasChildren,
                  bool collapsed, bool childrenShown, int trackStart, int trackFrames, int unused,
                  unsigned long barColor, bool hasBackground, unsigned long backgroundColor,
                  const UT_String& annotation, bool excluded, bool locked);

    TL_Bitmap* GetLayerImage() const override;
    bool CanBeParent() const override { return false; }
    bool CanBeChild() const override { return true; }
    bool CanShowImplicitPeg() const override { return false; }
    // The override must keep this exact parameter list, cells by value included, or it no longer
    // matches the base method and fails to compile.
    void DrawBackgroundTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y,
                             int cellWidth, bool selected, TL_CellsSelection cells, int firstCell,
                             int cellCount, const TL_TimelineMapper& mapper, int childStart,
                             int childFrames) override;
};
