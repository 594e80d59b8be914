#pragma once
// The row of a peg: its bar holds one cycle of the peg's motion and the
// cycles repeated after it; each frame shows the peg's key-frame glyph.

#include "TL_FrameSymbol.h"
#include "TL_Layer.h"

class TL_PallixLayerList;

class TL_PegLayer : public TL_Layer
{
public:
    static constexpr unsigned long kLoopGhostColor = 0x00008000; // (0, 128, 0)
    static constexpr int kSymbolCount = 81;

    TL_PegLayer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible, bool hasChildren,
                bool collapsed, bool childrenShown, int trackStart, int trackFrames, int unused,
                unsigned long barColor, bool hasBackground, unsigned long backgroundColor,
                const UT_String& annotation, bool excluded, bool locked, int pegDuration,
                TL_PallixLayerList& list);

    TL_Bitmap* GetLayerImage() const override;
    bool CanBeParent() const override { return true; }
    bool CanBeChild() const override { return true; }
    bool CanStretchBarFromStart() const override { return m_duration >= 2 && !IsCollapsed(); }
    bool CanStretchBarFromEnd() const override { return m_duration >= 2 && !IsCollapsed(); }
    bool CanStretchChildBarFromStart() const override { return IsCollapsed(); }
    bool CanStretchChildBarFromEnd() const override { return IsCollapsed(); }
    int GetMinimumNumberOfFrames() const override { return 2; }
    bool CanShowImplicitPeg() const override { return false; }
    void DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y, int cellWidth,
                   bool selected, TL_CellsSelection cells, bool dragging, int firstCell, int cellCount,
                   const TL_TimelineMapper& mapper) override;
    void DragStretchBarFromStart(int delta, Flags flags, int start, int count) override;
    void DragStretchBarFromEnd(int delta, Flags flags, int start) override;
    void DropStretchBarFromStart(int delta, Flags flags) override;
    void DropStretchBarFromEnd(int delta, Flags flags) override;
    void DropHandle(int frame, Flags flags) override;

    void SetPegDuration(int duration) { m_duration = duration; }
    int GetPegDuration() const { return m_duration; }

    // The glyph of a frame of types (motion, rotation or skew, scale,
    // children), at index m + 3r + 9s + 27c of the shared catalog.
    static TL_PegSymbol* GetKeyFrameSymbol(TL_PegSymbol::FrameType motion, TL_PegSymbol::FrameType rotation,
                                           TL_PegSymbol::FrameType scale, TL_PegSymbol::FrameType children);
    static void BuildSymbolCatalog();
    static TL_PegSymbol* GetCatalogSymbol(int index);

private:
    int m_duration;
    TL_PallixLayerList& m_list;
};
