// Keyframe edits from the timeline: keys added, removed, spaced evenly and
// made constant at the current frame (or over the frames chosen) for every
// selected element in one undo step. Pegs and elements with their own
// motion key the functions the current scene-planning tool edits; colour
// transforms get points, never at their first or last frame.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_EffectLevel.h"
#include "AS_PegLevelBase.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_AddColorTransformPointCommand.h"
#include "DC_DeleteColorTransformPointCommand.h"
#include "FX_ColorTransform.h"
#include "PR_Preferences.h"
#include "SP_Keyframe.h"
#include "TL_PallixLayerList.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <memory>

namespace {

// The effect of a colour-transform element, or null.
AS_EffectLevel* TL_ColorTransformOf(AS_DopeSheetLevelObj* level)
{
    // A null level is accepted, since dynamic_cast of null gives null. EditKeyframes relies on
    // this for elements with no node.
    auto* effect = dynamic_cast<AS_EffectLevel*>(level);
    return effect && dynamic_cast<FX_ColorTransform*>(effect->GetEffect()) ? effect : nullptr;
}

// Strictly inside the effect: its first and last frames keep their points.
bool TL_InsideEffect(const AS_EffectLevel& effect, int frame)
{
    const int start = effect.GetStartFrame();
    // An effect starting at frame 10 and lasting 20 ends at 29, so frames 11 to 28 pass. An effect
    // of one or two frames has no inner frame and takes no points.
    return frame > start && frame < start + effect.GetFunctionDuration() - 1;
}

} // namespace

// All four flags start as true, so with no hint callback set, every function is edited. A callback
// gets them by reference and may turn some off.
void TL_PallixLayerList::FunctionChoice(bool& h1, bool& h2, bool& h3, bool& h4) const
{
    h1 = h2 = h3 = h4 = true;
    if (m_toolHints.functions)
        m_toolHints.functions(h1, h2, h3, h4);
}

// Both adding and removing run through here. Each edit is carried out inside the loop and its
// reverse collected in one complex command, which is therefore filed as it stands at the end and
// not executed.
void TL_PallixLayerList::EditKeyframes(bool add)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_CompositionOrder* order = GlobalOrder();
    AS_COVisIdxCol range;
    if (!scene || !order || !GetSelectedLayerRange(range, add, true, false, false) || range.empty())
        return;
    bool h1, h2, h3, h4;
    FunctionChoice(h1, h2, h3, h4);
    // Taken before the edits and put back on both ways out below, so the user's selection is the
    // same afterwards.
    const TL_Selection saved = GetSelection();
    auto step = std::make_unique<UT_ComplexCommand>();
    const AS_CellIterator& program = AS_GlobalCellIteratorObservable;
    const bool whole = program.IsWholeLevels();
    const int current = program.GetCurrentFrame();
    for (const AS_COVisIdx& element : range) {
        const int node = order->GetIdxFromVisIdx(element);
        // An index below zero must not reach the unsigned cast, where it would become a huge
        // position. Such an element gets a null level.
        AS_DopeSheetLevelObj* level = node >= 0 ? order->GetLevelPtr(static_cast<unsigned>(node)) : nullptr;
        if (AS_EffectLevel* effect = TL_ColorTransformOf(level)) {
            // A whole element is keyed at the current frame only.
            const int top = whole ? current : program.GetTopFrame();
            const int bottom = whole ? current : program.GetBottomFrame();
            for (int f = top; f <= bottom; ++f) {
                // Frames outside the limits are skipped one by one, so a chosen range that runs
                // past the effect still edits the part inside it.
                if (!TL_InsideEffect(*effect, f))
                    continue;
                // The point commands count from the effect's start: frame 8 of an effect starting
                // at 5 is point 3. The test above means this is at least 1.
                const int at = f - effect->GetStartFrame();
                std::unique_ptr<UT_Command> command;
                if (add)
                    command = std::make_unique<DC_AddColorTransformPointCommand>(
                        m_project, m_settings, level->GetLevelId(), at, scene->GetDopeSheetId());
                else
                    command = std::make_unique<DC_DeleteColorTransformPointCommand>(
                        m_project, m_settings, level->GetLevelId(), at, scene->GetDopeSheetId());
                // Null means that this frame changed nothing, and the loop goes on to the next
                // one.
                if (UT_Command* reverse = command->Execute())
                    step->AddCommand(reverse);
            }
            // A colour transform is finished here and must not fall through to the SP_Keyframe
            // calls, which key functions.
            continue;
        }
        UT_ComplexCommand* change = nullptr;
        if (add) {
            const int top = whole ? current : program.GetTopFrame();
            const int bottom = whole ? current : program.GetBottomFrame();
            // The function flags go in as h1, h3, h2, h4, not in numeric order. The other
            // SP_Keyframe calls also put h3 before h2, so keep that order when editing them.
            change = SP_Keyframe::AddKeyFrame(top, bottom, node, true, false, false, h1, h3, h2, h4, false,
                                              false, PR_Preferences::GetInstance().m_createConstantKeyFrame);
        } else {
            change = SP_Keyframe::DeleteKeyframe(program.GetTopFrame(), program.GetBottomFrame(), node, h1,
                                                 h3, h2, h4, true, true);
        }
        if (change)
            step->AddCommand(change);
    }
    // Removing is a step even when nothing was removed.
    if (add && step->IsEmpty()) {
        SetSelection(saved);
        MarkForUpdate(true);
        return;
    }
    m_project->GetUndoRedoManager()->AddUndo(std::move(step),
                                             UT_String(add ? "Add Keyframe" : "Remove Keyframe"));
    SetSelection(saved);
    MarkForUpdate(true);
}

