#pragma once
// Observers of the media manager; told synchronously, in registration order.

#include "AS_MediaManagerUpdateData.h"

class AS_MediaManagerObserverInterface
{
public:
    virtual ~AS_MediaManagerObserverInterface() = default;
    virtual void OnUpdateMediaManager(const AS_MediaManagerUpdateData& data) = 0;
};
