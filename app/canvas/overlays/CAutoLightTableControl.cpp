/*
 * Walks the cell iterator over the levels, collects those other than the current position, and
 * draws them in reverse at the current frame. Playback takes the bounded walk and the light table
 * the unbounded one; with neither active, nothing is drawn.
 */
#include "CAutoLightTableControl.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_DopeSheetLevelObj.h"
#include "CGraphicOps.h"
#include "GR_ColorTransformAutoSetter.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "PR_Preferences.h"
#include "XRVApplicationLink.h"

#include <vector>

namespace {
constexpr float kAutoLightTableWash = 0.6f;
} // namespace

void CAutoLightTableControl::Draw(CGraphicOps& ops)
{
    bool const playing = XRVApplicationLink::InteractivePlaybackRunning();
    if (!XRVApplicationLink::AutoLightTableOn() && !playing)
        return;
    AS_DopeSheetCellIterator cell(AS_GlobalCellIteratorObservable);
    // Saved before the walk moves the iterator: it filters out the current element and supplies
    // the frame for the others.
    CSelection const current = cell.GetCurrentPos();

    GR_GraphicOpsWashColorTransform wash(kAutoLightTableWash);
    // Declared after wash so that it is destroyed first, while the transform it was given still
    // exists.
    GR_ColorTransformAutoSetter setter(ops);
    // Playback shows the other elements as they are.
    if (!playing && PR_Preferences::GetInstance().m_enableALTShade)
        setter.Set(&wash);

    std::vector<AS_DopeSheetLevelObj*> levels;
    if (playing) {
        for (bool more = cell.FirstLevel(); more; more = cell.NextLevel())
            if (cell.GetCurrentPos() != current)
                levels.push_back(cell.GetCurrentLevelPtr());
    } else {
        for (bool more = cell.FirstLevelUnBounded(); more; more = cell.NextLevelUnbounded())
            if (cell.GetCurrentPos() != current)
                levels.push_back(cell.GetCurrentLevelPtr());
    }
    // The first level of the order is drawn last, on top.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        if (*level)
            (*level)->Draw(ops, current.frame);
}
