/*
 * Relays one project's change records to its observers and, for some subjects, makes the scene
 * drop its cached frame range first, so observers that ask for it get fresh bounds. The
 * constructor and destructor add and remove the same two observers.
 */
#include "AS_DopeSheetNotifProxy.h"

#include "AS_CellIteratorObservable.h"
#include "AS_SelectionTracker.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"

AS_DopeSheetNotifProxy::AS_DopeSheetNotifProxy(CAnimationSetObj* project)
    : m_project(project), m_selection(UT_Link<AS_SelectionTracker>::Get())
{
    AddObserver(&AS_GlobalCellIteratorObservable);
    AddObserver(m_selection);
}

AS_DopeSheetNotifProxy::~AS_DopeSheetNotifProxy()
{
    RemoveObserver(&AS_GlobalCellIteratorObservable);
    RemoveObserver(m_selection);
}

void AS_DopeSheetNotifProxy::UpdateAllObserver(AS_DopeSheetObserverInterface* sender,
                                               const AS_DopeSheetUpdateData& data)
{
    // The bounds test keeps the shift valid. Subject 3 gives bit 8, which is in 318, so the range
    // is dropped; subject 6 gives 64, which is not.
    if (data.subject >= 0 && data.subject < AS_DopeSheetUpdateData::eNoSubject &&
        (kRangeSubjectMask & (1u << data.subject)) != 0) {
        CDopeSheetObj* scene = data.scene;
        if (!scene && m_project)
            scene = m_project->GetCurrentDopeSheet();
        if (scene)
            scene->InvalidateFrameRange();
    }
    AS_DopeSheetObservable::UpdateAllObserver(sender, data);
}

AS_DopeSheetNotifProxy* AS_DopeSheetNotifProxy::GetInstance()
{
    return CAnimationSetObj::s_pAS ? CAnimationSetObj::s_pAS->GetDopeSheetNotifProxy() : nullptr;
}

void AS_DopeSheetNotifProxy::MoveObserver(AS_DopeSheetObserverInterface* observer,
                                          const CAnimationSetObj* from, const CAnimationSetObj* to)
{
    // A null project, or one without a hub, skips its half.
    if (AS_DopeSheetNotifProxy* hub = from ? from->GetDopeSheetNotifProxy() : nullptr)
        hub->RemoveObserver(observer);
    if (AS_DopeSheetNotifProxy* hub = to ? to->GetDopeSheetNotifProxy() : nullptr)
        hub->AddObserver(observer);
}
