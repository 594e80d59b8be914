/*
 * Describes a camera's row to the timeline by overriding the questions the base row class asks,
 * such as whether it may be nested or stretched, and by drawing its own track. Most answers are
 * constants; the drawing has the row list at hand as well.
 */
#pragma once
// The row of a camera: a mini bar shows the scene's exposure range under its
// bar of key frames.

#include "TL_Layer.h"

class TL_PallixLayerList;

class TL_CameraLayer : public TL_Layer
{
public:
    TL_CameraLayer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible, bool hasChildren,
                   bool collapsed, bool childrenShown, int trackStart, int trackFrames, int unused,
                   unsigned long barColor, bool hasBackground, unsigned long backgroundColor,
                   const UT_String& annotation, bool special, bool excluded, TL_PallixLayerList& list);

    TL_Bitmap* GetLayerImage() const override;
    // Together with the next answer this makes a camera a leaf: it may hang under another row, but
    // takes none below it.
    bool CanBeParent() const override { return false; }
    bool CanBeChild() const override { return true; }
    bool CanStretchBarFromStart() const override { return true; }
    bool CanStretchBarFromEnd() const override { return true; }
    int GetMinimumNumberOfFrames() const override { return 2; }
    bool CanShowImplicitPeg() const override { return false; }
    void DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y, int cellWidth,
                   bool selected, TL_CellsSelection cells, bool dragging, int firstCell, int cellCount,
                   const TL_TimelineMapper& mapper) override;

private:
    // A reference cannot be pointed elsewhere later, so the list must outlive the row.
    TL_PallixLayerList& m_list;
};
