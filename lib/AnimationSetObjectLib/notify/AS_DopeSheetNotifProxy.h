#pragma once
// The notification hub of one project. Before a change of content reaches the
// observers, the scene's frame range is marked out of date.

#include "AS_DopeSheetObservable.h"

class CAnimationSetObj;

class AS_DopeSheetNotifProxy : public AS_DopeSheetObservable
{
public:
    // The global cell iterator and the scene-planning selection are told first.
    explicit AS_DopeSheetNotifProxy(CAnimationSetObj* project);
    ~AS_DopeSheetNotifProxy() override;
    AS_DopeSheetNotifProxy(const AS_DopeSheetNotifProxy&) = delete;
    AS_DopeSheetNotifProxy& operator=(const AS_DopeSheetNotifProxy&) = delete;

    void UpdateAllObserver(AS_DopeSheetObserverInterface* sender,
                           const AS_DopeSheetUpdateData& data) override;

    // The hub of the current project, or null.
    static AS_DopeSheetNotifProxy* GetInstance();
    // Moves an observer from one project's hub to another's; either may be
    // none.
    static void MoveObserver(AS_DopeSheetObserverInterface* observer, const CAnimationSetObj* from,
                             const CAnimationSetObj* to);

    // Subjects 1, 2, 3, 4, 5 and 8 change what the frame range depends on.
    static constexpr unsigned kRangeSubjectMask = 318;

private:
    CAnimationSetObj* m_project;
    AS_DopeSheetObserverInterface* m_selection;
};
