#pragma once
// The program's current pen and its observers. The colour panel writes the
// pen's colour; the drawing tools paint with it. The one instance is
// GR_GlobalPenStyleObservable.

#include "GR_PenStyleObserverInterface.h"
#include "OB_Observable.h"

class CPenStyle;

class GR_PenStyleObservable : public OB_Observable<GR_PenStyleObserverInterface, OB_PenStyleUpdateData,
                                                   &GR_PenStyleObserverInterface::OnUpdatePenstyleEditor>
{
public:
    // Null until a pen is made current; not owned.
    CPenStyle* GetCurrentPenStyle() const { return m_current; }
    void SetCurrentPenStyle(CPenStyle* pen) { m_current = pen; }

private:
    CPenStyle* m_current = nullptr;
};

extern GR_PenStyleObservable GR_GlobalPenStyleObservable;
