/*
 * Draws neighbouring drawings by stepping an iterator outwards from the current frame and painting
 * on the way back in, first for the earlier side, then for the later one. Each drawing gets its
 * own colour transform, built from its distance and the preferences. The switches and counts are
 * read from the application on each call, so the control holds no copy that could go stale.
 */
#include "COnionSkinControl.h"

#include "AS_CellIterator.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "CGraphicOps.h"
#include "GR_ColorTransformAutoSetter.h"
#include "GR_DrawingObj.h"
#include "GR_GraphicOpsAplhaWashColorTransform.h"
#include "GR_GraphicOpsColorWashColorTransform.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "PR_Preferences.h"
#include "XRVApplicationLink.h"

#include <algorithm>
#include <memory>

namespace {

// Also keeps the formulas below in range: at distance 3 the wash is 0.975 and the alpha 0.25,
// while 4 would give 1.1 and 0.
constexpr int kOnionSkinMaxDepth = 3;

// The colour transform of a drawing at a distance: farther drawings are
// paler and, with transparency on, fainter.
std::unique_ptr<GR_GraphicOpsColorTransform> OnionSkinTransform(int distance, unsigned long tint)
{
    PR_Preferences const& prefs = PR_Preferences::GetInstance();
    // Distances start at 1, so the nearest drawing gets wash 0.725 and alpha 0.75, the next 0.85
    // and 0.5.
    float const wash = 0.6f + 0.125f * float(distance);
    float const alpha = 1.0f - 0.25f * float(distance);
    if (prefs.m_enableOSTransparency && prefs.m_enableOSShade)
        return std::make_unique<GR_GraphicOpsColorWashColorTransform>(wash, tint, alpha);
    if (prefs.m_enableOSTransparency)
        return std::make_unique<GR_GraphicOpsAplhaWashColorTransform>(alpha);
    // Shade without transparency uses the same tinting transform, with alpha held at 1.
    if (prefs.m_enableOSShade)
        return std::make_unique<GR_GraphicOpsColorWashColorTransform>(wash, tint, 1.0f);
    return std::make_unique<GR_GraphicOpsWashColorTransform>(wash);
}

} // namespace

bool COnionSkinControl::IsOnionSkinShown() const
{
    return !XRVApplicationLink::InteractivePlaybackRunning() && XRVApplicationLink::OnionSkinOn();
}

int COnionSkinControl::GetOnionSkinPreviousFrames() const
{
    // A negative setting becomes 0 and a setting of 5 becomes 3.
    return std::clamp(XRVApplicationLink::OnionSkinPreviousDrawings(), 0, kOnionSkinMaxDepth);
}

int COnionSkinControl::GetOnionSkinNextFrames() const
{
    return std::clamp(XRVApplicationLink::OnionSkinNextDrawings(), 0, kOnionSkinMaxDepth);
}

void COnionSkinControl::Draw(CGraphicOps& ops)
{
    if (XRVApplicationLink::InteractivePlaybackRunning() || !XRVApplicationLink::OnionSkinOn())
        return;
    int const previous = std::clamp(XRVApplicationLink::OnionSkinPreviousDrawings(), 0, kOnionSkinMaxDepth);
    int const next = std::clamp(XRVApplicationLink::OnionSkinNextDrawings(), 0, kOnionSkinMaxDepth);
    if (previous < 1 && next < 1)
        return;

    AS_CellIterator const& global = AS_GlobalCellIteratorObservable;
    AS_CellIterator cell(global);
    cell.BeginVisibleFullIteration(true);
    PR_Preferences const& prefs = PR_Preferences::GetInstance();

    // The farthest drawing first, so nearer ones lie over it.
    if (previous >= 1) {
        cell.SetCurrentPos(global.GetCurrentFrame(), global.GetCurrentPos().GetVisIdx());
        int steps = 0;
        // Fewer drawings than asked for may exist: with previous at 3 and two found, steps ends at
        // 2 and painting starts at distance 2.
        while (steps < previous && cell.PreviousDrawing())
            ++steps;
        for (int distance = steps; distance >= 1; --distance) {
            DrawDrawing(ops, cell, distance, prefs.m_colorBefore);
            if (!cell.NextDrawing())
                break;
        }
    }
    if (next >= 1) {
        // The earlier side has moved the iterator, so the later side must start from the current
        // position again.
        cell.SetCurrentPos(global.GetCurrentFrame(), global.GetCurrentPos().GetVisIdx());
        int steps = 0;
        while (steps < next && cell.NextDrawing())
            ++steps;
        for (int distance = steps; distance >= 1; --distance) {
            DrawDrawing(ops, cell, distance, prefs.m_colorAfter);
            if (!cell.PreviousDrawing())
                break;
        }
    }
}

void COnionSkinControl::DrawDrawing(CGraphicOps& ops, AS_CellIterator const& cell, int distance,
                                    unsigned long tint) const
{
    // The setter takes a raw pointer, so the transform is declared first: locals are destroyed in
    // reverse order, and it outlives the setter.
    std::unique_ptr<GR_GraphicOpsColorTransform> const transform = OnionSkinTransform(distance, tint);
    GR_ColorTransformAutoSetter setter(ops);
    setter.Set(transform.get());
    AS_DopeSheetDrawingObj* drawing = cell.GetDrawing();
    GR_DrawingObj* object = drawing ? drawing->GetDrawingObj() : nullptr;
    if (!object)
        return;
    if (PR_Preferences::GetInstance().m_outlineOnOnionSkin)
        object->DrawOutline(ops, ops.ApplyColor(0ul));
    else
        object->Draw(ops);
}
