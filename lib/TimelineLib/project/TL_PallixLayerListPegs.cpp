// Peg motion from the timeline: default keys at the current frame for the
// selected pegs and the pegs below them, constant depth, and peg resets.

#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CCatmullCurve.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "DC_Command.h"
#include "DC_UpdatePegCommand.h"
#include "TL_PallixLayerList.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>

namespace {

// Puts the key on a duplicate, leaving the peg's own function untouched until a command is run. A
// peg without this function gives null, which is passed on as it is. The caller receives the copy.
CFunctionBase* TL_KeyedCopy(CFunctionBase* function, int frame, double value)
{
    if (!function)
        return nullptr;
    CFunctionBase* copy = function->Duplicate(true);
    // No value test: the key takes the value the function has there.
    copy->MakeKeyPoint(frame, value, false, 0.0, true);
    return copy;
}

} // namespace

// Collects one command per peg and runs them together, so that a single undo removes all the keys.
// It starts from the levels selected in the program's cell iterator, not from the rows selected in
// this list.
void TL_PallixLayerList::AddDefaultKeyframe()
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        return;
    auto group = std::make_unique<UT_ComplexCommand>();
    // Shared by the whole walk. If a peg and the peg below it are both selected, the first brings
    // in the second, and the second is skipped when its own turn comes.
    std::vector<int> visited;
    AS_CellIterator walk(AS_GlobalCellIteratorObservable);
    for (bool more = walk.FirstLevel(); more; more = walk.NextLevel())
        if (auto* peg = dynamic_cast<AS_PegLevelObj*>(walk.GetCurrentLevelPtr()))
            AddDefaultKeyframe(group.get(), peg, visited);
    // An empty step would empty the undo list.
    if (!group->IsEmpty())
        DC_ExecuteAndAddUndo(*group, *m_project->GetUndoRedoManager(),
                             UT_LoadString(UT_String("IDS_TL_ADD_DEFAULT_KEYFRAME"), "TL_Strings"));
}

// Adds the peg and then goes down through its children. Nodes are indexes into the order, which
// stay valid here because the commands are only collected and do not run until the walk is over.
void TL_PallixLayerList::AddDefaultKeyframe(UT_ComplexCommand* group, AS_PegLevelObj* peg,
                                            std::vector<int>& visited)
{
    AS_CompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    if (!order || !peg)
        return;
    const int node = order->GetIdxFromLevelId(peg->GetLevelId());
    if (node < 0 || std::find(visited.begin(), visited.end(), node) != visited.end())
        return;
    // Noted before the children are visited, so no path through the tree can add the same peg
    // twice.
    visited.push_back(node);
    AddDefaultKeyframeToPeg(group, peg);
    AS_CompositionOrder::ImmediateChildScanner children(order, node);
    // Only children that are pegs themselves are followed. A peg that hangs below a drawing is
    // therefore not reached from above; it has to be selected itself.
    for (int child = order->GetNextChild(children); child >= 0; child = order->GetNextChild(children))
        if (auto* below = dynamic_cast<AS_PegLevelObj*>(order->GetLevelPtr(unsigned(child))))
            AddDefaultKeyframe(group, below, visited);
}

// Prepares the command that keys path, rotation, both scales and skew together. Nothing changes in
// the peg here; the caller runs the group.
void TL_PallixLayerList::AddDefaultKeyframeToPeg(UT_ComplexCommand* group, AS_PegLevelObj* peg)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene || !peg || !group)
        return;
    const int frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    // Keys count from the peg's start. With start 11, duration 5 and current frame 15, the key
    // goes to 4, and 11 + 5 - 1 = 15 also marks it as the last frame.
    const int rel = frame - peg->GetStartFrame();
    DC_UpdatePegCommand::stPegData_t data;
    data.flag1 = false;
    data.editAtLastFrame = frame == peg->GetStartFrame() + peg->GetPegDuration() - 1;
    // The path is a function of points, so it cannot go through TL_KeyedCopy. A peg without a path
    // leaves that field as it was set by default.
    if (C3DFunction* path = peg->GetPegMotionPath()) {
        C3DFunction* copy = path->Duplicate(true);
        short index = 0;
        copy->MakeKeyPoint(C3DPoint(), rel, index, true, false, 0.0);
        data.backupMotionPath = copy;
    }
    // Despite their names, the backup fields carry the newly keyed copies. The values passed are
    // the neutral ones, 0 for angles and 1 for scales.
    data.backupRotation = TL_KeyedCopy(peg->GetPegRotationAngle(), rel, 0.0);
    data.backupScaleEW = TL_KeyedCopy(peg->GetPegScaleEW(), rel, 1.0);
    data.backupScaleNS = TL_KeyedCopy(peg->GetPegScaleNS(), rel, 1.0);
    data.backupSkew = TL_KeyedCopy(peg->GetPegSkewingAngle(), rel, 0.0);
    group->AddCommand(new DC_UpdatePegCommand(
        m_project, peg->GetLevelId(), DC_UpdatePegCommand::ePegTransform, data, scene->GetDopeSheetId()));
}

