/*
 * Describes a parameter group's row, which cannot be moved by itself and is tied to the row above
 * it. Its answers to the base class are constants, except for the tie to the row below, which is
 * chosen for each row at construction.
 */
#pragma once
// The row of one parameter group of an effect, fixed under its effect.

#include "TL_Layer.h"

class TL_PallixLayerList;

class TL_EffectPrmLayer : public TL_Layer
{
public:
    TL_EffectPrmLayer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible,
                      bool hasChildren, bool collapsed, bool childrenShown, int trackStart, int trackFrames,
                      int unused, unsigned long barColor, bool hasBackground, unsigned long backgroundColor,
                      const UT_String& annotation, bool excluded, bool nextFixed, TL_PallixLayerList& list);

    TL_Bitmap* GetLayerImage() const override;
    bool CanBeParent() const override { return true; }
    bool CanBeChild() const override { return true; }
    // Works together with the next answer: if this row could move alone, it could be parted from
    // the row it is fixed to.
    bool IsMoveable() const override { return false; }
    bool IsPreviousLayerFixed() const override { return true; }
    // Varies by row, unlike the tie upwards, so that a run of fixed rows can end: the last one is
    // built with false.
    bool IsNextLayerFixed() const override { return m_nextFixed; }
    bool CanShowImplicitPeg() const override { return false; }
    void DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y, int cellWidth,
                   bool selected, TL_CellsSelection cells, bool dragging, int firstCell, int cellCount,
                   const TL_TimelineMapper& mapper) override;

private:
    bool m_nextFixed;
    TL_PallixLayerList& m_list;
};
