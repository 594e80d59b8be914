/*
 * Presents an effect as a row whose bar can be stretched at both ends and whose handle marks the
 * length of one cycle. That length is the state the parts share: the handle's position is read
 * from it, and the drag and drop overrides let the row treat changes to its bar in its own way.
 */
#pragma once
// The row of an effect: one cycle of the effect and its repetitions, a
// handle at the end of the cycle, and the key-frame symbol at its keys.

#include "TL_FrameSymbol.h"
#include "TL_Layer.h"

class TL_PallixLayerList;

class TL_EffectLayer : public TL_Layer
{
public:
    // The 0x80 in the middle byte is the 128 of green. As the outer bytes are zero, the value
    // reads the same whether red or blue comes first.
    static constexpr unsigned long kLoopGhostColor = 0x00008000; // (0, 128, 0)

    TL_EffectLayer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible, bool hasChildren,
                   bool collapsed, bool childrenShown, int trackStart, int trackFrames, int unused,
                   unsigned long barColor, bool hasBackground, unsigned long backgroundColor,
                   const UT_String& annotation, bool excluded, TL_PallixLayerList& list, int effectDuration,
                   bool hasParameters, bool offersKeyframeItems);

    TL_Bitmap* GetLayerImage() const override;
    bool CanBeParent() const override { return true; }
    bool CanBeChild() const override { return true; }
    bool CanStretchBarFromStart() const override { return true; }
    bool CanStretchBarFromEnd() const override { return true; }
    int GetMinimumNumberOfFrames() const override { return 2; }
    // The handle has no position of its own: after SetEffectDuration(12) this returns 12.
    int GetHandleFrame() const override { return m_duration; }
    bool CanShowImplicitPeg() const override { return false; }
    void DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y, int cellWidth,
                   bool selected, TL_CellsSelection cells, bool dragging, int firstCell, int cellCount,
                   const TL_TimelineMapper& mapper) override;
    // Only the end has an override for the running drag; for the start, this class overrides just
    // the drop.
    void DragStretchBarFromEnd(int delta, Flags flags, int start) override;
    void DropStretchBarFromStart(int delta, Flags flags) override;
    void DropStretchBarFromEnd(int delta, Flags flags) override;
    void DropHandle(int frame, Flags flags) override;

    bool IncludeChildGroups() const { return m_includeChildGroups; }
    void SetIncludeChildGroups(bool include) { m_includeChildGroups = include; }
    void SetEffectDuration(int duration) { m_duration = duration; }
    int GetEffectDuration() const { return m_duration; }
    bool HasParameters() const { return m_hasParameters; }
    bool OffersKeyframeItems() const { return m_offersKeyframeItems; }

    static TL_KeyFrameSymbol* GetKeyFrameSymbol();

private:
    TL_PallixLayerList& m_list;
    // Not a constructor parameter: a new row includes child groups until
    // SetIncludeChildGroups(false) is called.
    bool m_includeChildGroups = true;
    int m_duration;
    bool m_hasParameters;
    bool m_offersKeyframeItems;
};
