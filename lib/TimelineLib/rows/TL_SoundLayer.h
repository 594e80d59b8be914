#pragma once
// The row of a sound element, with its waveform over the bar when the row
// list shows waveforms.

#include "AS_SoundLevel.h"
#include "TL_Layer.h"

class TL_PallixLayerList;

class TL_SoundLayer : public TL_Layer
{
public:
    // The level is not owned.
    TL_SoundLayer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible, bool hasChildren,
                  bool collapsed, bool childrenShown, int trackStart, int trackFrames, int unused,
                  unsigned long barColor, bool hasBackground, unsigned long backgroundColor,
                  const UT_String& annotation, bool excluded, AS_SoundLevel* level, TL_PallixLayerList& list);

    TL_Bitmap* GetLayerImage() const override;
    bool CanBeParent() const override { return false; }
    bool CanBeChild() const override { return false; }
    bool ShouldDrawBottomSelectionBar() override;
    bool CanShowImplicitPeg() const override { return false; }
    void DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y, int cellWidth,
                   bool selected, TL_CellsSelection cells, bool dragging, int firstCell, int cellCount,
                   const TL_TimelineMapper& mapper) override;

    // One vertical line a pixel over width pixels from (left, y): the
    // loudest pair of the pixel's share, white over [whiteFrom, whiteTo),
    // black elsewhere.
    static void DrawWaveform(TL_GraphicToolbox* toolbox, int left, int y, int width,
                             const AS_SoundLevel::WaveForm& pairs, int whiteFrom, int whiteTo);

private:
    AS_SoundLevel* m_level;
    TL_PallixLayerList& m_list;
};
