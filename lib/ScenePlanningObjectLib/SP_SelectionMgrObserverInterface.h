#pragma once
// Implemented by whatever follows the scene-planning selection.

struct SP_SelectionMgrObserverData
{
    int kind = 0;
};

class SP_SelectionMgrObserverInterface
{
public:
    virtual ~SP_SelectionMgrObserverInterface() = default;
    virtual void OnUpdateSPSelection(const SP_SelectionMgrObserverData& data) = 0;
};