// Spaces keys for each selected element at the current frame and gathers the changes in one step.
// The left and right flags pass unchanged to SP_Keyframe, and h4 is not used here.
void TL_PallixLayerList::UniformKeyframe(bool left, bool right)
{
    AS_CompositionOrder* order = GlobalOrder();
    AS_COVisIdxCol range;
    if (!m_project || !order || !GetSelectedLayerRange(range, false, true, false, false) || range.empty())
        return;
    auto step = std::make_unique<UT_ComplexCommand>();
    bool h1, h2, h3, h4;
    FunctionChoice(h1, h2, h3, h4);
    const TL_Selection saved = GetSelection();
    const int frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    for (const AS_COVisIdx& element : range)
        if (UT_ComplexCommand* change = SP_Keyframe::UniformKeyframe(frame, order->GetIdxFromVisIdx(element),
                                                                     left, right, h1, h3, h2))
            step->AddCommand(change);
    m_project->GetUndoRedoManager()->AddUndo(std::move(step), UT_String("Uniform Keyframe"));
    SetSelection(saved);
    MarkForUpdate(true);
}

// Works in two stages, unlike EditKeyframes: the loop only gathers commands in the step, and
// executing the step then makes the changes and gives the reverse to file.
void TL_PallixLayerList::OnSetConstantKeyframe(bool constant)
{
    AS_CompositionOrder* order = GlobalOrder();
    AS_COVisIdxCol range;
    if (!m_project || !order || !GetSelectedLayerRange(range, true, true, false, false) || range.empty())
        return;
    const TL_Selection saved = GetSelection();
    auto step = std::make_unique<UT_ComplexCommand>();
    for (const AS_COVisIdx& element : range) {
        const int node = order->GetIdxFromVisIdx(element);
        AS_DopeSheetLevelObj* level = node >= 0 ? order->GetLevelPtr(static_cast<unsigned>(node)) : nullptr;
        if (!level)
            continue;
        // Sounds, cameras and effects have no intervals to change.
        const AS_DopeSheetLevelType type = level->GetLevelType();
        if (type == AS_PEG_LEVEL || type == AS_VECTOR_LEVEL || type == AS_BITMAP_LEVEL ||
            type == AS_MEDIA_LINK_LEVEL)
            SetConstantKeyframe(level->GetLevelId(), constant, step.get());
    }
    // Nothing to change files nothing and leaves the history as it was.
    if (!step->IsEmpty())
        m_project->GetUndoRedoManager()->AddUndo(
            step->Execute(), UT_LoadString(UT_String("IDS_TL_TOGGLE_CONSTANT_INTERVAL"), "TL_Strings"));
    SetSelection(saved);
    MarkForUpdate(true);
}

// Adds the change for one element to the caller's command, which the caller must then execute. An
// unknown id, a missing order or a null target leaves everything as it was.
void TL_PallixLayerList::SetConstantKeyframe(const DopeSheetLevelId& id, bool constant,
                                             UT_ComplexCommand* into)
{
    AS_CompositionOrder* order = GlobalOrder();
    // A missing order also gives -1, so the test below covers both cases and order can be used
    // freely after it.
    const int node = order ? order->GetIdxFromLevelId(id) : -1;
    if (node < 0 || !into)
        return;
    // The cast picks out elements with motion of their own. Other levels are passed over without
    // an error.
    auto* peg = dynamic_cast<AS_PegLevelBase*>(order->GetLevelPtr(static_cast<unsigned>(node)));
    if (!peg)
        return;
    bool h1, h2, h3, h4;
    FunctionChoice(h1, h2, h3, h4);
    // The interval is found by a frame counted from the element's first peg frame: with the
    // current frame at 12 and the first at 4, the value passed is 8.
    const int frame = AS_GlobalCellIteratorObservable.GetCurrentFrame() - peg->FirstPegFrame();
    SP_Keyframe::SetConstantInterval(peg, frame, constant, h1, h3, h2, h4, into);
}
