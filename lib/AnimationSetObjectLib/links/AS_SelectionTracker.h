#pragma once
// The program's scene-planning selection, as the project and its notification
// hub see it. It lives in the scene-planning library; the start-up installer
// installs its one global instance (UT_Link<AS_SelectionTracker>); without it
// there is none.

#include "AS_DopeSheetObserverInterface.h"
#include "UT_Link.h"

class CAnimationSetObj;

class AS_SelectionTracker : public AS_DopeSheetObserverInterface
{
public:
    ~AS_SelectionTracker() override;

    virtual void Initialize(CAnimationSetObj* project) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnectedTo(const CAnimationSetObj* project) const = 0;
};
