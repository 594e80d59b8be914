#pragma once
// The program's scene-planning selection, as the project and its notification
// hub see it. It lives in the scene-planning library, which installs its one
// global instance at start-up; without that library there is none.

#include "AS_DopeSheetObserverInterface.h"

class CAnimationSetObj;

class AS_SelectionTracker : public AS_DopeSheetObserverInterface
{
public:
    ~AS_SelectionTracker() override;

    virtual void Initialize(CAnimationSetObj* project) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnectedTo(const CAnimationSetObj* project) const = 0;

    static AS_SelectionTracker* GetGlobal() { return s_global; }
    static void SetGlobal(AS_SelectionTracker* tracker) { s_global = tracker; }

private:
    static inline AS_SelectionTracker* s_global = nullptr;
};
