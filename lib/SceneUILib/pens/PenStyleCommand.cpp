/*
 * Writes pen values to the list entry at an index and to the observable's current pen, then
 * announces the change. Execute() picks the edit or the rename path; both copy the old pen into
 * the reverse command before writing, as the writes would overwrite what undo has to restore. The
 * reverse carries status 0, whatever status this step was given.
 */
#include "PenStyleCommand.h"

#include "CPenStyleList.h"
#include "GR_PenStyleObservable.h"

PenStyleCommand::PenStyleCommand(const CPenStyle& pen, CPenStyleList* list, enCommandPenType kind, int index,
                                 const AS_DopeSheetId& scene, int status)
    : m_pen(pen), m_list(list), m_kind(kind), m_index(index), m_context(scene), m_status(status)
{
}

void PenStyleCommand::Announce(OB_PenStyleUpdateData::Status kind, int status)
{
    OB_PenStyleUpdateData data;
    data.m_status = kind;
    data.m_flag = true;
    data.m_phase = status;
    data.m_value = 1;
    GR_GlobalPenStyleObservable.UpdateAllObserver(nullptr, data);
}

CPenStyle* PenStyleCommand::Listed() const
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return m_list && m_index >= 0 ? m_list->GetPen(static_cast<unsigned int>(m_index)) : nullptr;
}

UT_Command* PenStyleCommand::Execute()
{
    switch (m_kind) {
    case eEditPen:
        return OnPenEdit();
    case eRenamePen:
        return OnPenRename();
    }
    return nullptr;
}

UT_Command* PenStyleCommand::OnPenEdit()
{
    CPenStyle* listed = Listed();
    CPenStyle* current = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
    CPenStyle before;
    // The listed pen takes precedence as the state to restore; the current pen serves only when
    // there is none.
    if (listed)
        before = *listed;
    else if (current)
        before = *current;
    auto* reverse = new PenStyleCommand(before, m_list, eEditPen, m_index, m_context.GetSceneId(), 0);
    for (CPenStyle* pen : {listed, current}) {
        if (!pen)
            continue;
        pen->SetMaximumSize(m_pen.GetMaximumSize());
        pen->SetMinimumSize(m_pen.GetMinimumSize());
        pen->SetSmoothing(m_pen.GetSmoothing());
        pen->SetShape(m_pen.GetShape());
    }
    if (current)
        current->SetName(m_pen.GetName());
    Announce(OB_PenStyleUpdateData::kSettingsChanged, m_status);
    return reverse;
}

UT_Command* PenStyleCommand::OnPenRename()
{
    CPenStyle* listed = Listed();
    // A rename needs a list entry: without one nothing changes, nobody is told and no reverse is
    // returned.
    if (!listed)
        return nullptr;
    auto* reverse = new PenStyleCommand(*listed, m_list, eRenamePen, m_index, m_context.GetSceneId(), 0);
    listed->SetName(m_pen.GetName());
    if (CPenStyle* current = GR_GlobalPenStyleObservable.GetCurrentPenStyle())
        current->SetName(m_pen.GetName());
    Announce(OB_PenStyleUpdateData::kRenamed, m_status);
    return reverse;
}
