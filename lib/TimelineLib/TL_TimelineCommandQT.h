#pragma once
// The command handler of the timeline menus; it knows the timeline it serves.
// The edit commands of the dock window come here; they do nothing yet.

#include "TL_CommandHandlerQT.h"

class CDopeSheetObj;
class GUT_CmdUI;
class TL_PallixTimeline;

class TL_TimelineCommandQT : public TL_CommandHandlerQT
{
    Q_OBJECT
public:
    TL_TimelineCommandQT() = default;

    void SetTimeline(TL_PallixTimeline* timeline) { m_timeline = timeline; }
    TL_PallixTimeline* GetTimeline() const { return m_timeline; }
    // The scene comes from the timeline's own data set.
    void SetDopeSheet(CDopeSheetObj*) {}

    void OnCut() {}
    void OnUpdateCut(GUT_CmdUI*) {}
    void OnCopy() {}
    void OnUpdateCopy(GUT_CmdUI*) {}
    void OnPaste() {}
    void OnUpdatePaste(GUT_CmdUI*) {}
    void OnDelete() {}
    void OnUpdateDelete(GUT_CmdUI*) {}
    void OnCutSpecial() {}
    void OnUpdateCutSpecial(GUT_CmdUI*) {}
    void OnPasteSpecial() {}
    void OnUpdatePasteSpecial(GUT_CmdUI*) {}
    void OnPasteSpecialAgain() {}
    void OnUpdatePasteSpecialAgain(GUT_CmdUI*) {}
    void OnSelectAll() {}
    void OnDeselectAll() {}
    void OnUpdateDeselectAll(GUT_CmdUI*) {}
    void OnZoomIn() {}
    void OnUpdateZoomIn(GUT_CmdUI*) {}
    void OnZoomOut() {}
    void OnUpdateZoomOut(GUT_CmdUI*) {}

private:
    TL_PallixTimeline* m_timeline = nullptr;
};
