#pragma once
// The scene-planning selection that observers may follow.
// SP_GlobalSelectionMgrObservable is the program's one instance; the start-up
// installer (SP_StartUpLinks) makes it the selection the projects reconnect.

#include "OB_Observable.h"
#include "SP_SelectionManager.h"
#include "SP_SelectionMgrObserverInterface.h"

class SP_SelectionMgrObservable
    : public SP_SelectionManager,
      public OB_Observable<SP_SelectionMgrObserverInterface, SP_SelectionMgrObserverData,
                           &SP_SelectionMgrObserverInterface::OnUpdateSPSelection>
{
};

extern SP_SelectionMgrObservable SP_GlobalSelectionMgrObservable;
