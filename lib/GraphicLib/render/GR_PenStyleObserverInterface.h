#pragma once
// Observes the program's current pen.

#include "OB_PenStyleUpdateData.h"

class GR_PenStyleObserverInterface
{
public:
    virtual ~GR_PenStyleObserverInterface() = default;
    virtual void OnUpdatePenstyleEditor(const OB_PenStyleUpdateData& data) = 0;
};