// If the program supplies the current tool, the tool alone decides and the selection is not looked
// at. Without that hint, one peg among the selected levels is enough.
bool TL_PallixLayerList::CanAddDefaultKeyframe() const
{
    if (m_toolHints.currentTool)
        return m_toolHints.currentTool() == kTransformToolId;
    AS_CellIterator walk(AS_GlobalCellIteratorObservable);
    for (bool more = walk.FirstLevel(); more; more = walk.NextLevel())
        if (dynamic_cast<AS_PegLevelObj*>(walk.GetCurrentLevelPtr()))
            return true;
    return false;
}

// Switches the selected pegs between constant and free depth as one undo step. The argument counts
// only if the first selected row has no Catmull path to read the present state from.
void TL_PallixLayerList::OnSetConstantZ(bool constant)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_CompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    AS_COVisIdxCol range;
    if (!scene || !order || !GetSelectedLayerRange(range, true, false, false, false) || range.empty())
        return;
    const TL_Selection saved = GetSelection();
    // Goes from visible row to order node to level. An unknown row gives null, which the casts
    // below turn into "no peg".
    auto levelAt = [&](const AS_COVisIdx& entry) {
        const int node = order->GetIdxFromVisIdx(entry);
        return node >= 0 ? order->GetLevelPtr(unsigned(node)) : nullptr;
    };
    // The first peg's path decides: the selection goes the other way.
    if (auto* first = dynamic_cast<AS_PegLevelObj*>(levelAt(range.front())))
        if (auto* path = dynamic_cast<CCatmullCurve*>(first->GetPegMotionPath()))
            constant = !path->IsConstantZ();
    auto reverses = std::make_unique<UT_ComplexCommand>();
    for (const AS_COVisIdx& entry : range) {
        auto* peg = dynamic_cast<AS_PegLevelObj*>(levelAt(entry));
        if (!peg)
            continue;
        // The commands run right here, and their reverses are collected. The group is therefore
        // handed to the undo list without being run, unlike the one in ClearSelectedPegs.
        DC_UpdatePegCommand::stPegData_t data;
        data.flag1 = constant;
        DC_UpdatePegCommand command(m_project, peg->GetLevelId(), DC_UpdatePegCommand::ePegConstantZ, data,
                                    scene->GetDopeSheetId());
        if (UT_Command* reverse = command.Execute())
            reverses->AddCommand(reverse);
    }
    if (reverses->IsEmpty())
        return;
    // release() hands the group over to the undo list, so it must not be used after this line.
    m_project->GetUndoRedoManager()->AddUndo(reverses.release(), UT_String("Set Constant Z"));
    SetSelection(saved);
}

// Resets the motion of one level. With a group, the command is only added and the caller runs it;
// without one, it runs at once as an undo step of its own. Unknown ids and levels that carry no
// motion are passed over silently.
void TL_PallixLayerList::ClearPeg(const DopeSheetLevelId& id, UT_ComplexCommand* group)
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    AS_CompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    // A missing order gives node -1, so the test that follows returns before order is used.
    const int node = order ? order->GetIdxFromLevelId(id) : -1;
    if (!scene || node < 0 || !dynamic_cast<AS_PegLevelBase*>(order->GetLevelPtr(unsigned(node))))
        return;
    auto reset =
        std::make_unique<DC_UpdatePegCommand>(m_project, id, DC_UpdatePegCommand::ePegReset,
                                              DC_UpdatePegCommand::stPegData_t(), scene->GetDopeSheetId());
    if (group)
        group->AddCommand(reset.release());
    else
        DC_ExecuteAndAddUndo(*reset, *m_project->GetUndoRedoManager(),
                             UT_LoadString(UT_String("IDS_TL_CLEAR_PEG"), "TL_Strings"));
}

// Resets every selected level that carries a motion in one undo step. Rows of other kinds are left
// out, and a selection made up of them alone adds no step.
void TL_PallixLayerList::ClearSelectedPegs()
{
    AS_CompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    if (!order || !m_project)
        return;
    // Taken before any command runs, so that the same rows are selected again at the end.
    const TL_Selection saved = GetSelection();
    AS_COVisIdxCol range;
    GetSelectedLayerRange(range, true, true, false, false);
    auto group = std::make_unique<UT_ComplexCommand>();
    for (const AS_COVisIdx& entry : range) {
        const int node = order->GetIdxFromVisIdx(entry);
        AS_DopeSheetLevelObj* level = node >= 0 ? order->GetLevelPtr(unsigned(node)) : nullptr;
        // Pegs, drawings, images and media links carry a motion to reset.
        if (level && dynamic_cast<AS_PegLevelBase*>(level))
            ClearPeg(level->GetLevelId(), group.get());
    }
    if (!group->IsEmpty())
        DC_ExecuteAndAddUndo(*group, *m_project->GetUndoRedoManager(),
                             UT_LoadString(UT_String("IDS_TL_CLEAR_PEG_HIERARCHY"), "TL_Strings"));
    SetSelection(saved);
    MarkForUpdate(true);
}
